/*
 * Drives the hero's close combat: a per-frame routine watches over the target while the events of
 * the attack clip do the fighting. StartState takes the references, draws the weapon, subscribes
 * to the clip and launches the routine, which asks for the nearest enemy each frame and ends the
 * state when the target can no longer be attacked. Within a swing the start event prepares
 * `damageData`; the hit event lands it on one character or on those around the target, then
 * empties it for the next swing. The routine can change `target` between two events, so each event
 * reads it anew.
 */
#include "game/player/states/PlayerMelleeAttackState.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Waits.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/states/PlayerStateSupport.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"

#include <glm/geometric.hpp>

namespace {

using player_states::CatcherOf;

// Set, not destroyed, and interactable now.
bool CanAttack(const CharacterInteractableObjectMarker* target) {
    return target != nullptr && target->IsCanInteractable();
}

// The hero's perks; null without a perks service (said once).
const Modifiers::SaveData* PerksOf(const PlayerController* hero) {
    Modifiers* perks = hero != nullptr ? hero->GetModifiers() : nullptr;
    if (perks == nullptr) {
        perks = Singleton::TryGetSingleton<Modifiers>();
    }
    if (perks == nullptr) {
        if (RunOnce::First("melee: no perks")) {
            engine::Log::Warning("melee: no perks service; hits deal the weapon's own damage and "
                                 "are never critical");
        }
        return nullptr;
    }
    return &perks->data;
}

// Three outcomes because the callers differ: a single blow pushes both survivors and the killed,
// an area blow only survivors, and neither pushes a skipped character.
enum class HitResult { Skipped, Survived, Killed };

// One hit on a character's hit points. A character without hit points is a fault of its content:
// said once, it is skipped (neither hit nor pushed).

HitResult HitCharacter(CharacterInteractableObjectMarker& marker, const DamageData& hit) {
    Damagable* hitPoints = marker.Damagable();
    if (hitPoints == nullptr) {
        if (RunOnce::First("melee: no hit points " + marker.Name())) {
            engine::Log::Warning("melee: '{}' has no hit points; the hero's blows pass through it",
                                 marker.Name());
        }
        return HitResult::Skipped;
    }
    return hitPoints->Damage(hit) ? HitResult::Killed : HitResult::Survived;
}

} // namespace

PlayerMelleeAttackState::~PlayerMelleeAttackState() {
    StopWork();
}

void PlayerMelleeAttackState::StartState() {
    StopWork();
    const StateData* bundle = Data();
    target = bundle != nullptr ? bundle->Find<CharacterInteractableObjectMarker>() : nullptr;
    playerWeaponController =
        bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    playerController = player_states::Hero(*this);
    // A hit prepared in an earlier run names a target of then.
    damageData = {};
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->TakeMelleeWeaponModel();
    }
    // Subscribed before the routine runs, since its first step may end the state; StopWork then
    // finds the subscriptions and drops them. Listening afterwards would leave an ended state
    // reacting to the clip.
    work.HearMelleeClip(CatcherOf(animatorController.Get()), *this);
    working = true;
    work.Run(AttackStateRoutine());
}

void PlayerMelleeAttackState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    if (CharactersWeaponController* weapons = playerWeaponController.Get()) {
        weapons->HideAllWeapon();
    }
    StateBase::StateEnd(callback);
}

void PlayerMelleeAttackState::StopWork() {
    working = false;
    work.Stop();
}

engine::Routine PlayerMelleeAttackState::AttackStateRoutine() {
    // The first step runs inside StartState: ending there swaps the state at once.
    SetLookBody();
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::MelleeAttack);
    }
    while (true) {
        if (!CanAttack(target.Get())) {
            SetIsStateEnd(true);
            if (!working) {
                co_return;
            }
        }
        co_await engine::NextFrame{};
        if (!working) {
            co_return;
        }
        RecalculatNearestEnemy(target, [this] { SetLookBody(); });
    }
}

void PlayerMelleeAttackState::SetLookBody() {
    if (CharacterInteractableObjectMarker* current = target.Get()) {
        player_states::LookAt(animatorController.Get(), *current);
    }
}

bool PlayerMelleeAttackState::TryToApplyCriticalDamage(float& damage) const {
    const Modifiers::SaveData* perks = PerksOf(playerController.Get());
    if (perks == nullptr) {
        return false;
    }
    // With a chance of 0.25 a draw of 0.1 is critical and one of 0.25 is not. `damage` is the
    // caller's variable and is multiplied in place.
    if (engine::GameRandom().Value() < perks->criticalChance.Value()) {
        damage *= perks->criticalDamage.Value();
        return true;
    }
    return false;
}

DamageData PlayerMelleeAttackState::GetNewDamageData(engine::SceneObject* targetObject) const {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    const MelleeWeaponStats* weapon = weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr;
    float damage = weapon != nullptr ? weapon->WeaponDamage() : 0.0f;
    if (const Modifiers::SaveData* perks = PerksOf(playerController.Get())) {
        damage *= perks->attackDamageMelee.Value();
    }
    // Rolled in a statement of its own: the call changes `damage`, and C++ does not fix the order
    // in which arguments are evaluated. For example, weapon damage 10, perk 1.5 and critical
    // factor 2 give 15, then 30. With no weapon the result is 0.
    const bool critical = TryToApplyCriticalDamage(damage);
    return DamageData(damage, weapons != nullptr ? &weapons->Object() : nullptr, critical,
                      targetObject);
}

