#pragma once
// Rigidbody: makes its object's colliders (and those of its children that have no body of their
// own nearer) one moving body.
//
// Dynamic bodies (not kinematic) are simulated: gravity (when `useGravity`), forces, contacts
// with solid (non-trigger) colliders; after each physics step the body's pose is written to its
// transform. The body's centre of mass is its object's origin. Moving the transform by hand
// teleports the body at the next step and keeps its velocity. Trigger colliders on a body never
// push anything. A non-convex mesh on a dynamic body is simulated as its convex hull.
//
// Kinematic bodies are not simulated: they follow their transform, or MovePosition /
// MoveRotation, which the body reaches at the next physics step (the transform is set then). They
// push dynamic bodies and raise trigger events like any body.
//
// A body on a child of another body's object (a bone under its parent bone) is simulated on its
// own: poses are written back parents first, so each keeps the world pose it was simulated to.
// Bodies are tied together with BoneJoint; turning a body kinematic makes its joints inert at
// once.
//
// `drag` and `angularDrag` scale the velocities each step by (1 - drag)^seconds, with drag
// clamped to 0..1. `mass` is in kilograms (at least 1e-4).
//
// State set before the body joins the physics world (velocity, forces queued with AddForce) is
// kept and applied when it joins.

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <utility>

namespace engine {

namespace physics_detail {
struct BodyEntry;
class Dynamics;
class PhysicsWorld;
} // namespace physics_detail

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    // Applies at once: a body turned kinematic stops; turned dynamic it starts at rest.
    void SetKinematic(bool value);
    bool UsesGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 value);
    // Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);

    // Ignored by kinematic bodies.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position` (lowered by `upwardsModifier` to lift the push), with
    // `force` at the explosion's centre falling off linearly to 0 at `radius`; nothing beyond it.
    // The body's distance is measured from its centre (its object's origin). A radius of 0 or less
    // means no fall-off and no limit. A body at the very centre is pushed straight up.
    void AddExplosionForce(float force, glm::vec3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // For kinematic bodies: the pose reached at the next physics step. On a dynamic body they
    // teleport it at the next step, as moving its transform does.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(Rigidbody);

private:
    friend class physics_detail::PhysicsWorld;
    friend class physics_detail::Dynamics;
    // Hands the queued moves and forces to the simulation, once.
    std::pair<std::optional<glm::vec3>, std::optional<glm::quat>> TakeTargets();
    glm::vec3 TakePendingForce();
    void Reconfigure();

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // Kept while the body is out of the physics world, handed over when it joins.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 pendingForce{0.0f};
    std::optional<glm::vec3> targetPosition;
    std::optional<glm::quat> targetRotation;
    physics_detail::BodyEntry* entry = nullptr;
};
RECORD_FIELDS(Rigidbody, mass, isKinematic, useGravity, drag, angularDrag);

} // namespace engine
