/*
 * Simulates a rope as a doubly linked chain of bodies and feeds their positions to a line.
 * ropeNodes owns the nodes, while first and the node links are plain pointers into it, so both
 * must change together; AppendNode and Unlink see to that. Physics steps work on the chain, but
 * the drawn line follows ropePart, which keeps a body even after its node is removed.
 */
#include "game/interaction/mechanisms/RopeController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Stops exactly on the target instead of overshooting: from 2 towards 5 with a limit of 0.5 gives
// 2.5, towards 2.3 gives 2.3.
float MoveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if (std::abs(gap) <= maxDelta) {
        return target;
    }
    return current + (gap > 0.0f ? maxDelta : -maxDelta);
}

} // namespace

void RopeMeshGenerator::GenerateMesh(const std::vector<glm::vec3>& points) {
    if (engine::LineView* line = lineRenderer.Get()) {
        line->SetPoints(points);
    }
}

void RopeController::OnWake() {
    ropeNodes.clear();
    // Clearing the list has freed the nodes, so the old start pointer must go before AppendNode
    // walks from it.
    first = nullptr;
    for (const engine::Ref<engine::Rigidbody>& part : ropePart) {
        if (engine::Rigidbody* body = part.Get()) {
            AppendNode(*body);
        }
    }
}

void RopeController::AppendNode(engine::Rigidbody& body) {
    auto node = std::make_unique<RopeNode>();
    node->rigibody = engine::Ref<engine::Rigidbody>(&body);
    node->targetDistanceFromPart = targetDistanceFromPart;
    node->axisMoveSpeedModifier = axisMoveSpeedModifier;
    RopeNode* last = first;
    while (last != nullptr && last->nextNode != nullptr) {
        last = last->nextNode;
    }
    node->prewNode = last;
    if (last != nullptr) {
        last->nextNode = node.get();
    } else {
        first = node.get();
    }
    // Only the owning pointer moves; the node stays at its address, so links to it survive growth
    // of the vector.
    ropeNodes.push_back(std::move(node));
}

void RopeController::AddRopePart(engine::Rigidbody* body) {
    if (body == nullptr) {
        return;
    }
    ropePart.emplace_back(body);
    AppendNode(*body);
}

void RopeController::RemoveRopePart(engine::Rigidbody* body) {
    if (body == nullptr) {
        return;
    }
    // Only the first matching node goes: a body added twice needs two calls.
    for (std::size_t i = 0; i < ropeNodes.size(); ++i) {
        if (ropeNodes[i]->rigibody.Get() == body) {
            Unlink(i);
            return;
        }
    }
}

void RopeController::Unlink(std::size_t index) {
    RopeNode* node = ropeNodes[index].get();
    if (node->prewNode != nullptr) {
        node->prewNode->nextNode = node->nextNode;
    }
    if (node->nextNode != nullptr) {
        node->nextNode->prewNode = node->prewNode;
    }
    if (first == node) {
        first = node->nextNode;
    }
    // Erasing frees the node, so its neighbours and first must be relinked before this.
    ropeNodes.erase(ropeNodes.begin() + static_cast<std::ptrdiff_t>(index));
}

void RopeController::DropDestroyed() {
    // Walking backwards is what makes erasing possible here, since only entries already checked
    // shift down.
    for (std::size_t i = ropeNodes.size(); i-- > 0;) {
        if (ropeNodes[i]->rigibody.Get() == nullptr) {
            engine::Log::Info("rope '{}': a body of its chain is gone, it leaves the chain",
                              Object().Name());
            Unlink(i);
        }
    }
}

void RopeController::OnPhysicsStep() {
    DropDestroyed();
    const float step = engine::GameClock().FixedDeltaTime();
    const glm::vec3 gravity = engine::Physics::Gravity();
    for (const std::unique_ptr<RopeNode>& owned : ropeNodes) {
        RopeNode& node = *owned;
        node.targetDistanceFromPart = targetDistanceFromPart;
        node.axisMoveSpeedModifier = axisMoveSpeedModifier;
        engine::Rigidbody* body = node.rigibody.Get();
        if (node.prewNode == nullptr || body == nullptr) {
            continue;
        }
        const engine::Rigidbody* previous = node.prewNode->rigibody.Get();
        if (previous == nullptr) {
            continue;
        }
        const glm::vec3 from = previous->GetTransform().WorldPosition();
        const glm::vec3 at = body->GetTransform().WorldPosition();
        const glm::vec3 away = at - from;
        const float length = glm::length(away);
        // Two bodies at the same point have no direction; zero avoids a division by zero and
        // leaves the body where it is.
        const glm::vec3 direction = length > 0.0f ? away / length : glm::vec3(0.0f);
        const glm::vec3 target = from + direction * node.targetDistanceFromPart;
        // With an axis speed of 8 and a step of 0.02 s the limit is 0.16 m: a body 2 m below its
        // predecessor, with a distance of 0.5, goes from -2 to -1.84.
        const glm::vec3 speed = node.axisMoveSpeedModifier * step;
        body->MovePosition({MoveTowards(at.x, target.x, speed.x),
                            MoveTowards(at.y, target.y, speed.y),
                            MoveTowards(at.z, target.z, speed.z)});
        glm::vec3 velocity = body->Velocity();
        // With gravity at -9.81, a fall of -12 is cut to -9.81 while -5 is left alone.
        if (std::abs(velocity.y) > std::abs(gravity.y)) {
            velocity.y = gravity.y;
            body->SetVelocity(velocity);
        }
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void RopeController::OnUpdate() {
    RopeMeshGenerator* mesh = ropeMeshGenerator.Get();
    if (mesh == nullptr) {
        return;
    }
    linePoints.clear();
    for (const engine::Ref<engine::Rigidbody>& part : ropePart) {
        if (const engine::Rigidbody* body = part.Get()) {
            linePoints.push_back(body->GetTransform().WorldPosition());
        }
    }
    mesh->GenerateMesh(linePoints);
}

// The returned pointers are owned by ropeNodes and become invalid once their node is unlinked or
// the chain is rebuilt.
std::vector<const RopeController::RopeNode*> RopeController::Chain() const {
    std::vector<const RopeNode*> chain;
    for (const RopeNode* node = first; node != nullptr; node = node->nextNode) {
        chain.push_back(node);
    }
    return chain;
}
