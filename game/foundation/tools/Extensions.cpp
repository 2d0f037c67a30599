/*
 * Holds the helpers that need the full engine types, which the header only forward-declares or
 * leaves out. They share no state, and the arrival test builds on the mesh test.
 */
#include "game/foundation/tools/Extensions.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

#include <limits>

void Extensions::SetToParent(engine::Transform& t, engine::Transform& parent) {
    t.SetParent(&parent, engine::ParentMode::KeepLocal);
    t.SetLocalPosition(glm::vec3(0.0f));
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Extensions::DestroyAllChild(engine::Transform& t) {
    // Copy: the children stay until the frame ends, but keep the walk independent of that.
    std::vector<engine::Transform*> children = t.Children();
    for (engine::Transform* child : children) {
        engine::Destroy(child->Object());
    }
}

bool Extensions::IsOnNavMesh(const engine::NavMeshAgent* agent) {
    return agent != nullptr && agent->IsActiveAndEnabled() && agent->IsOnNavMesh();
}

bool Extensions::IsInDestanation(const engine::NavMeshAgent* agent) {
    // The mesh test comes first because it also rejects a null agent before the dereferences.
    // While a path is pending, the remaining distance does not yet describe the new destination.
    return IsOnNavMesh(agent) && !agent->PathPending() &&
           agent->RemainingDistance() <= agent->stoppingDistance &&
           (!agent->HasPath() || agent->Velocity() == glm::vec3(0.0f));
}

bool Extensions::ContainsPoint(const engine::Collider& collider, glm::vec3 point) {
    glm::vec3 d = collider.ClosestPoint(point) - point;
    float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    float epsilon = std::numeric_limits<float>::denorm_min();
    return squared <= epsilon * epsilon;
}
