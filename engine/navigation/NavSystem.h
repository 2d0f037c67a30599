#pragma once
// Internal to the navigation module (and its tests and benchmark): the running engine's
// navigation, made on first use and owned by the engine's after-routines hook, so it dies with
// the engine after every object (whose components leave it first).
//
// It keeps every built mesh (one per NavMeshSurface), the crowd of each mesh, the obstacles and
// their cuts, and the agents that are live but on no mesh yet. Once per frame, after the frame's
// OnUpdate and routines (so destinations set there are walked this frame) and before
// OnAfterUpdate (so followers such as cameras see where agents went), it:
//   1. brings obstacle cuts up to date (queries do this too, first);
//   2. places agents whose transform was moved by hand (a teleport: see NavMeshAgent.h) and
//      tries agents that are on no mesh again when a mesh was built or cut, or they moved;
//   3. steps each mesh's crowd by the frame's scaled delta time (nothing moves while paused),
//      then writes each agent's position and heading to its transform.
//
// A crowd starts with room for 64 agents and doubles when full, moving its agents over with their
// targets. Crowded agents (more than four neighbours in range) look for neighbours and walls only a
// little past their fourth nearest and sample 11 avoidance velocities instead of 75, so that an
// agent costs about the same however dense the crowd (nav_bench measures it). Agents that stand
// (no path, or a top speed of zero: stopped on their path) sample none; the crowd would pick the
// zero velocity for them anyway.

#include "engine/navigation/NavInstance.h"
#include "engine/navigation/NavMeshObstacle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
} // namespace engine

namespace engine::nav_detail {

// A point found on a mesh.
struct MeshPoint {
    MeshInstance* mesh = nullptr;
    PolyRef ref = 0;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

class NavSystem {
public:
    static NavSystem& Current();
    // The running engine's navigation if it has one (null too when no engine runs).
    static NavSystem* Existing();
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    // Surfaces: builds the surface's mesh (replacing one it had); null when nothing was built.
    const MeshInstance* Build(NavMeshSurface& surface);
    void Release(const NavMeshSurface& surface);
    const MeshInstance* MeshOf(const NavMeshSurface& surface) const;
    const std::vector<std::unique_ptr<MeshInstance>>& Meshes() const { return meshes; }

    // The nearest mesh point within the box of half extents `reach` around `point`, over every
    // mesh (or only `only`); the nearest of all when several meshes have one.
    bool Nearest(glm::vec3 point, glm::vec3 reach, MeshPoint& out,
                 const MeshInstance* only = nullptr) const;
    // Like Nearest with each mesh's own snap box (MeshInstance::SnapExtents).
    bool Snap(glm::vec3 point, MeshPoint& out, const MeshInstance* only = nullptr) const;

    // Obstacles
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    void SyncObstacles();

    // Agents (NavCrowd.cpp)
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Puts a live agent at the point on a mesh (false, nothing changed, when there is none).
    bool Place(NavMeshAgent& agent, glm::vec3 point, bool keepDestination);
    bool RequestDestination(NavMeshAgent& agent, glm::vec3 target);
    void MoveAgent(NavMeshAgent& agent, glm::vec3 offset);
    void StopMoving(NavMeshAgent& agent);
    // The agent's straight path now (from its position), cached for the frame.
    const std::vector<glm::vec3>& CornersOf(const NavMeshAgent& agent);

    // One frame (the hook calls it; benchmarks call it directly).
    void Update(float deltaTime);

    std::size_t DetachedCount() const { return detached.size(); }
    // The avoidance velocities every crowd sampled in its last step, summed: what the velocity
    // planning of the moving agents costs (agents that stand plan none).
    int VelocitySamples() const;

private:
    NavSystem() = default;

    // One carving obstacle's pieces on each mesh.
    struct Cut {
        NavMeshObstacle* obstacle = nullptr; // null once it left: its pieces go at the next sync
        bool placed = false;
        NavMeshObstacle::Box box; // where the pieces stand
        struct Pieces {
            MeshInstance* mesh = nullptr;
            std::vector<std::uint32_t> refs;
        };
        std::vector<Pieces> pieces;
        std::uint64_t epoch = 0; // the mesh epoch the pieces were cut for
        // What the obstacle looked like at the last look, to skip placing it when nothing moved.
        std::uint64_t stamp = 0;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };
    void Carve(Cut& cut, MeshInstance& mesh);
    void Uncarve(Cut& cut);
    void DropCuts(const MeshInstance& mesh);
    void ForgetMesh(MeshInstance& mesh);

    // Crowd steps (NavCrowd.cpp)
    // Adds a live agent at a point on the mesh (and moves its transform there).
    bool AddToCrowd(NavMeshAgent& agent, MeshInstance& mesh, glm::vec3 position);
    void RemoveFromCrowd(NavMeshAgent& agent);
    // Keeps a live agent that is on no mesh, to try again when the meshes change or it moves.
    void Detach(NavMeshAgent& agent);
    static void FillParams(const NavMeshAgent& agent, bool idle, dtCrowdAgentParams& out);
    // How far an agent looks for neighbours and walls to steer around.
    static float NominalQueryRange(const NavMeshAgent& agent);
    static unsigned char AvoidanceType(int priority, bool crowded);
    static void FitToCrowding(MeshInstance& mesh, const NavMeshAgent& agent,
                              const dtCrowdAgent& crowdAgent);
    void GrowCrowd(MeshInstance& mesh);
    void RetryDetached();
    void CatchTeleports();
    void Prepare(NavMeshAgent& agent);
    void Finish(NavMeshAgent& agent, float deltaTime);
    void WriteBack(NavMeshAgent& agent, float deltaTime);

    std::vector<std::unique_ptr<MeshInstance>> meshes;
    std::vector<NavMeshAgent*> detached; // live agents on no mesh
    std::uint64_t meshEpoch = 0;         // bumped whenever a mesh is built
    std::uint64_t changeEpoch = 0;       // bumped whenever a mesh is built or cut
    std::vector<std::unique_ptr<Cut>> cuts;
    std::vector<NavMeshAgent*> scratch;
};

} // namespace engine::nav_detail
