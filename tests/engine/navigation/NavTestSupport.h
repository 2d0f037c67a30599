#pragma once
// Shared fixture of the navigation tests: a running engine, solid boxes made in one line, a
// surface built over them, and frames stepped at 60 per second.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace nav_test {

constexpr double Frame = 1.0 / 60.0;

// The length of a polyline.
inline float Length(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

// How close the polyline (checked every 5 cm) comes to the rectangle seen from above:
// |x - cx| <= hx and |z - cz| <= hz. 0 when it enters it.
inline float ClosestApproach(const std::vector<glm::vec3>& corners, glm::vec3 centre,
                             glm::vec2 half) {
    float closest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1];
        glm::vec3 b = corners[i];
        int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
        for (int s = 0; s <= steps; ++s) {
            glm::vec3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
            glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x - centre.x, p.z - centre.z)) - half,
                                         glm::vec2(0.0f));
            closest = std::min(closest, glm::length(outside));
        }
    }
    return closest;
}

class NavTest : public ::testing::Test {
protected:
    // A solid box collider; `position` is its centre.
    engine::SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(position);
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Box);
        collider.SetSize(size);
        return object;
    }
    // A floor whose top is at y = 0.
    engine::SceneObject& Floor(glm::vec3 centre, float sizeX, float sizeZ) {
        return Box("Floor", centre - glm::vec3(0.0f, 0.5f, 0.0f), {sizeX, 1.0f, sizeZ});
    }
    // Builds the mesh of everything made so far (the surface wakes, and builds, when added).
    engine::NavMeshSurface& Build() {
        engine::SceneObject& object = engine::SceneObject::Create("Navigation");
        return object.Add<engine::NavMeshSurface>();
    }
    engine::NavMeshAgent& Agent(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(position);
        return object.Add<engine::NavMeshAgent>();
    }
    void Frames(int count) { engine.StepFrames(count, Frame); }
    // Steps until `done` holds (checked after each frame), at most `limit` frames; the frames
    // taken, or -1.
    int StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            engine.Step(Frame);
            if (done()) {
                return i;
            }
        }
        return -1;
    }
    // What game code calls arrival: on the mesh, no path pending, within the stopping distance,
    // and no path or standing still.
    static bool Arrived(const engine::NavMeshAgent& agent) {
        return agent.IsOnNavMesh() && !agent.PathPending() &&
               agent.RemainingDistance() <= agent.stoppingDistance &&
               (!agent.HasPath() || agent.Velocity() == glm::vec3(0.0f));
    }

    engine::Engine engine;
};

} // namespace nav_test
