/*
 * Runs the hero's ranged attack as a state that can start only with a levelled ranged weapon
 * selected, enough bullets and the hero standing still. StartState fetches its helpers from the
 * driver, takes the weapon model in hand, hooks the clip events and launches a routine. That
 * routine only keeps the target current, frame by frame, and ends the state when no usable target
 * is left; it never fires. Shots come from the clip events: the start event prepares damageData,
 * the attack event checks the conditions again, spends it on one bullet and empties it. Starting,
 * ending and destroying the state all go through StopWork, so no routine or handler outlasts its
 * run.
 */
#include "game/player/states/PlayerRangeAttackState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/player/parts/PlayerRangeVizualizer.h"
#include "game/player/states/PlayerStateSupport.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"

#include <memory>

namespace {

// The hero's perks, else the registered ones; null with neither (said once).
const Modifiers* Perks(const PlayerController* hero) {
    const Modifiers* perks = hero != nullptr ? hero->GetModifiers() : nullptr;
    if (perks == nullptr) {
        perks = Singleton::TryGetSingleton<Modifiers>();
    }
    if (perks == nullptr && RunOnce::First("ranged: no perks")) {
        engine::Log::Warning("ranged: no perks service; shots deal the weapon's damage and are "
                             "never critical");
    }
    return perks;
}

} // namespace

// The clip handlers and the routine refer to this object, so they must be stopped before it goes.
PlayerRangeAttackState::~PlayerRangeAttackState() {
    StopWork();
}

// The stored reference is filled by a check or a start; until then, or once it has expired, the
// driver is asked. The result can still be null, which callers treat as a hero that is not moving.
PlayerMoveController* PlayerRangeAttackState::MoveController() const {
    if (PlayerMoveController* known = moveController.Get()) {
        return known;
    }
    const ::PlayerStateController* driver = PlayerStateController();
    return driver != nullptr ? driver->playerMoveController.Get() : nullptr;
}

PlayerRangeVizualizer* PlayerRangeAttackState::Vizualizer() const {
    const PlayerController* hero = playerController.Get();
    return hero != nullptr ? hero->playerRangeVizualizer.Get() : nullptr;
}

// Without a hero or an inventory the answer is false, so a missing inventory blocks the shot
// instead of making it free. The amount asked for is that of one whole shot: a weapon using 2
// bullets per shot needs 2 in stock.
bool PlayerRangeAttackState::HasBulletsForShot(const RangeWeaponStats& weapon) const {
    const PlayerController* hero = playerController.Get();
    const InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    return inventory != nullptr &&
           inventory->HasResource(weapon.BulletType(), weapon.UseBulletPerShoot());
}

bool PlayerRangeAttackState::TargetUsable() const {
    const CharacterInteractableObjectMarker* current = target.Get();
    return current != nullptr && current->IsCanInteractable();
}

// Asked again at the moment of the shot, because the target, the movement and the stock may all
// have changed since the state was chosen.
bool PlayerRangeAttackState::CanFire(const RangeWeaponStats& weapon) const {
    const PlayerMoveController* move = MoveController();
    return TargetUsable() && (move == nullptr || !move->IsMove()) && HasBulletsForShot(weapon);
}

// Decides between this state and the next one in the chain. The bullets are tested before the
// movement, so a hero running past a target with too little ammunition still gets the no-arrow
// sign, while one with enough just passes the choice on.
StateBase* PlayerRangeAttackState::CheckStateCanStart() {
    if (!IsStateAvailable()) {
        return StateBase::CheckStateCanStart();
    }
    // A check can come before the first StartState, and both the bullet count and the sign reach
    // their objects through the hero.
    if (!playerController) {
        playerController = player_states::Hero(*this);
    }
    const ::PlayerStateController* driver = PlayerStateController();
    const CharactersWeaponController* weapons =
        driver != nullptr ? driver->playerWeaponController.Get() : nullptr;
    // The cast gives null when the selected weapon is of another kind, so owning a ranged weapon
    // is not enough: it must be the selected one and have reached level 1.
    const auto* selected = weapons != nullptr
                               ? dynamic_cast<RangeWeaponStats*>(weapons->CurSelectedWeaponStats())
                               : nullptr;
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    if (selected == nullptr || selected->WeaponLevel() < 1.0f || weapon == nullptr) {
        return CheckNextState();
    }
    if (!HasBulletsForShot(*weapon)) {
        if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
            vizualizer->ShowBoArrowParticle();
        }
        return CheckNextState();
    }
    if (!moveController) {
        moveController = MoveController();
    }
    if (const PlayerMoveController* move = moveController.Get();
        move != nullptr && move->IsMove()) {
        return CheckNextState();
    }
    return StateBase::CheckStateCanStart();
}

