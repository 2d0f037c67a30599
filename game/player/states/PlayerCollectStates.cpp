/*
 * Runs the hero's three ways of collecting things, each split between a per-frame routine and the
 * events of its animation clip. Starting a state clears any earlier run, fills its references from
 * the state bundle (the water state from the hero), subscribes to the clip and launches the
 * routine. The routine decides when the state ends and, for items, which target comes next; the
 * clip events deal the damage to whatever `target` holds at that moment. `target` and `working`
 * link the two sides, and StopWork must cut both sides before the references change or the object
 * goes.
 */
#include "game/player/states/PlayerCollectStates.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/routine/Waits.h"
#include "game/characters/DropClothInteractableMarker.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/states/PlayerStateSupport.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersHelpData.h"
#include "game/progression/weapons/WeaponModels.h"

#include <glm/geometric.hpp>

namespace {

using player_states::CatcherOf;
using player_states::Hero;
using player_states::LookAt;
using player_states::StartOnHost;
using player_states::StopOnHost;

// A cloth drop's hit points count the pick-up hits it needs.
constexpr float PickUpHit = 1.0f;

// One collect hit: the collect-speed perk through the perk texts' conversion rule (1 below a
// perk value of 1.05). Without a perks service the hero collects at the base rate, 1 a hit (said
// once); without the texts asset the rule's default converter is used.
float CollectDamage(const PlayerController* hero) {
    Modifiers* perks = hero != nullptr ? hero->GetModifiers() : nullptr;
    if (perks == nullptr) {
        perks = Singleton::TryGetSingleton<Modifiers>();
    }
    if (perks == nullptr) {
        if (RunOnce::First("collect: no perks")) {
            engine::Log::Warning("collect: no perks service; every collect hit deals 1");
        }
        return 1.0f;
    }
    const ModifiersHelpData* rule = Singleton::TryGetSingleton<ModifiersHelpData>();
    if (rule == nullptr) {
        rule = perks->help.get();
    }
    if (rule == nullptr) {
        // Static because `rule` still points here after the block closes; a plain local would be
        // gone by the conversion below.
        static const ModifiersHelpData defaults;
        rule = &defaults;
    }
    return rule->ConvertCollectSpeedToDamage(perks->data.collectSpeed.Value());
}

// Set, not destroyed, and interactable now.
bool CanCollect(const InteractableObjectMarkerBase* target) {
    return target != nullptr && target->IsCanInteractable();
}

// Not critical, the weapon holder's object as the hit's owner (none without a holder). A target
// without hit points is a fault of its content: said once, nothing else happens.
void Hit(InteractableObjectMarkerBase* target, const CharactersWeaponController* owner,
         float damage) {
    // A cast of a null target gives null, so a vanished target and one without hit points take the
    // same early exit; only the second is logged, as the test below asks for a target first.
    auto* damagable = dynamic_cast<DamagableInteractableObjectMarker*>(target);
    Damagable* hitPoints = damagable != nullptr ? damagable->Damagable() : nullptr;
    if (hitPoints == nullptr) {
        if (target != nullptr && RunOnce::First("collect: no hit points " + target->Name())) {
            engine::Log::Warning("collect: '{}' has no hit points; collecting it does nothing",
                                 target->Name());
        }
        return;
    }
    if (owner != nullptr) {
        hitPoints->Damage(&owner->Object(), damage, false);
    } else {
        hitPoints->Damage(damage, false);
    }
}

// The items and the water routines after their clip has started: while the target can be
// collected, turn the upper body to it; otherwise end the state. Ending makes the driver evaluate
// the chain; a swap stops the state (`working` false), and the loop must then return at once.
// Chosen again (a collectable item came in meanwhile), it goes on with a target picked afresh:
// each frame the nearest collectable item in the area (kept when there is none). The state owns
// the routine and stops it before it goes, so the references stay valid while it runs.
engine::Routine FollowCollectTargets(StateBase& state,
                                     engine::Ref<InteractableObjectMarkerBase>& target,
                                     const engine::Ref<CharacterAnimationController>& animator,
                                     const bool& working) {
    while (true) {
        // From the second round on, the re-pick below has run before this test, so an emptied
        // target has already been replaced if another item was collectable; the end is reported
        // only when none was.
        if (InteractableObjectMarkerBase* current = target.Get(); CanCollect(current)) {
            LookAt(animator.Get(), *current);
        } else {
            state.SetIsStateEnd(true);
            // `working` is a reference to the state's own flag, so it shows a swap that happened
            // inside the call above; a copy would still read true.
            if (!working) {
                co_return;
            }
        }
        co_await engine::NextFrame{};
        if (!working) {
            co_return;
        }
        // Writes into the state's own `target`, so the next clip event hits the newly picked item
        // without further notice.
        state.RecalculatNearestTarget(target);
    }
}

// Unplaced without a hero.
void PlayAtHero(AudioKey key, PlayerController* hero) {
    AudioService::PlaySound(key, hero != nullptr ? &hero->GetTransform() : nullptr);
}

} // namespace

