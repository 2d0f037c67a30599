/*
 * Converts agent sizes to voxel counts, digests the build settings, frees the Detour objects, and
 * keeps a MeshInstance in step with its tile cache. Flush carries pending tile changes into the
 * navigation mesh; Recount then has to be called separately, since the totals it stores are not
 * updated by Flush.
 */
#include "engine/navigation/NavInstance.h"

#include "engine/core/Log.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <glm/common.hpp>

#include <cmath>
#include <cstring>

namespace engine::nav_detail {

// References can pass between the two types without losing bits only while their sizes match.
static_assert(sizeof(dtPolyRef) == sizeof(PolyRef), "Detour built with 64-bit polygon references");

// Rounds up so the clearance is not less than the agent: 1.8 over cells of 0.5 gives 4. Cell sizes
// must be above zero here and below.
int BuildSettings::WalkableHeight() const {
    return static_cast<int>(std::ceil(agentHeight / cellHeight));
}

// Rounds down so no step above the limit passes: 0.5 over 0.2 gives 2.
int BuildSettings::WalkableClimb() const {
    return static_cast<int>(std::floor(agentMaxClimb / cellHeight));
}

int BuildSettings::WalkableRadius() const {
    return static_cast<int>(std::ceil(agentRadius / cellSize));
}

std::uint64_t BuildSettings::Digest() const {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    // A setting missing from these values would not change the digest.
    const float values[] = {agentRadius,   agentHeight, agentMaxClimb,
                            agentMaxSlope, cellSize,    cellHeight};
    mix(values, sizeof values);
    mix(&tileSize, sizeof tileSize);
    return hash;
}

// Objects from Detour's own allocators go back through its matching free functions; the others use
// plain delete.
void DetourDeleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void DetourDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void DetourDeleter::operator()(dtQueryFilter* p) const {
    delete p;
}
void DetourDeleter::operator()(dtTileCache* p) const {
    dtFreeTileCache(p);
}
void DetourDeleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}
void DetourDeleter::operator()(dtTileCacheAlloc* p) const {
    delete p;
}
void DetourDeleter::operator()(dtTileCacheCompressor* p) const {
    delete p;
}
void DetourDeleter::operator()(dtTileCacheMeshProcess* p) const {
    delete p;
}

glm::vec3 MeshInstance::SnapExtents() const {
    // A radius of 0.3 gives 1.0, a radius of 0.8 gives 1.6.
    float across = std::max(1.0f, 2.0f * settings.agentRadius);
    return {across, settings.agentHeight, across};
}

void MeshInstance::Recount() {
    polygons = 0;
    tiles = 0;
    const dtNavMesh& navMesh = *mesh;
    for (int i = 0; i < navMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = navMesh.getTile(i);
        // Unused tile slots have no header.
        if (tile != nullptr && tile->header != nullptr) {
            polygons += tile->header->polyCount;
            ++tiles;
        }
    }
}

void MeshInstance::Flush() {
    // One tile per update call; the bound only guards against a cache that never settles.
    bool upToDate = false;
    int failures = 0;
    for (int guard = 0; guard < 100000 && !upToDate; ++guard) {
        // A failed update does not end the loop, so the remaining tiles still get their turn.
        if (dtStatusFailed(cache->update(0.0f, mesh.get(), &upToDate))) {
            ++failures;
        }
    }
    if (failures > 0) {
        Log::Error("navigation mesh of '{}': {} tile rebuilds failed", label, failures);
    }
}

} // namespace engine::nav_detail
