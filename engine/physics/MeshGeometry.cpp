// Mesh pairs and mesh closest points. Convex meshes are their vertices' hull; non-convex ones are
// their triangles. Each test runs GJK on two point sets (a box's corners, a capsule's segment, a
// sphere's centre, a hull's vertices, one triangle) with no margin, then compares the distance
// with the round shape's radius, so the answer carries no collision margin.

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace engine::physics_detail {

namespace {

// A shape as a point set plus the radius around it.
struct Core {
    std::vector<glm::vec3> points;
    // CoreOf sets this only for spheres and capsules; boxes and meshes keep zero, because their
    // points already span the whole shape.
    float radius = 0.0f;
};

Core CoreOf(const WorldShape& s) {
    Core core;
    if (s.kind == ColliderShape::Box) {
        glm::mat3 r = glm::mat3_cast(s.rotation);
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i each choose a sign, so the loop visits every corner once: i
            // = 5 (binary 101) gives +x, -y, +z.
            glm::vec3 local((i & 1) != 0 ? s.halfExtents.x : -s.halfExtents.x,
                            (i & 2) != 0 ? s.halfExtents.y : -s.halfExtents.y,
                            (i & 4) != 0 ? s.halfExtents.z : -s.halfExtents.z);
            core.points.push_back(s.center + r * local);
        }
    } else if (s.kind == ColliderShape::Mesh) {
        core.points = s.points;
    } else {
        core.points.push_back(s.segmentA);
        // A sphere's segment ends coincide, so it becomes a single point rather than a duplicated
        // one.
        if (s.segmentB != s.segmentA) {
            core.points.push_back(s.segmentB);
        }
        core.radius = s.radius;
    }
    return core;
}

struct GjkResult {
    // When this is true, distance and onA still hold their defaults, so callers must test it
    // first.
    bool inside = false;
    float distance = 0.0f;
    glm::vec3 onA{0.0f};
};

// The points are already in world space, which is why both hulls get the identity transform. Both
// counts must be above zero, since the centroids are divided by them; CoresWithin and
// MeshClosestPoint rule out empty sets before calling.
GjkResult Gjk(const glm::vec3* a, std::size_t countA, const glm::vec3* b, std::size_t countB) {
    btConvexHullShape hullA;
    btConvexHullShape hullB;
    glm::vec3 centroidA(0.0f);
    glm::vec3 centroidB(0.0f);
    for (std::size_t i = 0; i < countA; ++i) {
        // Passing false puts off the local bounds update, so it runs once after the loops instead
        // of once per point.
        hullA.addPoint(ToBt(a[i]), false);
        centroidA += a[i];
    }
    for (std::size_t i = 0; i < countB; ++i) {
        hullB.addPoint(ToBt(b[i]), false);
        centroidB += b[i];
    }
    hullA.recalcLocalAabb();
    hullB.recalcLocalAabb();
    hullA.setMargin(0.0f);
    hullB.setMargin(0.0f);
    btTransform identity;
    identity.setIdentity();
    glm::vec3 guess =
        centroidB / static_cast<float>(countB) - centroidA / static_cast<float>(countA);
    // Coinciding centroids give a zero vector, which has no direction to start the search from, so
    // any fixed axis stands in.
    if (glm::dot(guess, guess) < 1e-12f) {
        guess = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    btGjkEpaSolver2::sResults results;
    GjkResult out;
    if (btGjkEpaSolver2::Distance(&hullA, identity, &hullB, identity, ToBt(guess), results)) {
        out.distance = results.distance;
        out.onA = ToGlm(results.witnesses[0]);
    } else {
        // Penetrating, or (rarely) GJK gave up: both mean the sets are not apart.
        out.inside = true;
    }
    return out;
}

// The reach is a plain distance, not squared, and exact contact counts. The radius in b is not
// read here: callers pass it as the reach. An empty set on either side is never within reach.
bool CoresWithin(const glm::vec3* a, std::size_t countA, const Core& b, float reach) {
    if (countA == 0 || b.points.empty()) {
        return false;
    }
    GjkResult r = Gjk(a, countA, b.points.data(), b.points.size());
    return r.inside || r.distance <= reach;
}

std::array<glm::vec3, 3> TriangleAt(const WorldShape& mesh, std::size_t first) {
    return {mesh.points[static_cast<std::size_t>(mesh.triangles[first])],
            mesh.points[static_cast<std::size_t>(mesh.triangles[first + 1])],
            mesh.points[static_cast<std::size_t>(mesh.triangles[first + 2])]};
}

// A cheap rejection before GJK: a triangle that passes may still miss. The comparisons are
// inclusive, so touching bounds go on to the exact test.
bool TriangleNear(const std::array<glm::vec3, 3>& t, const WorldShape& other) {
    glm::vec3 lo = glm::min(t[0], glm::min(t[1], t[2]));
    glm::vec3 hi = glm::max(t[0], glm::max(t[1], t[2]));
    return lo.x <= other.boundsMax.x && other.boundsMin.x <= hi.x && lo.y <= other.boundsMax.y &&
           other.boundsMin.y <= hi.y && lo.z <= other.boundsMax.z && other.boundsMin.z <= hi.z;
}

} // namespace

bool MeshOverlaps(const WorldShape& mesh, const WorldShape& other) {
    // Puts the non-convex mesh first, so that the triangle loops below run over it. The swapped
    // call has a convex second mesh and fails this condition, so it recurses only once.
    if (other.kind == ColliderShape::Mesh && !other.convex && mesh.convex) {
        return MeshOverlaps(other, mesh);
    }
    if (other.kind == ColliderShape::Mesh && !other.convex) {
        // Both are triangle surfaces: triangle against triangle.
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            std::array<glm::vec3, 3> t = TriangleAt(mesh, i);
            if (!TriangleNear(t, other)) {
                continue;
            }
            // The bounds check covers only t, so each t near the other mesh may run GJK against
            // all of its triangles: 10 near triangles against 200 make up to 2000 runs.
            for (std::size_t j = 0; j + 2 < other.triangles.size(); j += 3) {
                std::array<glm::vec3, 3> u = TriangleAt(other, j);
                Core core{{u.begin(), u.end()}, 0.0f};
                if (CoresWithin(t.data(), 3, core, 0.0f)) {
                    return true;
                }
            }
        }
        return false;
    }
    Core core = CoreOf(other);
    // A hull is solid, so a shape wholly inside it overlaps. The triangle loop below measures
    // distance to the surface alone.
    if (mesh.convex) {
        return CoresWithin(mesh.points.data(), mesh.points.size(), core, core.radius);
    }
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::array<glm::vec3, 3> t = TriangleAt(mesh, i);
        if (TriangleNear(t, other) && CoresWithin(t.data(), 3, core, core.radius)) {
            return true;
        }
    }
    return false;
}

