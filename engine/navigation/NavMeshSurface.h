#pragma once
// NavMeshSurface: builds the navigation mesh of its scene when it wakes, and releases it when it
// is destroyed (with its scene, at unload). Disabling the component leaves the mesh in place.
//
// The mesh is made from the scene's static geometry as it stands at that moment: every enabled
// collider on an object active in the surface's scene, except
//   - triggers;
//   - colliders whose object is on one of `excludedLayers`;
//   - colliders attached to an enabled dynamic (non-kinematic) rigid body: they move;
//   - colliders on an agent's object or below it (NavMeshAgent): they move with the agent.
// Floors are the faces that point up within agentMaxSlope; walls, steps higher than
// agentMaxClimb and gaps lower than agentHeight block; every floor edge is pulled in by
// agentRadius, so a point on the mesh is a place an agent's centre can stand.
//
// The mesh is cut in square tiles of tileSize cells; carving obstacles (NavMeshObstacle) rebuild
// only the tiles they touch. A build logs one info line: the scene, polygons and tiles; its build
// time, a wall-clock figure that differs from run to run, goes on a debug line of its own, so
// that two runs of the same game log the same lines at the info level. The voxel layers of a build
// are kept for the process (the four latest, keyed by a digest of the geometry and the settings),
// so that building the same scene again skips the voxelisation.
//
// Several surfaces (one per loaded scene) may stand at once: queries (NavMesh.h) look at every live
// mesh, and each agent walks on the mesh it joined. Meshes are not linked to each other. Not built
// yet: off-mesh links and area costs.
//
// Content fields (defaults suit human-sized agents):
//   agentRadius     float     0.5   metres
//   agentHeight     float     2     metres
//   agentMaxClimb   float     0.4   metres, the highest step walked up
//   agentMaxSlope   float     45    degrees
//   cellSize        float     0.25  metres across a voxel (at most agentRadius / 2 keeps
//                                   corridors faithful)
//   cellHeight      float     0.1   metres up a voxel
//   tileSize        int       32    voxels along a tile's side (16 to 128)
//   excludedLayers  [string]  ["NoIncludeInNavMesh"]
// Values out of range (sizes not above 0, a slope outside 0..89, a tile size outside 16..128)
// are logged once, naming the object, and replaced by the default.

#include "engine/core/Component.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/serial/Fields.h"

#include <string>
#include <vector>

namespace engine {

namespace nav_detail {
struct BuildSettings;
class NavSystem;
} // namespace nav_detail

class NavMeshSurface final : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int tileSize = 32;
    std::vector<std::string> excludedLayers{"NoIncludeInNavMesh"};

    // Whether this surface's mesh is built and live.
    bool IsBuilt() const;
    int PolygonCount() const;
    int TileCount() const;

    void OnWake() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(NavMeshSurface);

private:
    friend class nav_detail::NavSystem;
    // The fields checked (bad ones logged and replaced by the defaults).
    nav_detail::BuildSettings Settings() const;
};
RECORD_FIELDS(NavMeshSurface, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize,
              cellHeight, tileSize, excludedLayers);

} // namespace engine
