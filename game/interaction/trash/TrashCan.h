#pragma once
// TrashCan: the hero's main source of resources. Whoever hits it (the hero's collect state, a
// looting character) is paid in drops straight into the inventory on the object the hit names as
// its owner, with flying icons and a floating "+N" counter per resource type.
//
// Hit points live in the damage marker's Damagable (0 .. maxHP). The damage of each accepted hit
// is added to receivedDamage; every whole portion of dropEveryHP = maxHP / dropCount in it (a
// portion counts once 90 % of it is there) is one drop, so a full can yields dropCount drops and a
// drop granted early is paid for by the next hit. A hitter without an inventory uses its damage
// up and gets nothing. Only hits whose owner is the hero raise OnCollectedByPlayer.
//
// The can works on its own copy of its drop table, the count multiplied by TrashCanData's
// multiplier (MultipliedDropCount) and cut to maxDropCount with a warning; a table without a row of
// positive weight is reported and drops nothing. One hit pays at most dropCount + 1 drops: damage
// beyond that stays for later hits (one warning). A hit flies at most maxAnimatedDrop icons per
// type; the "+N" counters, one per type, stack above the can, each with its own hide timer. Each
// accepted hit, each type of a hit's batch, the emptying and the refill write one info line.
//
// Empty (hit points at 0): the door closes, the marker is not interactable and the Damagable is
// invulnerable, so further hits are refused and raise nothing. regenerationTime after the last
// accepted hit the can heals 1 HP every 0.1 s (10 HP/s) on the global routine host until full;
// only then do its trash pieces come back and its door opens (the can becomes hittable again when
// the door arrives). Nothing is saved: every load starts full.
//
// The can is also a part of its tile's build animation: its build parts drop into place, lowest
// first, and the marker does not work (no character picks the can) while it is hidden.
//
// Children: references left empty in content are found at wake by their tags (TrashCanMarkers.h;
// the model by ModelMarker, the marker as the first damage marker of the can's subtree). The door
// is needed for the door's motion; without one the can opens and closes at once, with one warning.
//
//   { "type": "TrashCan", "fields": { "maxHP": 30, "canDropTable": { "asset": "data/Drops.json" },
//     "dropCounterPrefab": { "prefab": "prefabs/ResourceDropCounter.prefab.json" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/build/BuildAnimation.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <vector>

namespace engine {
class ParticleEmitter;
class SceneObject;
} // namespace engine

class AnimationBuilderPart;
class ChildsCastShadowDisabler;
class Damagable;
class DamagableInteractableObjectMarker;
class DropGenerator;
class InventoryDataHolder;
class ModelMarker;
class MoveResourceController;
class PlayerController;
class ResourceDropCounter;
class TrashCanData;

class TrashCan : public engine::Component, public IAnimationBuilderPart {
public:
    static constexpr const char* counterFormat = "+{0}";
    // Counters appear this far above the can, stacked upwards by YCounterOffet.
    static constexpr float counterHeight = 2.0f;
    static constexpr float regenerationStep = 0.1f;
    static constexpr float regenerationPerStep = 1.0f;
    // The flights of one hit: their time, where they aim above the hitter and how high they arc.
    static constexpr float dropFlightTime = 3.0f;
    static constexpr float dropTargetHeight = 1.0f;
    static constexpr float dropCurveHeight = 3.0f;
    // A portion of dropEveryHP counts once this much of it is missing at most.
    static constexpr float dropTolerance = 0.1f;
    // Most drops per full can. Far beyond any table; a larger count (a mistyped remote
    // multiplier, say) is cut to it with a warning. It also keeps one drop's portion of damage
    // far above a float step of the damage, so that every turn of the drop pace takes effect.
    static constexpr int maxDropCount = 1000;

    // Editor data.
    float maxHP = 30.0f;
    int bandType = 10;
    engine::AssetRef<::DropTableData> canDropTable;
    float regenerationTime = 8.0f;
    bool isRemoteRegenerationTime = true;
    bool isRemoteDropMultiplayer = true;
    bool isDropTrash = true;
    float animationTime = 0.5f;
    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    engine::Ref<ModelMarker> model;
    engine::Ref<engine::Transform> door;
    engine::Ref<engine::Transform> doorOpenRotationTarget;
    engine::Ref<engine::Transform> trashParrent;
    engine::Ref<engine::Transform> onDamageParticlesParrent;
    engine::Ref<engine::Transform> interactableBlock;
    engine::Ref<DamagableInteractableObjectMarker> interactableObjectMarker;
    std::vector<AudioKey> lootSounds{AudioKey::Loot_Item_01, AudioKey::Loot_Item_02,
                                     AudioKey::Loot_Item_03};
    float hideCounterDelay = 1.5f;
    int maxAnimatedDrop = 5;
    float YCounterOffet = 0.7f;
    float firstLootingCooldown = 2.0f;
    // The floating counter's template, taken from the object pool per resource type.
    engine::Ref<ResourceDropCounter> dropCounterPrefab;

    // Once per dropped item.
    engine::Event<> OnOneItemCollect;
    // Per resource type of a hit by the hero: (type, amount, the hero).
    engine::Event<int, int, PlayerController*> OnCollectedByPlayer;

    void OnWake() override;
    void OnStart() override;
    // Stops the regeneration and leaves the Damagable's hit event.
    void OnDestroyed() override;

