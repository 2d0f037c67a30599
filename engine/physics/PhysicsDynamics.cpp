// The simulation: Bullet's discrete dynamics world with one static object per solid collider that
// has no body, and one rigid body per Rigidbody, shaped as a compound of the solid colliders
// attached to it (posed relative to the body's object, whose origin is the centre of mass).
// Bullet keeps its usual collision margins here; only sensing and queries need exact shapes.

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletSolids.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {

// A Bullet shape for a world shape, posed at `pose` (world). Null when there is nothing to
// simulate (a mesh without vertices). `concaveAllowed` is false for body parts.
btCollisionShape* MakeShape(const WorldShape& s, bool concaveAllowed, Owned& owned,
                            btTransform& pose) {
    // The shape is built unrotated around its own origin and the world placement goes out through
    // `pose`, so PlaceStatic can set it on an object while Rebuild makes it relative to a body.
    pose = Pose(s.center, s.rotation);
    btCollisionShape* shape = nullptr;
    if (s.kind == ColliderShape::Box) {
        glm::vec3 half = glm::max(s.halfExtents, glm::vec3(1e-3f));
        auto* box = new btBoxShape(ToBt(half));
        // Bullet takes the margin out of the box's inside, so it has to stay below the thinnest
        // half extent. A half extent of 0.05 gives a margin of 0.025; from 0.08 upwards the cap of
        // 0.04 applies.
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
        shape = box;
    } else if (s.kind == ColliderShape::Sphere ||
               (s.kind == ColliderShape::Capsule && s.segmentA == s.segmentB)) {
        shape = new btSphereShape(std::max(s.radius, 1e-3f));
    } else if (s.kind == ColliderShape::Capsule) {
        float radius = std::max(s.radius, 1e-3f);
        // Bullet measures a capsule's height between the centres of its caps, which is the
        // segment's length without the radius.
        float length = glm::length(s.segmentB - s.segmentA);
        if (s.axis == 0) {
            shape = new btCapsuleShapeX(radius, length);
        } else if (s.axis == 2) {
            shape = new btCapsuleShapeZ(radius, length);
        } else {
            shape = new btCapsuleShape(radius, length);
        }
    } else {
        if (s.points.empty()) {
            return nullptr;
        }
        // The points are in world space, so centre and rotation are taken out here and come back
        // through `pose`. The conjugate is the inverse only while the rotation has unit length.
        glm::quat inverse = glm::conjugate(s.rotation);
        // Body parts, convex meshes and meshes without triangles all become the hull of their
        // points, so a hollow mesh on a body collides as if it were filled.
        if (concaveAllowed && !s.convex && !s.triangles.empty()) {
            auto mesh = std::make_unique<btTriangleMesh>();
            // An incomplete last triple is ignored: 8 indices make two triangles.
            for (std::size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
                auto at = [&](std::size_t k) {
                    return ToBt(inverse *
                                (s.points[static_cast<std::size_t>(s.triangles[k])] - s.center));
                };
                mesh->addTriangle(at(i), at(i + 1), at(i + 2));
            }
            shape = new btBvhTriangleMeshShape(mesh.get(), true);
            // The Bullet shape only points at the triangle data, so `owned` has to keep the mesh
            // for as long as the shape is in use.
            owned.meshes.push_back(std::move(mesh));
        } else {
            auto* hull = new btConvexHullShape();
            for (glm::vec3 p : s.points) {
                // With false, the bounds are not recomputed for each point; the one
                // recalcLocalAabb after the loop does it, and without it they would be stale.
                hull->addPoint(ToBt(inverse * (p - s.center)), false);
            }
            hull->recalcLocalAabb();
            shape = hull;
        }
    }
    // `owned` holds the shape from here on; the returned pointer is only borrowed and ends with
    // the solid it was made for.
    owned.shapes.emplace_back(shape);
    return shape;
}

// The nearest simulated (dynamic, live) body on the transform or up its parent chain; null when
// none carries it.
Rigidbody* Carrier(const Transform& start) {
    for (const Transform* t = &start; t != nullptr; t = t->Parent()) {
        Rigidbody* body = t->Object().Find<Rigidbody>();
        if (body != nullptr && !body->IsKinematic() && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

} // namespace

void SolidDeleter::operator()(StaticSolid* solid) const {
    delete solid;
}
void SolidDeleter::operator()(BodySolid* solid) const {
    delete solid;
}

Dynamics::Dynamics() : impl(std::make_unique<Impl>()) {}
Dynamics::~Dynamics() = default;

void Dynamics::SetGravity(glm::vec3 value) {
    impl->world.setGravity(ToBt(value));
}

void Dynamics::PlaceStatic(ColliderEntry& entry) {
    auto solid = std::unique_ptr<StaticSolid, SolidDeleter>(new StaticSolid());
    btTransform pose;
    btCollisionShape* shape = MakeShape(entry.shape, true, solid->owned, pose);
    if (shape == nullptr) {
        // A collider that has lost its geometry must also lose its earlier solid, or bodies would
        // go on hitting the old shape.
        entry.solid.reset();
        return;
    }
    solid->object.setCollisionShape(shape);
    solid->object.setWorldTransform(pose);
    // A rider's capsule is no solid for the dynamic body that carries it (RiderDispatcher): the
    // nearest one up its chain, past a kinematic body of the rider's own.
    solid->object.setUserPointer(entry.character ? Carrier(*entry.transform) : nullptr);
    solid->world = &impl->world;
    // The mask is every group except static, so static objects form no pairs with each other,
    // which saves the broadphase work that could move nothing.
    impl->world.addCollisionObject(&solid->object, btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    entry.solid = std::move(solid);
}

void Dynamics::DropStatic(ColliderEntry& entry) {
    entry.solid.reset();
}

void Dynamics::AddBody(BodyEntry& body) {
    auto solid = std::unique_ptr<BodySolid, SolidDeleter>(new BodySolid());
    Rigidbody& rb = *body.rigidbody;
    // Mass 1 and the empty shape are placeholders that Configure replaces. There is no motion
    // state, so poses are exchanged directly through the world transform in BeforeStep and
    // AfterStep.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &solid->empty);
    solid->body = std::make_unique<btRigidBody>(info);
    solid->body->setUserPointer(&rb);
    solid->body->setWorldTransform(
        Pose(rb.GetTransform().WorldPosition(), rb.GetTransform().WorldRotation()));
    solid->body->setInterpolationWorldTransform(solid->body->getWorldTransform());
    // Bullet does not put the body to sleep when it comes to rest, so it keeps reacting when
    // something around it changes.
    solid->body->setActivationState(DISABLE_DEACTIVATION);
    solid->world = &impl->world;
    // Configure works through body.solid, so the solid has to be handed over before that call.
    body.solid = std::move(solid);
    Configure(body);
    if (!rb.IsKinematic()) {
        // What was set while the body was out of the world.
        body.solid->body->setLinearVelocity(ToBt(rb.velocity));
        body.solid->body->setAngularVelocity(ToBt(rb.angularVelocity));
    }
}

void Dynamics::RemoveBody(BodyEntry& body) {
    body.solid.reset();
}

void Dynamics::Rebuild(BodyEntry& body, const std::vector<ColliderEntry*>& parts) {
    BodySolid& solid = *body.solid;
    Transform& transform = body.rigidbody->GetTransform();
    // Part poses are in world space and the compound needs them relative to the body: with an
    // unrotated body at x = 5, a part at x = 6 becomes a child at x = 1.
    btTransform inverse = Pose(transform.WorldPosition(), transform.WorldRotation()).inverse();
    // The body leaves the simulation before its shapes are freed, since it still points at the old
    // compound. Configure then gives it the new one and adds it again.
    solid.Remove();
    solid.owned = Owned{};
    solid.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* part : parts) {
        btTransform pose;
        if (btCollisionShape* shape = MakeShape(part->shape, false, solid.owned, pose)) {
            solid.compound->addChildShape(inverse * pose, shape);
        }
    }
    Configure(body);
}

void Dynamics::Configure(BodyEntry& body) {
    BodySolid& solid = *body.solid;
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *solid.body;
    // Shape, flags and mass change while the body is out of the world, because Bullet sorts a body
    // into its lists and computes its broadphase bounds when it is added.
    solid.Remove();
    bool shaped = solid.compound->getNumChildShapes() > 0;
    b.setCollisionShape(shaped ? static_cast<btCollisionShape*>(solid.compound.get())
                               : &solid.empty);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Without solid parts a dynamic body still moves under gravity and forces, but the empty shape
    // must not produce contacts.
    if (!shaped) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (rb.IsKinematic()) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        // Bullet reads mass 0 as immovable, so the floor keeps a dynamic body dynamic. AddForce
        // uses the same floor, so both work with one mass.
        float mass = std::max(rb.Mass(), 1e-4f);
        // Used as it stands when there is no shape to derive inertia from; a zero inertia would
        // stop the body from turning at all.
        btVector3 inertia(mass, mass, mass);
        if (shaped) {
            solid.compound->calculateLocalInertia(mass, inertia);
        }
        b.setMassProps(mass, inertia);
    }
    b.updateInertiaTensor();
    b.setDamping(std::clamp(rb.Drag(), 0.0f, 1.0f), std::clamp(rb.AngularDrag(), 0.0f, 1.0f));
    // A kinematic body without solid parts has nothing to push with and stays out of the
    // simulation, which is the state Idle looks for.
    if (shaped || !rb.IsKinematic()) {
        if (body.idle) {
            // An idle body's pose is not kept while it is out of the simulation (Idle): it
            // enters where its transform is. (A body that was not idle had its pose, move
            // targets included, set by this step's BeforeStep.)
            const Transform& transform = rb.GetTransform();
            const btTransform pose = Pose(transform.WorldPosition(), transform.WorldRotation());
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
        }
        solid.Add();
    }
    // After adding: the world hands its gravity to every body that does not opt out.
    if (rb.UsesGravity() && !rb.IsKinematic()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(impl->world.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.activate(true);
}

bool Dynamics::Idle(const BodyEntry& body) const {
    const Rigidbody& rb = *body.rigidbody;
    return !body.solid->added && rb.IsKinematic() && !rb.targetPosition.has_value() &&
           !rb.targetRotation.has_value();
}

void Dynamics::BeforeStep(BodyEntry& body) {
    BodySolid& solid = *body.solid;
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *solid.body;
    Transform& transform = rb.GetTransform();
    btTransform pose = b.getWorldTransform();
    // A stamp other than the one AfterStep stored means the transform was changed since, so its
    // pose wins. Otherwise Bullet's own pose is kept, without a round trip through the transform.
    if (transform.ChangeStamp() != body.stamp) {
        pose = Pose(transform.WorldPosition(), transform.WorldRotation());
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms, so that gap is left open: 0.1 m in a 0.02 s step pushes at 5 m/s. For
        // a dynamic body the move is a teleport, and both are set.
        if (!rb.IsKinematic()) {
            b.setInterpolationWorldTransform(pose);
        }
    }
    auto [position, rotation] = rb.TakeTargets();
    // Each target replaces only its own half of the pose, so a position target alone keeps the
    // rotation.
    if (position) {
        pose.setOrigin(ToBt(*position));
    }
    if (rotation) {
        glm::quat q = glm::normalize(*rotation);
        pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
    }
    solid.writeTarget = position.has_value() || rotation.has_value();
    b.setWorldTransform(pose);
    if (!rb.IsKinematic()) {
        if (solid.writeTarget) {
            b.setInterpolationWorldTransform(pose);
        }
        glm::vec3 force = rb.TakePendingForce();
        if (force != glm::vec3(0.0f)) {
            b.applyCentralForce(ToBt(force));
        }
    }
}

void Dynamics::Simulate(float seconds) {
    // Zero substeps makes Bullet advance once by exactly `seconds`, without accumulating or
    // interpolating time, so the caller has to supply the fixed step.
    impl->world.stepSimulation(seconds, 0);
}

bool Dynamics::Writes(const BodyEntry& body) const {
    // The same condition decides the write in AfterStep, and the two must stay alike. For a
    // kinematic body the answer holds only between BeforeStep and AfterStep, which clears
    // writeTarget.
    return !body.rigidbody->IsKinematic() || body.solid->writeTarget;
}

void Dynamics::AfterStep(BodyEntry& body) {
    BodySolid& solid = *body.solid;
    Rigidbody& rb = *body.rigidbody;
    Transform& transform = rb.GetTransform();
    if (!rb.IsKinematic() || solid.writeTarget) {
        const btTransform& pose = solid.body->getWorldTransform();
        btQuaternion q = pose.getRotation();
        // glm's constructor takes w first, whereas btQuaternion in BeforeStep takes it last.
        transform.SetWorldPositionAndRotation(ToGlm(pose.getOrigin()),
                                              glm::quat(q.w(), q.x(), q.y(), q.z()));
    }
    solid.writeTarget = false;
    // Read after the write above, so that the next BeforeStep does not mistake this body's own
    // result for a move from outside.
    body.stamp = transform.ChangeStamp();
}

glm::vec3 Dynamics::Velocity(const BodyEntry& body) const {
    return ToGlm(body.solid->body->getLinearVelocity());
}

void Dynamics::SetVelocity(BodyEntry& body, glm::vec3 value) {
    body.solid->body->setLinearVelocity(ToBt(value));
    body.solid->body->activate(true);
}

glm::vec3 Dynamics::AngularVelocity(const BodyEntry& body) const {
    return ToGlm(body.solid->body->getAngularVelocity());
}

void Dynamics::SetAngularVelocity(BodyEntry& body, glm::vec3 value) {
    body.solid->body->setAngularVelocity(ToBt(value));
    body.solid->body->activate(true);
}

void Dynamics::AddForce(BodyEntry& body, glm::vec3 force, ForceMode mode) {
    btRigidBody& b = *body.solid->body;
    float mass = std::max(body.rigidbody->Mass(), 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels Bullet's division during the step: 3 m/s² on 2 kg is
        // applied as 6 N. Like Force, it shows in the velocity only after the step.
        b.applyCentralForce(ToBt(force * mass));
        break;
    case ForceMode::Impulse:
        // Written straight into the velocity, so Velocity reports it at once: 10 newton-seconds on
        // 2 kg adds 5 m/s.
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(force / mass));
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
        break;
    }
    b.activate(true);
}

} // namespace engine::physics_detail
