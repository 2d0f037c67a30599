#pragma once
// Internal to the physics module (its benchmarks, and the navigation-mesh build, which voxelises
// colliders as placed here): colliders as world-space shapes, and the
// exact narrow phase every trigger pair and query uses. No physics library behind it.

#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace engine::physics_detail {

// A collider placed in the world with its sizes already scaled and validated.
struct WorldShape {
    ColliderShape kind = ColliderShape::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f}; // box
    float radius = 0.0f;         // sphere, capsule
    int axis = 1;                // capsule: its local axis (0 = X, 1 = Y, 2 = Z)
    glm::vec3 segmentA{0.0f};    // capsule: centres of its two caps (equal for a sphere-like one)
    glm::vec3 segmentB{0.0f};
    std::vector<glm::vec3> points; // mesh: world vertices
    std::vector<int> triangles;    // mesh: valid indices, three per triangle
    bool convex = false;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Builds the world shape of a collider from its fields and its transform now. With `report`,
// bad fields are logged (once per call) naming the object.
WorldShape BuildWorldShape(const Collider& collider, bool report);

// The collider's world shape: the synced one when it is in the physics world (syncing it first
// when it moved), else one built now.
const WorldShape& ShapeOf(const Collider& collider, WorldShape& scratch);

// True when the two shapes share at least one point (touching counts).
bool Overlaps(const WorldShape& a, const WorldShape& b);

// How far two shapes are from changing the answer Overlaps gave them (`overlapping`), for
// sensing to know when a pair needs no test (PhysicsTriggers.cpp). `margin` is a lower bound on
// that distance, 0 when none is known (a mesh, a shallow overlap of two boxes): apart, the
// distance between them less the round shape's radii; overlapping, how much nearer than that
// they are (the depth of their deepest common point for two boxes, twice it, as either box may
// carry that point). It is computed in floats: callers leave a slack for rounding.
//   - Two round shapes (spheres, capsules): between their core segments.
//   - A box and a round shape: between the box and the round shape's core, measured in the box's
//     frame; `boxSide` is 1 when `a` is the box, 2 when `b` is, and `reach` the farthest the
//     core's ends are from the box's centre.
//   - Two boxes: the widest gap along a separating axis; overlapping, from a common point.
struct Clearance {
    float margin = 0.0f;
    int boxSide = 0;
    float reach = 0.0f;
};
Clearance SensingClearance(const WorldShape& a, const WorldShape& b, bool overlapping);
// Overlaps(a, b), with the SensingClearance of its answer: one pass where the two share work.
bool SenseTest(const WorldShape& a, const WorldShape& b, Clearance& clearance);
// The narrow phase of trigger sensing, on the colliders' current world shapes.
bool Overlaps(const Collider& a, const Collider& b);

glm::vec3 ClosestPoint(const WorldShape& shape, glm::vec3 point);

// The first hit of the ray origin + t·direction (direction normalised), 0 <= t <= maxDistance.
bool Raycast(const WorldShape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance,
             float& distance, glm::vec3& normal);

// An outward surface normal of the shape at (or nearest to) a surface point.
glm::vec3 SurfaceNormal(const WorldShape& shape, glm::vec3 surfacePoint, glm::vec3 fallback);

// A capsule (or, for a == b, a sphere) shape, for sweeps and sphere queries.
WorldShape MakeCapsule(glm::vec3 a, glm::vec3 b, float radius);

// Geometry helpers shared by the analytic and mesh parts.
glm::vec3 ClosestOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
glm::vec3 ClosestOnTriangle(glm::vec3 point, glm::vec3 a, glm::vec3 b, glm::vec3 c);
bool RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                 float& distance);

// Sweeps of a character's capsule (the segment a–b grown by `radius`), CharacterSweep.cpp.
// The fraction of `motion` (0 to 1) the capsule travels before it comes within `skin` of `shape`,
// to about 1e-5 of the motion's length; false when it never does. A capsule already within the
// skin at the start hits at 0 when the motion closes in on the shape and not at all otherwise;
// one deeper inside than half the skin is not hit, so a capsule placed inside something can leave.
bool SweepCapsule(glm::vec3 a, glm::vec3 b, float radius, float skin, glm::vec3 motion,
                  const WorldShape& shape, float& fraction);
// The point of `shape` nearest to the segment a–b, and the unit direction from there toward the
// segment (`fallback` when the segment touches the shape).
void NearestToSegment(glm::vec3 a, glm::vec3 b, const WorldShape& shape, glm::vec3 fallback,
                      glm::vec3& point, glm::vec3& normal);
// The ground a contact stands on: the most level face of `shape` through the surface point
// (facing `normal`'s side), so that a box's edge reads as its top face and a mesh's shared edge as
// its flatter triangle; `normal` itself for spheres and capsules.
glm::vec3 SupportNormal(const WorldShape& shape, glm::vec3 point, glm::vec3 normal);

// Mesh pairs, through GJK on the shapes' cores (points) without margins.
bool MeshOverlaps(const WorldShape& mesh, const WorldShape& other);
glm::vec3 MeshClosestPoint(const WorldShape& mesh, glm::vec3 point);

// The minimum of `f` on [lo, hi], where `f` has one basin there (convex along a segment, say), by
// golden-section search: stops after `maxIterations` or once the bracket is narrower than
// `tolerance`. Returns (argument, value) of the better of the last two probes.
template <class F>
std::pair<float, float> GoldenSectionMinimum(F&& f, float lo, float hi, int maxIterations,
                                             float tolerance) {
    constexpr float ratio = 0.6180339887f;
    float x1 = hi - ratio * (hi - lo);
    float x2 = lo + ratio * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < maxIterations && hi - lo > tolerance; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? std::pair{x1, f1} : std::pair{x2, f2};
}

} // namespace engine::physics_detail
