// Content registration, gravity, and world queries: exact tests against every collider in the
// world (sphere queries and bounded casts skip at once those whose bounds miss the query's), in
// join order, after syncing what moved. Sphere casts are capsule overlaps (the swept
// sphere) with the first contact found by bisection along the sweep.

#include "engine/physics/Physics.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoneJoint.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using physics_detail::ColliderEntry;
using physics_detail::PhysicsWorld;
using physics_detail::WorldShape;

namespace {

// The same test as the one Overlaps starts with (touching counts).
bool BoundsTouch(const WorldShape& a, const WorldShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
           a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
           a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Wanted(const ColliderEntry& entry, LayerMask mask, QueryTriggers triggers) {
    return (triggers == QueryTriggers::Collide || !entry.trigger) &&
           mask.Contains(entry.collider->Layer());
}

// Visits the entries to test, in join order, after syncing what moved. With `reach`, only those
// whose bounds touch its bounds: Overlaps tests the bounds first, so a shape whose bounds lie
// within `reach`'s overlaps none of the others.
template <class Visit>
void ForCandidates(LayerMask mask, QueryTriggers triggers, const WorldShape* reach, Visit visit) {
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    for (const auto& entry : world.Entries()) {
        if (entry != nullptr && (reach == nullptr || BoundsTouch(*reach, entry->shape)) &&
            Wanted(*entry, mask, triggers)) {
            visit(*entry);
        }
    }
}

void SortHits(std::vector<RaycastHit>& hits) {
    // Stable: equal distances keep join order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
}

// How far a sweep needs to go to have passed the whole shape.
float UsefulLength(const WorldShape& shape, glm::vec3 origin, float radius, float maxDistance) {
    glm::vec3 centre = (shape.boundsMin + shape.boundsMax) * 0.5f;
    float reach = glm::length(centre - origin) + glm::length(shape.boundsMax - centre) + radius;
    return std::min(maxDistance, reach + 1.0f);
}

} // namespace

// Collider fields bind in the order of their field list (shape, center, size, radius, height,
// direction, vertices, triangles, convex, isTrigger); Rigidbody's are mass, isKinematic,
// useGravity, drag, angularDrag; CharacterController's center, radius, height, stepOffset,
// slopeLimit, skinWidth; BoneJoint's connectedBody (a reference to a Rigidbody), anchor, axis,
// swingLimit, twistLimit.
void RegisterPhysicsTypes() {
    RegisterContentComponent<Collider>("Collider");
    RegisterContentComponent<Rigidbody>("Rigidbody");
    RegisterContentComponent<CharacterController>("CharacterController");
    RegisterContentComponent<BoneJoint>("BoneJoint");
}

glm::vec3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(glm::vec3 value) {
    PhysicsWorld::Current().SetGravity(value);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().Sync();
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    WorldShape sphere = physics_detail::MakeCapsule(center, center, std::max(radius, 0.0f));
    std::vector<Collider*> out;
    ForCandidates(mask, triggers, &sphere, [&](const ColliderEntry& entry) {
        if (physics_detail::Overlaps(sphere, entry.shape)) {
            out.push_back(entry.collider);
        }
    });
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance >= 0.0f)) {
        return hits;
    }
    glm::vec3 unit = direction / length;
    ForCandidates(mask, triggers, nullptr, [&](const ColliderEntry& entry) {
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (physics_detail::Raycast(entry.shape, origin, unit, maxDistance, distance, normal)) {
            hits.push_back({entry.collider, origin + unit * distance, normal, distance});
        }
    });
    SortHits(hits);
    return hits;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float maxDistance, LayerMask mask,
                                               QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, hits, mask, triggers);
    return hits;
}

void Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                            std::vector<RaycastHit>& hits, LayerMask mask, QueryTriggers triggers) {
    hits.clear();
    float length = glm::length(direction);
    radius = std::max(radius, 0.0f);
    if (!(maxDistance >= 0.0f)) {
        return;
    }
    glm::vec3 unit = length > 0.0f ? direction / length : glm::vec3(0.0f);
    WorldShape start = physics_detail::MakeCapsule(origin, origin, radius);
    // Every capsule tested below ends at origin + unit * t with 0 <= t <= maxDistance, which lies
    // on each axis between the origin and the far end (rounding keeps the order), so its bounds
    // lie within those of the whole sweep: a collider whose bounds miss those is touched by none.
    // Unless those are not all numbers (an endless sweep): then every collider is tried.
    const WorldShape whole =
        physics_detail::MakeCapsule(origin, origin + unit * maxDistance, radius);
    const WorldShape* reach = Finite(whole.boundsMin) && Finite(whole.boundsMax) ? &whole : nullptr;
    ForCandidates(mask, triggers, reach, [&](const ColliderEntry& entry) {
        const WorldShape& shape = entry.shape;
        if (physics_detail::Overlaps(start, shape)) {
            hits.push_back(
                {entry.collider, physics_detail::ClosestPoint(shape, origin), -unit, 0.0f});
            return;
        }
        if (length <= 0.0f) {
            return;
        }
        float sweep = UsefulLength(shape, origin, radius, maxDistance);
        auto touchesBy = [&](float t) {
            return physics_detail::Overlaps(
                physics_detail::MakeCapsule(origin, origin + unit * t, radius), shape);
        };
        if (!touchesBy(sweep)) {
            return;
        }
        // The swept volume only grows with t: bisect for the first contact.
        float lo = 0.0f;
        float hi = sweep;
        for (int i = 0; i < 40 && hi - lo > 1e-5f * std::max(1.0f, sweep); ++i) {
            float mid = (lo + hi) * 0.5f;
            if (touchesBy(mid)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        glm::vec3 at = origin + unit * hi;
        glm::vec3 point = physics_detail::ClosestPoint(shape, at);
        glm::vec3 outward = at - point;
        glm::vec3 normal = physics_detail::SurfaceNormal(
            shape, point, glm::length(outward) > 1e-6f ? glm::normalize(outward) : -unit);
        hits.push_back({entry.collider, point, normal, hi});
    });
    SortHits(hits);
}

} // namespace engine
