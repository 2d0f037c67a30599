// Resource flights: one model from the pool per flight, the many-flight launch in groups, the
// throttled spend sound.

#include "game/player/inventory/MoveResourceController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

// A flight's place under the cap, taken when the flight begins and given back however it ends: at
// the end of its routine, or when the routine is stopped (through its handle, or with the
// service). Giving it back puts the model away as a landing does, if the model still exists.
class MoveResourceController::FlightSlot {
public:
    // Counts the flight at once, before a model exists, so the cap check in
    // MoveOneResourceAnimation sees it from the routine's first step.
    explicit FlightSlot(MoveResourceController& service) : service(service) {
        ++service.curAnimatedObjects;
    }
    ~FlightSlot() {
        // The model goes back before the place is freed. A place counted as free therefore never
        // still has a model of this flight in the air.
        PutAway();
        // The service can be gone by the time a routine frame is torn down, so the counter is
        // reached through the Ref and left alone when it is null.
        if (MoveResourceController* live = service.Get()) {
            --live->curAnimatedObjects;
        }
    }
    FlightSlot(const FlightSlot&) = delete;
    FlightSlot& operator=(const FlightSlot&) = delete;

    // Called right after the spawn. Until then both refs are empty, Model() returns null and the
    // destructor only gives the count back. Refs are kept instead of pointers because the model or
    // the pool can be destroyed while the flight waits.
    void Hold(engine::SceneObject& flying, engine::ObjectPool& from) {
        model = engine::Ref<engine::SceneObject>(flying);
        pool = engine::Ref<engine::ObjectPool>(from);
    }
    // Null once the model is destroyed (with the scene it was spawned into, say).
    engine::SceneObject* Model() const {
        engine::SceneObject* live = model.Get();
        // An object already marked for destruction counts as gone too, so no caller moves, scales
        // or despawns it.
        return live != nullptr && !live->IsBeingDestroyed() ? live : nullptr;
    }

private:
    // Runs from a destructor, also while a routine frame is torn down: nothing may escape.
    void PutAway() noexcept {
        engine::SceneObject* live = Model();
        // While the engine shuts down the model is left as it is. IsRunning is asked first so that
        // Engine::Get is reached only when there is an engine.
        if (live == nullptr ||
            (engine::Engine::IsRunning() && engine::Engine::Get().IsShuttingDown())) {
            return;
        }
        // An exception leaving a noexcept function ends the program, so both handlers turn a
        // failure into a log line, and the destructor goes on to free the place.
        try {
            Extensions::SetInactive(*live);
            // Comes before Despawn, so that running tweens are ended before the pool can hand the
            // same model to another flight.
            engine::Tweens::KillTarget(*live);
            engine::ObjectPool* owner = pool.Get();
            // The pool may have gone first, or the model may have been returned by someone else.
            // Asking IsSpawned keeps it from being returned twice.
            if (owner != nullptr && !owner->Object().IsBeingDestroyed() &&
                owner->IsSpawned(*live)) {
                owner->Despawn(*live);
            }
        } catch (const std::exception& error) {
            engine::Log::Error("resource flight: the model could not be put away: {}",
                               error.what());
        } catch (...) {
            engine::Log::Error("resource flight: the model could not be put away");
        }
    }

    engine::Ref<MoveResourceController> service;
    engine::Ref<engine::SceneObject> model;
    engine::Ref<engine::ObjectPool> pool;
};

// Returns the prefab to spawn, or null when nothing can fly; MoveOneResourceAnimation then starts
// no routine. The complaints pass through RunOnce, because this is asked again for every flight.
engine::SceneObject* MoveResourceController::ModelOf(int resource) {
    const ResourcesHelpData* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    if (catalogue == nullptr) {
        if (RunOnce::First("flights: no catalogue")) {
            engine::Log::Error("resource flights: no resource catalogue registered; nothing flies");
        }
        return nullptr;
    }
    // A type without an entry is logged by the catalogue itself.
    engine::Transform* model = catalogue->GetResourceData(resource).resourceModelPrefab.Get();
    if (model == nullptr) {
        // A type without an entry got the shared empty entry above and was reported there. This
        // warning is only for an entry whose model is unset, and the type in its key gives each
        // such type its own line.
        if (catalogue->HasResourceData(resource) &&
            RunOnce::First("flights: no model " + std::to_string(resource))) {
            engine::Log::Warning("resource {} has no model in the catalogue: it does not fly",
                                 resource);
        }
        return nullptr;
    }
    return &model->Object();
}

