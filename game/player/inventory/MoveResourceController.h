#pragma once
// MoveResourceController: the registered service that moves resources between holders in paced,
// growing steps, and flies small resource models from one point to another as feedback. It knows
// nothing of costs, blockers or where the hero is: the caller decides what is due and what a step
// means through its per-step callback (usually: book the amount, save, launch a flight).
//
// Transfers. Every transfer runs as a routine on this service and owns its own copy of the amounts
// still due, its pause and its amount per step; the caller's table is never changed. The first
// step runs inside the call. Beside each transfer a pace routine tweens the pause from
// moveOneResourcePause to moveOneResourceMinPause over moveOneResourcePauseReductionTime (default
// easing) and, for the two inventory transfers, raises the amount per step by one every
// moveResourcePerTickReductionTime up to moveResourceMaxPerTick. A step waits the pause as it is
// when the step ends. Stopping a transfer (StopRoutine with its handle) leaves its pace routine to
// end by itself; it only changes that transfer's own values.
//
// Owners. A transfer may be bound to an owner component (the object being paid, the object paying
// out): once that component is destroyed or its object is being destroyed (its scene unloads),
// the transfer stops before its next step, so nothing is removed that would reach no one and no
// callback reaches a destroyed object. A transfer without an owner (offline income, rewards)
// runs until it is paid, its source runs out or it is stopped. A transfer whose holder is
// destroyed stops too.
//
// Flights. A flight takes an instance of the resource's model from the object pool, tumbles it,
// flies it along a 1 s Catmull-Rom path from the spawn point through the midpoint (plus an offset)
// to where the target was at launch, then chases the target until within 0.5 m, shrinks it over
// 0.3 s and returns it to the pool. A target destroyed meanwhile ends the chase: the model shrinks
// and goes back all the same. Flights carry nothing: they only show resources. The number in the
// air is capped by the stored graphics quality level (15, 25, 50, 70; 500 until the service has
// started), following the stored level's changes; a flight over the cap is dropped silently.
// Lowering the cap grounds nothing already flying. The spend sound plays at most once per
// soundCooldown of game time, however many flights launch. A quality level without a row of the cap
// table (AnimatedResourceSetting) takes the nearest row's cap, warned once per level.
//
// Main thread only. Nothing here is saved: the holders save themselves and the callers save what
// they were paid. A step's removal (or addition) and its callback run in one call, within one
// frame, so the frame's one flush (SaveLoadSystem) stores the payer and the payee together: each
// step is durable whole. A transfer as a whole spans frames; a caller that must store its whole
// outcome at once (a hire, a claim) moves the amounts itself and uses only the flights. The service
// takes no hero reference: nothing of it needs the hero.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class InventoryDataHolder;

// One row of the flight cap table: at this graphics quality level, at most this many flights.
struct AnimatedResourceSetting {
    int qualityLevel = 0;
    int animatedResourcesCount = 0;
};
RECORD_FIELDS(AnimatedResourceSetting, qualityLevel, animatedResourcesCount);

class MoveResourceController final : public engine::Component, public ISingletonObject {
public:
    // Type to count, in the order in which each type was first added.
    using ResourceTable = engine::OrderedMap<int, int>;
    // (resource type, amount of this step).
    using StepCallback = std::function<void(int, int)>;

    // The flight cap before the service has started.
    static constexpr int maxAnimatedObjectsBeforeStart = 500;
    // The interval between the groups of a many-flight launch.
    static constexpr float minPause = 0.016f;
    static constexpr double soundCooldown = 0.1;
    static constexpr float flightPathSeconds = 1.0f;
    static constexpr int flightPathResolution = 5;
    static constexpr float flightSpinDegreesPerSecond = 720.0f;
    // A flight has caught its target within this distance (0.5 m).
    static constexpr float catchDistance = 0.5f;
    // The chase closes this share of the distance per second of frame time (clamped to 1).
    static constexpr float chaseRate = 15.0f;
    static constexpr float shrinkSeconds = 0.3f;

    // Editor data.
    float moveOneResourcePause = 0.15f;
    float moveOneResourcePauseReductionTime = 3.0f;
    float moveOneResourceMinPause = 0.05f;
    float moveResourcePerTickReductionTime = 0.5f;
    int moveResourceMaxPerTick = 5;

    void OnSingletonCreate() override {}
    void OnStart() override;

    // `owner` of the three transfers: the component the transfer is bound to (see Owners above);
    // none for a transfer that runs on whatever happens to its caller.

