// The crowd's frame around Detour's update: teleports and late joiners first, then each agent's
// settings, the crowd step, arrival, and the write-back to transforms.

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

namespace {

// A path whose end is nearer than this ends on the end point exactly.
constexpr float ArriveSnap = 0.05f;
// Moves of the transform smaller than this are our own write's rounding, not a teleport.
constexpr float TeleportSlack = 1e-3f;
// Below this speed (m/s) the heading is left alone: a standing agent does not spin.
constexpr float TurnSpeed = 0.1f;
// An agent with more neighbours than this in range is crowded (see FitToCrowding).
constexpr int CrowdedNeighbours = 4;
// How far past its fourth-nearest neighbour a crowded agent still looks: more than two agents at
// a run close on each other within a frame.
constexpr float NeighbourSlack = 0.3f;

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

float Flat(glm::vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

void NavSystem::CatchTeleports() {
    scratch.clear();
    for (const auto& mesh : meshes) {
        for (NavMeshAgent* agent : mesh->slots) {
            if (agent == nullptr) {
                continue;
            }
            const Transform& transform = agent->GetTransform();
            std::uint64_t stamp = transform.ChangeStamp();
            if (stamp == agent->writtenStamp) {
                continue;
            }
            agent->writtenStamp = stamp; // a turn or a parent's move that left it in place
            if (glm::distance(transform.WorldPosition(), agent->written) > TeleportSlack) {
                scratch.push_back(agent);
            }
        }
    }
    for (NavMeshAgent* agent : scratch) {
        if (!Place(*agent, agent->GetTransform().WorldPosition(), true)) {
            RemoveFromCrowd(*agent);
            Detach(*agent);
        }
    }
}

void NavSystem::RetryDetached() {
    if (detached.empty()) {
        return;
    }
    scratch = detached;
    for (NavMeshAgent* agent : scratch) {
        const Transform& transform = agent->GetTransform();
        if (agent->triedEpoch == changeEpoch && transform.ChangeStamp() == agent->writtenStamp) {
            continue;
        }
        agent->triedEpoch = changeEpoch;
        agent->writtenStamp = transform.ChangeStamp();
        MeshPoint point;
        if (Snap(transform.WorldPosition(), point)) {
            std::erase(detached, agent);
            if (!AddToCrowd(*agent, *point.mesh, point.position)) {
                Detach(*agent);
            }
        }
    }
}

void NavSystem::FitToCrowding(MeshInstance& mesh, const NavMeshAgent& agent,
                              const dtCrowdAgent& crowdAgent) {
    // The crowd steers each agent around at most six neighbours. A crowded agent (more than
    // four in range last frame) looks only a little past its fourth nearest and samples fewer
    // velocities: hemmed in, it has few to choose from. So the search for neighbours and walls,
    // and the sampling around them, cost about the same per agent however dense the crowd gets.
    // Thinned out again, it looks as far as its full range and samples finely.
    const float full = NominalQueryRange(agent);
    const bool crowded = crowdAgent.nneis > CrowdedNeighbours;
    float range = full;
    if (crowded) {
        float nearest = std::sqrt(crowdAgent.neis[CrowdedNeighbours - 1].dist);
        range = std::min(full, nearest + NeighbourSlack);
    }
    const unsigned char type = AvoidanceType(agent.avoidancePriority, crowded);
    if (std::abs(range - crowdAgent.params.collisionQueryRange) > 0.1f * full ||
        type != crowdAgent.params.obstacleAvoidanceType) {
        dtCrowdAgentParams params = crowdAgent.params;
        params.collisionQueryRange = range;
        params.obstacleAvoidanceType = type;
        mesh.crowd->updateAgentParameters(agent.slot, &params);
    }
}

void NavSystem::Prepare(NavMeshAgent& agent) {
    MeshInstance& mesh = *agent.mesh;
    const dtCrowdAgent* crowdAgent = mesh.crowd->getAgent(agent.slot);
    const bool idle = !agent.moving;
    if (agent.appliedSpeed != agent.speed || agent.appliedAcceleration != agent.acceleration ||
        agent.appliedRadius != agent.radius || agent.appliedHeight != agent.height ||
        agent.appliedPriority != agent.avoidancePriority || agent.appliedIdle != idle ||
        agent.appliedStopped != agent.stopped) {
        dtCrowdAgentParams params{};
        FillParams(agent, idle, params);
        mesh.crowd->updateAgentParameters(agent.slot, &params);
        agent.appliedSpeed = agent.speed;
        agent.appliedAcceleration = agent.acceleration;
        agent.appliedRadius = agent.radius;
        agent.appliedHeight = agent.height;
        agent.appliedPriority = agent.avoidancePriority;
        agent.appliedIdle = idle;
        agent.appliedStopped = agent.stopped;
    }
    FitToCrowding(mesh, agent, *crowdAgent);
    if (!agent.moving || agent.autoBraking) {
        return;
    }
    if (agent.stopped) {
        // Walking by velocity ignores the top speed: a stopped coaster is asked to stand.
        if (agent.coasting) {
            const float still[3] = {0.0f, 0.0f, 0.0f};
            mesh.crowd->requestMoveVelocity(agent.slot, still);
        }
        return;
    }
    // Without braking, the last straight stretch is walked at full speed toward the end point:
    // the crowd's own steering would slow down over the last two radii.
    glm::vec3 position = Vec(crowdAgent->npos);
    if (!agent.coasting && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID &&
        crowdAgent->ncorners == 1 && (crowdAgent->cornerFlags[0] & DT_STRAIGHTPATH_END) != 0 &&
        Flat(Vec(crowdAgent->cornerVerts) - position) < 2.0f * crowdAgent->params.radius) {
        agent.coasting = true;
        agent.coastTo = Vec(crowdAgent->cornerVerts);
    }
    if (agent.coasting) {
        glm::vec3 toward = agent.coastTo - position;
        toward.y = 0.0f;
        float length = Flat(toward);
        glm::vec3 velocity = length > 1e-6f ? toward / length * agent.speed : glm::vec3(0.0f);
        mesh.crowd->requestMoveVelocity(agent.slot, &velocity.x);
    }
}

void NavSystem::Finish(NavMeshAgent& agent, float deltaTime) {
    agent.cornersFrame = -1; // corners asked for earlier in the frame are behind it now
    MeshInstance& mesh = *agent.mesh;
    dtCrowdAgent* crowdAgent = mesh.crowd->getEditableAgent(agent.slot);
    if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) {
        // Its ground was cut away with no mesh near: it leaves the mesh, forgetting its path,
        // and joins again once the mesh changes under it or it is moved.
        RemoveFromCrowd(agent);
        Detach(agent);
        return;
    }
    if (agent.moving) {
        glm::vec3 position = Vec(crowdAgent->npos);
        const float arrive = std::max(agent.stoppingDistance, ArriveSnap);
        float remaining = -1.0f;
        glm::vec3 end = agent.coastTo;
        if (agent.coasting) {
            glm::vec3 toward = agent.coastTo - position;
            // Reached, or about to pass it within the next step at its speed now.
            float flat = Flat(toward);
            float step = Flat(Vec(crowdAgent->vel)) * deltaTime;
            remaining = flat <= step ? std::min(flat, arrive) : flat;
        } else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID &&
                   crowdAgent->ncorners > 0 &&
                   (crowdAgent->cornerFlags[crowdAgent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            remaining = 0.0f;
            glm::vec3 from = position;
            for (int i = 0; i < crowdAgent->ncorners; ++i) {
                glm::vec3 corner = Vec(&crowdAgent->cornerVerts[i * 3]);
                remaining += glm::distance(from, corner);
                from = corner;
            }
            end = from;
        } else if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent.lastRemaining = glm::distance(position, agent.destination);
            StopMoving(agent);
        }
        if (remaining >= 0.0f && remaining <= arrive) {
            if (agent.stoppingDistance < ArriveSnap) {
                crowdAgent->corridor.movePosition(&end.x, mesh.query.get(), mesh.filter.get());
                std::copy(crowdAgent->corridor.getPos(), crowdAgent->corridor.getPos() + 3,
                          crowdAgent->npos);
                remaining = 0.0f;
            }
            agent.lastRemaining = remaining;
            StopMoving(agent);
        }
    }
    WriteBack(agent, deltaTime);
}

void NavSystem::WriteBack(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* crowdAgent = agent.mesh->crowd->getAgent(agent.slot);
    glm::vec3 position = Vec(crowdAgent->npos);
    Transform& transform = agent.GetTransform();
    bool changed = false;
    if (position != agent.written) {
        transform.SetWorldPosition(position);
        agent.written = position;
        changed = true;
    }
    glm::vec3 velocity = Vec(crowdAgent->vel);
    velocity.y = 0.0f;
    float speed = Flat(velocity);
    if (agent.angularSpeed > 0.0f && deltaTime > 0.0f && speed > TurnSpeed) {
        glm::quat current = transform.WorldRotation();
        glm::quat target = LookRotation(velocity / speed);
        float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
        float angle = 2.0f * std::acos(cosHalf);
        float step = glm::radians(agent.angularSpeed) * deltaTime;
        if (angle > 1e-4f) {
            transform.SetWorldRotation(angle <= step ? target
                                                     : glm::slerp(current, target, step / angle));
            changed = true;
        }
    }
    if (changed) {
        agent.writtenStamp = transform.ChangeStamp();
    }
}

} // namespace engine::nav_detail
