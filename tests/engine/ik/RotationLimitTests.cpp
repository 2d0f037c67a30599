// Rotation limits: a hinge keeps only its turn about the axis (clamped to its range when it has
// one), a cone brings a lean past its angle back onto its edge keeping the twist, both about the
// rest taken at wake; AimAt faces the point and then limits; a limit switched off changes nothing.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/RotationLimit.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using engine::RotationLimit;

float AngleBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(
        std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

class RotationLimitTest : public ::testing::Test {
protected:
    RotationLimit& Joint(RotationLimit::Kind kind, glm::quat restRotation = {1, 0, 0, 0}) {
        engine::SceneObject& object = engine::SceneObject::Create("Joint");
        object.GetTransform().SetLocalRotation(restRotation);
        RotationLimit& limit = object.Add<RotationLimit>();
        limit.kind = kind;
        limit.SetRest();
        return limit;
    }

    engine::Engine engine;
};

TEST_F(RotationLimitTest, AHingeKeepsOnlyItsTurnAboutTheAxisWithinItsRange) {
    struct Case {
        const char* name;
        bool useRange;
        glm::quat asked;
        float expectedYaw; // degrees about +Y
    };
    const std::vector<Case> table = {
        {"free turn kept", false, Euler(0, 120, 0), 120.0f},
        {"within the range", true, Euler(0, 30, 0), 30.0f},
        {"past the top: clamped", true, Euler(0, 80, 0), 60.0f},
        {"past the bottom: clamped", true, Euler(0, -100, 0), -20.0f},
        {"a tilt is dropped", true, Euler(40, 0, 0), 0.0f},
        {"a tilt with a turn: the turn stays", false, Euler(0, 50, 0) * Euler(30, 0, 0), 50.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        RotationLimit& hinge = Joint(RotationLimit::Kind::Hinge);
        hinge.axis = {0, 1, 0};
        hinge.useAngleRange = c.useRange;
        hinge.minAngle = 60.0f; // out of order: swapped
        hinge.maxAngle = -20.0f;
        hinge.GetTransform().SetLocalRotation(c.asked);
        hinge.Apply();
        const glm::quat expected = Euler(0, c.expectedYaw, 0);
        const glm::vec3 forward = hinge.GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
        EXPECT_LT(AngleBetween(forward, expected * glm::vec3(0, 0, 1)), 0.05f);
        const glm::vec3 up = hinge.GetTransform().LocalRotation() * glm::vec3(0, 1, 0);
        EXPECT_LT(AngleBetween(up, glm::vec3(0, 1, 0)), 0.05f) << "the axis never leans";
    }
}

TEST_F(RotationLimitTest, AConeBringsALeanBackOntoItsEdgeAboutTheRest) {
    struct Case {
        const char* name;
        glm::quat asked;
        float lean; // degrees the +Z axis leans from the rest's after Apply
    };
    const std::vector<Case> table = {
        {"inside", Euler(20, 0, 0), 20.0f},
        {"past the edge", Euler(70, 0, 0), 30.0f},
        {"past it sideways", Euler(0, -80, 0), 30.0f},
        {"straight back", Euler(0, 180, 0), 30.0f},
        {"a twist only", Euler(0, 0, 90), 0.0f},
    };
    // Rested turned 90 degrees about +Y: the cone is about where +Z pointed then.
    const glm::quat restRotation = Euler(0, 90, 0);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        RotationLimit& cone = Joint(RotationLimit::Kind::Cone, restRotation);
        cone.axis = {0, 0, 1};
        cone.coneAngle = 30.0f;
        cone.GetTransform().SetLocalRotation(restRotation * c.asked);
        cone.Apply();
        const glm::vec3 forward = cone.GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(AngleBetween(forward, restRotation * glm::vec3(0, 0, 1)), c.lean, 0.05f);
    }
    // The twist stays while the lean is limited.
    RotationLimit& cone = Joint(RotationLimit::Kind::Cone);
    cone.axis = {0, 0, 1};
    cone.coneAngle = 10.0f;
    cone.GetTransform().SetLocalRotation(Euler(50, 0, 0) * Euler(0, 0, 40));
    cone.Apply();
    const glm::quat local = cone.GetTransform().LocalRotation();
    const glm::vec3 right = local * glm::vec3(1, 0, 0);
    EXPECT_GT(right.y, 0.5f) << "turned 40 degrees about its own axis still";
}

TEST_F(RotationLimitTest, AimAtFacesThePointThenLimitsAndAnOffLimitChangesNothing) {
    RotationLimit& hinge = Joint(RotationLimit::Kind::Hinge);
    hinge.axis = {0, 1, 0};
    engine::Transform& joint = hinge.GetTransform();
    // A point up and to the side: the hinge keeps the yaw toward it, level.
    RotationLimit::AimAt(joint, {5.0f, 5.0f, 0.0f});
    glm::vec3 forward = joint.Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_LT(AngleBetween(forward, {1, 0, 0}), 0.05f);
    // Switched off, the aim is taken as it is.
    hinge.SetEnabled(false);
    RotationLimit::AimAt(joint, {5.0f, 5.0f, 0.0f});
    forward = joint.Forward();
    EXPECT_NEAR(forward.y, std::sqrt(0.5f), 1e-3f);
    // Without a limit on its object, AimAt only faces the point.
    engine::Transform& plain = engine::SceneObject::Create("Plain").GetTransform();
    RotationLimit::AimAt(plain, {0.0f, 0.0f, -3.0f});
    EXPECT_LT(AngleBetween(plain.Forward(), {0, 0, -1}), 0.05f);
}

} // namespace