    // Takes `cost` out of the holder step by step, calling back once per step. Types are paid in
    // the table's order, one after the other; a type the holder holds none of ends the whole
    // transfer at once (the types behind it are not paid). Amounts that are not positive are
    // skipped with a log line.
    engine::RoutineHandle MoveSomeResourceFromInventory(const ResourceTable& cost,
                                                        InventoryDataHolder& fromInventory,
                                                        StepCallback OnResourceAdd = {},
                                                        engine::Component* owner = nullptr);
    // Puts `resources` into the holder step by step (its overridable AddResource), calling back
    // once per step; ends when everything is in.
    engine::RoutineHandle MoveSomeResourceToInventory(const ResourceTable& resources,
                                                      InventoryDataHolder& toInventory,
                                                      StepCallback OnResourceAdd = {},
                                                      engine::Component* owner = nullptr);
    // Calls back with (resource, moveResourceCount) after every pause, never inside the call, the
    // same amount every time, until stopped (or its owner is gone).
    engine::RoutineHandle MoveResourceInfinity(int resource, int moveResourceCount,
                                               StepCallback OnResourceMove = {},
                                               engine::Component* owner = nullptr);

    // One flight; a null handle when the cap is reached or the resource has no model. Stopping a
    // flight through its handle returns its model to the pool at once.
    engine::RoutineHandle MoveOneResourceAnimation(int resource, engine::Transform& spawnPoint,
                                                   engine::Transform& targetPoint,
                                                   glm::vec3 spawnOffset, glm::vec3 targetOffset,
                                                   glm::vec3 centerPointOffset, bool withSound);
    // `count` flights in groups minPause apart (LaunchGroups), the first group inside the call;
    // each flight is capped on its own. Launching stops early once either point is destroyed.
    engine::RoutineHandle MoveManyResourceAnimation(int resource, int count, float time,
                                                    engine::Transform& spawnPoint,
                                                    engine::Transform& targetPoint,
                                                    glm::vec3 spawnOffset, glm::vec3 targetOffset,
                                                    glm::vec3 centerPointOffset, bool withSound);

    // The flights per group of a many-flight launch: as many as fall into minPause when `count`
    // flights are spread evenly over `time` (at least one), then a last group with the remainder
    // (possibly empty). No group for a count that is not positive; one group when `time` is not a
    // positive number.
    static std::vector<int> LaunchGroups(int count, float time);

    int MaxAnimatedObjects() const { return maxAnimatedObjects; }
    int CurAnimatedObjects() const { return curAnimatedObjects; }
    const std::vector<AnimatedResourceSetting>& AnimatedObjectSettings() const {
        return animatedObjectSettings;
    }

private:
    struct Transfer;
    class FlightSlot;

    engine::Routine Pace(std::shared_ptr<Transfer> transfer, bool growsPerTick);
    engine::Routine FromInventory(std::shared_ptr<Transfer> transfer,
                                  engine::Ref<InventoryDataHolder> from, StepCallback onStep);
    engine::Routine ToInventory(std::shared_ptr<Transfer> transfer,
                                engine::Ref<InventoryDataHolder> to, StepCallback onStep);
    engine::Routine Infinity(std::shared_ptr<Transfer> transfer, int resource, int count,
                             StepCallback onStep);
    engine::Routine Flight(engine::Ref<engine::SceneObject> prefab, glm::vec3 start,
                           engine::Ref<engine::Transform> spawnPoint,
                           engine::Ref<engine::Transform> target, glm::vec3 targetOffset,
                           glm::vec3 centerPointOffset, bool withSound);
    engine::Routine ManyFlights(std::vector<int> groups, int resource,
                                engine::Ref<engine::Transform> spawnPoint,
                                engine::Ref<engine::Transform> target, glm::vec3 spawnOffset,
                                glm::vec3 targetOffset, glm::vec3 centerPointOffset,
                                bool withSound);

    std::shared_ptr<Transfer> BeginTransfer(const ResourceTable& amounts, engine::Component* owner);
    // The resource's model template, or null (logged once per type).
    engine::SceneObject* ModelOf(int resource);
    void PlayResourceSpendSound(engine::Transform& spawnPoint);
    void SetMaxAnimatedObjectCount(int qualityLevel);

    std::vector<AnimatedResourceSetting> animatedObjectSettings;
    int maxAnimatedObjects = maxAnimatedObjectsBeforeStart;
    int curAnimatedObjects = 0;
    // Game time of the last spend sound; none has played while hasPlayedSound is false, so the
    // game's first one plays even in its first tenth of a second.
    double lastSoundTime = 0.0;
    bool hasPlayedSound = false;
};
RECORD_FIELDS(MoveResourceController, moveOneResourcePause, moveOneResourcePauseReductionTime,
              moveOneResourceMinPause, moveResourcePerTickReductionTime, moveResourceMaxPerTick);
