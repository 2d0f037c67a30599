/*
 * Chases one target with two routines that share the target and the movement, both cached from the
 * start data. Either routine may end the state, even during its first step inside StartState, so
 * the working flag tells the start whether to go on. StopRoutines clears that flag and halts both
 * loops for the start, the end and the destructor.
 */
#include "game/characters/enemy_states/EnemyRunState.h"

#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"

using enemy_states::AgentOf;
using enemy_states::IsUsable;
using state_detail::Type;

EnemyRunState::~EnemyRunState() {
    StopRoutines();
}

// StartState looks up these same three types in the bundle, so the two lists have to change
// together.
std::vector<std::type_index> EnemyRunState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<CharacterInteractableObjectMarker>()};
}

void EnemyRunState::StartState() {
    StopRoutines();
    const StateData* bundle = Data();
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    characterMoveController = bundle != nullptr ? bundle->Find<AIEnemyMoveController>() : nullptr;
    // Chosen once per start: the chase keeps to this target even if another one comes nearer.
    target = bundle != nullptr ? bundle->Find<CharacterInteractableObjectMarker>() : nullptr;
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(true);
    }
    // Each routine's first step runs here and may end the state at once (a target lost since
    // the check); what follows then belongs to an ended state and is skipped.
    working = true;
    stateRoutine = enemy_states::StartOnHost(FollowRoutine());
    if (!working) {
        return;
    }
    repathRoutine = enemy_states::StartOnHost(RepathRoutine());
    if (working) {
        Yell();
    }
}

void EnemyRunState::StateEnd(const std::function<void()>& callback) {
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(false);
    }
    StopRoutines();
    StateBase::StateEnd(callback);
}

void EnemyRunState::StopRoutines() {
    working = false;
    enemy_states::StopOnHost(stateRoutine);
    enemy_states::StopOnHost(repathRoutine);
}

// The cooldown is booked before the sound and driver checks, so a start that finds nothing to play
// uses it up too. With 20 s, a yell at 12 s sets the next time to 32: a start at 31.9 stays
// silent, one at 32 yells.
void EnemyRunState::Yell() {
    const double now = engine::Engine::Get().GetClock().Time();
    if (now < nextYellingTime) {
        return;
    }
    nextYellingTime = now + yellingCooldown;
    AIEnemyStateController* driver = EnemyStateController();
    if (yellingSounds.empty() || driver == nullptr) {
        return;
    }
    AudioService::PlaySound(Extensions::GetRandom(yellingSounds), &driver->GetTransform());
}

engine::Routine EnemyRunState::FollowRoutine() {
    while (true) {
        AIEnemyMoveController* move = characterMoveController.Get();
        CharacterInteractableObjectMarker* chased = target.Get();
        if (!IsUsable(chased) || move == nullptr) {
            // Ending asks the chain at once, which may stop this routine: nothing may follow.
            SetIsStateEnd(true);
            co_return;
        }
        move->SetDestanation(chased->GetTransform().WorldPosition());
        // Guarantees a pause in each pass, so the loop cannot spin within one frame when the agent
        // is already at the target.
        co_await engine::NextFrame{};
        co_await engine::WaitUntil{[this] {
            return Extensions::IsInDestanation(AgentOf(characterMoveController.Get()));
        }};
    }
}

engine::Routine EnemyRunState::RepathRoutine() {
    while (true) {
        CharacterInteractableObjectMarker* chased = target.Get();
        if (!IsUsable(chased)) {
            SetIsStateEnd(true);
            co_return;
        }
        // Missing movement only skips this step; ending the state for it is left to FollowRoutine.
        if (AIEnemyMoveController* move = characterMoveController.Get()) {
            move->SetDestanation(chased->GetTransform().WorldPosition());
        }
        // Bounds how stale the destination gets: a target running at 4 m/s is about 2 m away from
        // it at most before the next update.
        co_await engine::WaitSeconds{RepathSeconds};
    }
}