// Returns an empty handle when the cap is reached or the type has no model. Such a flight is
// dropped, not queued, so the caller must not tie the real spending or earning to it.
engine::RoutineHandle MoveResourceController::MoveOneResourceAnimation(
    int resource, engine::Transform& spawnPoint, engine::Transform& targetPoint,
    glm::vec3 spawnOffset, glm::vec3 targetOffset, glm::vec3 centerPointOffset, bool withSound) {
    if (curAnimatedObjects >= maxAnimatedObjects) {
        return {};
    }
    engine::SceneObject* model = ModelOf(resource);
    if (model == nullptr) {
        return {};
    }
    // The start is worked out now and passed by value, so a spawn point that moves later does not
    // shift it. The two transforms travel as Refs because the routine outlives this call.
    return StartRoutine(Flight(
        engine::Ref<engine::SceneObject>(model), spawnPoint.WorldPosition() + spawnOffset,
        engine::Ref<engine::Transform>(spawnPoint), engine::Ref<engine::Transform>(targetPoint),
        targetOffset, centerPointOffset, withSound));
}

// Takes its parameters by value: they are copied into the routine's frame, where references to a
// caller's temporaries would dangle after the first wait.
engine::Routine MoveResourceController::Flight(engine::Ref<engine::SceneObject> prefab,
                                               glm::vec3 start,
                                               engine::Ref<engine::Transform> spawnPoint,
                                               engine::Ref<engine::Transform> target,
                                               glm::vec3 targetOffset, glm::vec3 centerPointOffset,
                                               bool withSound) {
    // Must stay ahead of the spawn, so that an exception thrown there also gives the place back.
    FlightSlot slot(*this);
    engine::ObjectPool& pool = engine::ObjectPool::Shared();
    const engine::Transform& shape = prefab->GetTransform();
    engine::SceneObject& flying = pool.Spawn(*prefab, start, shape.LocalRotation());
    slot.Hold(flying, pool);
    engine::Transform& body = flying.GetTransform();
    // A pooled model comes back at the scale its last flight shrank it to.
    body.SetLocalScale(shape.LocalScale());

    // Nothing awaits this spin; it runs beside the path and the chase.
    engine::RotateTo(body, engine::GameRandom().Rotation(), 1.0f)
        .SetSpeed(flightSpinDegreesPerSecond)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopMode::Incremental);

    // The path is laid once, to where the target stands now. The chase below makes up for any
    // movement after that.
    const glm::vec3 end = target->WorldPosition() + targetOffset;
    // Half way between the ends, shifted by the offset: from (0, 0, 0) to (4, 0, 2) with offset
    // (0, 3, 0) it is (2, 3, 1). A Catmull-Rom curve passes through its points, so the flight
    // really crosses this one.
    const glm::vec3 middle = (start + end) * 0.5f + centerPointOffset;
    engine::PathOptions path;
    path.shape = engine::PathShape::CatmullRom;
    path.resolution = flightPathResolution;
    engine::Tween flightPath = engine::FollowPath(body, {middle, end}, flightPathSeconds, path);
    if (withSound) {
        PlayResourceSpendSound(*spawnPoint);
    }
    co_await flightPath;

    // The target may have moved during the path; a target that is gone ends the chase.
    for (;;) {
        // Both refs are read again on every pass, since either object may disappear while the
        // routine waits for the next frame.
        engine::SceneObject* live = slot.Model();
        const engine::Transform* goal = target.Get();
        if (live == nullptr || goal == nullptr || goal->Object().IsBeingDestroyed()) {
            break;
        }
        engine::Transform& at = live->GetTransform();
        const glm::vec3 aim = goal->WorldPosition() + targetOffset;
        const glm::vec3 toAim = aim - at.WorldPosition();
        // Compares squared lengths, which gives the same answer without a square root.
        if (glm::dot(toAim, toAim) <= catchDistance * catchDistance) {
            break;
        }
        // Each frame covers a share of the remaining gap, so the model slows as it closes in. With
        // a chaseRate of 10 and a frame of 0.02 s the share is 0.2, and a gap of 5 becomes 4, then
        // 3.2. The upper clamp keeps a long frame from carrying the model past the target.
        const float share =
            std::clamp(engine::Engine::Get().GetClock().DeltaTime() * chaseRate, 0.0f, 1.0f);
        at.SetWorldPosition(at.WorldPosition() + toAim * share);
        co_await engine::NextFrame{};
    }

    if (engine::SceneObject* live = slot.Model()) {
        engine::ScaleTo(live->GetTransform(), 0.0f, shrinkSeconds);
    }
    // Waits as long as the shrink lasts; ending sooner would let the slot hide the model half
    // shrunk. The wait also runs when the model is already gone.
    co_await engine::WaitSeconds{shrinkSeconds};
    // The slot puts the model away and frees its place as the routine ends.
}