void PlayerRangeAttackState::StartState() {
    // Clears the previous run first, so that a second start does not leave two routines or doubled
    // clip handlers.
    StopWork();
    const StateData* bundle = Data();
    // May be null; the routine then ends the state at its first step.
    target = bundle != nullptr ? bundle->Find<CharacterInteractableObjectMarker>() : nullptr;
    playerController = player_states::Hero(*this);
    const ::PlayerStateController* driver = PlayerStateController();
    playerWeaponController = driver != nullptr ? driver->playerWeaponController.Get() : nullptr;
    animatorController = driver != nullptr ? driver->animatorController.Get() : nullptr;
    moveController = driver != nullptr ? driver->playerMoveController.Get() : nullptr;
    damageData = {};
    rangeWeaponModel = nullptr;
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        rangeWeaponModel = dynamic_cast<RangeWeaponModel*>(weapons->TakeRangeWeaponModel());
    }
    work.HearRangeClip(player_states::CatcherOf(animatorController.Get()), *this);
    // Set before the routine runs: if its first step ends the state at once, StopWork's false must
    // not be overwritten afterwards.
    working = true;
    work.Run(AttackStateRoutine());
}

void PlayerRangeAttackState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    rangeWeaponModel = nullptr;
    StateBase::StateEnd(callback);
    if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
        vizualizer->ClearTarget();
    }
}

// May be called repeatedly. The flag covers a routine that is resumed once more after being
// stopped, and emptying damageData keeps a prepared shot from leaking into the next run.
void PlayerRangeAttackState::StopWork() {
    working = false;
    work.Stop();
    damageData = {};
}

void PlayerRangeAttackState::SetLookBody() {
    if (CharacterInteractableObjectMarker* current = target.Get()) {
        player_states::LookAt(animatorController.Get(), *current);
    }
}

engine::Routine PlayerRangeAttackState::AttackStateRoutine() {
    // Kept for the whole routine: the ammunition checked is the weapon this attack began with.
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const std::shared_ptr<RangeWeaponStats> weapon =
        weapons != nullptr ? weapons->curRangeWeapon : nullptr;
    SetLookBody();
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::RangeAttack, AttackCrossFade);
    }
    // Limits the sign to once per shortage: the first frame without bullets shows it, the
    // following ones stay silent, and a frame with enough bullets rearms it for the next shortage.
    bool signShown = false;
    while (true) {
        if (!TargetUsable()) {
            // Ending makes the driver evaluate at once; a swap stops this state (`working` false).
            SetIsStateEnd(true);
            // Still reached after a swap, since a stopped routine runs on to its next wait. It
            // matters when the driver keeps the state, because StateEnd, which also clears the
            // mark, is then not called.
            if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
                vizualizer->ClearTarget();
            }
            co_return;
        }
        // Short of bullets the next evaluation swaps the state out. Until it does (scripted
        // control holds the evaluation off, or bullets come back first and the driver keeps the
        // state) the routine goes on, so that a target lost meanwhile still ends the state.
        const bool loaded = weapon != nullptr && HasBulletsForShot(*weapon);
        if (!loaded && !signShown) {
            if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
                vizualizer->ShowBoArrowParticle();
            }
        }
        signShown = !loaded;
        co_await engine::NextFrame{};
        // The state may have ended during the wait; nothing of it may be touched for a run that is
        // over.
        if (!working) {
            co_return;
        }
        // The loop returns to the usability test without another wait, so a target lost here ends
        // the state in the same frame.
        RecalculatNearestEnemy(target, [this] { SetLookBody(); });
        if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
            if (CharacterInteractableObjectMarker* current = target.Get()) {
                vizualizer->SetTarget(&current->GetTransform());
            }
        }
    }
}

void PlayerRangeAttackState::TryToApplyCriticalDamage(DamageData& shot) const {
    const Modifiers* perks = Perks(playerController.Get());
    if (perks == nullptr) {
        return;
    }
    // The comparison is strict, so a chance of 0 never gives a critical hit; with 0.25 a draw of
    // 0.2 is critical and a draw of 0.25 is not.
    if (engine::GameRandom().Value() < perks->data.criticalChance.Value()) {
        shot.damageValue *= perks->data.criticalDamage.Value();
        shot.isCriticalDamage = true;
    }
}