PlayerItemsCollectState::~PlayerItemsCollectState() {
    // The routine holds references to members and the subscription captures `this`, so both have
    // to go before the members do.
    StopWork();
}

std::vector<std::type_index> PlayerItemsCollectState::GetStateNeedInDataTypes() const {
    using state_detail::Type;
    return {Type<ItemInteractableObjectMarker>(), Type<CharactersWeaponController>(),
            Type<CharacterAnimationController>()};
}

void PlayerItemsCollectState::StartState() {
    // Needed on a restart: the handle is overwritten below, and the old subscription is replaced
    // only if a catcher is found.
    StopWork();
    const StateData* bundle = Data();
    target = bundle != nullptr ? bundle->Find<ItemInteractableObjectMarker>() : nullptr;
    playerWeaponController =
        bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    playerController = Hero(*this);
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    if (AnimCatcher* catcher = CatcherOf(animatorController.Get())) {
        collectSubscription =
            catcher->OnItemsCollectEvent.SubscribeScoped([this] { OnItemsCollectEvent(); });
    }
    working = true;
    itemCollectStateRoutine = StartOnHost(ItemCollectStateRoutine());
}

void PlayerItemsCollectState::StateEnd(const std::function<void()>& callback) {
    // The state's own work stops before the base class receives the callback, so no clip hit lands
    // while the ending is carried through.
    StopWork();
    StateBase::StateEnd(callback);
}

void PlayerItemsCollectState::StopWork() {
    // The flag falls first so that a routine still inside a step finds it false. The method must
    // do no harm when nothing runs: StartState calls it before the first launch, and the
    // destructor may call it after StateEnd.
    working = false;
    StopOnHost(itemCollectStateRoutine);
    collectSubscription.Reset();
}

engine::Routine PlayerItemsCollectState::ItemCollectStateRoutine() {
    // The wait keeps the state from ending inside its own StartState, unlike the cloth pick-up
    // below, whose first check comes at once.
    co_await engine::NextFrame{};
    if (!working) {
        co_return;
    }
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::TrashCollect);
    }
    co_await FollowCollectTargets(*this, target, animatorController, working);
}

void PlayerItemsCollectState::OnItemsCollectEvent() {
    // Perk and target are read at the hit, so a perk gained during the clip counts from the next
    // event.
    Hit(target.Get(), playerWeaponController.Get(), CollectDamage(playerController.Get()));
    engine::Haptics::Play(engine::HapticImpulse::Light);
}

PlayerWaterItemsCollectState::PlayerWaterItemsCollectState()
    : collectStartSounds{AudioKey::Fishing_Start_01, AudioKey::Fishing_Start_02} {}

PlayerWaterItemsCollectState::~PlayerWaterItemsCollectState() {
    StopWork();
}

