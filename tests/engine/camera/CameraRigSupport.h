#pragma once
// Shared fixture of the camera rig's tests: an engine stepped in frames of 1/16 s (exact in
// binary, so 16 frames are exactly one second and blend shares come out exact), a main camera with
// a brain, and virtual cameras made at a place with a priority.

#include "tests/support/PoseMatchers.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace camera_tests {

inline constexpr double Frame = 1.0 / 16.0;

using test_support::Near;
using test_support::SameRotation;

class RigFixture : public ::testing::Test {
protected:
    RigFixture() {
        engine::SceneObject& main = engine::SceneObject::Create("Main Camera");
        brain = &main.Add<engine::CameraBrain>();
        brain->blendTime = 1.0f;
        brain->blendEase = "Linear";
    }

    engine::VirtualCamera& Camera(const std::string& name, glm::vec3 at, int priority = 10) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        auto& camera = object.Add<engine::VirtualCamera>();
        camera.SetPriority(priority);
        return camera;
    }
    engine::Transform& Point(const std::string& name, glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        return object.GetTransform();
    }
    void Frames(int count) { engine.StepFrames(count, Frame); }
    glm::vec3 MainPosition() const { return brain->GetTransform().WorldPosition(); }
    glm::quat MainRotation() const { return brain->GetTransform().WorldRotation(); }

    engine::Engine engine{1};
    engine::CameraBrain* brain = nullptr;
};

} // namespace camera_tests
