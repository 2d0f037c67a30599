#pragma once
// Internal to the navigation module: one built navigation mesh and the crowd that walks on it.
//
// A mesh is tiled: the tile cache keeps every tile's voxel layers (compressed), so that an
// obstacle that carves, moves or leaves rebuilds only the tiles it touches, from those layers,
// without voxelising the geometry again. Detour's types are only named here; their headers stay
// in the module's .cpp files.

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
class dtCrowd;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace engine {
class NavMeshAgent;
class NavMeshSurface;
} // namespace engine

namespace engine::nav_detail {

// Detour's polygon references (32-bit: the library is built without 64-bit references).
using PolyRef = std::uint32_t;

// The voxel and agent settings of one build, already checked (NavMeshSurface::Settings).
struct BuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f; // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int tileSize = 32; // cells along each side of a tile

    int WalkableHeight() const;
    int WalkableClimb() const;
    int WalkableRadius() const;
    // Cells around each tile that are voxelised too, so that edges match their neighbours.
    int BorderCells() const { return WalkableRadius() + 3; }
    float TileWorld() const { return static_cast<float>(tileSize) * cellSize; }
    std::uint64_t Digest() const;
};

struct DetourDeleter {
    void operator()(dtNavMesh* p) const;
    void operator()(dtNavMeshQuery* p) const;
    void operator()(dtQueryFilter* p) const;
    void operator()(dtTileCache* p) const;
    void operator()(dtCrowd* p) const;
    void operator()(dtTileCacheAlloc* p) const;
    void operator()(dtTileCacheCompressor* p) const;
    void operator()(dtTileCacheMeshProcess* p) const;
};
template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

class MeshInstance {
public:
    int serial = 0; // unique in the process, never reused
    const NavMeshSurface* owner = nullptr;
    std::string label; // the scene's name, for log lines
    BuildSettings settings;
    glm::vec3 min{0.0f}; // the tile grid's corner and the geometry's top
    glm::vec3 max{0.0f};
    int tilesX = 0;
    int tilesZ = 0;
    int polygons = 0;
    int tiles = 0;

    // Declaration order is release order reversed: the crowd and the queries go first, the
    // tile cache's helpers last.
    DetourPtr<dtTileCacheAlloc> alloc;
    DetourPtr<dtTileCacheCompressor> compressor;
    DetourPtr<dtTileCacheMeshProcess> process;
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtTileCache> cache;
    DetourPtr<dtNavMeshQuery> query;
    DetourPtr<dtQueryFilter> filter;
    DetourPtr<dtCrowd> crowd;

    // The crowd's agents by crowd slot (null where a slot is free).
    std::vector<NavMeshAgent*> slots;
    int agentCount = 0;

    // The box a point is looked for in around itself when it must be "on" the mesh: two agent
    // radii across (at least 1 m) and one agent height up and down.
    glm::vec3 SnapExtents() const;
    // Counts the polygons and tiles now in the mesh.
    void Recount();
    // Runs the tile cache until every queued obstacle change is built into the mesh.
    void Flush();
};

// What a build did, for its one log line.
struct BuildReport {
    bool cached = false;
    double milliseconds = 0.0;
    std::size_t triangles = 0;
};

struct InputGeometry;

// Builds the tiled mesh of the geometry (the grid covers its bounds; the crowd is made when the
// first agent joins). Null, with one line logged naming `label`, when nothing can be built.
std::unique_ptr<MeshInstance> BuildMesh(const InputGeometry& geometry,
                                        const BuildSettings& settings, const std::string& label,
                                        BuildReport& report);

// Builds in this process that voxelised their geometry (the others reused cached layers).
std::size_t VoxelisedBuilds();

} // namespace engine::nav_detail
