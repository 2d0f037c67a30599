#pragma once
// PlayerNewWeaponState: the short show the hero performs when it receives a new or upgraded
// weapon (list entry NewWeapon; the melee list and check type Item, neither of which it uses). It
// never starts by itself: the hero's controller forces it with a 2 s hold when the weapon holder
// announces a new weapon, and it is unavailable again once the show is over, finished or not.
//
// The show (on the global routine host; its first step runs inside StartState):
//   1. the hero goes under scripted control (joystick off, PlayerAIControll(false)); it turns in
//      1 s to face the main camera at its own height; the model to show goes into its hand: the
//      tool already in hand (shovel, rod) if one is, else the new melee or ranged weapon as the
//      holder's isMelleeWeaponUpgradeAnimation says; the effect is made from the hero's
//      newMelleeWeaponParticle and follows the model each frame (the centre of the box spanning
//      the model's position and its first mesh's bounds) until the model is gone; camera
//      NewWeapon; one frame;
//   2. the NewWeapon animation for 3 s of game time;
//   3. the model leaves the hand, control comes back (PlayerAIControll(true), which swaps this
//      state for the run state at once), the camera follows the hero again, the state becomes
//      unavailable and ends, and the effect shrinks to nothing in 0.1 s and is destroyed.
//
// An interrupted show (a state of higher priority found a target, Idle was forced) gives back
// what it took, every time, also after earlier shows finished: the model leaves the hand, the
// turn stops, the camera follows the hero, the effect goes, and the player's control comes back
// without forcing a state (ReturnControlKeepingState: the driver is in the middle of its swap).
// Control is given back, at the end or on interruption, only while the show still holds it: if
// anyone else took the hero under scripted control during the show (a celebration, a screen, the
// death routine), the hero stays with them and they give it back.
//
// The routines live on the global host, which outlives the hero, so the state stops them, its
// tweens and its effect when it ends and when it is destroyed (a rebuilt chain, a destroyed
// driver). A routine stopped from inside itself runs on until it next waits: the show returns
// right after handing control back.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/sensing/StateBase.h"

namespace engine {
class ParticleEmitter;
}
class CameraController;
class CharacterAnimationController;
class CharactersWeaponController;
class PlayerController;
class PlayerMoveController;
class WeaponModelBase;

class PlayerNewWeaponState : public StateBase {
public:
    static constexpr float TurnSeconds = 1.0f;
    static constexpr float ShowSeconds = 3.0f;
    static constexpr float EffectShrinkSeconds = 0.1f;

    ~PlayerNewWeaponState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    // Available: this state, whatever the areas hold. Otherwise the next state itself, without
    // its own check (it must start soundly without one: the run state after this entry).
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    // From the start of a show to its finish or interruption.
    bool IsShowing() const { return showing; }
    // The model the running show holds up; null outside a show or once it is gone.
    WeaponModelBase* ShownModel() const { return shownModel.Get(); }
    // The effect of the running show; null outside a show (a shrinking one is already let go).
    engine::ParticleEmitter* Effect() const { return newWeaponVfx.Get(); }

private:
    engine::Routine StateRoutine();
    // Step 1c: the tool in hand, else the announced weapon put in hand.
    WeaponModelBase* ChooseModel();
    void MakeEffect();
    void TurnToCamera();
    // Gives back what the show took; `finished` tells the end of step 3 from an interruption.
    void StopShow(bool finished);
    void ReleaseEffect();
    // The show still holds the hero's control (nobody took it since the show did).
    bool HoldsControl() const;

    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<CharactersWeaponController> weaponController;
    engine::Ref<PlayerMoveController> moveController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<CameraController> cameraController;
    engine::RoutineHandle stateRoutine;
    engine::RoutineHandle followRoutine;
    engine::Ref<engine::ParticleEmitter> newWeaponVfx;
    engine::Ref<WeaponModelBase> shownModel;
    engine::Tween turnTween;
    engine::ScopedSubscription controlWatch;
    bool showing = false;
    bool holdsControl = false;
};
