// The build of a tiled mesh: the geometry is voxelised tile by tile into height layers, the
// layers are packed into the tile cache, and the tile cache builds the polygons of every tile.
// Packed layers are kept per geometry digest, so that loading the same location again skips the
// voxelisation (the slow part) and only rebuilds polygons.

#include "engine/core/Log.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavInstance.h"
#include "engine/navigation/NavLayerCodec.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <list>
#include <string_view>

namespace engine::nav_detail {

namespace {

// Every walkable polygon carries this flag: the default query filter skips polygons whose flags
// are all clear.
constexpr unsigned short WalkFlag = 1;
// Voxel layers expected per tile column (floors above floors), for sizing the tile tables.
constexpr int LayersPerTile = 4;
// Detour's 32-bit references share 22 bits between tile and polygon indices.
constexpr int MaxTileBits = 14;
// Upper limit on the obstacle pieces one mesh's tile cache can hold at a time.
constexpr int MaxObstaclePieces = 2048;
constexpr std::size_t CachedBuilds = 4;

// Routes Recast's messages to the engine log, errors only. It keeps a reference to the label, so
// the label must outlive it.
class RecastLog final : public rcContext {
public:
    // The base constructor switches on both logging and timers; the timers are then switched off,
    // as the build is timed as a whole in BuildMesh.
    explicit RecastLog(const std::string& meshLabel) : rcContext(true), label(meshLabel) {
        enableTimer(false);
    }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            Log::Error("navigation mesh of '{}': {}", label,
                       std::string_view(msg, static_cast<std::size_t>(len)));
        }
    }

private:
    const std::string& label;
};

// The tile cache calls this for each tile it builds, also when an obstacle makes it rebuild one,
// so the walk flag survives carving. All walkable polygons end up in area 0 and thus share one
// traversal cost.
class PolyFlagger final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] != DT_TILECACHE_NULL_AREA) {
                polyAreas[i] = 0;
                polyFlags[i] = WalkFlag;
            }
        }
    }
};

// Recast objects must go back through the free function of their own type; the overloads let one
// deleter serve all three.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The packed layers of one tile column, in ordinary vectors rather than Detour memory, so they can
// outlive a mesh and feed the next one.
struct TileLayers {
    int tx = 0;
    int tz = 0;
    std::vector<std::vector<unsigned char>> layers; // packed, as the tile cache takes them
};

struct CachedBuild {
    std::uint64_t key = 0;
    std::vector<TileLayers> tiles;
};

// Goes up on each cache miss in LayersOf, so a caller can tell whether a build reused its layers.
std::size_t voxelisedBuilds = 0;

// A list, so that an entry can move to the front without its tiles being copied or moved in
// memory.
std::list<CachedBuild>& BuildCache() {
    static std::list<CachedBuild> cache;
    return cache;
}

// Tiles are counted from min. The last column and row may reach past max, because tiles are whole.
struct Grid {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    float tileWorld = 1.0f;
    int tilesX = 1;
    int tilesZ = 1;
};

// Turns the triangles near one tile into packed height layers. It refers to the geometry,
// settings, grid and log without copying them, so they must outlive it. Tile reuses the tris and
// areas buffers from call to call, so one instance cannot run two tiles at the same time.
class Voxeliser {
public:
    Voxeliser(const InputGeometry& input, const BuildSettings& buildSettings, const Grid& tileGrid,
              RecastLog& log)
        : geometry(input), settings(buildSettings), grid(tileGrid), context(log),
          buckets(static_cast<std::size_t>(grid.tilesX * grid.tilesZ)),
          compressor(NewLayerCompressor()) {
        // Sorting the triangles once here lets Tile look only at those that can touch it, instead
        // of scanning the whole geometry per tile.
        Bucket();
    }

