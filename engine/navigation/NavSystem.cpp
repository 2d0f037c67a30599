// The navigation system's life: one per engine, the meshes of the surfaces, the nearest-point
// search every query and agent placement goes through, and the frame's order.

#include "engine/navigation/NavSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <limits>

namespace engine::nav_detail {

namespace {

// Ties a system to its engine by address. Neither pointer owns: the engine's hook keeps the system
// alive, and the system's destructor removes the entry.
struct Registered {
    const Engine* engine;
    NavSystem* system;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> registry;
    return registry;
}

// Shared by the systems of the whole process, and taken only by a build that succeeded, so a
// rebuilt mesh gets a new serial.
int nextMeshSerial = 1;

LayerMask MaskOf(const std::vector<std::string>& names) {
    LayerMask mask;
    for (const std::string& name : names) {
        // A layer the project never named holds no object: nothing to leave out.
        mask = mask.With(Layers::IndexOf(name));
    }
    return mask;
}

// A cheap box test that spares a Detour query on far meshes. The upper x and z bounds follow the
// tile grid, not the geometry, because the last tile is whole: with tiles 8 wide, geometry 20 wide
// has 3 tiles and its box ends at 24.
bool WithinReach(const MeshInstance& mesh, glm::vec3 point, glm::vec3 reach) {
    glm::vec3 lo = mesh.min - reach;
    glm::vec3 hi =
        glm::vec3(mesh.min.x + static_cast<float>(mesh.tilesX) * mesh.settings.TileWorld(),
                  mesh.max.y,
                  mesh.min.z + static_cast<float>(mesh.tilesZ) * mesh.settings.TileWorld()) +
        reach;
    return glm::all(glm::greaterThanEqual(point, lo)) && glm::all(glm::lessThanEqual(point, hi));
}

} // namespace

NavSystem& NavSystem::Current() {
    if (NavSystem* existing = Existing()) {
        return *existing;
    }
    Engine& engine = Engine::Get();
    // The engine's hook owns the system, so the system dies with the engine's hooks, after the
    // engine has destroyed its objects (whose components leave it first), and the registry entry
    // goes before the engine's memory can be reused by another engine.
    std::shared_ptr<NavSystem> system(new NavSystem());
    // The registry gets a plain pointer; a shared one there would keep the system alive after the
    // hook is gone.
    NavSystem* raw = system.get();
    Registry().push_back({&engine, raw});
    // The lambda's copy of the shared pointer is the only owner left once this function returns,
    // so removing the hook destroys the system.
    engine.AddHook(
        FramePhase::AfterRoutines, [system] { system->Update(GameClock().DeltaTime()); },
        "navigation");
    return *raw;
}

NavSystem* NavSystem::Existing() {
    if (!Engine::IsRunning()) {
        return nullptr;
    }
    const Engine* engine = &Engine::Get();
    for (const Registered& r : Registry()) {
        if (r.engine == engine) {
            return r.system;
        }
    }
    return nullptr;
}

// Finds its entry by its own address, so it does not have to ask for an engine that may be
// shutting down.
NavSystem::~NavSystem() {
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const Registered& r) { return r.system == this; }),
                   registry.end());
}

// Releases the old mesh first, so a build that fails afterwards leaves the surface with none. The
// returned pointer belongs to the system and is good until the surface is released or built again.
const MeshInstance* NavSystem::Build(NavMeshSurface& surface) {
    Release(surface);
    Scene* scene = surface.Object().GetScene();
    if (scene == nullptr) {
        return nullptr;
    }
    const BuildSettings settings = surface.Settings();
    InputGeometry geometry = GatherSceneGeometry(*scene, MaskOf(surface.excludedLayers));
    BuildReport report;
    std::unique_ptr<MeshInstance> mesh = BuildMesh(geometry, settings, scene->Name(), report);
    if (mesh == nullptr) {
        return nullptr;
    }
    mesh->serial = nextMeshSerial++;
    // The owner's address is the key that MeshOf and Release search by, which is why a surface
    // must release its mesh before it dies.
    mesh->owner = &surface;
    Log::Info("navigation mesh of '{}': {} polygons in {} tiles from {} colliders", mesh->label,
              mesh->polygons, mesh->tiles, geometry.colliderCount);
    // The build time is the machine's, not the game's: at the debug level only, so that the same
    // run logs the same lines at the levels above.
    Log::Debug("navigation mesh of '{}': built in {:.1f} ms", mesh->label, report.milliseconds);
    // The vector holds pointers, so growing it does not move the mesh instances that agents and
    // cuts point to.
    meshes.push_back(std::move(mesh));
    ++meshEpoch;
    ++changeEpoch;
    return meshes.back().get();
}

