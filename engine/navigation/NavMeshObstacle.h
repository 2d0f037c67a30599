#pragma once
// NavMeshObstacle: a box that walking characters must keep out of.
//
// It counts while it is enabled with its object active (IsObstructing). While it counts and
// `carving` is on, its box is cut out of every navigation mesh it overlaps (NavMeshSurface):
// paths go around it, agents cannot stand in it, sampling never lands in it. Switched off,
// disabled or deactivated, the cut is filled again. Only the tiles the box touches are rebuilt.
// A non-carving obstacle changes no mesh and pushes no agent; Blocks() still answers for it.
//
// Content fields:
//   carving        bool   cut the box out of the mesh (default false)
//   center         vec3   the box's centre in the object's local space (default 0, 0, 0)
//   size           vec3   the box's full extents in local units (default 1, 1, 1)
//   moveThreshold  float  metres the box must move before it is cut again where it now is
//                         (default 0.1): a carving obstacle carried around re-cuts in steps,
//                         not every frame
//
// Placement: the box follows the object's world position and its turn about the vertical (yaw);
// its size is scaled by the object's world scale. Tilts are ignored: an obstacle's box always
// stands upright. The cut is the box widened by the mesh's agent radius (an agent's centre keeps
// that far from it) and reaching down by the agent's climb, so a box standing on the floor cuts
// it. Carving changes are seen by the next navigation query or crowd update, whichever comes
// first; a box moved less than moveThreshold keeps its old cut.
//
// The cut is made of tile-cache box obstacles at most a tile wide (the cache keeps at most eight
// tiles per box and builds 64 tiles per batch), flushed in batches.

#include "engine/core/Component.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace engine {

class NavMeshObstacle final : public Component {
public:
    // The box in world space.
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.5f};
        float yaw = 0.0f; // radians about +Y
    };

    bool Carving() const { return carving; }
    void SetCarving(bool value) { carving = value; }

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value) { center = value; }
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value) { size = value; }
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value) { moveThreshold = value; }

    // Whether the obstacle counts now: enabled, its object active in the scene.
    bool IsObstructing() const { return IsActiveAndEnabled(); }
    // True when the obstacle counts and the world point lies inside its box (edges included).
    bool Blocks(glm::vec3 worldPoint) const;
    Box WorldBox() const;

    void OnEnabled() override;
    void OnDisabled() override;

    FIELDS_FRIEND(NavMeshObstacle);

private:
    bool carving = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float moveThreshold = 0.1f;
};
RECORD_FIELDS(NavMeshObstacle, carving, center, size, moveThreshold);

} // namespace engine
