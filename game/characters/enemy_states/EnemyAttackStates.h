#pragma once
// The two fighting states. Both are driven by the character's attack clip: its events (relayed by
// the AnimCatcher) start the weapon's effects, deal the damage or fire the bullet and play the
// weapon's sounds, so the attack rate is the clip's. Neither moves the character: the agent stays
// as the previous state left it (stopped after a chase).
//
// Both checks first size the melee and range areas to the current weapons (TakeAllWeapon),
// whenever the chain reaches the row, whether or not the state then runs; then the base check
// picks the nearest hostile character of the melee or range list as the target.
//
// EnemyMelleeAttackState (AttackMeelee): the melee model in the hand, the body turned to the
// target's nearest look point, the MelleeAttack clip. Every clip hit damages the target with the
// melee weapon's damage, the weapon holder's object as the hitter; no band test (the target was
// chosen hostile). The target is kept for the whole run. The end leaves the weapon in the hand.
//
// EnemyRangeAttackState (AttackRange): the ranged model in the hand, RangeAttack at once (a cross-
// fade of a thousandth), and every frame the nearest hostile of the range list becomes the target.
// Every shot event takes a bullet of the weapon's template from the pool at the muzzle; the bullet
// hurts only a character whose band the gang table lists as the shooter's enemy, so a character
// that the chain counts hostile (any other band but 1) may be shot at and flown through. The end
// hides the weapon.
//
// Each routine ends the state once its target is gone or no longer interactable. When the chain
// then answers the same class again (another hostile in reach) the ended state is not restarted:
// its clip handlers stay subscribed and its blows or shots still go at the old target until the
// chain answers another class.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/sensing/AttackStateWork.h"
#include "game/foundation/sensing/StateBase.h"

#include <glm/vec3.hpp>

#include <vector>

class AICharacterController;
class AIEnemyMoveController;
class CharacterAnimationController;
class CharacterInteractableObjectMarker;
class CharactersWeaponController;
class RangeWeaponModel;

class EnemyMelleeAttackState : public StateBase {
public:
    ~EnemyMelleeAttackState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnMelleeAttackStartEvent();
    void OnMelleeAttackEvent();
    void OnMelleeAttackEndEvent();
    void OnAttackSoundEvent();

    CharacterInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine AttackStateRoutine();

    engine::Ref<CharacterInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> weaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    // The routine and the clip handlers.
    AttackStateWork work;
};

class EnemyRangeAttackState : public StateBase {
public:
    // RangeAttack starts almost at once: a thousandth of its length.
    static constexpr float AttackCrossFade = 0.001f;
    // Bullets aim this far above the target's feet.
    static glm::vec3 TargetOffset() { return {0.0f, 1.0f, 0.0f}; }

    ~EnemyRangeAttackState() override;

    // Nothing: the state takes its parts from the chain and the character.
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnRangeAttackStartEvent();
    void OnRangeAttackEvent();
    void OnAttackSoundEvent();

    CharacterInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine AttackStateRoutine();
    void Shoot();
    void LookAtTarget();

    engine::Ref<CharacterInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> enemyWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AICharacterController> enemyController;
    engine::Ref<AIEnemyMoveController> moveController;
    engine::Ref<RangeWeaponModel> rangeWeaponModel;
    // The routine and the clip handlers.
    AttackStateWork work;
};