// Splits count flights into groups launched minPause apart, so that together they take about the
// given time. If minPause were 0.35, 10 flights in 1 s would be 0.1 s apart, 3 whole flights would
// fit one pause, and the plan would be {3, 3, 3, 1}.
std::vector<int> MoveResourceController::LaunchGroups(int count, float time) {
    if (count <= 0) {
        return {};
    }
    // A time that is zero, negative or not finite leaves everything in one group.
    int perGroup = count;
    if (std::isfinite(time) && time > 0.0f) {
        const double fitting = static_cast<double>(minPause) /
                               (static_cast<double>(time) / static_cast<double>(count));
        // The comparison comes before the cast, because converting a double too large for int is
        // undefined. The lower bound of 1 keeps the division below valid; with it, a very long
        // time is not filled, as single flights still leave one pause apart.
        perGroup =
            fitting >= static_cast<double>(count) ? count : std::max(1, static_cast<int>(fitting));
    }
    const int groups = std::max(1, count / perGroup);
    const int remainder = count - perGroup * groups;
    std::vector<int> plan(static_cast<std::size_t>(groups), perGroup);
    // An even split adds a last group of 0, which launches nothing but still costs ManyFlights one
    // pause.
    plan.push_back(std::max(0, remainder));
    return plan;
}

// The handle stands for the launching only: each flight is a routine of its own, and its handle is
// not kept.
engine::RoutineHandle MoveResourceController::MoveManyResourceAnimation(
    int resource, int count, float time, engine::Transform& spawnPoint,
    engine::Transform& targetPoint, glm::vec3 spawnOffset, glm::vec3 targetOffset,
    glm::vec3 centerPointOffset, bool withSound) {
    return StartRoutine(ManyFlights(LaunchGroups(count, time), resource,
                                    engine::Ref<engine::Transform>(spawnPoint),
                                    engine::Ref<engine::Transform>(targetPoint), spawnOffset,
                                    targetOffset, centerPointOffset, withSound));
}

engine::Routine MoveResourceController::ManyFlights(std::vector<int> groups, int resource,
                                                    engine::Ref<engine::Transform> spawnPoint,
                                                    engine::Ref<engine::Transform> target,
                                                    glm::vec3 spawnOffset, glm::vec3 targetOffset,
                                                    glm::vec3 centerPointOffset, bool withSound) {
    for (const int group : groups) {
        // Looked up again for each group, since either end may be destroyed during the pause. The
        // remaining groups are then given up.
        engine::Transform* from = spawnPoint.Get();
        engine::Transform* to = target.Get();
        if (from == nullptr || to == nullptr) {
            co_return;
        }
        for (int i = 0; i < group; ++i) {
            // Every call checks the cap for itself, so flights beyond it are skipped and not made
            // up for in a later group.
            MoveOneResourceAnimation(resource, *from, *to, spawnOffset, targetOffset,
                                     centerPointOffset, withSound);
        }
        co_await engine::WaitSeconds{minPause};
    }
}

// Plays at most one sound per soundCooldown, however many flights ask. With a cooldown of 0.1 and
// a sound at 2.00, a request at 2.05 is dropped and one at 2.20 plays.
void MoveResourceController::PlayResourceSpendSound(engine::Transform& spawnPoint) {
    const double now = engine::Engine::Get().GetClock().Time();
    // The flag lets the first sound through whatever the clock reads.
    if (hasPlayedSound && now < lastSoundTime + soundCooldown) {
        return;
    }
    AudioService::PlaySound(AudioKey::Resource_Item_Spend, &spawnPoint);
    // Set only when a sound plays; dropped requests do not prolong the silence.
    lastSoundTime = now;
    hasPlayedSound = true;
}
