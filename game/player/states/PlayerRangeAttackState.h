#pragma once
// PlayerRangeAttackState: the hero shoots at the nearest hostile character in its range area
// (list entry AttackRange, check type Character).
//
// It is chosen only while the selected weapon is a ranged weapon of level 1 or more (a level 0
// weapon is owned but not usable), the hero holds the bullets of one shot (`useBulletPerShoot` of
// the ranged weapon's `bulletType`) and stands still. Short of bullets, every evaluation asks the
// range visualiser for its no-bullets sign, whose own cool-down limits what is seen.
//
// Start: the ranged model goes into the hand, the upper body turns to the target's nearest look
// point and RangeAttack plays almost at once; the routine (global host) then re-picks the nearest
// hostile every frame and shows it to the visualiser, ends the state once no usable target is
// left, and shows the no-bullets sign when the bullets run short. The rate of fire is the clip's,
// which follows the ranged attack-speed perk.
//
// Clip events: the attack start prepares the shot (weapon damage x the ranged damage perk, then
// the critical roll); the shot fires one pooled bullet from the muzzle at the target, aimed one
// unit above its feet, and spends `useBulletPerShoot` bullets whether the bullet hits or not; the
// sound event plays one of the weapon's sounds. A shot event fires only what can really be fired:
// a live, interactable target, the hero standing, and the bullets of a whole shot in hand. The
// clip loops until the driver swaps the state, which can be a while (scripted control stops the
// periodic evaluation), so without that check a hero short of ammunition would keep shooting.
//
// The routine and the clip subscriptions are dropped when the state ends and when it is
// destroyed (a rebuilt chain, a destroyed driver): the global host outlives the hero.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/sensing/AttackStateWork.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/player/combat/DamageData.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class SceneObject;
}
class CharacterAnimationController;
class CharacterInteractableObjectMarker;
class CharactersWeaponController;
class PlayerController;
class PlayerMoveController;
class PlayerRangeVizualizer;
class RangeWeaponModel;
class RangeWeaponStats;

class PlayerRangeAttackState : public StateBase {
public:
    // RangeAttack starts almost at once: a thousandth of the state it leaves.
    static constexpr float AttackCrossFade = 0.001f;
    // Bullets aim one unit above the target's feet.
    static glm::vec3 TargetOffset() { return {0.0f, 1.0f, 0.0f}; }

    ~PlayerRangeAttackState() override;

    // The chain gives this state no components: it takes them from the driver and the hero.
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnRangeAttackStartEvent();
    void OnRangeAttackEvent();
    void OnAttackSoundEvent();

    CharacterInteractableObjectMarker* Target() const { return target.Get(); }
    RangeWeaponModel* RangeWeaponModelInHand() const { return rangeWeaponModel.Get(); }
    // The shot being prepared; empty (value 0) between shots.
    const DamageData& PreparedShot() const { return damageData; }

private:
    engine::Routine AttackStateRoutine();
    void Shoot();
    void SetLookBody();
    DamageData GetNewDamageData(engine::SceneObject& targetObject) const;
    void TryToApplyCriticalDamage(DamageData& shot) const;
    // The hero holds `useBulletPerShoot` of the weapon's bullets.
    bool HasBulletsForShot(const RangeWeaponStats& weapon) const;
    // A shot may leave now: a usable target, the hero standing, a whole shot's bullets.
    bool CanFire(const RangeWeaponStats& weapon) const;
    bool TargetUsable() const;
    PlayerRangeVizualizer* Vizualizer() const;
    PlayerMoveController* MoveController() const;
    void StopWork();

    engine::Ref<CharacterInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> playerWeaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerMoveController> moveController;
    engine::Ref<RangeWeaponModel> rangeWeaponModel;
    DamageData damageData;
    // The routine and the clip handlers.
    AttackStateWork work;
    // Between StartState and StateEnd; a routine that outlives its run returns at once.
    bool working = false;
};
