/*
 * Answers point, path and ray queries against the live navigation meshes. Queries that take points
 * go through Synced first, so that obstacle cuts are built in before any polygon is looked up; the
 * NavSystem then turns each point into a mesh, a polygon reference and a position on it. Paths and
 * rays run on that mesh's own Detour query and filter. Polygon references are used within the call
 * that found them, since a tile rebuild can make them stale.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <cfloat>

namespace engine {

namespace {

// Sizes the stack arrays below; the one of corner points takes 1024 * 12 = 12288 bytes. A longer
// polygon path is cut off before its end polygon, which CalculatePath reports as false.
constexpr int MaxPathPolys = 1024;

// The system with its cuts brought up to date, or null when no mesh was ever built.
nav_detail::NavSystem* Synced() {
    nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    if (system != nullptr) {
        system->SyncObstacles();
    }
    return system;
}

// The upward normal of the polygon's plane (Newell's method, exact for flat polygons).
glm::vec3 PolygonNormal(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // A reference that no longer resolves gets a plain upward normal, so callers need no failure
    // case.
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) {
        return {0.0f, 1.0f, 0.0f};
    }
    glm::vec3 normal(0.0f);
    // The modulo joins the last vertex back to the first. For the square (0,0,0), (0,0,1),
    // (1,0,1), (1,0,0) the sum is (0,2,0), twice its area along the normal.
    for (unsigned i = 0; i < poly->vertCount; ++i) {
        const float* a = &tile->verts[poly->verts[i] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        normal.x += (a[1] - b[1]) * (a[2] + b[2]);
        normal.y += (a[2] - b[2]) * (a[0] + b[0]);
        normal.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    float length = glm::length(normal);
    // A polygon without area has no direction, and dividing by its length would give NaN.
    if (length < 1e-9f) {
        return {0.0f, 1.0f, 0.0f};
    }
    normal /= length;
    // The sum's sign depends on the winding, so a downward result is flipped.
    return normal.y < 0.0f ? -normal : normal;
}

} // namespace

bool NavMesh::IsReady() {
    nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    return system != nullptr && !system->Meshes().empty();
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, NavMeshHit& hit) {
    hit = {};
    nav_detail::NavSystem* system = Synced();
    nav_detail::MeshPoint found;
    // Written as !(>=) so that NaN is refused along with negative distances. The search covers a
    // box, so the distance is tested again: a point 1.5 off in both x and z fits a box of 2 but
    // lies about 2.12 away.
    if (system == nullptr || !(maxDistance >= 0.0f) ||
        !system->Nearest(point, glm::vec3(maxDistance), found) || found.distance > maxDistance) {
        return false;
    }
    hit.position = found.position;
    hit.normal = PolygonNormal(*found.mesh->mesh, found.ref);
    hit.distance = found.distance;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
    corners.clear();
    nav_detail::NavSystem* system = Synced();
    nav_detail::MeshPoint start;
    nav_detail::MeshPoint end;
    // The end is looked up on the start's mesh only, because a polygon reference means nothing in
    // another mesh.
    if (system == nullptr || !system->Snap(from, start) || !system->Snap(to, end, start.mesh)) {
        return false;
    }
    nav_detail::MeshInstance& mesh = *start.mesh;
    dtPolyRef path[MaxPathPolys];
    int count = 0;
    dtStatus status = mesh.query->findPath(start.ref, end.ref, &start.position.x, &end.position.x,
                                           mesh.filter.get(), path, &count, MaxPathPolys);
    // A path that stops short of the end polygon reaches only the nearest point it can.
    if (dtStatusFailed(status) || count == 0 || path[count - 1] != end.ref) {
        return false;
    }
    glm::vec3 points[MaxPathPolys];
    int pointCount = 0;
    // Detour writes plain float triples, which land directly in the glm::vec3 array. The null
    // arguments decline the per-corner flags and polygon references.
    if (dtStatusFailed(mesh.query->findStraightPath(&start.position.x, &end.position.x, path, count,
                                                    &points[0].x, nullptr, nullptr, &pointCount,
                                                    MaxPathPolys))) {
        return false;
    }
    corners.assign(points, points + pointCount);
    return !corners.empty();
}

bool NavMesh::Raycast(glm::vec3 from, glm::vec3 to, NavMeshHit& hit) {
    hit = {};
    nav_detail::NavSystem* system = Synced();
    nav_detail::MeshPoint start;
    if (system == nullptr || !system->Snap(from, start)) {
        // With no start polygon there is no edge to describe, so distance and normal stay zero.
        hit.position = from;
        hit.hit = true;
        return true;
    }
    nav_detail::MeshInstance& mesh = *start.mesh;
    float t = 0.0f;
    glm::vec3 wall(0.0f);
    dtPolyRef visited[MaxPathPolys];
    int count = 0;
    // Detour's raycast works in the xz plane, so the end borrows the start's height and `to.y` has
    // no effect.
    glm::vec3 end(to.x, start.position.y, to.z);
    mesh.query->raycast(start.ref, &start.position.x, &end.x, mesh.filter.get(), &t, &wall.x,
                        visited, &count, MaxPathPolys);
    // Detour sets t to FLT_MAX when the end is reached, otherwise to the fraction travelled: from
    // x = 0 toward x = 10, t = 0.25 stops at x = 2.5.
    const bool blocked = t <= 1.0f;
    glm::vec3 reached = blocked ? start.position + (end - start.position) * t : end;
    // The height of the floor where the trace stopped, on the last polygon it crossed.
    float height = reached.y;
    // If no height is found, the point keeps the start's height.
    if (count > 0 &&
        dtStatusSucceed(mesh.query->getPolyHeight(visited[count - 1], &reached.x, &height))) {
        reached.y = height;
    }
    hit.position = reached;
    hit.normal = blocked ? wall : glm::vec3(0.0f);
    // Measured after the height is corrected, so climb counts: 3 across and 4 up give 5.
    hit.distance = glm::distance(start.position, reached);
    hit.hit = blocked;
    return blocked;
}

} // namespace engine
