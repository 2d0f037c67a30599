/*
 * Turns a collider's fields and its object's transform into the world-space shape that queries and
 * overlap tests use, and ties the component to the physics world as it is enabled and disabled.
 * The setters store what they are given and bump the version counters; checking is left to Build,
 * which corrects bad values in the shape it returns and leaves the fields as written. Queries go
 * through ShapeOf, which syncs and reads the world's entry for a joined collider and builds a
 * temporary shape for one that has not joined. ClosestPointAsRoot bypasses that entry and calls
 * Build with a placement of its own.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::WorldShape;

namespace {

// Indexed by ColliderShape in SetShape and cast back from the index in ParseShape, so the order
// must match the enumerators.
constexpr const char* ShapeNames[] = {"box", "sphere", "capsule", "mesh"};

// Leaves `out` untouched when no name matches; Shape() relies on this to answer Box for an unknown
// name.
bool ParseShape(const std::string& name, ColliderShape& out) {
    for (int i = 0; i < 4; ++i) {
        if (name == ShapeNames[i]) {
            out = static_cast<ColliderShape>(i);
            return true;
        }
    }
    return false;
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

} // namespace

// The direction stays at its default of 1 (Y) and the trigger flag at false, since MayReshape
// refuses the setters that would change them.
Collider::Collider(CharacterCapsuleTag) : shape("capsule"), characterCapsule(true) {}

// `entry` is set only while the collider is in the world, so this is for one destroyed without
// having left; otherwise the world would keep a reference to a dead object.
Collider::~Collider() {
    if (entry != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->Leave(*this);
        }
    }
}

ColliderShape Collider::Shape() const {
    ColliderShape kind = ColliderShape::Box;
    ParseShape(shape, kind);
    return kind;
}

bool Collider::MayReshape(const char* setter) const {
    if (characterCapsule) {
        Log::Warning("{} on the character controller of '{}' changes nothing: it is a capsule",
                     setter, Object().Name());
        return false;
    }
    return true;
}

void Collider::SetShape(ColliderShape value) {
    if (!MayReshape("SetShape")) {
        return;
    }
    shape = ShapeNames[static_cast<int>(value)];
    Reshaped();
}
// Center, radius and height skip the MayReshape check because a character's capsule may change
// them.
void Collider::SetCenter(glm::vec3 value) {
    center = value;
    Reshaped();
}
void Collider::SetSize(glm::vec3 value) {
    if (!MayReshape("SetSize")) {
        return;
    }
    size = value;
    Reshaped();
}
void Collider::SetRadius(float value) {
    radius = value;
    Reshaped();
}
void Collider::SetHeight(float value) {
    height = value;
    Reshaped();
}
void Collider::SetDirection(int axis) {
    if (!MayReshape("SetDirection")) {
        return;
    }
    direction = axis;
    Reshaped();
}
void Collider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles,
                       bool isConvex) {
    if (!MayReshape("SetMesh")) {
        return;
    }
    shape = "mesh";
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    convex = isConvex;
    Reshaped();
}
void Collider::SetTrigger(bool value) {
    if (!MayReshape("SetTrigger")) {
        return;
    }
    isTrigger = value;
    Reshaped();
}

// An unchanged value returns before Reshaped(), so setting it repeatedly does not bump the
// version.
void Collider::SetSensesMarkedOnly(bool value) {
    if (value == sensesMarkedOnly) {
        return;
    }
    sensesMarkedOnly = value;
    Reshaped();
}

int Collider::Layer() const {
    return Object().Layer();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // FindInParents<Rigidbody>(true) without a class test per component: Rigidbody is final, so
    // its components are exactly those made with its type.
    static_assert(std::is_final_v<Rigidbody>);
    const ComponentType* bodyType = &TypeOf<Rigidbody>();
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            if (&component->Type() == bodyType) {
                return static_cast<Rigidbody*>(component.get());
            }
        }
    }
    return nullptr;
}

void Collider::OnEnabled() {
    PhysicsWorld::Current().Join(*this);
}

void Collider::OnDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->Leave(*this);
    }
}

void Collider::OnDestroyed() {
    // A virtual call, so a CharacterController being destroyed runs its own OnDisabled.
    OnDisabled();
}

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    WorldShape scratch;
    return physics_detail::ClosestPoint(physics_detail::ShapeOf(*this, scratch), point);
}

engine::Bounds Collider::Bounds() const {
    WorldShape scratch;
    const WorldShape& s = physics_detail::ShapeOf(*this, scratch);
    return engine::Bounds::FromMinMax(s.boundsMin, s.boundsMax);
}

Transform* RaycastHit::Transform() const {
    return collider != nullptr ? &collider->GetTransform() : nullptr;
}

namespace physics_detail {

namespace {

// Where a shape is built: the object's world matrix, rotation and scale.
struct Placement {
    // The three members must describe the same placement: Build takes the center and mesh points
    // from the matrix, but sizes from `scale` and orientation from `rotation`.
    glm::mat4 toWorld;
    glm::quat rotation;
    glm::vec3 scale;
};

Placement PlacementOf(const Transform& transform) {
    return {transform.LocalToWorld(), transform.WorldRotation(), transform.WorldScale()};
}

// The shape, with every problem of the fields noted in `problems`.
WorldShape Build(const Collider& collider, const Placement& placement,
                 std::vector<std::string>& problems) {
    auto complain = [&](const char* what) {
        problems.emplace_back(what);
    };
    glm::vec3 scale = placement.scale;
    glm::vec3 absScale = glm::abs(scale);
    WorldShape s;
    if (ColliderShape kind; ParseShape(collider.ShapeName(), kind)) {
        s.kind = kind;
    } else {
        complain("unknown shape, used a box instead");
    }
    // A character's capsule stands upright whatever way its object turns or leans.
    s.rotation =
        collider.IsCharacterCapsule() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : placement.rotation;
    // The center goes through the full matrix even for a character: with center (0, 1, 0) on an
    // unscaled object turned 90 degrees about Z, the upright capsule sits one unit to the side of
    // the origin.
    s.center = glm::vec3(placement.toWorld * glm::vec4(collider.Center(), 1.0f));

    switch (s.kind) {
    case ColliderShape::Box: {
        glm::vec3 size = collider.Size();
        if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
            complain("negative box size, used 0 on those axes");
            size = glm::max(size, glm::vec3(0.0f));
        }
        s.halfExtents = size * absScale * 0.5f;
        glm::mat3 r = glm::mat3_cast(s.rotation);
        glm::vec3 reach(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Each turned box axis adds its absolute reach along every world axis. A unit box
            // turned 45 degrees about Y reaches 0.5 * 0.707 * 2 = 0.707 along X and Z, and 0.5
            // along Y.
            reach += glm::abs(r[axis]) * s.halfExtents[axis];
        }
        s.boundsMin = s.center - reach;
        s.boundsMax = s.center + reach;
        return s;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
        float radius = collider.Radius();
        float height = collider.Height();
        if (radius < 0.0f || (s.kind == ColliderShape::Capsule && height < 0.0f)) {
            complain("negative radius or height, used 0");
            radius = std::max(radius, 0.0f);
            height = std::max(height, 0.0f);
        }
        s.segmentA = s.center;
        s.segmentB = s.center;
        if (s.kind == ColliderShape::Sphere) {
            s.radius = radius * std::max({absScale.x, absScale.y, absScale.z});
        } else {
            int axis = collider.Direction();
            if (axis < 0 || axis > 2) {
                complain("capsule direction must be 0, 1 or 2, used 1 (Y)");
                axis = 1;
            }
            s.axis = axis;
            // For axis 1 the two others are 2 and 0. With radius 0.5, height 2 and scale (2, 3,
            // -4), the world radius is 0.5 * 4 = 2 and `half` is 2 * 3 * 0.5 - 2 = 1, so the total
            // height is 6.
            s.radius = radius * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // `half` runs from the center to a cap's center. Clamping at 0 collapses the segment
            // to a point when the height is under two radii, instead of swapping its ends.
            float half = std::max(0.0f, height * absScale[axis] * 0.5f - s.radius);
            glm::vec3 local(0.0f);
            local[axis] = 1.0f;
            glm::vec3 along = s.rotation * local * half;
            s.segmentA = s.center - along;
            s.segmentB = s.center + along;
        }
        s.boundsMin = glm::min(s.segmentA, s.segmentB) - glm::vec3(s.radius);
        s.boundsMax = glm::max(s.segmentA, s.segmentB) + glm::vec3(s.radius);
        return s;
    }
    case ColliderShape::Mesh:
        break;
    }
    s.convex = collider.IsConvex();
    const glm::mat4& toWorld = placement.toWorld;
    for (glm::vec3 v : collider.Vertices()) {
        // The center is added before the transform, so it is scaled and turned along with the
        // vertices.
        s.points.push_back(glm::vec3(toWorld * glm::vec4(v + collider.Center(), 1.0f)));
    }
    const std::vector<int>& tris = collider.Triangles();
    // One bad index drops the whole list, so later code can index `points` without checking. The
    // points themselves stay and still give the bounds.
    bool valid = tris.size() % 3 == 0;
    if (!valid) {
        complain("triangle list is not a multiple of 3, used no triangles");
    } else if (std::any_of(tris.begin(), tris.end(), [&](int i) {
                   return i < 0 || static_cast<std::size_t>(i) >= s.points.size();
               })) {
        complain("triangle index out of range, used no triangles");
        valid = false;
    }
    if (valid) {
        s.triangles = tris;
    }
    // Starting from a real point keeps the world origin out of the bounds; without vertices they
    // shrink to the center.
    s.boundsMin = s.boundsMax = s.points.empty() ? s.center : s.points[0];
    for (glm::vec3 p : s.points) {
        s.boundsMin = glm::min(s.boundsMin, p);
        s.boundsMax = glm::max(s.boundsMax, p);
    }
    return s;
}

} // namespace

WorldShape BuildWorldShape(const Collider& collider, bool report) {
    std::vector<std::string> problems;
    WorldShape shape = Build(collider, PlacementOf(collider.GetTransform()), problems);
    if (report && !problems.empty()) {
        Log::Error("Collider on '{}': {}", collider.Object().Name(), fmt::join(problems, "; "));
    }
    return shape;
}

// The result refers either to the world's entry or to `scratch`, so the caller must keep `scratch`
// alive while using it. Syncing first lets a query see setter changes made since the last physics
// step. A collider outside the world is rebuilt on each call, without logging its problems.
const WorldShape& ShapeOf(const Collider& collider, WorldShape& scratch) {
    if (ColliderEntry* entry = PhysicsWorld::EntryOf(collider)) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->SyncEntry(*entry);
        }
        return entry->shape;
    }
    scratch = BuildWorldShape(collider, false);
    return scratch;
}

bool Overlaps(const Collider& a, const Collider& b) {
    // Both references are in use at once, so each collider needs its own scratch; with a shared
    // one, the second build would overwrite the first.
    WorldShape scratchA;
    WorldShape scratchB;
    return Overlaps(ShapeOf(a, scratchA), ShapeOf(b, scratchB));
}

} // namespace physics_detail

glm::vec3 Collider::ClosestPointAsRoot(glm::vec3 point, glm::vec3 position, glm::quat rotation,
                                       glm::vec3 scale, bool report) const {
    // The world matrix a root transform with these local values has (Transform::LocalToWorld).
    const glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                              glm::scale(glm::mat4(1.0f), scale);
    std::vector<std::string> problems;
    const physics_detail::WorldShape placed =
        physics_detail::Build(*this, {toWorld, rotation, scale}, problems);
    if (report && !problems.empty()) {
        Log::Error("Collider on '{}': {}", Object().Name(), fmt::join(problems, "; "));
    }
    return physics_detail::ClosestPoint(placed, point);
}

} // namespace engine
