#pragma once
// NavMeshObstacle: a box that walking characters must keep out of, as observable state.
//
// Headless there is no navigation mesh to cut; the obstacle keeps what the mesh would obey:
// whether it carves (cuts its box out of the walkable surface) or only pushes agents aside, and
// whether it counts at all. It counts while it is enabled with its object active
// (IsActiveAndEnabled); agents and path queries ask Blocks().
//
// The box is centred at `center` in the object's local space with the full extents `size`; it
// follows the object's position (rotation and scale are ignored: obstacles here stand upright and
// are authored at unit scale).

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace engine {

class NavMeshObstacle final : public Component {
public:
    bool Carving() const { return carving; }
    void SetCarving(bool value) { carving = value; }

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value) { center = value; }
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value) { size = value; }

    // Whether the obstacle counts now: enabled, its object active in the scene.
    bool IsObstructing() const { return IsActiveAndEnabled(); }
    // True when the obstacle counts and the world point lies inside its box (edges included).
    bool Blocks(glm::vec3 worldPoint) const;

    FIELDS_FRIEND(NavMeshObstacle);

private:
    bool carving = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};
RECORD_FIELDS(NavMeshObstacle, carving, center, size);

// Registers the navigation components for content files ("NavMeshObstacle").
void RegisterNavigationTypes();

} // namespace engine
