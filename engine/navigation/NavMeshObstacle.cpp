#include "engine/navigation/NavMeshObstacle.h"

#include "engine/content/RegisterContent.h"
#include "engine/core/Transform.h"

#include <glm/common.hpp>

namespace engine {

bool NavMeshObstacle::Blocks(glm::vec3 worldPoint) const {
    if (!IsObstructing()) {
        return false;
    }
    glm::vec3 middle = GetTransform().WorldPosition() + center;
    glm::vec3 offset = glm::abs(worldPoint - middle);
    glm::vec3 half = glm::abs(size) * 0.5f;
    return offset.x <= half.x && offset.y <= half.y && offset.z <= half.z;
}

void RegisterNavigationTypes() {
    RegisterContentComponent<NavMeshObstacle>("NavMeshObstacle");
}

} // namespace engine