    // A tile that no triangle reaches, or whose voxelisation fails at some step, comes back
    // without layers, and LayersOf then leaves it out.
    TileLayers Tile(int tx, int tz) {
        TileLayers out;
        out.tx = tx;
        out.tz = tz;
        const std::vector<int>& picked = buckets[static_cast<std::size_t>(tz * grid.tilesX + tx)];
        if (picked.empty()) {
            return out;
        }
        const int border = settings.BorderCells();
        const float cs = settings.cellSize;
        rcConfig cfg{};
        cfg.cs = cs;
        cfg.ch = settings.cellHeight;
        cfg.tileSize = settings.tileSize;
        cfg.borderSize = border;
        // The field covers the tile plus a border on each side, so that filtering and erosion at
        // the tile's edge see what lies beyond it; without it each tile edge would be treated as a
        // drop. With 32 cells of 0.25 and a border of, say, 5, the field is 42 cells wide and
        // starts 1.25 before the tile.
        cfg.width = cfg.height = settings.tileSize + 2 * border;
        cfg.bmin[0] = grid.min.x + static_cast<float>(tx) * grid.tileWorld - border * cs;
        cfg.bmin[1] = grid.min.y;
        cfg.bmin[2] = grid.min.z + static_cast<float>(tz) * grid.tileWorld - border * cs;
        cfg.bmax[0] = grid.min.x + static_cast<float>(tx + 1) * grid.tileWorld + border * cs;
        cfg.bmax[1] = grid.max.y;
        cfg.bmax[2] = grid.min.z + static_cast<float>(tz + 1) * grid.tileWorld + border * cs;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                 cfg.cs, cfg.ch)) {
            return out;
        }
        tris.clear();
        for (int t : picked) {
            // Three indices per triangle: triangle 7 sits at 21 to 23. They keep pointing into the
            // full vertex array, so no vertices are copied.
            auto at = static_cast<std::size_t>(t) * 3;
            tris.insert(tris.end(), geometry.triangles.begin() + static_cast<std::ptrdiff_t>(at),
                        geometry.triangles.begin() + static_cast<std::ptrdiff_t>(at + 3));
        }
        const int count = static_cast<int>(picked.size());
        const int vertexCount = static_cast<int>(geometry.VertexCount());
        // Must be zeroed for each tile: the marking call only writes the walkable triangles, so a
        // value left by the previous tile would make a steep face walkable.
        areas.assign(picked.size(), 0);
        rcMarkWalkableTriangles(&context, settings.agentMaxSlope, geometry.vertices.data(),
                                vertexCount, tris.data(), count, areas.data());
        // Triangles that are too steep are rasterised as well, with area 0: they are no floor but
        // still block.
        if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, tris.data(),
                                  areas.data(), count, *solid, settings.WalkableClimb())) {
            return out;
        }
        const int walkableHeight = settings.WalkableHeight();
        const int walkableClimb = settings.WalkableClimb();
        // The order matters. The first filter may turn low steps into walkable spans; the next two
        // then take away spans beside a drop and those without headroom, including ones the first
        // has just added.
        rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
        rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        // Erosion works on the open space above the spans and pulls the floor in by the agent's
        // radius, so that the agent can later be treated as a point.
        if (!rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact) ||
            !rcErodeWalkableArea(&context, settings.WalkableRadius(), *compact)) {
            return out;
        }
        RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        // Splits floors that lie above each other into separate layers, each with one height per
        // cell. Passing the border leaves those extra cells out of the result.
        if (!rcBuildHeightfieldLayers(&context, *compact, border, walkableHeight, *layers)) {
            return out;
        }
        for (int i = 0; i < layers->nlayers; ++i) {
            Pack(layers->layers[i], tx, tz, i, out);
        }
        return out;
    }

