/*
 * Ties a body to a connected one by recording their relative pose once and measuring later poses
 * against it. Setters only store values and bump the version through Changed; enabling and
 * disabling join and leave the physics world. TakeRest fixes an anchor and a joint frame in each
 * body's space, and the world-space getters turn those back through the current transforms. Until
 * it has run, the angles read 0 and both anchors coincide.
 */
#include "engine/physics/BoneJoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

using physics_detail::PhysicsWorld;

namespace {

// The rotation that turns +X onto `direction` (unit), the shortest way.
glm::quat FromX(glm::vec3 direction) {
    const glm::vec3 x{1.0f, 0.0f, 0.0f};
    float d = std::clamp(glm::dot(x, direction), -1.0f, 1.0f);
    glm::vec3 across = glm::cross(x, direction);
    // Parallel vectors have no usable cross product to normalize. The same direction needs no
    // turn; the opposite one takes a half turn about Y, which is perpendicular to X.
    if (glm::length(across) < 1e-6f) {
        return d > 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                        : glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(across));
}

// A zero or NaN vector fails the length test and yields the fallback.
glm::vec3 UnitOr(glm::vec3 v, glm::vec3 fallback) {
    float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// The angle of a unit rotation, in degrees, 0 to 180.
float Degrees(float cosHalf) {
    // A quaternion and its negation are the same rotation, so the sign is dropped: cosHalf of
    // -0.94 gives about 40 degrees, not 320.
    return glm::degrees(2.0f * std::acos(std::clamp(std::abs(cosHalf), 0.0f, 1.0f)));
}

} // namespace

BoneJoint::~BoneJoint() {
    if (entry != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->Leave(*this);
        }
    }
}

void BoneJoint::OnEnabled() {
    PhysicsWorld::Current().Join(*this);
}

void BoneJoint::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Leave(*this);
    }
}

void BoneJoint::OnDestroyed() {
    OnDisabled();
}

void BoneJoint::Changed(bool retakeRest) {
    ++version;
    // This can only clear the flag; TakeRest alone sets it.
    hasRest = hasRest && !retakeRest;
}

void BoneJoint::SetConnectedBody(Rigidbody* value) {
    connectedBody = Ref<Rigidbody>(value);
    Changed(true);
}

void BoneJoint::SetAnchor(glm::vec3 value) {
    anchor = value;
    Changed(true);
}

void BoneJoint::SetAxis(glm::vec3 value) {
    axis = value;
    Changed(true);
}

void BoneJoint::SetSwingLimit(float degrees) {
    swingLimit = degrees;
    Changed(false);
}

void BoneJoint::SetTwistLimit(float degrees) {
    twistLimit = degrees;
    Changed(false);
}

Rigidbody* BoneJoint::OwnBody() const {
    // Find<Rigidbody>() without a class test per component (Rigidbody is final).
    static_assert(std::is_final_v<Rigidbody>);
    for (const auto& component : Object().Components()) {
        if (&component->Type() == &TypeOf<Rigidbody>()) {
            return static_cast<Rigidbody*>(component.get());
        }
    }
    return nullptr;
}

bool BoneJoint::IsActing() const {
    return PhysicsWorld::Acting(*this);
}

void BoneJoint::TakeRest(const Rigidbody& own, const Rigidbody& connected) {
    const Transform& a = own.GetTransform();
    const Transform& b = connected.GetTransform();
    ownFrame = FromX(UnitOr(axis, glm::vec3(0.0f, 1.0f, 0.0f)));
    glm::vec3 anchorWorld = a.PointToWorld(anchor);
    // The anchor goes through world space so that the object's scale ends up in the stored offset,
    // which is then only rotated and moved.
    ownAnchor = glm::inverse(a.WorldRotation()) * (anchorWorld - a.WorldPosition());
    glm::quat inverseB = glm::inverse(b.WorldRotation());
    connectedAnchor = inverseB * (anchorWorld - b.WorldPosition());
    // Chosen so that both world frames coincide at rest, which makes swing and twist start at 0.
    connectedFrame = glm::normalize(inverseB * a.WorldRotation() * ownFrame);
    hasRest = true;
}

std::pair<glm::quat, glm::quat> BoneJoint::WorldFrames() const {
    Rigidbody* connected = connectedBody.Get();
    glm::quat own = GetTransform().WorldRotation() * ownFrame;
    glm::quat other =
        connected != nullptr ? connected->GetTransform().WorldRotation() * connectedFrame : own;
    return {own, other};
}

glm::vec3 BoneJoint::AnchorWorld() const {
    return GetTransform().PointToWorld(anchor);
}

glm::vec3 BoneJoint::ConnectedAnchorWorld() const {
    Rigidbody* connected = connectedBody.Get();
    if (!hasRest || connected == nullptr) {
        return AnchorWorld();
    }
    const Transform& b = connected->GetTransform();
    return b.WorldPosition() + b.WorldRotation() * connectedAnchor;
}

float BoneJoint::SwingDegrees() const {
    if (!hasRest) {
        return 0.0f;
    }
    auto [own, other] = WorldFrames();
    glm::vec3 x{1.0f, 0.0f, 0.0f};
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    float cosine = std::clamp(glm::dot(own * x, other * x), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float BoneJoint::TwistDegrees() const {
    if (!hasRest) {
        return 0.0f;
    }
    auto [own, other] = WorldFrames();
    // The own frame relative to the connected one, split into a swing and a twist about +X.
    glm::quat relative = glm::inverse(other) * own;
    // Dropping y and z keeps only the turn about X; normalizing makes it a rotation again.
    glm::quat twist{relative.w, relative.x, 0.0f, 0.0f};
    float length = glm::length(twist);
    // After a half-turn swing both w and x vanish and the twist is undefined, so 180 is reported.
    // The result has no sign: 40 degrees either way reads 40.
    return length > 1e-6f ? Degrees(twist.w / length) : 180.0f;
}

} // namespace engine
