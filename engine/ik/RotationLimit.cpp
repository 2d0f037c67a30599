/*
 * Limits a local rotation by expressing it relative to the rest, splitting that into a twist about
 * the axis and a swing of the axis, restricting one of them and putting the result back on the
 * rest. The rest must therefore be taken before limiting means anything.
 */
#include "engine/ik/RotationLimit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below the threshold a division would give NaN or noise, so the fallback axis is used.
glm::vec3 UnitAxis(glm::vec3 axis) {
    const float length = glm::length(axis);
    return length > 1e-6f ? axis / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

// The rotation split into a twist about `axis` and a swing of the axis (rotation = swing * twist).
void SwingTwist(glm::quat rotation, glm::vec3 axis, glm::quat& swing, glm::quat& twist) {
    const glm::vec3 vector(rotation.x, rotation.y, rotation.z);
    const glm::vec3 along = glm::dot(vector, axis) * axis;
    twist = glm::quat(rotation.w, along.x, along.y, along.z);
    const float length = glm::length(twist);
    // A half turn about an axis perpendicular to this one has no twist part at all and a length of
    // 0; identity then leaves the whole rotation in the swing.
    twist = length > 1e-6f ? twist / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    swing = rotation * glm::inverse(twist);
}

// The signed angle (radians, -pi..pi) of a twist about `axis`.
float TwistAngle(glm::quat twist, glm::vec3 axis) {
    const float sine = glm::dot(glm::vec3(twist.x, twist.y, twist.z), axis);
    // Doubling the half angle spans -2 pi to 2 pi, so one full turn is added or removed: 270
    // degrees becomes -90, the same orientation.
    float angle = 2.0f * std::atan2(sine, twist.w);
    if (angle > glm::pi<float>()) {
        angle -= glm::two_pi<float>();
    } else if (angle < -glm::pi<float>()) {
        angle += glm::two_pi<float>();
    }
    return angle;
}

} // namespace

void RotationLimit::SetRest() {
    rest = GetTransform().LocalRotation();
}

glm::quat RotationLimit::Limited(glm::quat local) const {
    const glm::vec3 unit = UnitAxis(axis);
    const glm::quat relative = glm::normalize(glm::inverse(rest) * local);
    glm::quat swing;
    glm::quat twist;
    SwingTwist(relative, unit, swing, twist);
    glm::quat kept;
    if (kind == Kind::Hinge) {
        float angle = TwistAngle(twist, unit);
        if (useAngleRange) {
            const float low = glm::radians(std::min(minAngle, maxAngle));
            const float high = glm::radians(std::max(minAngle, maxAngle));
            // The angle is already within -180 to 180 here: with limits -45 and 45, a turn of 270
            // degrees reads as -90 and stops at -45.
            angle = std::clamp(angle, low, high);
        }
        kept = glm::angleAxis(angle, unit);
    } else {
        const float limit = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
        const glm::vec3 leaned = swing * unit;
        // Rounding can push the dot product slightly past 1, where acos would return NaN.
        const float lean = std::acos(std::clamp(glm::dot(leaned, unit), -1.0f, 1.0f));
        if (lean > limit) {
            // This axis turns the rest direction towards the leaned one, so only the amount of
            // lean changes: 50 degrees under a 30 degree cone becomes 30 in the same direction.
            glm::vec3 pivot = glm::cross(unit, leaned);
            if (glm::length(pivot) < 1e-6f) {
                // Leaned straight back: any axis across the cone's axis will do.
                pivot = glm::cross(unit, std::abs(unit.x) < 0.9f ? glm::vec3(1, 0, 0)
                                                                 : glm::vec3(0, 1, 0));
            }
            swing = glm::angleAxis(limit, glm::normalize(pivot));
        }
        kept = swing * twist;
    }
    return glm::normalize(rest * kept);
}

void RotationLimit::Apply() {
    if (!IsEnabled()) {
        return;
    }
    GetTransform().SetLocalRotation(Limited(GetTransform().LocalRotation()));
}

void RotationLimit::AimAt(Transform& transform, glm::vec3 worldPoint) {
    transform.FaceTowards(worldPoint, transform.Up());
    // The limit runs after the turn, so the transform may end up short of facing the point.
    if (RotationLimit* limit = transform.Object().Find<RotationLimit>()) {
        limit->Apply();
    }
}

} // namespace engine