StateBase* PlayerWaterItemsCollectState::CheckStateCanStart() {
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : AreaList()) {
        // A destroyed entry gives null, fails the cast and is passed over, so one live water item
        // is enough to go on to the usual evaluation.
        if (dynamic_cast<WaterItemInteractableObjectMarker*>(entry.Get()) != nullptr) {
            return StateBase::CheckStateCanStart();
        }
    }
    return CheckNextState();
}

InteractableObjectMarkerBase* PlayerWaterItemsCollectState::FirstWaterItem() const {
    for (const engine::Ref<InteractableObjectMarkerBase>& entry : AreaList()) {
        if (auto* water = dynamic_cast<WaterItemInteractableObjectMarker*>(entry.Get())) {
            return water;
        }
    }
    return nullptr;
}

void PlayerWaterItemsCollectState::StartState() {
    StopWork();
    playerController = Hero(*this);
    prefabHolder = Singleton::TryGetSingleton<PrefabHolder>();
    // The area list is read afresh here. If the water item has left it since the check, the target
    // is null and the routine ends the state after its one-frame wait.
    target = FirstWaterItem();
    PlayerController* hero = playerController.Get();
    playerWeaponController = hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    animatorController = hero != nullptr ? hero->AnimationController() : nullptr;
    TakeRod();
    if (AnimCatcher* catcher = CatcherOf(animatorController.Get())) {
        // Appending relies on StopWork having emptied the list; leftovers from an earlier run
        // would make one catch hit twice.
        clipSubscriptions.push_back(catcher->OnWaterItemsCollectStartEvent.SubscribeScoped(
            [this] { OnWaterItemsCollectStartEvent(); }));
        clipSubscriptions.push_back(catcher->OnWaterItemsCollectEvent.SubscribeScoped(
            [this] { OnWaterItemsCollectEvent(); }));
        clipSubscriptions.push_back(catcher->OnWaterItemsCollectEndEvent.SubscribeScoped(
            [this] { OnWaterItemsCollectEndEvent(); }));
    }
    working = true;
    itemCollectStateRoutine = StartOnHost(ItemCollectStateRoutine());
}

void PlayerWaterItemsCollectState::TakeRod() {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    if (weapons == nullptr) {
        return;
    }
    engine::SceneObject* rodObject =
        prefabHolder != nullptr ? prefabHolder->fishRodModel.Get() : nullptr;
    const WeaponModelBase* rod =
        rodObject != nullptr ? rodObject->Find<WeaponModelBase>() : nullptr;
    if (rod == nullptr) {
        if (RunOnce::First("water collect: no fishing rod")) {
            engine::Log::Warning("water collect: no fishing rod model among the shared templates; "
                                 "the hero fishes empty-handed");
        }
        // Whatever was in hand still goes: nobody fishes with a knife.
        weapons->HideAllWeapon();
        return;
    }
    weapons->TakeSomeMelleeWeapon(*rod);
}

void PlayerWaterItemsCollectState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    // StopWork leaves the weapon reference alone, so the rod can still be put away here. The items
    // state needs no such step, having taken nothing in hand.
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    StateBase::StateEnd(callback);
}

void PlayerWaterItemsCollectState::StopWork() {
    working = false;
    StopOnHost(itemCollectStateRoutine);
    clipSubscriptions.clear();
}

engine::Routine PlayerWaterItemsCollectState::ItemCollectStateRoutine() {
    co_await engine::NextFrame{};
    if (!working) {
        co_return;
    }
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::WaterTrashCollect);
    }
    PlayAtHero(AudioKey::Weapon_Swoosh_01, playerController.Get());
    // Its re-pick takes the nearest collectable item of any kind, water or not.
    co_await FollowCollectTargets(*this, target, animatorController, working);
}

void PlayerWaterItemsCollectState::OnWaterItemsCollectStartEvent() {
    PlayAtHero(Extensions::GetRandom(collectStartSounds), playerController.Get());
}

