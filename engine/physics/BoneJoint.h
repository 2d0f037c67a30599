#pragma once
// BoneJoint: a ball-and-socket joint that ties the Rigidbody on its own object (a bone) to
// `connectedBody` (usually the parent bone's) at `anchor`, so that a chain of bones falls as one
// limp body.
//
// - `anchor` is a point in the joint's object's space; the joint keeps it and the same point on
//   the connected body together. `axis` (local, need not be unit) is the bone's twist axis.
// - The rest pose is the bones' pose when the joint first found both bodies at a physics step
//   (usually as the model was loaded), taken again at the next step after the connected body,
//   the anchor or the axis is set (new limits keep it): `swingLimit` is how far (in
//   degrees, 0 to 170) the twist axis may swing away from where it lay relative to the connected
//   body, `twistLimit` how far (0 to 180) the bone may turn about it either way.
// - It acts only while both bodies are in the physics world and dynamic; while either is
//   kinematic, disabled or missing, it is inert (kinematic bones follow their transforms), and it
//   acts again at the next physics step once both are dynamic. The jointed bodies never collide
//   with each other.
// - A joint without a connected body, or connected to its own object's body, never acts.
// - Disabling or destroying the joint, or either body, takes the constraint out at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <utility>

namespace engine {

class Rigidbody;

namespace physics_detail {
struct JointEntry;
class PhysicsWorld;
} // namespace physics_detail

class BoneJoint final : public Component {
public:
    BoneJoint() = default;
    ~BoneJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* value);
    glm::vec3 Anchor() const { return anchor; }
    void SetAnchor(glm::vec3 value);
    glm::vec3 Axis() const { return axis; }
    void SetAxis(glm::vec3 value);
    float SwingLimit() const { return swingLimit; }
    void SetSwingLimit(float degrees);
    float TwistLimit() const { return twistLimit; }
    void SetTwistLimit(float degrees);

    // The Rigidbody this joint moves: the first on its own object, or null.
    Rigidbody* OwnBody() const;
    // Whether the constraint is in the simulation (both bodies dynamic in the world).
    bool IsActing() const;
    // Whether the rest pose has been taken (both bodies were found at a physics step).
    bool HasRestPose() const { return hasRest; }

    // The joint as the transforms show it now (what the simulation wrote back):
    // the anchor on the own body and the anchor's rest point on the connected body (equal while
    // the joint holds), both in world space; and the swing and twist away from the rest pose, in
    // degrees. Before the rest pose is taken, both anchors are the own one and both angles 0.
    glm::vec3 AnchorWorld() const;
    glm::vec3 ConnectedAnchorWorld() const;
    float SwingDegrees() const;
    float TwistDegrees() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(BoneJoint);

private:
    friend class physics_detail::PhysicsWorld;
    // A new connected body, anchor or axis needs a new rest pose; new limits apply to the old.
    void Changed(bool retakeRest);
    // Takes the rest pose from both bodies' transforms now.
    void TakeRest(const Rigidbody& own, const Rigidbody& connected);
    // The joint frame of each body in world space (own first), from the rest frames.
    std::pair<glm::quat, glm::quat> WorldFrames() const;

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float swingLimit = 45.0f;
    float twistLimit = 30.0f;

    // Bumped by every setter; the world remakes a constraint made from an older version.
    std::uint64_t version = 1;
    bool hasRest = false;
    glm::vec3 ownAnchor{0.0f}; // `anchor` in the own body's frame (its object's, unscaled)
    glm::quat ownFrame{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 connectedAnchor{0.0f};
    glm::quat connectedFrame{1.0f, 0.0f, 0.0f, 0.0f};
    physics_detail::JointEntry* entry = nullptr; // while in the physics world
};
RECORD_FIELDS(BoneJoint, connectedBody, anchor, axis, swingLimit, twistLimit);

} // namespace engine
