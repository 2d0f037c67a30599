#include "game/characters/gangs/AIEnemyMoveController.h"

#include "game/foundation/tools/Extensions.h"
#include "game/player/animation/CharacterAnimationController.h"

void AIEnemyMoveController::Initialization(CharacterAnimationController* animation) {
    characterAnimation = animation;
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        startSpeed = agent->speed;
    }
    patrolSpeed = startSpeed / 3.5f;
    SetIsCanMove(true);
}

bool AIEnemyMoveController::IsCanMove() const {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr && !agent->IsStopped();
}

void AIEnemyMoveController::SetIsCanMove(bool value) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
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
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = patrolSpeed;
    }
}

void AIEnemyMoveController::SetDefaultSpeed() {
    if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = startSpeed;
    }
}
