/*
 * Puts the pet's idling and its two runs into per-frame routines that feed the animation, the head
 * and spine targets and the agent. A state's routines watch the distances and call CalculateState
 * on the controller when a new choice is due; the controller then calls EndState on the old state
 * and StartState on the new one. The run states compute targetMinDistance while the chain is being
 * asked, and their routines read it later, so the question has to come before the start.
 */
#include "game/characters/pet/PetStates.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routine/Waits.h"
#include "game/characters/pet/DogIKController.h"
#include "game/characters/pet/PetAnimationController.h"
#include "game/characters/pet/PetController.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>

namespace {

constexpr float ArrivalDistance = 0.5f;
const glm::vec3 HeadLift{0.0f, 1.0f, 0.0f};

float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

float Squared(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

glm::vec3 HeroPosition(const PetStateContext& context) {
    return context.playerController->GetTransform().WorldPosition();
}

// The pet's horizontal speed into the animation, the head at the hero.
void FollowHero(const PetStateContext& context) {
    PetController& pet = *context.petController;
    if (PetAnimationController* animation = pet.Animation()) {
        glm::vec3 velocity = pet.Agent() != nullptr ? pet.Agent()->Velocity() : glm::vec3(0.0f);
        velocity.y = 0.0f;
        animation->SetSpeed(glm::length(velocity));
    }
    if (DogIKController* ik = pet.IK()) {
        ik->SetHeadTargetPos(HeroPosition(context) + HeadLift);
    }
}

} // namespace

void PetIdleState::StartState() {
    PetController& pet = *context->petController;
    // The stop flag is touched only on an active, enabled agent; the animation and routines start
    // regardless.
    if (engine::NavMeshAgent* agent = pet.Agent();
        agent != nullptr && agent->IsActiveAndEnabled()) {
        agent->SetIsStopped(true);
    }
    if (PetAnimationController* animation = pet.Animation()) {
        animation->SetSpeed(0.0f);
        animation->SetAnimation(PetAnimationController::AnimationKeys::Idle, 0.2f);
    }
    calculate = pet.StartRoutine(CalculateRoutine());
    look = pet.StartRoutine(LookRoutine());
}

void PetIdleState::EndState() {
    PetController& pet = *context->petController;
    if (engine::NavMeshAgent* agent = pet.Agent();
        agent != nullptr && agent->IsActiveAndEnabled()) {
        // The stop must be lifted here because the run states never do it, and a run started next
        // would leave the agent standing.
        agent->SetIsStopped(false);
    }
    pet.StopRoutine(calculate);
    pet.StopRoutine(look);
}

engine::Routine PetIdleState::CalculateRoutine() {
    while (true) {
        co_await engine::NextFrame{};
        // When another state accepts, this call reaches EndState, which stops the very routine
        // that is making the call. Code placed after it can't count on running in idle.
        context->petController->States()->CalculateState();
    }
}

engine::Routine PetIdleState::LookRoutine() {
    while (true) {
        FollowHero(*context);
        if (DogIKController* ik = context->petController->IK()) {
            ik->ResetSpineTarget();
        }
        co_await engine::NextFrame{};
    }
}

void PetRunStateBase::StartRun(engine::Routine routine) {
    PetController& pet = *context->petController;
    if (PetAnimationController* animation = pet.Animation()) {
        animation->SetAnimation(PetAnimationController::AnimationKeys::Run, 0.2f);
    }
    run = pet.StartRoutine(std::move(routine));
    speed = pet.StartRoutine(SpeedRoutine());
}

// The agent keeps its destination when a run ends: idle's StartState halts it, while another run
// gives it a new one.
void PetRunStateBase::EndState() {
    PetController& pet = *context->petController;
    pet.StopRoutine(run);
    pet.StopRoutine(speed);
}

// With the hero at the origin, the pet at (3, 0, 4) and distance 2, the length is 5, the direction
// (0.6, 0, 0.8) and the point (1.2, 0, 1.6); an offset of 1 then puts x between 0.2 and 2.2.
glm::vec3 PetRunStateBase::PointFromPlayer(float distance) const {
    const glm::vec3 hero = HeroPosition(*context);
    glm::vec3 away = context->petController->Position() - hero;
    const float length = glm::length(away);
    away = length > 1e-5f ? away / length : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 point = hero + away * distance;
    const float offset = context->targetPointMoveRandomOffset;
    point.x += engine::GameRandom().Range(-offset, offset);
    return point;
}

float PetRunStateBase::SquaredToPlayer(glm::vec3 point) const {
    return Squared(HeroPosition(*context), point);
}

engine::Routine PetRunStateBase::SpeedRoutine() {
    while (true) {
        FollowHero(*context);
        PetController& pet = *context->petController;
        if (DogIKController* ik = pet.IK()) {
            const std::vector<glm::vec3> corners =
                pet.Agent() != nullptr ? pet.Agent()->PathCorners() : std::vector<glm::vec3>{};
            if (corners.size() > 1) {
                ik->SetSpineTargetPos(corners[1]);
            } else {
                ik->ResetSpineTarget();
            }
        }
        co_await engine::NextFrame{};
    }
}

PetStateBase* PetRunToPlayerState::IsCanStartState() {
    const float t = context->targetDistanceToPlayer;
    const float m = context->maxDistanceToPlayer;
    // With the defaults t = 2 and m = 6 this gives 2 + 4 * 0.8 = 5.2. The run begins beyond 6 m
    // but counts as near only below 5.2 m, and that gap keeps the pet from flipping between states
    // at the limit.
    targetMinDistance = Lerp(t, m, 0.8f);
    if (SquaredToPlayer(context->petController->Position()) > m * m) {
        return this;
    }
    return nextState != nullptr ? nextState->IsCanStartState() : nullptr;
}

void PetRunToPlayerState::StartState() {
    StartRun(RunRoutine());
}

void PetRunToPlayerState::Aim() {
    // The target kept is the point SetDestination returns, not the one asked for, so later
    // distance checks use the returned point.
    target =
        context->petController->SetDestination(PointFromPlayer(context->targetDistanceToPlayer));
}

engine::Routine PetRunToPlayerState::RunRoutine() {
    // The state object is reused and EndState leaves the arrival wait alone, so the flag may still
    // be true from an earlier run.
    arrived = false;
    Aim();
    PetController& pet = *context->petController;
    const float m = context->maxDistanceToPlayer;
    while (true) {
        const bool nearHero =
            SquaredToPlayer(pet.Position()) < targetMinDistance * targetMinDistance;
        // On its target while the hero has moved on (the target still within m of the hero, the
        // pet outside the distance it must reach): it would stand there for ever, so aim anew.
        const bool strandedOnTarget =
            !nearHero && Squared(pet.Position(), target) <= ArrivalDistance * ArrivalDistance;
        // With the defaults, a hero 5.8 m from a target the pet already stands on fails the first
        // test (5.8 is under 6) and isn't near either (5.8 is over 5.2); only the second test gets
        // the pet moving again.
        if (SquaredToPlayer(target) > m * m || strandedOnTarget) {
            // The wait and its flag belong to the old destination; left in place, they could
            // report an arrival for the new one.
            StopRoutine(arrival);
            arrived = false;
            Aim();
        } else if (nearHero) {
            if (arrived) {
                // Being near the hero rules out this state's own condition as long as t is below
                // m, so the chain passes on to a later state.
                pet.States()->CalculateState();
                co_return;
            }
            if (!arrival.IsRunning()) {
                arrival = StartRoutine(ArrivalWait());
            }
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine PetRunToPlayerState::ArrivalWait() {
    PetController& pet = *context->petController;
    // A pet without an agent skips the loop and counts as arrived at once.
    while (pet.Agent() != nullptr && Squared(pet.Position(), pet.Agent()->Destination()) >
                                         ArrivalDistance * ArrivalDistance) {
        co_await engine::NextFrame{};
    }
    arrived = true;
    arrival = {};
}

PetStateBase* PetRunFromPlayerState::IsCanStartState() {
    const float t = context->targetDistanceToPlayer;
    const float m = context->maxDistanceToPlayer;
    // The defaults give 2 + 4 * 0.3 = 3.2. The state accepts at exactly this distance and its run
    // ends only above it, so the boundary itself can't cause a flip.
    targetMinDistance = Lerp(t, m, 0.3f);
    if (SquaredToPlayer(context->petController->Position()) <=
        targetMinDistance * targetMinDistance) {
        return this;
    }
    return nextState != nullptr ? nextState->IsCanStartState() : nullptr;
}

void PetRunFromPlayerState::StartState() {
    StartRun(RunRoutine());
}

void PetRunFromPlayerState::Aim() {
    // Aiming at m, 6 m by default, puts the target well past the 3.2 m limit, so the run normally
    // ends on the way, before the pet gets there.
    target = context->petController->SetDestination(PointFromPlayer(context->maxDistanceToPlayer));
}

engine::Routine PetRunFromPlayerState::RunRoutine() {
    Aim();
    PetController& pet = *context->petController;
    while (true) {
        // This test goes first: while the hero is close to the target, the pet aims anew even if
        // it is already far enough away to finish.
        if (SquaredToPlayer(target) <= targetMinDistance * targetMinDistance) {
            Aim();
        } else if (SquaredToPlayer(pet.Position()) > targetMinDistance * targetMinDistance) {
            pet.States()->CalculateState();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
