// Agents in their mesh's crowd: joining and leaving, growing the crowd, the settings handed to
// it, destinations, Move, and the path's corners. The frame's steps are in NavCrowdStep.cpp.

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

namespace {

constexpr int FirstCapacity = 64;

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// The crowd's eight avoidance settings: four priority bands, each at two sampling qualities.
constexpr int PriorityBands = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS / 2;

// Band 0 holds the most important agents: they weigh keeping their desired velocity more and a
// coming collision less, so that in a meeting the less important agent gives way more. A
// crowded agent samples fewer velocities: hemmed in by its neighbours it has few to choose from,
// and its sampling would otherwise cost more the denser the crowd.
dtObstacleAvoidanceParams AvoidanceOf(int type) {
    const int band = type / 2;
    const bool crowded = type % 2 == 1;
    float yielding = static_cast<float>(band) / static_cast<float>(PriorityBands - 1);
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 3.0f - 2.0f * yielding;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 1.5f + 2.0f * yielding;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    // Sampling: the crowd's own default in the open (7 divisions, 2 rings, 5 refinements: 75
    // velocities), the library's "low" preset in a crowd (5, 2, 1: 11).
    p.adaptiveDivs = crowded ? 5 : 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = crowded ? 1 : 5;
    return p;
}

DetourPtr<dtCrowd> NewCrowd(MeshInstance& mesh, int capacity) {
    DetourPtr<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd->init(capacity, mesh.settings.agentRadius, mesh.mesh.get())) {
        return nullptr;
    }
    for (int type = 0; type < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++type) {
        dtObstacleAvoidanceParams params = AvoidanceOf(type);
        crowd->setObstacleAvoidanceParams(type, &params);
    }
    return crowd;
}

} // namespace

unsigned char NavSystem::AvoidanceType(int priority, bool crowded) {
    int band = std::clamp(priority, 0, 99) * PriorityBands / 100;
    return static_cast<unsigned char>(band * 2 + (crowded ? 1 : 0));
}

float NavSystem::NominalQueryRange(const NavMeshAgent& agent) {
    // As the library's own examples: twelve radii (6 m for a person) sees a meeting coming.
    return std::max(0.05f, agent.radius) * 12.0f;
}

void NavSystem::FillParams(const NavMeshAgent& agent, bool idle, dtCrowdAgentParams& p) {
    p = {};
    p.radius = std::max(0.05f, agent.radius);
    p.height = std::max(0.1f, agent.height);
    p.maxAcceleration = std::max(0.0f, agent.acceleration);
    p.maxSpeed = agent.stopped ? 0.0f : std::max(0.0f, agent.speed);
    p.collisionQueryRange = NominalQueryRange(agent);
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    // An idle agent plans no avoidance: with nothing to steer for it brakes straight to a stand,
    // reaching exactly zero velocity; others still push it aside. Nor does an agent whose top
    // speed is zero (stopped on its path, as a fighter standing at its target): the crowd caps
    // its desired velocity, and every velocity it could sample, at zero, so planning would
    // choose the zero velocity it brakes toward anyway, at the price of sampling around every
    // neighbour and wall.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (!idle && p.maxSpeed > 0.0f) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = AvoidanceType(agent.avoidancePriority, false);
    p.queryFilterType = 0;
}

bool NavSystem::AddToCrowd(NavMeshAgent& agent, MeshInstance& mesh, glm::vec3 position) {
    if (mesh.crowd == nullptr) {
        mesh.crowd = NewCrowd(mesh, FirstCapacity);
        mesh.slots.assign(FirstCapacity, nullptr);
        if (mesh.crowd == nullptr) {
            return false;
        }
    }
    dtCrowdAgentParams params{};
    FillParams(agent, true, params);
    int slot = mesh.crowd->addAgent(&position.x, &params);
    if (slot < 0) {
        GrowCrowd(mesh);
        slot = mesh.crowd->addAgent(&position.x, &params);
        if (slot < 0) {
            return false;
        }
    }
    mesh.slots[static_cast<std::size_t>(slot)] = &agent;
    ++mesh.agentCount;
    agent.mesh = &mesh;
    agent.slot = slot;
    agent.moving = false;
    agent.coasting = false;
    agent.appliedSpeed = agent.speed;
    agent.appliedAcceleration = agent.acceleration;
    agent.appliedRadius = agent.radius;
    agent.appliedHeight = agent.height;
    agent.appliedPriority = agent.avoidancePriority;
    agent.appliedIdle = true;
    agent.appliedStopped = agent.stopped;
    glm::vec3 placed = Vec(mesh.crowd->getAgent(slot)->npos);
    Transform& transform = agent.GetTransform();
    transform.SetWorldPosition(placed);
    agent.written = placed;
    agent.writtenStamp = transform.ChangeStamp();
    return true;
}

void NavSystem::GrowCrowd(MeshInstance& mesh) {
    const int capacity = static_cast<int>(mesh.slots.size()) * 2;
    DetourPtr<dtCrowd> grown = NewCrowd(mesh, capacity);
    if (grown == nullptr) {
        return;
    }
    std::vector<NavMeshAgent*> slots(static_cast<std::size_t>(capacity), nullptr);
    // Everyone moves over where they stand, with their velocity and their target.
    for (std::size_t i = 0; i < mesh.slots.size(); ++i) {
        NavMeshAgent* agent = mesh.slots[i];
        if (agent == nullptr) {
            continue;
        }
        const dtCrowdAgent* old = mesh.crowd->getAgent(static_cast<int>(i));
        int slot = grown->addAgent(old->npos, &old->params);
        if (slot < 0) {
            continue; // cannot happen: the new crowd has room for every old agent
        }
        dtCrowdAgent* moved = grown->getEditableAgent(slot);
        std::copy(old->vel, old->vel + 3, moved->vel);
        if (old->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
            grown->requestMoveVelocity(slot, old->targetPos);
        } else if (old->targetState != DT_CROWDAGENT_TARGET_NONE &&
                   old->targetState != DT_CROWDAGENT_TARGET_FAILED) {
            grown->requestMoveTarget(slot, old->targetRef, old->targetPos);
        }
        agent->slot = slot;
        slots[static_cast<std::size_t>(slot)] = agent;
    }
    mesh.crowd = std::move(grown);
    mesh.slots = std::move(slots);
}