private:
    // Lists each triangle under every tile its x and z bounds touch once widened by the border.
    // With tiles 8 wide starting at 0 and a border of 1.25, a triangle from 6 to 7 widens to 4.75
    // to 8.25 and lands in tiles 0 and 1.
    void Bucket() {
        const float reach = static_cast<float>(settings.BorderCells()) * settings.cellSize;
        auto cell = [&](float value, float origin, int count) {
            // Floor rather than a plain cast, which rounds towards zero. The widened bounds can
            // fall outside the grid, so -1.25 with tiles of 8 gives -1 and is clamped to tile 0.
            int index = static_cast<int>(std::floor((value - origin) / grid.tileWorld));
            return std::clamp(index, 0, count - 1);
        };
        for (std::size_t t = 0; t < geometry.TriangleCount(); ++t) {
            glm::vec2 lo(1e30f);
            glm::vec2 hi(-1e30f);
            for (int k = 0; k < 3; ++k) {
                // Vertices are flat x, y, z floats, hence the factor 3. Only x and z matter here,
                // so the y of the 2D point holds the world's z.
                auto v = static_cast<std::size_t>(geometry.triangles[t * 3 + k]) * 3;
                glm::vec2 p(geometry.vertices[v], geometry.vertices[v + 2]);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            int x0 = cell(lo.x - reach, grid.min.x, grid.tilesX);
            int x1 = cell(hi.x + reach, grid.min.x, grid.tilesX);
            int z0 = cell(lo.y - reach, grid.min.z, grid.tilesZ);
            int z1 = cell(hi.y + reach, grid.min.z, grid.tilesZ);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    buckets[static_cast<std::size_t>(z * grid.tilesX + x)].push_back(
                        static_cast<int>(t));
                }
            }
        }
    }

    // Compresses one layer, with its header, into the form the tile cache takes. The header's ty
    // is the row along z, and the index keeps the layers of one column apart. A layer that cannot
    // be packed is not added.
    void Pack(const rcHeightfieldLayer& layer, int tx, int tz, int index, TileLayers& out) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = index;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        // The header stores these in single bytes. Settings keeps tileSize at 128 or below and
        // layers carry no border, so they fit.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(compressor.get(), &header, layer.heights,
                                                 layer.areas, layer.cons, &data, &size))) {
            return;
        }
        // Detour allocated the buffer, so the bytes are copied into a vector and the original goes
        // back through dtFree.
        out.layers.emplace_back(data, data + size);
        dtFree(data);
    }

    const InputGeometry& geometry;
    const BuildSettings& settings;
    const Grid& grid;
    RecastLog& context;
    std::vector<std::vector<int>> buckets; // triangle indices per tile, border included
    DetourPtr<dtTileCacheCompressor> compressor;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// The smallest number of bits whose power of two reaches count: 1 gives 0, 16 gives 4 and 36 gives
// 6.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

// Returns the layers from the cache, voxelising only when the key is new. The grid needs no part
// in the key because it follows from the geometry and the settings. The reference points into the
// cache, so it must be used up before later builds can push the entry out.
const std::vector<TileLayers>& LayersOf(const InputGeometry& geometry,
                                        const BuildSettings& settings, const Grid& grid,
                                        RecastLog& log, bool& cached) {
    const std::uint64_t key = Digest(geometry, settings.Digest());
    std::list<CachedBuild>& cache = BuildCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->key == key) {
            // Splice relinks the node without copying it. The loop ends here, so the changed order
            // does not disturb the iteration.
            cache.splice(cache.begin(), cache, it); // most recently used first
            cached = true;
            return cache.front().tiles;
        }
    }
    cached = false;
    ++voxelisedBuilds;
    CachedBuild build;
    build.key = key;
    Voxeliser voxeliser(geometry, settings, grid, log);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            TileLayers tile = voxeliser.Tile(tx, tz);
            if (!tile.layers.empty()) {
                build.tiles.push_back(std::move(tile));
            }
        }
    }
    cache.push_front(std::move(build));
    // One entry was added, so dropping one is enough. The back is the least recently used; the
    // entry returned below is at the front.
    if (cache.size() > CachedBuilds) {
        cache.pop_back();
    }
    return cache.front().tiles;
}

} // namespace

std::size_t VoxelisedBuilds() {
    return voxelisedBuilds;
}

