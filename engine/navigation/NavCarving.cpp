// Obstacle cuts: each carving obstacle becomes tile-cache box obstacles on every mesh it overlaps,
// and is cut again when it moves past its threshold, changes size, or a new mesh is built.
//
// The tile cache remembers at most eight tiles per box, and builds at most 64 tiles per batch of
// requests: a big box (a whole closed map tile) would silently miss tiles. So a cut is split into
// pieces whose bounds are at most one tile wide (each touches at most 2 x 2 tile columns), and
// the cache is flushed every few pieces.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavSystem.h"

#include <DetourStatus.h>
#include <DetourTileCache.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

namespace {

// Pieces per flush: 8 pieces of at most 8 touched tiles each stay within one 64-tile batch.
constexpr int PiecesPerFlush = 8;

bool SameBox(const NavMeshObstacle::Box& a, const NavMeshObstacle::Box& b, float threshold) {
    if (glm::any(glm::greaterThan(glm::abs(a.halfExtents - b.halfExtents), glm::vec3(1e-4f)))) {
        return false;
    }
    // How far the farthest corner moved: the centre's shift plus the turn's sweep.
    float reach = glm::length(glm::vec2(a.halfExtents.x, a.halfExtents.z));
    float shift = glm::distance(a.center, b.center) + std::abs(a.yaw - b.yaw) * reach;
    return shift <= threshold;
}

} // namespace

void NavSystem::Register(NavMeshObstacle& obstacle) {
    auto cut = std::make_unique<Cut>();
    cut->obstacle = &obstacle;
    cuts.push_back(std::move(cut));
}

void NavSystem::Unregister(NavMeshObstacle& obstacle) {
    for (auto& cut : cuts) {
        if (cut->obstacle == &obstacle) {
            cut->obstacle = nullptr;
        }
    }
}

void NavSystem::Carve(Cut& cut, MeshInstance& mesh) {
    const BuildSettings& s = mesh.settings;
    const NavMeshObstacle::Box& box = cut.box;
    glm::vec3 half = box.halfExtents + glm::vec3(s.agentRadius, 0.0f, s.agentRadius);
    float bottom = box.center.y - box.halfExtents.y - std::max(s.agentMaxClimb, s.cellHeight);
    float top = box.center.y + box.halfExtents.y;
    float c = std::cos(box.yaw);
    float sn = std::sin(box.yaw);
    // Its world bounds, to skip meshes it misses.
    float reachX = std::abs(c) * half.x + std::abs(sn) * half.z;
    float reachZ = std::abs(sn) * half.x + std::abs(c) * half.z;
    float tile = s.TileWorld();
    glm::vec3 meshMax(mesh.min.x + static_cast<float>(mesh.tilesX) * tile, mesh.max.y,
                      mesh.min.z + static_cast<float>(mesh.tilesZ) * tile);
    if (box.center.x + reachX < mesh.min.x || box.center.x - reachX > meshMax.x ||
        box.center.z + reachZ < mesh.min.z || box.center.z - reachZ > meshMax.z ||
        top < mesh.min.y - s.agentHeight || bottom > mesh.max.y) {
        return;
    }
    // A piece of side p turned by the yaw has bounds p (|cos| + |sin|) wide: keep that a tile.
    float piece = tile / (std::abs(c) + std::abs(sn));
    int countX = std::max(1, static_cast<int>(std::ceil(2.0f * half.x / piece)));
    int countZ = std::max(1, static_cast<int>(std::ceil(2.0f * half.z / piece)));
    glm::vec3 pieceHalf(half.x / static_cast<float>(countX), (top - bottom) * 0.5f,
                        half.z / static_cast<float>(countZ));
    Cut::Pieces& record = cut.pieces.emplace_back();
    record.mesh = &mesh;
    int queued = 0;
    bool full = false;
    for (int iz = 0; iz < countZ && !full; ++iz) {
        for (int ix = 0; ix < countX && !full; ++ix) {
            float lx = -half.x + pieceHalf.x * static_cast<float>(2 * ix + 1);
            float lz = -half.z + pieceHalf.z * static_cast<float>(2 * iz + 1);
            glm::vec3 centre(box.center.x + lx * c + lz * sn, (top + bottom) * 0.5f,
                             box.center.z - lx * sn + lz * c);
            dtObstacleRef ref = 0;
            // The tile cache turns its boxes the other way round from our yaw.
            dtStatus status = mesh.cache->addBoxObstacle(&centre.x, &pieceHalf.x, -box.yaw, &ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
                mesh.Flush();
                status = mesh.cache->addBoxObstacle(&centre.x, &pieceHalf.x, -box.yaw, &ref);
            }
            if (dtStatusFailed(status)) {
                Log::Error("navigation mesh of '{}': no room for the cut of '{}'", mesh.label,
                           cut.obstacle != nullptr ? cut.obstacle->Object().Name() : "?");
                full = true;
                break;
            }
            record.refs.push_back(ref);
            ++changeEpoch;
            if (++queued % PiecesPerFlush == 0) {
                mesh.Flush();
            }
        }
    }
    mesh.Flush();
}

void NavSystem::Uncarve(Cut& cut) {
    for (Cut::Pieces& record : cut.pieces) {
        int queued = 0;
        for (std::uint32_t ref : record.refs) {
            dtStatus status = record.mesh->cache->removeObstacle(ref);
            if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
                record.mesh->Flush();
                record.mesh->cache->removeObstacle(ref);
            }
            if (++queued % PiecesPerFlush == 0) {
                record.mesh->Flush();
            }
        }
        record.mesh->Flush();
    }
    if (!cut.pieces.empty()) {
        ++changeEpoch;
    }
    cut.pieces.clear();
    cut.placed = false;
}

void NavSystem::DropCuts(const MeshInstance& mesh) {
    for (auto& cut : cuts) {
        std::erase_if(cut->pieces, [&](const Cut::Pieces& p) { return p.mesh == &mesh; });
    }
}

void NavSystem::SyncObstacles() {
    for (auto& cut : cuts) {
        NavMeshObstacle* obstacle = cut->obstacle;
        if (obstacle == nullptr || !obstacle->Carving()) {
            if (!cut->pieces.empty()) {
                Uncarve(*cut);
            }
            continue;
        }
        const std::uint64_t stamp = obstacle->GetTransform().ChangeStamp();
        if (cut->placed && cut->epoch == meshEpoch && cut->stamp == stamp &&
            cut->center == obstacle->Center() && cut->size == obstacle->Size()) {
            continue;
        }
        cut->stamp = stamp;
        cut->center = obstacle->Center();
        cut->size = obstacle->Size();
        NavMeshObstacle::Box box = obstacle->WorldBox();
        const bool moved = !cut->placed || !SameBox(box, cut->box, obstacle->MoveThreshold());
        if (moved) {
            Uncarve(*cut);
            cut->box = box;
            cut->placed = true;
        } else if (cut->epoch == meshEpoch) {
            continue;
        }
        cut->epoch = meshEpoch;
        for (const auto& mesh : meshes) {
            bool cutHere = std::any_of(cut->pieces.begin(), cut->pieces.end(),
                                       [&](const Cut::Pieces& p) { return p.mesh == mesh.get(); });
            if (!cutHere) {
                Carve(*cut, *mesh);
            }
        }
    }
    std::erase_if(cuts, [](const std::unique_ptr<Cut>& cut) {
        return cut->obstacle == nullptr && cut->pieces.empty();
    });
}

} // namespace engine::nav_detail
