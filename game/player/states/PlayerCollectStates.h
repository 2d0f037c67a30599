#pragma once
// The hero's three collect states: looting item objects, fishing water items and picking up
// cloth drops. Each takes its targets from the hero's item-area list and collects by damaging the
// target's hit points on the collect clips' events; the item object itself decides what it drops
// and switches itself uninteractable when it is empty.
//
// Their routines run on the global routine host, which outlives the hero and every scene, so each
// state stops its routine and drops its clip-event subscriptions both when it ends and when it is
// destroyed (a rebuilt chain, a destroyed driver). A routine whose state ends it (the swap stops
// it) returns at once: a stopped routine still runs until it next waits.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/sensing/StateBase.h"

#include <vector>

class CharacterAnimationController;
class CharactersWeaponController;
class DropClothInteractableMarker;
class PlayerController;
class PlayerMoveController;
class PrefabHolder;

// PlayerItemsCollectState: the hero rummages in trash cans and other item objects in its item
// area (list entry LootTrash, check type Item; water items count as items).
//
// Collecting is damage: each OnItemsCollectEvent of the TrashCollect clip hits the target's hit
// points with the collect damage of the hero's perk and gives a light haptic impulse. The item
// object decides what it drops and switches itself uninteractable once it is empty.
//
// The routine (global host): wait a frame, play TrashCollect, then every frame: end the state
// when the target can no longer be collected, else turn the upper body to it; wait a frame and
// take the nearest collectable item in the area as target (kept when there is none). So a
// second can beside the first is looted without leaving the state, and the state ends itself
// once nothing collectable is left; the driver then evaluates the chain again. Should the driver
// keep it running all the same (a collectable item came in meanwhile, and a state of the running
// class is never restarted), the routine goes on with a target picked afresh rather than leave
// the hero standing in a state that does nothing.
class PlayerItemsCollectState : public StateBase {
public:
    ~PlayerItemsCollectState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnItemsCollectEvent();

    // The item being collected; null before the first start or once it is destroyed.
    InteractableObjectMarkerBase* Target() const { return target.Get(); }

private:
    engine::Routine ItemCollectStateRoutine();
    void StopWork();

    engine::Ref<InteractableObjectMarkerBase> target;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::RoutineHandle itemCollectStateRoutine;
    engine::Ref<PlayerController> playerController;
    engine::ScopedSubscription collectSubscription;
    // Between StartState and StateEnd; a routine that outlives its run returns at once.
    bool working = false;
};

// PlayerWaterItemsCollectState: the hero fishes items out of the water with a rod (list entry
// WaterLootTrash, check type Item).
//
// It is considered only while the item area holds a water item (any, even one that can no
// longer be collected); it then evaluates like any item state, so water items and plain ones are
// both candidates. Which of this state and the items state handles an item depends on their
// order in the chain.
//
// Start: the first water item of the area, in list order (not the nearest), is the target; the
// rod goes into the hero's hand. The routine is the items routine with the
// WaterTrashCollect clip and a swoosh as it starts; its re-pick takes the nearest collectable
// item of any kind. Clip events: a cast's start plays one of the two fishing-start sounds at
// random, the catch hits the target with the collect damage (no haptic impulse), the cast's end
// plays the spinning pull-out. Ending takes the rod out of the hand.
class PlayerWaterItemsCollectState : public StateBase {
public:
    PlayerWaterItemsCollectState();
    ~PlayerWaterItemsCollectState() override;

    // The chain gives this state no components: it takes them from the hero.
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnWaterItemsCollectStartEvent();
    void OnWaterItemsCollectEvent();
    void OnWaterItemsCollectEndEvent();

    InteractableObjectMarkerBase* Target() const { return target.Get(); }
    const std::vector<AudioKey>& CollectStartSounds() const { return collectStartSounds; }

private:
    engine::Routine ItemCollectStateRoutine();
    // The first live water item in list order (it may be emptied already: the routine then
    // ends the state, or goes on to the nearest collectable item when it is chosen again).
    InteractableObjectMarkerBase* FirstWaterItem() const;
    void TakeRod();
    void StopWork();

    engine::Ref<InteractableObjectMarkerBase> target;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    PrefabHolder* prefabHolder = nullptr;
    engine::RoutineHandle itemCollectStateRoutine;
    engine::Ref<PlayerController> playerController;
    std::vector<AudioKey> collectStartSounds;
    std::vector<engine::ScopedSubscription> clipSubscriptions;
    bool working = false;
};

// PlayerCollectInGroundState: the hero picks up a dropped cloth piece (list entry LootCloth,
// check type Cloth). Its target is the nearest cloth drop when it starts; it never re-picks.
//
// The ClothCollect clip raises the melee hit event; each one takes 1 from the drop's hit points,
// which count the pick-up hits the drop needs (the drop switches itself uninteractable when they
// run out). The routine plays ClothCollect and then checks every frame, from the first: a
// joystick deflection above 0.01 ends the state; a drop that can no longer be picked up ends it
// too (and the routine goes on until the driver swaps the state).
//
// The pick-up runs only while the hero stands, so this state passes the evaluation to the next
// one while the joystick is deflected, and while its own pick-up is over (its drop gone or
// emptied). Without that the driver, which never restarts a state of the running class, would
// keep it running when the hero walks off or a second drop lies near: the hero would walk in the
// pick-up pose and never pick up the second drop. Passing lets the driver swap it out; once the
// hero stands again the next evaluation (within 0.1 s) starts it afresh on the nearest drop.
class PlayerCollectInGroundState : public StateBase {
public:
    static constexpr float JoystickDeadZone = 0.01f;

    ~PlayerCollectInGroundState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnMelleeAttackEvent();

    DropClothInteractableMarker* Target() const { return target.Get(); }

private:
    engine::Routine StateRoutine();
    bool JoystickDeflected(const PlayerMoveController* move) const;
    void StopWork();

    engine::Ref<DropClothInteractableMarker> target;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<PlayerMoveController> playerMoveController;
    engine::RoutineHandle stateRoutine;
    engine::ScopedSubscription hitSubscription;
    bool working = false;
};
