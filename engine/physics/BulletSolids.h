#pragma once
// The Bullet objects behind the physics world's entries, shared by the module's simulation files
// (PhysicsDynamics.cpp, PhysicsJoints.cpp). Includes Bullet: never reach it from a public header.

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <memory>
#include <vector>

namespace engine::physics_detail {

inline btTransform Pose(glm::vec3 position, glm::quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       ToBt(position));
}

// Bullet shapes that a solid owns, with the meshes they point into.
struct Owned {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
};

struct StaticSolid {
    Owned owned;
    btCollisionObject object;
    btDiscreteDynamicsWorld* world = nullptr;
    ~StaticSolid() { world->removeCollisionObject(&object); }
};

struct BodySolid {
    Owned owned;
    std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    btDiscreteDynamicsWorld* world = nullptr;
    bool writeTarget = false; // a kinematic move to write to the transform after the step
    // A kinematic body without solid parts has nothing to simulate and stays out of Bullet's
    // world, so a crowd of trigger-only characters costs nothing there while it stands still.
    bool added = false;
    void Add() {
        if (!added) {
            world->addRigidBody(body.get());
            added = true;
        }
    }
    void Remove() {
        if (added) {
            world->removeRigidBody(body.get());
            added = false;
        }
    }
    ~BodySolid() {
        // A constraint still on this body would be left pointing at freed memory inside Bullet,
        // where the sanitizers do not look: its joints must have been dropped first.
        assert(body == nullptr || body->getNumConstraintRefs() == 0);
        Remove();
    }
};

// A joint's constraint, in Bullet's world for as long as it exists. It points at both bodies'
// Bullet objects, so it must go before either of them (PhysicsWorld drops it when a body leaves).
struct JointSolid {
    std::unique_ptr<btConeTwistConstraint> constraint;
    btDiscreteDynamicsWorld* world = nullptr;
    ~JointSolid() { world->removeConstraint(constraint.get()); }
};

// Riders: the static solid of a character capsule carried by a body (the hero seated on a cart or
// a boat) holds that body's Rigidbody as its user pointer, and every simulated body holds its own.
// A pair whose pointers match is the rider and its carrier, which never touch: the carrier moves
// as without its rider. Every other pair is decided as Bullet decides it.
class RiderDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const void* pa = a->getUserPointer();
        if (pa != nullptr && pa == b->getUserPointer()) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct Dynamics::Impl {
    btDefaultCollisionConfiguration configuration;
    RiderDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

} // namespace engine::physics_detail
