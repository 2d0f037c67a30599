#pragma once
// AIEnemyMoveController: how a computer-controlled character walks: a thin layer over its
// navigation agent that the character's states drive. It keeps the agent's two speeds (the one
// the agent had at Initialization, and a patrol speed of that over 3.5), passes destinations and
// stop requests on only while the agent stands on the mesh, and feeds the agent's speed to the
// character's animation.
//
//   { "type": "AIEnemyMoveController", "fields": {
//       "navMeshAgent": { "ref": "gang-member", "component": "NavMeshAgent" } } }
//
// When it wakes it takes the first agent on its object or below when navMeshAgent is left empty,
// and gives the agent a random avoidance priority from 0 to 98 (the engine's seeded source), so
// that a crowd of gang members does not all insist on the same right of way.
//
// Every frame after Initialization the animation's run speed is the agent's horizontal speed (its
// velocity without the vertical part) over the start speed, clamped to 0..1: 1 only at full
// speed, and below 1 at patrol speed or while speeding up.
//
// Off the mesh (no agent, disabled, on an inactive object, or not standing on a mesh) the agent
// ignores destinations and stop requests: asking would only fail or queue a request for wherever
// the agent later lands.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class CharacterAnimationController;

class AIEnemyMoveController final : public engine::Component {
public:
    static constexpr float PatrolSpeedDivisor = 3.5f;
    // Wake priorities are drawn from 0 to this, both included.
    static constexpr int MaxAvoidancePriority = 98;

    // Editor-set: the character's agent.
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    void OnWake() override;
    void OnUpdate() override;

    // Keeps the animation, takes the agent's current speed as the start speed, derives the patrol
    // speed and lets the agent go (when it stands on the mesh).
    void Initialization(CharacterAnimationController* characterAnimation);

    engine::NavMeshAgent* Agent() const { return navMeshAgent.Get(); }
    // The agent is not stopped (false without an agent).
    bool IsCanMove() const;
    // Stops the agent (false) or lets it walk on (true); only while it stands on the mesh.
    void SetIsCanMove(bool value);
    // Sends the agent towards the target; only while it stands on the mesh.
    void SetDestanation(glm::vec3 target);
    void SetPatrolSpeed();
    void SetDefaultSpeed();

    float StartSpeed() const { return startSpeed; }
    float PatrolSpeed() const { return patrolSpeed; }

    FIELDS_FRIEND(AIEnemyMoveController);

private:
    void SetAgentSpeed(float speed);

    engine::Ref<CharacterAnimationController> characterAnimation;
    float startSpeed = 0.0f;
    float patrolSpeed = 0.0f;
};
RECORD_FIELDS(AIEnemyMoveController, navMeshAgent);
