#pragma once
// NavMeshAgent: a character that walks on the navigation mesh, in a crowd that steers every agent
// around walls, obstacle cuts and the other agents.
//
// Content fields (public, read every frame, so a change takes effect at the next crowd update):
//   speed              float  top speed, metres per second (default 3.5)
//   acceleration       float  metres per second² it speeds up and brakes with (default 8)
//   angularSpeed       float  degrees per second it turns toward its velocity (default 120);
//                             0 leaves the rotation alone
//   stoppingDistance   float  the path ends this far from the destination (default 0)
//   radius, height     float  the agent's cylinder for avoidance (defaults 0.5, 2)
//   avoidancePriority  int    0 (most important) to 99 (default 50), in four bands of 25: of
//                             two agents in different bands the more important keeps to its
//                             course and the other gives way more; a preference of the
//                             steering, not a strict right of way
//   autoBraking        bool   slow down over the last two radii before the destination
//                             (default true); off, it walks at full speed until it arrives and
//                             then brakes at its acceleration, overshooting a little
//
// Life: the agent joins the crowd of the mesh nearest to its transform when it is enabled with
// its object active, if a mesh is within its snap box (two radii across, at least 1 m, and one
// height up or down); else it is live but off the mesh (IsOnNavMesh false) and joins once a mesh
// is built under it or it is moved onto one. Disabled or deactivated it leaves the crowd and
// forgets its path; enabled again it joins where its transform is.
//
// Each crowd update writes the agent's position to its transform, and turns it about the
// vertical toward its velocity at angularSpeed. Moving the transform by hand is a teleport: the
// agent is placed there (as Warp, but keeping its destination) or, with no mesh there, leaves
// the mesh.
//
// Paths: SetDestination asks for a path; the path is computed over the next frames (path
// queries are time-sliced across the crowd), during which PathPending is true; the agent starts
// along a first partial path at once. The path ends (HasPath false, the agent brakes to a
// stand-still, velocity exactly zero once stopped) when the remaining distance is at most
// stoppingDistance; with a stopping distance under 5 cm it ends standing on the destination.
// A destination that cannot be reached ends the path at the nearest point that can.

#include "engine/core/Component.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

namespace nav_detail {
class MeshInstance;
class NavSystem;
} // namespace nav_detail

class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    bool autoBraking = true;

    // Asks for a path to the mesh point nearest to `target` (within the snap box around it).
    // False, and nothing changes, when the agent is off the mesh or the target is not near it.
    bool SetDestination(glm::vec3 target);
    // The destination asked for last (snapped to the mesh), or the agent's position when none.
    glm::vec3 Destination() const;
    // A stopped agent brakes and stands but keeps its path; un-stopped it walks on.
    bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value);
    bool PathPending() const;
    bool HasPath() const;
    // Along the path to its end; the straight distance while the path is pending; the distance
    // left when the last path ended; 0 with no destination.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    // Places the agent at the mesh point nearest to `position` (within its snap box) at once,
    // dropping its path. False, and nothing changes, when no mesh is there. A disabled agent only
    // has its transform moved there (and joins there when enabled).
    bool Warp(glm::vec3 position);
    // Moves the agent by the offset along the mesh surface, stopping at walls; its path is kept.
    // Does nothing off the mesh.
    void Move(glm::vec3 offset);
    bool IsOnNavMesh() const;
    // The path's corners from the agent's position to its end; empty with no path.
    std::vector<glm::vec3> PathCorners() const;
    // Drops the path and the destination; the agent brakes to a stand-still.
    void ResetPath();

    void OnEnabled() override;
    void OnDisabled() override;

    FIELDS_FRIEND(NavMeshAgent);

private:
    friend class nav_detail::NavSystem;

    bool stopped = false;
    // Crowd membership
    nav_detail::MeshInstance* mesh = nullptr;
    int slot = -1;
    // The path as this agent sees it
    bool hasDestination = false;
    bool moving = false;   // a path is being walked (the crowd has a target)
    bool coasting = false; // autoBraking off: the last stretch walked by velocity
    glm::vec3 destination{0.0f};
    glm::vec3 coastTo{0.0f}; // the end point of the path walked by velocity
    float lastRemaining = 0.0f;
    // What the crowd was last given, to notice field changes
    float appliedSpeed = -1.0f;
    float appliedAcceleration = -1.0f;
    float appliedRadius = -1.0f;
    float appliedHeight = -1.0f;
    int appliedPriority = -1;
    bool appliedIdle = false;
    bool appliedStopped = false;
    // The transform as the last write left it, to tell a teleport from our own move
    glm::vec3 written{0.0f};
    std::uint64_t writtenStamp = 0;
    std::uint64_t triedEpoch = 0;
    // PathCorners cache
    mutable std::vector<glm::vec3> corners;
    mutable std::int64_t cornersFrame = -1;
};
RECORD_FIELDS(NavMeshAgent, speed, acceleration, angularSpeed, stoppingDistance, radius, height,
              avoidancePriority, autoBraking);

} // namespace engine