    glm::vec3 GetPosition() override;
    engine::RoutineHandle BuildPart() override;
    void DestroyPartImmediatly() override;
    void BuildPartsImmediatly() override;

    virtual void Initialization();
    // Subscribed to the marker's Damagable.OnDamageOwner: the hitter and the damage it dealt.
    virtual void Damagable_OnDamage(engine::SceneObject* owner, float damage);
    virtual void PlayLootingSound();
    virtual void PlayRespawnSound();
    virtual void PlayClosingSound();

    // Hit points at or below 0 / at the maximum. A can without hit points is full, never empty.
    bool IsEmpty() const;
    bool IsFull() const;
    // The drop table in use: once initialised with the multiplier, the can's private copy.
    ::DropTableData* DropTableData() const { return canDropTable.get(); }
    DamagableInteractableObjectMarker* InteractableObjectMarker() const;

    bool IsOpenedDoor() const { return isOpenedDoor; }
    float ReceivedDamage() const { return receivedDamage; }
    float DropEveryHP() const { return dropEveryHP; }
    float CurYCounterOffset() const { return curYCounterOffset; }
    // The pieces shown for the hit points, lowest first.
    const std::vector<engine::Ref<engine::Transform>>& Trash() const { return trash; }
    // The shown counter of a resource type; null when none is shown.
    ResourceDropCounter* DropCounter(int resourceType) const;
    const engine::RoutineHandle& RegenerationRoutine() const { return regenerationRoutine; }

    // max(round(multiplier x dropCount), 1), halves to the even neighbour. The product is taken
    // in float, as the multiplier is one: 0.7 x 5 is then 3.5 and rounds to 4. 1 for a product
    // that is not a number or infinite, at most INT_MAX; maxDropCount is applied by the can.
    static int MultipliedDropCount(int dropCount, float multiplier);

    // Editor aid (the game does not call it): the ChildsCastShadowDisabler of the child at
    // "Model/Trash", added when it has none and given the mesh views below that child. Null when
    // there is no such child.
    ChildsCastShadowDisabler* AddChildsCastShadowDisabler();

protected:
    // The door, the interaction block and the marker for the hit points now.
    void CheckToOpenCloseDoor(bool withSound);
    // The k lowest trash pieces for k = whole part of n x (HP / max).
    void ShowTrashForHitPoints();
    void RestartRegeneration();

    ::Damagable* HitPoints() const;
    // The first hit particle system under onDamageParticlesParrent; null when there is none.
    engine::ParticleEmitter* FirstHitParticles() const;

    engine::Ref<MoveResourceController> moveResourceController;
    engine::Ref<DropGenerator> dropGenerator;
    // The content's table, kept once the can works on its private copy.
    engine::AssetRef<::DropTableData> sharedDropTable;
    TrashCanData* trashCanData = nullptr;

private:
    void FindChildren();
    void UseRemoteSettings();
    void PlayHitAnimation();
    void PlayRegenerationAnimation();
    void OnDoorOpened();
    void SubscribeToHits();

    void DropHandling();
    void GiveBatch(const std::map<int, int>& batch, InventoryDataHolder& inventory);
    void ShowOneMore(int resourceType);
    void SpawnCounter(int resourceType);
    void RestartHideTimer(int resourceType);

    engine::Routine Regeneration(engine::Ref<TrashCan> self);
    engine::Routine BuildRoutine();
    engine::Routine HideCounterAfterDelay(engine::Ref<TrashCan> self, int resourceType,
                                          engine::Ref<ResourceDropCounter> counter);

    bool isOpenedDoor = true;
    std::vector<engine::Ref<engine::Transform>> trash;
    std::map<const engine::Transform*, glm::vec3> trashStartScale;
    std::vector<engine::Ref<engine::ParticleEmitter>> onDamageParticles;
    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;
    glm::quat doorClosedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat doorOpenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float receivedDamage = 0.0f;
    float dropEveryHP = 0.0f;
    // The drop count in use (at most maxDropCount); a hit pays at most one more than it.
    int dropsPerFullCan = 0;
    // The table has a row with a positive weight; without one the can drops nothing.
    bool hasDropRows = false;
    bool reportedDropsPerHit = false;
    std::map<int, engine::Ref<ResourceDropCounter>> dropCounters;
    std::map<int, engine::RoutineHandle> hideTimers;
    float curYCounterOffset = 0.0f;
    engine::Ref<engine::SceneObject> lastDamagedObject;
    engine::Ref<PlayerController> playerController;
    double lastDamageTime = -10.0;
    engine::RoutineHandle regenerationRoutine;
    engine::Tween doorTween;
    engine::EventToken hitSubscription;
    engine::Ref<::Damagable> subscribedHitPoints;
    bool reportedNoDoor = false;
};
RECORD_FIELDS(TrashCan, maxHP, bandType, canDropTable, regenerationTime, isRemoteRegenerationTime,
              isRemoteDropMultiplayer, isDropTrash, animationTime, moveRenderers, model, door,
              doorOpenRotationTarget, trashParrent, onDamageParticlesParrent, interactableBlock,
              interactableObjectMarker, lootSounds, hideCounterDelay, maxAnimatedDrop,
              YCounterOffet, firstLootingCooldown, dropCounterPrefab);
COMPONENT_TYPE_IN_SOURCE(TrashCan);
