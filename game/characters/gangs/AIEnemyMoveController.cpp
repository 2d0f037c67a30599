/*
 * Drives the navigation agent for the state logic and feeds its speed to the animation.
 * Initialization must run before the speed setters are of use, since it reads the agent's speed
 * and derives the patrol speed from it. Stop and destination requests take effect only while the
 * agent is on the mesh.
 */
#include "game/characters/gangs/AIEnemyMoveController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/tools/Extensions.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/animation/CharacterAnimationController.h"

#include <glm/geometric.hpp>

void AIEnemyMoveController::OnWake() {
    if (navMeshAgent.Get() == nullptr) {
        if (engine::NavMeshAgent* found = Object().FindInChildren<engine::NavMeshAgent>(true)) {
            navMeshAgent = engine::Ref<engine::NavMeshAgent>(found);
        }
    }
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        // Random priorities keep agents that meet from all ranking the same; the + 1 lets
        // MaxAvoidancePriority itself be drawn.
        agent->avoidancePriority = engine::GameRandom().Range(0, MaxAvoidancePriority + 1);
    }
}

void AIEnemyMoveController::OnUpdate() {
    CharacterAnimationController* animation = characterAnimation.Get();
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (animation == nullptr || agent == nullptr) {
        return;
    }
    glm::vec3 velocity = agent->Velocity();
    // Height is dropped so that slopes do not change the animation. With a start speed of 4,
    // moving at 2 gives 0.5.
    velocity.y = 0.0f;
    animation->SetPlayerSpeed(
        SimpleTypeExtentions::Remap(glm::length(velocity), 0.0f, startSpeed, 0.0f, 1.0f));
}

void AIEnemyMoveController::Initialization(CharacterAnimationController* animation) {
    characterAnimation = engine::Ref<CharacterAnimationController>(animation);
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    // Takes whatever speed the agent has now, so calling this while the patrol speed is set would
    // make that the new default.
    startSpeed = agent != nullptr ? agent->speed : 0.0f;
    patrolSpeed = startSpeed / PatrolSpeedDivisor;
    SetIsCanMove(true);
}

bool AIEnemyMoveController::IsCanMove() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr && !agent->IsStopped();
}

void AIEnemyMoveController::SetIsCanMove(bool value) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    // Off the mesh the request is dropped, not kept for later, so callers place the agent first.
    if (Extensions::IsOnNavMesh(agent)) {
        agent->SetIsStopped(!value);
    }
}

void AIEnemyMoveController::SetDestanation(glm::vec3 target) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (Extensions::IsOnNavMesh(agent)) {
        agent->SetDestination(target);
    }
}

void AIEnemyMoveController::SetPatrolSpeed() {
    SetAgentSpeed(patrolSpeed);
}

void AIEnemyMoveController::SetDefaultSpeed() {
    SetAgentSpeed(startSpeed);
}

void AIEnemyMoveController::SetAgentSpeed(float speed) {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = speed;
    }
}