void NavSystem::RemoveFromCrowd(NavMeshAgent& agent) {
    if (agent.mesh == nullptr) {
        return;
    }
    agent.mesh->crowd->removeAgent(agent.slot);
    agent.mesh->slots[static_cast<std::size_t>(agent.slot)] = nullptr;
    --agent.mesh->agentCount;
    agent.mesh = nullptr;
    agent.slot = -1;
    agent.moving = false;
    agent.coasting = false;
}

void NavSystem::Detach(NavMeshAgent& agent) {
    agent.triedEpoch = changeEpoch;
    Transform& transform = agent.GetTransform();
    agent.written = transform.WorldPosition();
    agent.writtenStamp = transform.ChangeStamp();
    detached.push_back(&agent);
}

void NavSystem::Join(NavMeshAgent& agent) {
    agent.hasDestination = false;
    agent.lastRemaining = 0.0f;
    MeshPoint point;
    if (!Snap(agent.GetTransform().WorldPosition(), point) ||
        !AddToCrowd(agent, *point.mesh, point.position)) {
        Detach(agent);
    }
}

void NavSystem::Leave(NavMeshAgent& agent) {
    if (agent.mesh != nullptr) {
        RemoveFromCrowd(agent);
    } else {
        std::erase(detached, &agent);
    }
    agent.hasDestination = false;
    agent.lastRemaining = 0.0f;
}

bool NavSystem::Place(NavMeshAgent& agent, glm::vec3 point, bool keepDestination) {
    MeshPoint found;
    if (!Snap(point, found)) {
        return false;
    }
    if (agent.mesh != nullptr) {
        RemoveFromCrowd(agent);
    } else {
        std::erase(detached, &agent);
    }
    if (!AddToCrowd(agent, *found.mesh, found.position)) {
        Detach(agent);
        return false;
    }
    if (!(keepDestination && agent.hasDestination &&
          RequestDestination(agent, agent.destination))) {
        agent.hasDestination = false;
        agent.lastRemaining = 0.0f;
    }
    return true;
}

bool NavSystem::RequestDestination(NavMeshAgent& agent, glm::vec3 target) {
    if (!agent.IsOnNavMesh()) {
        return false;
    }
    MeshPoint found;
    if (!Snap(target, found, agent.mesh) ||
        !agent.mesh->crowd->requestMoveTarget(agent.slot, found.ref, &found.position.x)) {
        return false;
    }
    agent.destination = found.position;
    agent.hasDestination = true;
    agent.moving = true;
    agent.coasting = false;
    agent.cornersFrame = -1;
    return true;
}

void NavSystem::StopMoving(NavMeshAgent& agent) {
    if (agent.mesh != nullptr) {
        agent.mesh->crowd->resetMoveTarget(agent.slot);
    }
    agent.moving = false;
    agent.coasting = false;
    agent.cornersFrame = -1;
}

void NavSystem::MoveAgent(NavMeshAgent& agent, glm::vec3 offset) {
    if (!agent.IsOnNavMesh()) {
        return;
    }
    MeshInstance& mesh = *agent.mesh;
    dtCrowdAgent* crowdAgent = mesh.crowd->getEditableAgent(agent.slot);
    glm::vec3 target = Vec(crowdAgent->npos) + offset;
    crowdAgent->corridor.movePosition(&target.x, mesh.query.get(), mesh.filter.get());
    std::copy(crowdAgent->corridor.getPos(), crowdAgent->corridor.getPos() + 3, crowdAgent->npos);
    agent.cornersFrame = -1;
    WriteBack(agent, 0.0f);
}

const std::vector<glm::vec3>& NavSystem::CornersOf(const NavMeshAgent& agent) {
    const std::int64_t frame = GameClock().FrameCount();
    if (agent.cornersFrame == frame) {
        return agent.corners;
    }
    agent.cornersFrame = frame;
    agent.corners.clear();
    if (!agent.moving || agent.mesh == nullptr) {
        return agent.corners;
    }
    MeshInstance& mesh = *agent.mesh;
    const dtCrowdAgent* crowdAgent = mesh.crowd->getAgent(agent.slot);
    glm::vec3 from = Vec(crowdAgent->npos);
    if (agent.coasting) {
        agent.corners = {from, agent.coastTo};
        return agent.corners;
    }
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_REQUESTING) {
        return agent.corners; // no path at all yet
    }
    const dtPathCorridor& corridor = crowdAgent->corridor;
    constexpr int MaxCorners = 256;
    glm::vec3 points[MaxCorners];
    int count = 0;
    mesh.query->findStraightPath(&from.x, corridor.getTarget(), corridor.getPath(),
                                 corridor.getPathCount(), &points[0].x, nullptr, nullptr, &count,
                                 MaxCorners);
    agent.corners.assign(points, points + count);
    return agent.corners;
}

} // namespace engine::nav_detail
