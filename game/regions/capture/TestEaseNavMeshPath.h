#pragma once
// TestEaseNavMeshPath: a development aid that shows how a smoothed navigation path from its own
// position to a target looks. Every frame it asks the navigation mesh for a path, lays a
// Catmull-Rom curve (resolution 10) through the path's corners, samples it at 100 evenly spaced
// fractions of its length (0, 0.01, ..., 0.99) and hands those points to its line view. Without a
// target, a line view or a path, the line keeps what it showed last and the frame is skipped.
//
//   { "type": "TestEaseNavMeshPath", "fields": { "target": { "ref": "goal" },
//     "lineRenderer": { "ref": "line", "component": "LineView" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <vector>

class TestEaseNavMeshPath final : public engine::Component {
public:
    static constexpr int pathResolution = 10;
    static constexpr int sampleCount = 100;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::LineView> lineRenderer;

    void OnUpdate() override;

    // The 100 samples of the smoothed path through the corners (none for fewer than 2 corners).
    static std::vector<glm::vec3> SmoothedSamples(const std::vector<glm::vec3>& corners);

    FIELDS_FRIEND(TestEaseNavMeshPath);
};
RECORD_FIELDS(TestEaseNavMeshPath, target, lineRenderer);
