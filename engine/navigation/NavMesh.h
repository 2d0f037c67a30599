#pragma once
// NavMesh: queries over the live navigation meshes (every built NavMeshSurface). Each query first
// brings carving obstacles up to date, so it sees every cut as it stands now.
//
// "On the mesh": a point counts as on a mesh when a mesh point lies within the mesh's snap box
// around it (two agent radii across, at least 1 m, and one agent height up or down). Points on
// the mesh sit on its polygons, which follow the floor to within one cell height.

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

struct NavMeshHit {
    glm::vec3 position{0.0f};
    // The mesh's upward surface normal at `position` (SamplePosition); the wall's normal, across
    // the floor, where a raycast was blocked.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh {
public:
    // Whether any mesh is built and live.
    static bool IsReady();

    // The mesh point nearest to `point`, if one lies within maxDistance (a sphere) of it; a
    // point straight above or below a polygon (within the agent's climb) counts as nearest to
    // its spot on that polygon. False, with `hit` cleared, when there is none.
    static bool SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit);

    // The corners of the shortest path from `from` to `to` over one mesh: the start and end
    // points on the mesh first and last, and every turn between. False and empty when either end
    // is off the mesh, they lie on different meshes, or `to` cannot be reached from `from`.
    static bool CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners);

    // Traces the mesh surface from `from` toward `to` (seen from above: the climb follows the
    // floor) and reports whether a mesh edge (a wall, a cut, a drop) stops it first. True when
    // blocked, with `hit` at the blocking point, its distance from the start and the edge's
    // normal. A start off the mesh counts as blocked at the start. A trace straight up or down
    // from a point on the mesh is never blocked. Not blocked: `hit` holds the end point reached.
    static bool Raycast(glm::vec3 from, glm::vec3 to, NavMeshHit& hit);
};

} // namespace engine
