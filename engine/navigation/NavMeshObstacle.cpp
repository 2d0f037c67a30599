#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavSystem.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

NavMeshObstacle::Box NavMeshObstacle::WorldBox() const {
    const Transform& transform = GetTransform();
    glm::vec3 forward = transform.Forward();
    Box box;
    // The yaw of the object's forward axis; straight up or down has none.
    box.yaw =
        std::abs(forward.x) + std::abs(forward.z) > 1e-6f ? std::atan2(forward.x, forward.z) : 0.0f;
    glm::vec3 scale = glm::abs(transform.WorldScale());
    glm::vec3 offset = center * scale;
    float c = std::cos(box.yaw);
    float s = std::sin(box.yaw);
    // Turning +Z toward (sin, 0, cos): x' = x cos + z sin, z' = -x sin + z cos.
    glm::vec3 turned(offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c);
    box.center = transform.WorldPosition() + turned;
    box.halfExtents = glm::abs(size) * scale * 0.5f;
    return box;
}

bool NavMeshObstacle::Blocks(glm::vec3 worldPoint) const {
    if (!IsObstructing()) {
        return false;
    }
    Box box = WorldBox();
    glm::vec3 d = worldPoint - box.center;
    float c = std::cos(box.yaw);
    float s = std::sin(box.yaw);
    // Back into the box's own axes (the inverse turn).
    glm::vec3 local(d.x * c - d.z * s, d.y, d.x * s + d.z * c);
    glm::vec3 offset = glm::abs(local);
    // A hair of tolerance so that points on the faces count after the turn's rounding.
    glm::vec3 half = box.halfExtents + glm::vec3(1e-5f);
    return offset.x <= half.x && offset.y <= half.y && offset.z <= half.z;
}

void NavMeshObstacle::OnEnabled() {
    nav_detail::NavSystem::Current().Register(*this);
}

void NavMeshObstacle::OnDisabled() {
    if (nav_detail::NavSystem* system = nav_detail::NavSystem::Existing()) {
        system->Unregister(*this);
    }
}

} // namespace engine
