#pragma once
// RopeController: a hanging rope simulated as a chain of bodies, drawn by a line through them.
//
// - When it wakes the chain is rebuilt from ropePart: each body, in order, becomes a node linked to
//   the node before it, with the controller's distance and per-axis speeds.
// - Every physics step, node by node in chain order, each node takes the controller's current
//   targetDistanceFromPart and axisMoveSpeedModifier; a node with a previous node is moved
//   (MovePosition, a kinematic move) towards the point targetDistanceFromPart from the previous
//   body along the direction from that body to this one; each coordinate moves straight towards
//   that point's coordinate by at most (fixed step x its axis speed) metres. Then a vertical speed
//   larger in size than the gravity's is set to the gravity's, and the angular velocity to zero.
//   The first node never moves by itself: a rope of one body never moves it.
// - Every frame the line's points are the positions of every body of ropePart, in order.
// - RemoveRopePart(body): the body's node leaves the chain (nothing when it has none): removing
//   the last node makes its predecessor the end, the first makes its successor the start, a middle
//   one links its neighbours; the body stays in ropePart, so the line still passes through it.
//   Removing the only node leaves an empty chain. AddRopePart(body) appends the body to ropePart
//   and its node at the chain's end.
// - A body destroyed meanwhile is dropped from the chain (as RemoveRopePart) and from the line:
//   a body out of the world would otherwise pull its neighbours forever.
//
// RopeMeshGenerator: GenerateMesh(points) sets its line's points to the list.
//
//   { "type": "RopeController", "fields": { "ropeMeshGenerator": { "ref": "line",
//     "component": "RopeMeshGenerator" }, "ropePart": [ { "ref": "b0", "component": "Rigidbody" },
//     ... ], "axisMoveSpeedModifier": [4, 8, 4], "targetDistanceFromPart": 0.5 } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class RopeMeshGenerator final : public engine::Component {
public:
    engine::Ref<engine::LineView> lineRenderer;

    void GenerateMesh(const std::vector<glm::vec3>& points);

    FIELDS_FRIEND(RopeMeshGenerator);
};
RECORD_FIELDS(RopeMeshGenerator, lineRenderer);

class RopeController final : public engine::Component {
public:
    struct RopeNode {
        RopeNode* prewNode = nullptr;
        RopeNode* nextNode = nullptr;
        engine::Ref<engine::Rigidbody> rigibody;
        float targetDistanceFromPart = 0.0f;
        glm::vec3 axisMoveSpeedModifier{0.0f};
    };

    // Editor-set.
    engine::Ref<RopeMeshGenerator> ropeMeshGenerator;
    std::vector<engine::Ref<engine::Rigidbody>> ropePart;
    glm::vec3 axisMoveSpeedModifier{1.0f, 1.0f, 1.0f};
    float targetDistanceFromPart = 0.5f;

    void OnWake() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;

    // Scene events may call both; a null body does nothing.
    void AddRopePart(engine::Rigidbody* body);
    void RemoveRopePart(engine::Rigidbody* body);

    // The chain from its start, following the links.
    std::vector<const RopeNode*> Chain() const;
    std::size_t NodeCount() const { return ropeNodes.size(); }

    FIELDS_FRIEND(RopeController);

private:
    void AppendNode(engine::Rigidbody& body);
    void Unlink(std::size_t index);
    void DropDestroyed();

    std::vector<std::unique_ptr<RopeNode>> ropeNodes;
    RopeNode* first = nullptr;
    // Reused each frame for the line's points.
    std::vector<glm::vec3> linePoints;
};
RECORD_FIELDS(RopeController, ropeMeshGenerator, ropePart, axisMoveSpeedModifier,
              targetDistanceFromPart);
