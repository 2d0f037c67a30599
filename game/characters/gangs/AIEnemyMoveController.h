#pragma once
// AIEnemyMoveController: how a non-player character moves, a thin layer over its navigation
// agent that the character's states drive.
//
// Partial: only what the character controller calls (the agent, IsCanMove, Initialization and
// the speeds). The avoidance priority drawn at wake and the animation speed fed every frame come
// with the movement work, which replaces this file.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class CharacterAnimationController;

class AIEnemyMoveController final : public engine::Component {
public:
    // Editor-set: the character's agent.
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    engine::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.Get(); }
    float StartSpeed() const { return startSpeed; }
    float PatrolSpeed() const { return patrolSpeed; }

    // Stores the animation controller; takes the agent's speed as the start speed, a 3.5th of
    // it as the patrol speed, and lets the agent go.
    void Initialization(CharacterAnimationController* characterAnimation);

    // The agent is not stopped.
    bool IsCanMove() const;
    // Stops the agent (false) or lets it go, only while it is on the navigation mesh.
    void SetIsCanMove(bool value);
    // Only while the agent is on the navigation mesh.
    void SetDestanation(glm::vec3 target);
    void SetPatrolSpeed();
    void SetDefaultSpeed();

private:
    engine::Ref<CharacterAnimationController> characterAnimation;
    float startSpeed = 0.0f;
    float patrolSpeed = 0.0f;
};
RECORD_FIELDS(AIEnemyMoveController, navMeshAgent);
