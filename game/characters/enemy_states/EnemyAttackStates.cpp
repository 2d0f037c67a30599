/*
 * Runs the melee and ranged attacks of an AI character as two states of the same shape. StartState
 * collects the references, listens to the animation clip and starts a routine; the routine faces
 * the target, plays the attack animation and then only checks each frame whether the target is
 * still usable. Hits, shots and sounds come from the clip's events, not from the routine. Both the
 * routine and the events go through work, which is stopped on restart, on StateEnd and in the
 * destructor.
 */
#include "game/characters/enemy_states/EnemyAttackStates.h"

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"

using enemy_states::IsUsable;
using state_detail::Type;

namespace {

// Sizes both attack areas to the current weapons, before the chain's own check.
void TakeAllWeapon(const StateBase& state) {
    const AIEnemyStateController* driver = state.EnemyStateController();
    if (CharactersWeaponController* weapons =
            driver != nullptr ? driver->CharacterWeaponController() : nullptr) {
        weapons->TakeAllWeapon();
    }
}

// A random sound of the weapon at the owner; nothing for a weapon without sounds.
void PlayWeaponSound(const WeaponStatsBase* weapon, engine::Transform* owner) {
    // Has to precede the random pick, which needs at least one sound to choose from.
    if (weapon == nullptr || weapon->WeaponSounds().empty()) {
        return;
    }
    AudioService::PlaySound(Extensions::GetRandom(weapon->WeaponSounds()), owner);
}

} // namespace

// The routine and the clip events both refer to this state, so they have to end before its members
// do.
EnemyMelleeAttackState::~EnemyMelleeAttackState() {
    work.Stop();
}

std::vector<std::type_index> EnemyMelleeAttackState::GetStateNeedInDataTypes() const {
    // These are the three types StartState looks up in the bundle; a lookup added there belongs in
    // this list too.
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<CharacterInteractableObjectMarker>()};
}

StateBase* EnemyMelleeAttackState::CheckStateCanStart() {
    TakeAllWeapon(*this);
    return StateBase::CheckStateCanStart();
}

void EnemyMelleeAttackState::StartState() {
    // Ends whatever an earlier start left running, so two routines never drive the same state.
    work.Stop();
    const StateData* bundle = Data();
    target = bundle != nullptr ? bundle->Find<CharacterInteractableObjectMarker>() : nullptr;
    weaponController = bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    if (CharactersWeaponController* weapons = weaponController.Get()) {
        weapons->TakeMelleeWeaponModel();
    }
    // Listening begins before the routine runs, because the routine is what starts the clip that
    // raises the events.
    work.HearMelleeClip(enemy_states::CatcherOf(animatorController.Get()), *this);
    work.Run(AttackStateRoutine());
}

void EnemyMelleeAttackState::StateEnd(const std::function<void()>& callback) {
    // Stopped before the base class handles the callback, so no clip event or routine step of this
    // attack acts once the state has been handed over.
    work.Stop();
    StateBase::StateEnd(callback);
}

