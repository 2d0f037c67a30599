/*
 * Keeps a body's settings and motion usable whether or not it is in the physics world, with
 * `entry` telling the two apart. While `entry` is null, setters and forces only change the
 * members; once it is set, they also go to Dynamics, which then answers for the velocities. Queued
 * forces and target poses wait in the members until the Take methods hand them over and clear
 * them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

using physics_detail::PhysicsWorld;

// Colliders cache the body they are attached to: a body that appears (even disabled, which
// joins nothing) or goes away must make them look again.
Rigidbody::Rigidbody() {
    // Existing rather than Current, so constructing a component never creates a world.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->MarkAttachmentsDirty();
    }
}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        if (entry != nullptr) {
            world->Leave(*this);
        }
        // Needed even without an entry: colliders may still hold a disabled body's address to
        // compare against, and a later body could reuse it.
        world->Forget(*this);
    }
}

void Rigidbody::OnEnabled() {
    PhysicsWorld::Current().Join(*this);
}

void Rigidbody::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Leave(*this);
    }
}

void Rigidbody::OnDestroyed() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Leave(*this);
        world->Forget(*this);
    }
}

void Rigidbody::Reconfigure() {
    if (entry != nullptr) {
        PhysicsWorld::Current().GetDynamics().Configure(*entry);
    }
}

void Rigidbody::SetMass(float value) {
    // The floor keeps mass positive, so dividing an impulse by it stays finite.
    mass = std::max(value, 1e-4f);
    Reconfigure();
}

void Rigidbody::SetKinematic(bool value) {
    // Setting the same value again must not stop a moving body.
    if (isKinematic == value) {
        return;
    }
    isKinematic = value;
    velocity = glm::vec3(0.0f);
    angularVelocity = glm::vec3(0.0f);
    if (entry != nullptr && value) {
        // Its joints are inert from now on, not from the next step.
        PhysicsWorld::Current().DropJointsOf(*entry);
    }
    Reconfigure();
    if (entry != nullptr) {
        PhysicsWorld::Current().GetDynamics().SetVelocity(*entry, glm::vec3(0.0f));
        PhysicsWorld::Current().GetDynamics().SetAngularVelocity(*entry, glm::vec3(0.0f));
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Reconfigure();
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    Reconfigure();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    Reconfigure();
}

glm::vec3 Rigidbody::Velocity() const {
    // In the world the member may be out of date, since steps change the simulated velocity
    // without writing it back here.
    return entry != nullptr ? PhysicsWorld::Current().GetDynamics().Velocity(*entry) : velocity;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
    velocity = value;
    if (entry != nullptr) {
        PhysicsWorld::Current().GetDynamics().SetVelocity(*entry, value);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return entry != nullptr ? PhysicsWorld::Current().GetDynamics().AngularVelocity(*entry)
                            : angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    angularVelocity = value;
    if (entry != nullptr) {
        PhysicsWorld::Current().GetDynamics().SetAngularVelocity(*entry, value);
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // Dropped rather than queued, so these forces don't appear if the body later turns dynamic.
    if (isKinematic) {
        return;
    }
    if (entry != nullptr) {
        PhysicsWorld::Current().GetDynamics().AddForce(*entry, force, mode);
        return;
    }
    float m = std::max(mass, 1e-4f);
    // Outside the world, continuous modes add up as force and instant ones change the velocity
    // now. With mass 2, an Acceleration of 10 queues a force of 20, while an Impulse of 10 adds 5
    // to the velocity.
    switch (mode) {
    case ForceMode::Force:
        pendingForce += force;
        break;
    case ForceMode::Acceleration:
        pendingForce += force * m;
        break;
    case ForceMode::Impulse:
        velocity += force / m;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Distance and fall-off use the lowered centre too. With force 100, radius 10, modifier 3, the
    // explosion at the origin and the body at (4, 0, 0): `away` is (4, 3, 0), distance 5, falloff
    // 0.5, giving (40, 30, 0).
    glm::vec3 centre = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = GetTransform().WorldPosition() - centre;
    float distance = glm::length(away);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Dividing by a near-zero distance would give no usable direction.
    glm::vec3 direction = distance > 1e-6f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(glm::vec3 position) {
    // A second call before the targets are taken replaces the first.
    targetPosition = position;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    targetRotation = glm::normalize(rotation);
}

std::pair<std::optional<glm::vec3>, std::optional<glm::quat>> Rigidbody::TakeTargets() {
    // An empty optional means no move was asked for, so position and rotation can be requested
    // separately.
    std::pair<std::optional<glm::vec3>, std::optional<glm::quat>> out{targetPosition,
                                                                      targetRotation};
    targetPosition.reset();
    targetRotation.reset();
    return out;
}

glm::vec3 Rigidbody::TakePendingForce() {
    glm::vec3 out = pendingForce;
    pendingForce = glm::vec3(0.0f);
    return out;
}

} // namespace engine