// Weapon damage times the ranged perk, then the critical draw: 10 x 1.5 gives 15, and a critical
// factor of 2 makes it 30. Each call draws anew, so a shot should be prepared once and then passed
// around. Without a weapon the value is 0, without perks the factor is 1.
DamageData PlayerRangeAttackState::GetNewDamageData(engine::SceneObject& targetObject) const {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    const Modifiers* perks = Perks(playerController.Get());
    const float damage = (weapon != nullptr ? weapon->WeaponDamage() : 0.0f) *
                         (perks != nullptr ? perks->data.attackDamageRange.Value() : 1.0f);
    DamageData shot(
        damage, engine::Ref<engine::SceneObject>(weapons != nullptr ? &weapons->Object() : nullptr),
        false, engine::Ref<engine::SceneObject>(&targetObject));
    TryToApplyCriticalDamage(shot);
    return shot;
}

void PlayerRangeAttackState::OnRangeAttackStartEvent() {
    CharacterInteractableObjectMarker* current = target.Get();
    if (current == nullptr) {
        return;
    }
    // Drawn this early so that the model already knows during the wind-up whether the shot is
    // critical.
    damageData = GetNewDamageData(current->Object());
    if (RangeWeaponModel* model = rangeWeaponModel.Get()) {
        model->SetAnimation(RangeWeaponAnimationKeys::AttackStart);
        model->AttackStart(damageData);
    }
}

void PlayerRangeAttackState::OnRangeAttackEvent() {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    if (weapon == nullptr || !CanFire(*weapon)) {
        // Of the reasons for not firing, only the lack of bullets is shown to the player; a moving
        // hero or a lost target stays silent.
        if (weapon != nullptr && !HasBulletsForShot(*weapon)) {
            if (PlayerRangeVizualizer* vizualizer = Vizualizer()) {
                vizualizer->ShowBoArrowParticle();
            }
        }
        // A blocked shot is dropped, not saved: the next one makes its own critical draw.
        damageData = {};
        return;
    }
    // Zero means that no start event prepared this shot, so it is prepared here. CanFire has just
    // proved that the target exists.
    if (damageData.damageValue == 0.0f) {
        damageData = GetNewDamageData(target->Object());
    }
    if (RangeWeaponModel* model = rangeWeaponModel.Get()) {
        model->SetAnimation(RangeWeaponAnimationKeys::OnAttack);
        model->OnAttack(damageData);
    }
    Shoot();
    damageData = {};
}

// Relies on its caller for a live target and a filled damageData.
void PlayerRangeAttackState::Shoot() {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    const RangeWeaponStats* weapon = weapons != nullptr ? weapons->CurRangeWeapon() : nullptr;
    PlayerController* hero = playerController.Get();
    const BulletBase* bulletTemplate = weapon != nullptr ? weapon->Bullet() : nullptr;
    if (bulletTemplate == nullptr || hero == nullptr) {
        if (RunOnce::First("ranged: no bullet template")) {
            engine::Log::Warning("ranged: the weapon has no bullet template; nothing is fired and "
                                 "no ammunition is spent");
        }
        return;
    }
    // From the muzzle; a model without one fires from the hero's chest.
    glm::vec3 from = hero->GetPosition() + TargetOffset();
    glm::quat rotation = hero->GetTransform().WorldRotation();
    const RangeWeaponModel* model = rangeWeaponModel.Get();
    if (const engine::Transform* muzzle = model != nullptr ? model->BulletSpawnPoint() : nullptr) {
        from = muzzle->WorldPosition();
        rotation = muzzle->WorldRotation();
    } else if (RunOnce::First("ranged: no muzzle")) {
        engine::Log::Warning("ranged: no bullet spawn point in hand; bullets leave the hero's "
                             "chest");
    }
    // The bullet is spawned before the ammunition is taken, so the early return above costs the
    // player nothing.
    BulletBase& bullet = engine::ObjectPool::Shared().Spawn(*bulletTemplate, from, rotation);
    bullet.Init(hero->bandType, damageData, target->GetTransform(), TargetOffset());
    if (InventoryDataHolder* inventory = hero->Inventory()) {
        inventory->RemoveResource(weapon->BulletType(), weapon->UseBulletPerShoot());
    }
}

void PlayerRangeAttackState::OnAttackSoundEvent() {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    const WeaponStatsBase* selected =
        weapons != nullptr ? weapons->CurSelectedWeaponStats() : nullptr;
    // An empty list offers nothing to pick from. The sound belongs to the selected weapon and is
    // played at the weapon holder.
    if (selected == nullptr || selected->WeaponSounds().empty()) {
        return;
    }
    AudioService::PlaySound(Extensions::GetRandom(selected->WeaponSounds()),
                            &weapons->GetTransform());
}
