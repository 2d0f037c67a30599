/*
 * Redraws a smoothed navigation path each frame: OnUpdate gets the path's corners, SmoothedSamples
 * turns them into points, and the line view receives the result. No state is carried from one
 * frame to the next.
 */
#include "game/regions/capture/TestEaseNavMeshPath.h"

#include "engine/navigation/NavMesh.h"
#include "engine/tween/TransformTweens.h"

std::vector<glm::vec3> TestEaseNavMeshPath::SmoothedSamples(const std::vector<glm::vec3>& corners) {
    std::vector<glm::vec3> samples;
    if (corners.size() < 2) {
        return samples;
    }
    // SamplePath takes the start point separately, so the remaining corners are copied without the
    // first.
    const std::vector<glm::vec3> rest(corners.begin() + 1, corners.end());
    const std::vector<glm::vec3> polyline =
        engine::SamplePath(corners.front(), rest, engine::PathShape::CatmullRom, pathResolution);
    const std::vector<float> lengths = engine::CumulativeLengths(polyline);
    const float total = lengths.empty() ? 0.0f : lengths.back();
    samples.reserve(sampleCount);
    for (int i = 0; i < sampleCount; ++i) {
        // Dividing by the full count leaves out the end point: on a path 50 units long, sample 1
        // lies at 0.5 and sample 99 at 49.5.
        const float t = static_cast<float>(i) / static_cast<float>(sampleCount);
        samples.push_back(engine::PointAlong(polyline, lengths, t * total));
    }
    return samples;
}

void TestEaseNavMeshPath::OnUpdate() {
    const engine::Transform* goal = target.Get();
    engine::LineView* line = lineRenderer.Get();
    if (goal == nullptr || line == nullptr) {
        return;
    }
    std::vector<glm::vec3> corners;
    if (!engine::NavMesh::CalculatePath(GetTransform().WorldPosition(), goal->WorldPosition(),
                                        corners)) {
        return;
    }
    std::vector<glm::vec3> samples = SmoothedSamples(corners);
    if (!samples.empty()) {
        line->SetPoints(samples);
    }
}