void PlayerWaterItemsCollectState::OnWaterItemsCollectEvent() {
    Hit(target.Get(), playerWeaponController.Get(), CollectDamage(playerController.Get()));
}

void PlayerWaterItemsCollectState::OnWaterItemsCollectEndEvent() {
    PlayAtHero(AudioKey::Fishing_Pull_Out_Spinning, playerController.Get());
}

PlayerCollectInGroundState::~PlayerCollectInGroundState() {
    StopWork();
}

std::vector<std::type_index> PlayerCollectInGroundState::GetStateNeedInDataTypes() const {
    using state_detail::Type;
    return {Type<DropClothInteractableMarker>(), Type<CharactersWeaponController>(),
            Type<CharacterAnimationController>(), Type<PlayerMoveController>()};
}

bool PlayerCollectInGroundState::JoystickDeflected(const PlayerMoveController* move) const {
    // Uses the length, so direction does not matter: a delta of 0.03 and 0.04 has length 0.05 and
    // counts as deflected. Without a move controller the joystick counts as at rest.
    return move != nullptr && glm::length(move->JoystickDelta()) > JoystickDeadZone;
}

StateBase* PlayerCollectInGroundState::CheckStateCanStart() {
    if (IsStateAvailable()) {
        // The leading `::` picks the class, since inside this state the plain name means the
        // method. The move controller comes from the driver because `playerMoveController` is not
        // filled until StartState, and this check can run earlier.
        const ::PlayerStateController* driver = PlayerStateController();
        const PlayerMoveController* move =
            driver != nullptr ? driver->playerMoveController.Get() : nullptr;
        // The target counts only while `working`: before the first start it is null, and after a
        // run it may be an emptied drop, so without the flag the state would refuse to start at
        // all.
        if (JoystickDeflected(move) || (working && !CanCollect(target.Get()))) {
            return CheckNextState();
        }
    }
    return StateBase::CheckStateCanStart();
}

void PlayerCollectInGroundState::StartState() {
    StopWork();
    const StateData* bundle = Data();
    target = bundle != nullptr ? bundle->Find<DropClothInteractableMarker>() : nullptr;
    playerWeaponController =
        bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    playerMoveController = bundle != nullptr ? bundle->Find<PlayerMoveController>() : nullptr;
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    if (AnimCatcher* catcher = CatcherOf(animatorController.Get())) {
        hitSubscription =
            catcher->OnMelleeAttackEvent.SubscribeScoped([this] { OnMelleeAttackEvent(); });
    }
    // Must be true before the launch: the routine's loop tests it in its first step and would
    // otherwise finish without a check.
    working = true;
    // If that first step ends the state, StateEnd has run before the new handle is stored, so
    // StopWork cannot reach this routine; its own exits have to finish it.
    stateRoutine = StartOnHost(StateRoutine());
}

void PlayerCollectInGroundState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    StateBase::StateEnd(callback);
}

void PlayerCollectInGroundState::StopWork() {
    working = false;
    hitSubscription.Reset();
    StopOnHost(stateRoutine);
}

engine::Routine PlayerCollectInGroundState::StateRoutine() {
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::ClothCollect);
    }
    // The first check runs inside StartState: ending there swaps the state at once.
    while (working) {
        if (JoystickDeflected(playerMoveController.Get())) {
            SetIsStateEnd(true);
            co_return;
        }
        if (!CanCollect(target.Get())) {
            // The driver's evaluation swaps the state; until it does, the routine goes on.
            SetIsStateEnd(true);
            // Still working means the driver kept the state; the loop then reports the end again
            // on the next frame.
            if (!working) {
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

void PlayerCollectInGroundState::OnMelleeAttackEvent() {
    // The collect-speed perk plays no part: a drop with 3 hit points takes three events whatever
    // the perk.
    Hit(target.Get(), playerWeaponController.Get(), PickUpHit);
}