glm::vec3 MeshClosestPoint(const WorldShape& mesh, glm::vec3 point) {
    if (mesh.points.empty()) {
        return mesh.center;
    }
    if (mesh.convex) {
        GjkResult r = Gjk(mesh.points.data(), mesh.points.size(), &point, 1);
        return r.inside ? point : r.onA;
    }
    if (mesh.triangles.empty()) {
        // No surface: the nearest vertex is the best answer there is.
        return *std::min_element(
            mesh.points.begin(), mesh.points.end(), [&](glm::vec3 a, glm::vec3 b) {
                return glm::dot(a - point, a - point) < glm::dot(b - point, b - point);
            });
    }
    glm::vec3 best = mesh.points[0];
    // A negative value means no triangle has been measured yet, as a real squared distance cannot
    // be below zero.
    float bestSq = -1.0f;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::array<glm::vec3, 3> t = TriangleAt(mesh, i);
        glm::vec3 c = ClosestOnTriangle(point, t[0], t[1], t[2]);
        float sq = glm::dot(c - point, c - point);
        if (bestSq < 0.0f || sq < bestSq) {
            bestSq = sq;
            best = c;
        }
    }
    return best;
}

// Regions of the triangle by barycentric tests: a vertex, an edge, or the face.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a;
    glm::vec3 ac = c - a;
    glm::vec3 ap = p - a;
    float d1 = glm::dot(ab, ap);
    float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp);
    float d4 = glm::dot(ac, bp);
    // d4 - d3 equals the dot product of c - b with bp, so this asks whether p lies beyond b along
    // both edges that meet there.
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc carries the sign of c's barycentric weight: zero or less puts p's projection on edge ab
    // or past it.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 = 4 and d3 = -12, so the
        // fraction is 4 / 16 and the answer (1,0,0).
        return a + ab * (d1 / (d1 - d3));
    }
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp);
    float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Reached only once every vertex and edge has been ruled out. Dividing by the sum makes the
    // weights add up to one, with a's left implicit. For the triangle (0,0,0), (4,0,0), (0,4,0)
    // and p = (1,1,5), va, vb, vc are 128, 64, 64, giving (1,1,0).
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Solves for the hit's barycentric weights u (of b) and v (of c), then for t. Either side of the
// triangle can be hit, as det's sign is not tested; Raycast turns the normal to face the ray. The
// result counts in lengths of direction, and distance is written only on a hit.
bool RayTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                 float& distance) {
    glm::vec3 e1 = b - a;
    glm::vec3 e2 = c - a;
    glm::vec3 h = glm::cross(direction, e2);
    float det = glm::dot(e1, h);
    // A determinant near zero means the ray runs parallel to the plane or the triangle has no
    // area, and the division below would blow up.
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    float inv = 1.0f / det;
    glm::vec3 s = origin - a;
    float u = glm::dot(s, h) * inv;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) {
        return false;
    }
    float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) {
        return false;
    }
    distance = t;
    return true;
}

} // namespace engine::physics_detail
