#pragma once
// EnemyRunState (the RunToCharacter row): chases the nearest hostile character of the look list
// (the base check with Character).
//
// Two routines follow the target while the state runs: one sets the destination to the target,
// waits a frame and then until the agent has arrived, again and again; the other sets it every
// 0.5 s, so a moving target is followed even while the agent walks a path to where it was. Either
// ends the state once the target is gone or no longer interactable (the follow routine also
// without movement). Reaching the target does not end the chase: the attack rows earlier in the
// chain take over when the target comes into their areas.
//
// The start yells (a random sound of yellingSounds at the chain's position), at most once per
// yellingCooldown of game time per character. The end stops the agent.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/sensing/StateBase.h"

#include <vector>

class AIEnemyMoveController;
class CharacterAnimationController;
class CharacterInteractableObjectMarker;

class EnemyRunState : public StateBase {
public:
    static constexpr double RepathSeconds = 0.5;

    std::vector<AudioKey> yellingSounds = {AudioKey::Enemy_Aggressive_Yell_01,
                                           AudioKey::Enemy_Aggressive_Yell_02,
                                           AudioKey::Enemy_Aggressive_Yell_03};
    // Game time from which the next start may yell.
    double nextYellingTime = 0.0;
    float yellingCooldown = 20.0f;

    ~EnemyRunState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    CharacterInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine FollowRoutine();
    engine::Routine RepathRoutine();
    void Yell();
    void StopRoutines();

    engine::Ref<CharacterInteractableObjectMarker> target;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> characterMoveController;
    engine::RoutineHandle stateRoutine;
    engine::RoutineHandle repathRoutine;
    // Between StartState and the end.
    bool working = false;
};