void PlayerMelleeAttackState::OnMelleeAttackStartEvent() {
    CharacterInteractableObjectMarker* current = target.Get();
    // The critical roll is made here, so the weapon model sees at the start of the swing the same
    // hit that lands later, unless it came to 0.
    damageData = GetNewDamageData(current != nullptr ? &current->Object() : nullptr);
    CharactersWeaponController* weapons = playerWeaponController.Get();
    if (WeaponModelBase* model = weapons != nullptr ? weapons->CurWeaponModel() : nullptr) {
        model->AttackStart(damageData);
    }
}

glm::vec3
PlayerMelleeAttackState::PushDirection(const CharacterInteractableObjectMarker& main) const {
    const CharactersWeaponController* weapons = playerWeaponController.Get();
    if (weapons == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 away =
        main.GetTransform().WorldPosition() - weapons->GetTransform().WorldPosition();
    // A target standing exactly at the holder has no direction to be pushed in.
    const float length = glm::length(away);
    // Height counts too: an offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). Callers take
    // the zero vector as no push.
    return length > 0.0f ? away / length : glm::vec3(0.0f);
}

void PlayerMelleeAttackState::OnMelleeAttackEvent() {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    const MelleeWeaponStats* weapon = weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr;
    CharacterInteractableObjectMarker* main = target.Get();
    // RunOnce is asked second, so a swing with a weapon does not use up the one report.
    if (weapon == nullptr && RunOnce::First("melee: no weapon")) {
        engine::Log::Warning("melee: the hero has no melee weapon; its swings hit nothing");
    }
    if (main == nullptr || weapon == nullptr) {
        // A swing at nothing: no hit, no effect, and no prepared hit left for the next target.
        damageData = {};
        return;
    }
    // Zero is the sign for nothing prepared, so a prepared hit that came to 0 is worked out again
    // too, with a new critical roll.
    if (damageData.damageValue == 0.0f) {
        // The clip raised no start event since the last hit.
        damageData = GetNewDamageData(&main->Object());
    }
    const glm::vec3 push = PushDirection(*main);
    if (weapon->IsAreaAttackWeapon()) {
        // The main target gets no blow of its own here; it is found by the sphere around it like
        // the others. `push` still points from the holder to it, so those pushed are thrown the
        // same way.
        HitAround(*main, *weapon, push);
    } else if (HitCharacter(*main, damageData) != HitResult::Skipped) {
        // Pushed even when the hit killed it: the body flies off.
        if (push != glm::vec3(0.0f)) {
            main->AddForce(push, weapon->WeaponOnAttackForce());
        }
    }
    if (WeaponModelBase* model = weapons->CurWeaponModel()) {
        model->OnAttack(damageData);
    }
    engine::Haptics::Play(engine::HapticImpulse::Light);
    // Emptied last, after the model has read it; a leftover would be landed by the next hit event
    // that comes without a start event.
    damageData = {};
}

void PlayerMelleeAttackState::HitAround(const CharacterInteractableObjectMarker& main,
                                        const MelleeWeaponStats& weapon, glm::vec3 push) {
    const PlayerController* hero = playerController.Get();
    const int heroBand = hero != nullptr ? hero->bandType : PlayerStateBand;
    // Held weakly: a hit's death handlers may destroy the characters still to come.
    std::vector<engine::Ref<engine::Collider>> around;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(
             main.GetTransform().WorldPosition(), weapon.AreaAttackRadius())) {
        around.emplace_back(collider);
    }
    for (const engine::Ref<engine::Collider>& entry : around) {
        engine::Collider* collider = entry.Get();
        auto* marker = collider != nullptr
                           ? collider->Object().Find<CharacterInteractableObjectMarker>()
                           : nullptr;
        // Scenery has no character marker; hired drifters and the hero's own band are spared. The
        // rest receive the same `damageData`, so one critical roll counts for all of them.
        if (marker == nullptr || marker->BandType() == HiredDrifterBand ||
            marker->BandType() == heroBand) {
            continue;
        }
        // The killed are not touched again: `marker` is a plain pointer, and a death may have
        // destroyed its object.
        if (HitCharacter(*marker, damageData) == HitResult::Survived && push != glm::vec3(0.0f)) {
            marker->AddForce(push, weapon.WeaponOnAttackForce());
        }
    }
}

void PlayerMelleeAttackState::OnMelleeAttackEndEvent() {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    if (WeaponModelBase* model = weapons != nullptr ? weapons->CurWeaponModel() : nullptr) {
        model->AttackEnd();
    }
}

void PlayerMelleeAttackState::OnAttackSoundEvent() {
    CharactersWeaponController* weapons = playerWeaponController.Get();
    const WeaponStatsBase* selected =
        weapons != nullptr ? weapons->CurSelectedWeaponStats() : nullptr;
    // Leaves before the random pick when there is nothing to pick from. Past this test `weapons`
    // is set as well, since `selected` came through it.
    if (selected == nullptr || selected->WeaponSounds().empty()) {
        return;
    }
    AudioService::PlaySound(Extensions::GetRandom(selected->WeaponSounds()),
                            &weapons->GetTransform());
}