engine::Routine EnemyMelleeAttackState::AttackStateRoutine() {
    // The melee attack turns to its target once, here; unlike the ranged routine it does not pick
    // another target while it runs.
    if (CharacterInteractableObjectMarker* current = target.Get()) {
        enemy_states::LookAt(animatorController.Get(), *current);
    }
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::MelleeAttack);
    }
    while (true) {
        if (!IsUsable(target.Get())) {
            // Ending asks the chain at once, which may stop this routine: nothing may follow.
            SetIsStateEnd(true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void EnemyMelleeAttackState::OnMelleeAttackStartEvent() {
    CharactersWeaponController* weapons = weaponController.Get();
    if (WeaponModelBase* model = weapons != nullptr ? weapons->CurWeaponModel() : nullptr) {
        // The model receives default damage data here; the hit itself is dealt in
        // OnMelleeAttackEvent with the weapon's own damage.
        model->AttackStart(DamageData{});
    }
}

void EnemyMelleeAttackState::OnMelleeAttackEvent() {
    CharactersWeaponController* weapons = weaponController.Get();
    const MelleeWeaponStats* weapon = weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr;
    // Resolved at the moment of the hit, since the target can vanish between the routine's last
    // check and this event.
    CharacterInteractableObjectMarker* hit = target.Get();
    Damagable* hitPoints = hit != nullptr ? hit->Damagable() : nullptr;
    if (weapon == nullptr || hitPoints == nullptr) {
        return;
    }
    // The weapon controller's object is passed as the one dealing the damage. A non-null weapon
    // implies a non-null controller, so weapons needs no further check.
    hitPoints->Damage(&weapons->Object(), weapon->WeaponDamage(), false);
}

void EnemyMelleeAttackState::OnMelleeAttackEndEvent() {
    CharactersWeaponController* weapons = weaponController.Get();
    if (WeaponModelBase* model = weapons != nullptr ? weapons->CurWeaponModel() : nullptr) {
        model->AttackEnd();
    }
}

void EnemyMelleeAttackState::OnAttackSoundEvent() {
    const CharactersWeaponController* weapons = weaponController.Get();
    AIEnemyStateController* driver = EnemyStateController();
    PlayWeaponSound(weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr,
                    driver != nullptr ? &driver->GetTransform() : nullptr);
}

EnemyRangeAttackState::~EnemyRangeAttackState() {
    work.Stop();
}

StateBase* EnemyRangeAttackState::CheckStateCanStart() {
    // The attack areas must match the current weapons before the base check runs; asked the other
    // way round, it would judge by the earlier sizes.
    TakeAllWeapon(*this);
    return StateBase::CheckStateCanStart();
}

void EnemyRangeAttackState::StartState() {
    work.Stop();
    const StateData* bundle = Data();
    // Only the target comes from the bundle. The other references are read from the driver, so
    // without a driver they are all null and the later steps skip what they lack.
    target = bundle != nullptr ? bundle->Find<CharacterInteractableObjectMarker>() : nullptr;
    const AIEnemyStateController* driver = EnemyStateController();
    enemyController = driver != nullptr ? driver->CharacterController() : nullptr;
    enemyWeaponController = driver != nullptr ? driver->CharacterWeaponController() : nullptr;
    animatorController = driver != nullptr ? driver->AnimatorController() : nullptr;
    moveController = driver != nullptr ? driver->CharacterMoveController() : nullptr;
    // Cleared first, so that a start without a weapon controller does not keep the model of an
    // earlier attack.
    rangeWeaponModel = nullptr;
    if (CharactersWeaponController* weapons = enemyWeaponController.Get()) {
        // The cast gives null for a model of another kind; the weapon animations are then skipped
        // and shots leave from the chest.
        rangeWeaponModel = dynamic_cast<RangeWeaponModel*>(weapons->TakeRangeWeaponModel());
    }
    work.HearRangeClip(enemy_states::CatcherOf(animatorController.Get()), *this);
    work.Run(AttackStateRoutine());
}

void EnemyRangeAttackState::StateEnd(const std::function<void()>& callback) {
    // Work stops before the weapons are hidden and the model is dropped, so no clip event fires a
    // shot from a weapon already put away.
    work.Stop();
    if (CharactersWeaponController* weapons = enemyWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    rangeWeaponModel = nullptr;
    StateBase::StateEnd(callback);
}

void EnemyRangeAttackState::LookAtTarget() {
    if (CharacterInteractableObjectMarker* current = target.Get()) {
        enemy_states::LookAt(animatorController.Get(), *current);
    }
}

engine::Routine EnemyRangeAttackState::AttackStateRoutine() {
    LookAtTarget();
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::RangeAttack, AttackCrossFade);
    }
    while (true) {
        // Runs before the usability check, so that check judges the target as it stands after this
        // call. The callback turns the character by reading target afresh instead of holding on to
        // the earlier marker.
        RecalculatNearestEnemy(target, [this] { LookAtTarget(); });
        if (!IsUsable(target.Get())) {
            // As in the melee routine, this can stop the coroutine itself, so only the return may
            // follow.
            SetIsStateEnd(true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void EnemyRangeAttackState::OnRangeAttackStartEvent() {
    if (RangeWeaponModel* model = rangeWeaponModel.Get()) {
        model->SetAnimation(RangeWeaponAnimationKeys::AttackStart);
    }
}

void EnemyRangeAttackState::OnRangeAttackEvent() {
    if (RangeWeaponModel* model = rangeWeaponModel.Get()) {
        model->SetAnimation(RangeWeaponAnimationKeys::OnAttack);
    }
    // Called outside the model check: a character without a ranged model in hand still shoots.
    Shoot();
}

void EnemyRangeAttackState::Shoot() {
    const CharactersWeaponController* weapons = enemyWeaponController.Get();
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    AICharacterController* shooter = enemyController.Get();
    CharacterInteractableObjectMarker* aimed = target.Get();
    const BulletBase* bulletTemplate = weapon != nullptr ? weapon->Bullet() : nullptr;
    // Leaves without a log line, as a target can disappear between two frames. It comes before the
    // template check because that warning names the shooter.
    if (shooter == nullptr || aimed == nullptr) {
        return;
    }
    if (bulletTemplate == nullptr) {
        // The key is the same for all shooters, so the first one to get here is the only one named
        // in the log.
        if (RunOnce::First("enemy ranged: no bullet template")) {
            engine::Log::Warning("enemy ranged: '{}' has a ranged weapon without a bullet "
                                 "template; its shots fire nothing",
                                 shooter->Name());
        }
        return;
    }
    // From the muzzle; a character without one in hand fires from its chest.
    glm::vec3 from = shooter->GetTransform().WorldPosition() + TargetOffset();
    // Position and rotation are a pair: both start from the shooter's body and both are replaced
    // when a muzzle exists, so a bullet never mixes the place of one with the direction of the
    // other.
    glm::quat rotation = shooter->GetTransform().WorldRotation();
    const RangeWeaponModel* model = rangeWeaponModel.Get();
    if (const engine::Transform* muzzle = model != nullptr ? model->BulletSpawnPoint() : nullptr) {
        from = muzzle->WorldPosition();
        rotation = muzzle->WorldRotation();
    } else if (RunOnce::First("enemy ranged: no muzzle")) {
        engine::Log::Warning("enemy ranged: '{}' has no bullet spawn point in hand; bullets leave "
                             "its chest",
                             shooter->Name());
    }
    // A non-null bullet template implies a non-null weapon, which allows this dereference. The
    // shooter's object travels with the damage as a reference.
    const DamageData shot(weapon->WeaponDamage(),
                          engine::Ref<engine::SceneObject>(&shooter->Object()), false,
                          engine::Ref<engine::SceneObject>());
    // The bullet comes from a shared pool, so Init has to follow at once to give it this shot's
    // band, damage and target.
    BulletBase& bullet = engine::ObjectPool::Shared().Spawn(*bulletTemplate, from, rotation);
    // The bullet gets the target's transform and not a fixed point, with the same offset that sets
    // the chest height for a shooter without a muzzle.
    bullet.Init(shooter->bandType, shot, aimed->GetTransform(), TargetOffset());
}

void EnemyRangeAttackState::OnAttackSoundEvent() {
    const CharactersWeaponController* weapons = enemyWeaponController.Get();
    AICharacterController* shooter = enemyController.Get();
    // Played at the shooter, whereas the melee state plays its sound at the driver's transform.
    PlayWeaponSound(weapons != nullptr ? weapons->CurRangeWeapon() : nullptr,
                    shooter != nullptr ? &shooter->GetTransform() : nullptr);
}
