#pragma once
// EnemyPatrullState (the Patrol row): the character walks at patrol speed between random points
// of its patrol area (the character's CharacterPatrulArea), pausing 1 to 5 s (game time) at each.
//
// Check: it replaces the base check. It answers for itself once it knows its area and otherwise
// passes the question on, ignoring its availability and its list; the area is learnt when the
// state first starts. So a patrol row before the last never answers until it has once run as the
// default state, and a forced Patrol before that starts the next state's answer. As the last row
// it always answers (the last state answers for itself).
//
// A point of the area: up to 50 tries of a random point of the area snapped to the nearest
// navigation-mesh position within 50 m (each try logs "Run area {area}"); after 50 misses, the
// area's own position. A character without a patrol area stands still while patrolling.
//
// The agent is let go directly (also off the mesh, where the movement would ignore it) and given a
// fresh avoidance priority, so that patrolling crowds do not all insist on one right of way. The
// end puts back priority 50 and the full speed.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/foundation/sensing/StateBase.h"

#include <glm/vec3.hpp>

class AIEnemyMoveController;
class CharacterAnimationController;
class InteractableAreaHelper;

class EnemyPatrullState : public StateBase {
public:
    static constexpr int MaxPointTries = 50;
    static constexpr float MaxMeshDistance = 50.0f;
    static constexpr float MinPause = 1.0f;
    static constexpr float MaxPause = 5.0f;
    // Drawn from 0 to this, both included; the end puts back the agent's default.
    static constexpr int MaxAvoidancePriority = 98;
    static constexpr int DefaultAvoidancePriority = 50;

    ~EnemyPatrullState() override;

    // No start data: the state reads the chain and the character itself.
    std::vector<std::type_index> GetStateNeedInDataTypes() const override { return {}; }
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    InteractableAreaHelper* RunArea() const { return runArea.Get(); }
    // A point of the patrol area to walk to (see above); the area must be set.
    glm::vec3 GetPointInRunArea() const;

private:
    engine::Routine StateRoutine();

    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> moveController;
    // Learnt at each start from the character; none until the first.
    engine::Ref<InteractableAreaHelper> runArea;
    engine::RoutineHandle stateRoutine;
};
