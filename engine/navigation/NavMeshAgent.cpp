/*
 * Passes an agent's requests on to the NavSystem and answers questions about it from its crowd
 * slot. The NavSystem, a friend of the class, shares the private fields: `mesh` and `slot` lead to
 * the Detour agent, while `moving`, `coasting` and `lastRemaining` decide which source an answer
 * comes from. Position, velocity and target state are read live from the crowd rather than copied
 * here.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/navigation/NavSystem.h"

#include <DetourCrowd.h>

#include <glm/geometric.hpp>

namespace engine {

namespace {

const dtCrowdAgent* CrowdAgentOf(const nav_detail::MeshInstance* mesh, int slot) {
    // A null mesh means the agent is in no crowd. The crowd itself is not tested, and a mesh has
    // none until its first agent joins, so `mesh` may be set only once the crowd exists.
    return mesh != nullptr ? mesh->crowd->getAgent(slot) : nullptr;
}

} // namespace

void NavMeshAgent::OnEnabled() {
    nav_detail::NavSystem::Current().Join(*this);
}

void NavMeshAgent::OnDisabled() {
    if (nav_detail::NavSystem* system = nav_detail::NavSystem::Existing()) {
        system->Leave(*this);
    }
}

bool NavMeshAgent::IsOnNavMesh() const {
    const dtCrowdAgent* agent = CrowdAgentOf(mesh, slot);
    // Holding a slot is not enough: Detour also has an invalid state and an off-mesh link state,
    // and both answer false here.
    return IsActiveAndEnabled() && agent != nullptr && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    nav_detail::NavSystem* system = nav_detail::NavSystem::Existing();
    return system != nullptr && system->RequestDestination(*this, target);
}

glm::vec3 NavMeshAgent::Destination() const {
    return hasDestination ? destination : GetTransform().WorldPosition();
}

void NavMeshAgent::SetIsStopped(bool value) {
    // Only the flag changes here; path and destination stay, so clearing it lets the agent walk
    // on.
    stopped = value;
}

bool NavMeshAgent::PathPending() const {
    const dtCrowdAgent* agent = CrowdAgentOf(mesh, slot);
    if (!moving || agent == nullptr) {
        return false;
    }
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::HasPath() const {
    const dtCrowdAgent* agent = CrowdAgentOf(mesh, slot);
    if (!moving || agent == nullptr) {
        return false;
    }
    // The two waiting states pass this test, so HasPath and PathPending can both be true while a
    // first partial path is walked. Detour's velocity target state passes too.
    return agent->targetState != DT_CROWDAGENT_TARGET_NONE &&
           agent->targetState != DT_CROWDAGENT_TARGET_FAILED &&
           agent->targetState != DT_CROWDAGENT_TARGET_REQUESTING;
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination) {
        return 0.0f;
    }
    // With a destination but no walk in progress, the answer is the distance stored earlier, not a
    // fresh measurement.
    if (!moving || mesh == nullptr) {
        return lastRemaining;
    }
    const dtCrowdAgent* agent = mesh->crowd->getAgent(slot);
    glm::vec3 position(agent->npos[0], agent->npos[1], agent->npos[2]);
    if (PathPending() || coasting) {
        return glm::distance(position, coasting ? coastTo : destination);
    }
    float length = 0.0f;
    // Adds up the legs from the agent onward: from (0,0,0) by corners (3,0,0) and (3,0,4) it gives
    // 3 + 4 = 7. No corners give 0.
    for (glm::vec3 corner : nav_detail::NavSystem::Current().CornersOf(*this)) {
        length += glm::distance(position, corner);
        position = corner;
    }
    return length;
}

glm::vec3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* agent = CrowdAgentOf(mesh, slot);
    return agent != nullptr ? glm::vec3(agent->vel[0], agent->vel[1], agent->vel[2])
                            : glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    nav_detail::NavSystem& system = nav_detail::NavSystem::Current();
    // An inactive agent is in no crowd to be placed in, so only its transform moves to the snapped
    // point; OnEnabled joins it later.
    if (!IsActiveAndEnabled()) {
        nav_detail::MeshPoint point;
        if (!system.Snap(position, point)) {
            return false;
        }
        GetTransform().SetWorldPosition(point.position);
        return true;
    }
    return system.Place(*this, position, false);
}

void NavMeshAgent::Move(glm::vec3 offset) {
    if (nav_detail::NavSystem* system = nav_detail::NavSystem::Existing()) {
        system->MoveAgent(*this, offset);
    }
}

std::vector<glm::vec3> NavMeshAgent::PathCorners() const {
    // HasPath also guarantees a non-null mesh before the corners are asked for.
    if (!HasPath()) {
        return {};
    }
    return nav_detail::NavSystem::Current().CornersOf(*this);
}

void NavMeshAgent::ResetPath() {
    if (nav_detail::NavSystem* system = nav_detail::NavSystem::Existing()) {
        system->StopMoving(*this);
    }
    // Cleared after StopMoving, and even with no system, so that RemainingDistance gives 0 and
    // Destination falls back to the transform's position.
    hasDestination = false;
    lastRemaining = 0.0f;
}

} // namespace engine
