#pragma once
// PlayerMelleeAttackState: the hero's close combat (list entry AttackMeelee, the melee area, check
// type Character: only markers of a band hostile to the hero's state band 5 are targets).
//
// Start: the melee weapon's model goes into the hand, the four melee clip events are heard and
// the targeting routine starts on the global host. Its first step turns the upper body to the
// target (the target's look point nearest to the animation front) and plays MelleeAttack; every
// later frame it takes the nearest usable hostile in the area as target and turns to it, so when
// the target dies the next one is attacked within a frame without a state change. Once no usable
// target is left the state ends itself; should the driver keep it all the same (a state of the
// running class is never restarted), the routine goes on re-picking instead of standing idle.
//
// The attack rate is the clip's: hits, trails and sounds come only on its events, and the
// animation front keeps the clip's speed at the melee attack-speed perk.
//
// One hit: weaponDamage x attackDamageMelee, times criticalDamage when a uniform draw in [0, 1]
// falls below criticalChance. The start event prepares it (so the trail can show a critical
// swing); a hit event without a start event since the last hit prepares its own, with its own
// draw. A single-target weapon hits the target and pushes it, also when the hit killed it. An
// area weapon hits every character marker on a collider within areaAttackRadius of the target,
// in the physics query's order, sparing only band 1 (hired drifters at work) and the hero's own
// band: no hostility test, so a neutral character beside the target is hit too, and a character
// with two colliders in the sphere is hit twice. Only those it did not kill are pushed. Every
// push goes the same way: from the weapon holder to the target, with weaponOnAttackForce.
//
// Missing parts never throw: without a target or a melee weapon a hit event deals nothing (said
// once for the weapon); without perks the weapon's own damage counts and no hit is critical (said
// once); a character without hit points is skipped (said once per character).

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/sensing/AttackStateWork.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/player/combat/DamageData.h"

#include <glm/vec3.hpp>

#include <vector>

class CharacterAnimationController;
class CharacterInteractableObjectMarker;
class CharactersWeaponController;
class MelleeWeaponStats;
class PlayerController;

class PlayerMelleeAttackState : public StateBase {
public:
    ~PlayerMelleeAttackState() override;

    // The chain hands it the animation front, the weapon holder and the nearest target; a state
    // chosen without a target ends itself at its first step, so the bundle is not checked.
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    // The clip events (the animation relay's), heard only while the state runs.
    void OnMelleeAttackStartEvent();
    void OnMelleeAttackEvent();
    void OnMelleeAttackEndEvent();
    void OnAttackSoundEvent();

    // The character being attacked; null before the first start or once it is destroyed.
    CharacterInteractableObjectMarker* Target() const { return target.Get(); }
    // The hit being prepared: empty (value 0, no one named, not critical) between hits.
    const DamageData& PreparedHit() const { return damageData; }

private:
    engine::Routine AttackStateRoutine();
    void SetLookBody();
    DamageData GetNewDamageData(engine::SceneObject* targetObject) const;
    bool TryToApplyCriticalDamage(float& damage) const;
    // Hits every character around the main target; the hits that did not kill are pushed.
    void HitAround(const CharacterInteractableObjectMarker& main, const MelleeWeaponStats& weapon,
                   glm::vec3 push);
    // The main target's position seen from the weapon holder, normalised; zero when they meet.
    glm::vec3 PushDirection(const CharacterInteractableObjectMarker& main) const;
    void StopWork();

    engine::Ref<CharacterInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<PlayerController> playerController;
    DamageData damageData;
    // The routine and the clip handlers.
    AttackStateWork work;
    // Between StartState and StateEnd; a routine that outlives its run returns at once.
    bool working = false;
};