void NavSystem::Release(const NavMeshSurface& surface) {
    auto found = std::find_if(meshes.begin(), meshes.end(),
                              [&](const auto& mesh) { return mesh->owner == &surface; });
    if (found == meshes.end()) {
        return;
    }
    // Must come before the erase: it walks the mesh's slots and clears the pointers agents hold to
    // it.
    ForgetMesh(**found);
    meshes.erase(found);
}

const MeshInstance* NavSystem::MeshOf(const NavMeshSurface& surface) const {
    for (const auto& mesh : meshes) {
        if (mesh->owner == &surface) {
            return mesh.get();
        }
    }
    return nullptr;
}

// Cuts the ties to a mesh that is about to go. Its agents lose slot, movement and destination and
// join the detached list, from which RetryDetached can place them again. They are not taken out of
// the crowd one by one, since the mesh is erased right after.
void NavSystem::ForgetMesh(MeshInstance& mesh) {
    for (NavMeshAgent* agent : mesh.slots) {
        if (agent != nullptr) {
            agent->mesh = nullptr;
            agent->slot = -1;
            agent->moving = false;
            agent->coasting = false;
            agent->hasDestination = false;
            agent->triedEpoch = meshEpoch;
            detached.push_back(agent);
        }
    }
    mesh.slots.clear();
    mesh.agentCount = 0;
    DropCuts(mesh);
}

// Keeps the closest hit over the meshes, measured in three dimensions. The comparison is strict,
// so at equal distance the mesh built earlier wins. When nothing is found it returns false and
// leaves out untouched.
bool NavSystem::Nearest(glm::vec3 point, glm::vec3 reach, MeshPoint& out,
                        const MeshInstance* only) const {
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& mesh : meshes) {
        if ((only != nullptr && mesh.get() != only) || !WithinReach(*mesh, point, reach)) {
            continue;
        }
        dtPolyRef ref = 0;
        glm::vec3 nearest(0.0f);
        // Detour reads the vectors as three consecutive floats. It can also succeed without
        // finding a polygon, which it reports as reference 0, so both results are tested.
        if (dtStatusFailed(mesh->query->findNearestPoly(&point.x, &reach.x, mesh->filter.get(),
                                                        &ref, &nearest.x)) ||
            ref == 0) {
            continue;
        }
        float distance = glm::distance(point, nearest);
        if (distance < best) {
            best = distance;
            out = {mesh.get(), ref, nearest, distance};
            found = true;
        }
    }
    return found;
}

// Runs Nearest once per mesh, restricted to that mesh, because each has its own snap box. With
// hits at 0.4 on one mesh and 0.3 on the next, the second replaces the first. The found flag is
// tested first, as out holds no distance of ours before the first hit.
bool NavSystem::Snap(glm::vec3 point, MeshPoint& out, const MeshInstance* only) const {
    bool found = false;
    for (const auto& mesh : meshes) {
        if (only != nullptr && mesh.get() != only) {
            continue;
        }
        MeshPoint candidate;
        if (Nearest(point, mesh->SnapExtents(), candidate, mesh.get()) &&
            (!found || candidate.distance < out.distance)) {
            out = candidate;
            found = true;
        }
    }
    return found;
}

void NavSystem::Update(float deltaTime) {
    // These three run even when the delta is zero, so obstacle changes and hand-moved agents are
    // handled while the game is paused. Obstacles go first, so that agents are placed on a mesh
    // whose cuts are up to date.
    SyncObstacles();
    CatchTeleports();
    RetryDetached();
    if (deltaTime <= 0.0f) {
        return;
    }
    for (const auto& mesh : meshes) {
        if (mesh->crowd == nullptr || mesh->agentCount == 0) {
            continue;
        }
        // Slots may hold null where no agent stands. All agents are prepared before the crowd
        // steps, because one update moves them together and steers them around each other; results
        // are read back only afterwards.
        for (NavMeshAgent* agent : mesh->slots) {
            if (agent != nullptr) {
                Prepare(*agent);
            }
        }
        mesh->crowd->update(deltaTime, nullptr);
        for (NavMeshAgent* agent : mesh->slots) {
            if (agent != nullptr) {
                Finish(*agent, deltaTime);
            }
        }
    }
}

int NavSystem::VelocitySamples() const {
    int samples = 0;
    for (const auto& mesh : meshes) {
        // The same test as in Update: a crowd that is not stepped still holds the count of its
        // last step, which would inflate the sum.
        if (mesh->crowd != nullptr && mesh->agentCount > 0) {
            samples += mesh->crowd->getVelocitySampleCount();
        }
    }
    return samples;
}

} // namespace engine::nav_detail