// Lays out the grid, gets the layers, fills a tile cache with them and has it build the polygons.
// It returns null for empty geometry, too many tiles or a failed initialisation; what was already
// allocated is then freed with the instance.
std::unique_ptr<MeshInstance> BuildMesh(const InputGeometry& geometry,
                                        const BuildSettings& settings, const std::string& label,
                                        BuildReport& report) {
    const auto start = std::chrono::steady_clock::now();
    report = {};
    report.triangles = geometry.TriangleCount();
    if (geometry.Empty()) {
        Log::Warning("navigation mesh of '{}': no static geometry to build from", label);
        return nullptr;
    }
    Grid grid;
    grid.min = geometry.min;
    grid.max = geometry.max;
    grid.tileWorld = settings.TileWorld();
    glm::vec3 size = geometry.max - geometry.min;
    // Rounds up so the grid covers the geometry: 20 across with tiles of 8 is 2.5, so 3 tiles. At
    // least one, since geometry without any extent on an axis would give zero.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil(size.x / grid.tileWorld)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil(size.z / grid.tileWorld)));
    // A grid of 3 by 3 with 4 layers expected per tile is 36 entries, so 6 bits.
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ * LayersPerTile);
    if (tileBits > MaxTileBits) {
        Log::Error("navigation mesh of '{}': {} x {} tiles are too many; raise tileSize or "
                   "cellSize",
                   label, grid.tilesX, grid.tilesZ);
        return nullptr;
    }

    RecastLog log(label);
    const std::vector<TileLayers>& tiles = LayersOf(geometry, settings, grid, log, report.cached);

    auto instance = std::make_unique<MeshInstance>();
    MeshInstance& m = *instance;
    m.label = label;
    m.settings = settings;
    m.min = grid.min;
    m.max = grid.max;
    m.tilesX = grid.tilesX;
    m.tilesZ = grid.tilesZ;
    // The tile cache keeps plain pointers to these three, so the instance owns them for as long as
    // the cache may rebuild tiles.
    m.alloc.reset(new dtTileCacheAlloc());
    m.compressor.reset(NewLayerCompressor());
    m.process.reset(new PolyFlagger());

    dtNavMeshParams meshParams{};
    // Navigation mesh and tile cache get the same origin and tile size; otherwise their tile
    // coordinates would not match.
    std::memcpy(meshParams.orig, &grid.min.x, sizeof meshParams.orig);
    meshParams.tileWidth = grid.tileWorld;
    meshParams.tileHeight = grid.tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    // The bits not spent on tiles go to polygons: 6 tile bits allow 64 tiles of up to 65536
    // polygons, 14 allow 16384 tiles of up to 256.
    meshParams.maxPolys = 1 << (22 - tileBits);
    m.mesh.reset(dtAllocNavMesh());
    dtTileCacheParams cacheParams{};
    std::memcpy(cacheParams.orig, &grid.min.x, sizeof cacheParams.orig);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    // The tile cache takes height, radius and climb in world units, unlike the Recast calls above,
    // which take cells.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    // How far, in cells, a simplified outline may stray from the voxel edge; a higher value gives
    // fewer polygons but looser borders.
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = MaxObstaclePieces;
    m.cache.reset(dtAllocTileCache());
    m.query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(m.mesh->init(&meshParams)) ||
        dtStatusFailed(
            m.cache->init(&cacheParams, m.alloc.get(), m.compressor.get(), m.process.get()))) {
        Log::Error("navigation mesh of '{}': out of memory", label);
        return nullptr;
    }
    for (const TileLayers& tile : tiles) {
        for (const std::vector<unsigned char>& layer : tile.layers) {
            auto bytes = static_cast<int>(layer.size());
            // The tile cache takes ownership of the buffer and frees it with dtFree, so it gets a
            // Detour copy and the cached layers stay intact for the next build.
            auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
            std::memcpy(data, layer.data(), layer.size());
            if (dtStatusFailed(
                    m.cache->addTile(data, bytes, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                // Ownership passes only when the tile is accepted, so a refused copy is freed
                // here. The build goes on without that layer.
                dtFree(data);
                Log::Error("navigation mesh of '{}': tile {}, {} has too many layers", label,
                           tile.tx, tile.tz);
            }
        }
    }
    for (const TileLayers& tile : tiles) {
        // Polygons are built from layers already in the tile cache, so this pass has to follow the
        // one that adds them.
        m.cache->buildNavMeshTilesAt(tile.tx, tile.tz, m.mesh.get());
    }
    // The second argument is the size of the search node pool, which limits how far a single path
    // search can spread.
    if (dtStatusFailed(m.query->init(m.mesh.get(), 2048))) {
        Log::Error("navigation mesh of '{}': out of memory", label);
        return nullptr;
    }
    m.filter.reset(new dtQueryFilter());
    m.Recount();
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return instance;
}

} // namespace engine::nav_detail
