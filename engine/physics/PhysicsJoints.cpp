// Joints in the physics world: each enabled BoneJoint has an entry; before each simulation step
// its constraint is made when both of its bodies are dynamic in the world, and dropped when that
// stops or the joint's settings changed. A constraint points at both bodies' Bullet objects, so
// a body leaving the world drops every constraint on it first.

#include "engine/core/SceneObject.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/BulletSolids.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine::physics_detail {

namespace {

// A limit pushes back only once it is passed, so a fast bone would sail up to a whole step past
// it: this one starts pushing in the last fifth of its range.
constexpr float kLimitSoftness = 0.8f;
constexpr float kLimitBias = 0.3f;
constexpr float kLimitRelaxation = 1.0f;
// How much of the anchors' drift is corrected per step: Bullet's usual 0.2 lets a landing limb
// pull its joint apart by several centimetres.
constexpr float kAnchorErp = 0.8f;

btTransform Frame(glm::vec3 anchor, glm::quat frame) {
    return Pose(anchor, glm::normalize(frame));
}

} // namespace

void SolidDeleter::operator()(JointSolid* solid) const {
    delete solid;
}

void Dynamics::MakeJoint(JointEntry& joint, BodyEntry& own, BodyEntry& connected,
                         const JointFrames& frames) {
    auto solid = std::unique_ptr<JointSolid, SolidDeleter>(new JointSolid());
    // The connected body carries the cone; the bone swings in it.
    solid->constraint = std::make_unique<btConeTwistConstraint>(
        *connected.solid->body, *own.solid->body,
        Frame(frames.connectedAnchor, frames.connectedFrame),
        Frame(frames.ownAnchor, frames.ownFrame));
    solid->constraint->setLimit(frames.swingRadians, frames.swingRadians, frames.twistRadians,
                                kLimitSoftness, kLimitBias, kLimitRelaxation);
    for (int axis = 0; axis < 3; ++axis) {
        solid->constraint->setParam(BT_CONSTRAINT_ERP, kAnchorErp, axis);
    }
    solid->world = &impl->world;
    impl->world.addConstraint(solid->constraint.get(), true);
    connected.solid->body->activate(true);
    own.solid->body->activate(true);
    joint.solid = std::move(solid);
}

void PhysicsWorld::Join(BoneJoint& joint) {
    if (joint.entry != nullptr) {
        return;
    }
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->slot = joints.size();
    joint.entry = entry.get();
    joints.push_back(std::move(entry));
}

void PhysicsWorld::Leave(BoneJoint& joint) {
    JointEntry* entry = joint.entry;
    if (entry == nullptr) {
        return;
    }
    joint.entry = nullptr;
    // The constraint goes now; the slot is compacted away with the others.
    std::size_t slot = entry->slot;
    joints[slot].reset();
    needsCompact = true;
}

bool PhysicsWorld::Acting(const BoneJoint& joint) {
    return joint.entry != nullptr && joint.entry->solid != nullptr;
}

void PhysicsWorld::DropJointsOf(const BodyEntry& body) {
    for (auto& joint : joints) {
        if (joint != nullptr && joint->solid != nullptr &&
            (joint->own == &body || joint->connected == &body)) {
            joint->solid.reset();
            joint->own = nullptr;
            joint->connected = nullptr;
        }
    }
}

void PhysicsWorld::UpdateJoints() {
    for (auto& entry : joints) {
        if (entry == nullptr) {
            continue;
        }
        BoneJoint& joint = *entry->joint;
        Rigidbody* own = joint.OwnBody();
        Rigidbody* connected = joint.connectedBody.Get();
        bool paired = own != nullptr && connected != nullptr && own != connected;
        if (paired && !joint.hasRest) {
            joint.TakeRest(*own, *connected);
        }
        BodyEntry* ownEntry = paired ? own->entry : nullptr;
        BodyEntry* connectedEntry = paired ? connected->entry : nullptr;
        bool wanted = ownEntry != nullptr && connectedEntry != nullptr && !own->IsKinematic() &&
                      !connected->IsKinematic();
        if (entry->solid != nullptr &&
            (!wanted || entry->own != ownEntry || entry->connected != connectedEntry ||
             entry->builtVersion != joint.version)) {
            entry->solid.reset();
        }
        if (!wanted || entry->solid != nullptr) {
            continue;
        }
        JointFrames frames;
        frames.ownAnchor = joint.ownAnchor;
        frames.ownFrame = joint.ownFrame;
        frames.connectedAnchor = joint.connectedAnchor;
        frames.connectedFrame = joint.connectedFrame;
        frames.swingRadians = glm::radians(std::clamp(joint.swingLimit, 0.0f, 170.0f));
        frames.twistRadians = glm::radians(std::clamp(joint.twistLimit, 0.0f, 180.0f));
        dynamics->MakeJoint(*entry, *ownEntry, *connectedEntry, frames);
        entry->own = ownEntry;
        entry->connected = connectedEntry;
        entry->builtVersion = joint.version;
    }
}

} // namespace engine::physics_detail
