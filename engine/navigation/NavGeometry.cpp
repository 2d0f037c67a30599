/*
 * Turns the colliders of a scene that count as static into one world-space triangle soup, and
 * hashes that soup. GatherSceneGeometry walks the hierarchy, filters with CountsAsStatic, and
 * hands each placed shape to AddShape, which picks the box, round or mesh builder. The builders
 * append vertices first and then pass their indices, with a direction the face should point, to
 * AddTriangle, which settles the winding. Everything goes into the same InputGeometry, so indices
 * count from the start of the whole soup, not of a shape. Digest depends on the order of vertices
 * and triangles, and so on the hierarchy order.
 */
#include "engine/navigation/NavGeometry.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include <array>
#include <cmath>
#include <cstring>

namespace engine::nav_detail {

namespace {

// Rings and segments of the round shapes: coarse on purpose, the voxeliser blurs finer detail
// at agent-sized cells anyway.
constexpr int RoundSegments = 12;
// Counts the bands from pole to equator of one cap, so each cap has five rings. A capsule gets ten
// rings of twelve vertices, 120 in all.
constexpr int HemisphereRings = 4;

// The index is taken before the three floats go in: with 24 floats stored, the new vertex is
// number 8.
int AddVertex(InputGeometry& out, glm::vec3 p) {
    int index = static_cast<int>(out.VertexCount());
    out.vertices.push_back(p.x);
    out.vertices.push_back(p.y);
    out.vertices.push_back(p.z);
    return index;
}

glm::vec3 VertexAt(const InputGeometry& out, int index) {
    auto i = static_cast<std::size_t>(index) * 3;
    return {out.vertices[i], out.vertices[i + 1], out.vertices[i + 2]};
}

// Adds the triangle wound so that cross(b - a, c - a) points along `outward`.
void AddTriangle(InputGeometry& out, int a, int b, int c, glm::vec3 outward) {
    glm::vec3 pa = VertexAt(out, a);
    glm::vec3 n = glm::cross(VertexAt(out, b) - pa, VertexAt(out, c) - pa);
    // A negative dot product means the face points away from the wanted side, and swapping two
    // corners reverses it. At exactly zero, as for a vertical triangle asked to face up, the given
    // order stays.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
    }
    out.triangles.push_back(a);
    out.triangles.push_back(b);
    out.triangles.push_back(c);
}

void AddBox(const physics_detail::WorldShape& shape, InputGeometry& out) {
    glm::mat3 r = glm::mat3_cast(shape.rotation);
    glm::vec3 h = shape.halfExtents;
    std::array<int, 8> corner{};
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is therefore
    // (+x, -y, +z), and the face table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[static_cast<std::size_t>(i)] = AddVertex(out, shape.center + r * local);
    }
    // Each face: the axis it faces along, its sign, and its four corners in order around it.
    struct Face {
        int axis;
        float sign;
        std::array<int, 4> c;
    };
    constexpr std::array<Face, 6> faces{{
        {0, -1.0f, {0, 2, 6, 4}},
        {0, 1.0f, {1, 3, 7, 5}},
        {1, -1.0f, {0, 1, 5, 4}},
        {1, 1.0f, {2, 3, 7, 6}},
        {2, -1.0f, {0, 1, 3, 2}},
        {2, 1.0f, {4, 5, 7, 6}},
    }};
    for (const Face& f : faces) {
        // Column f.axis of the rotation is that box axis in world space, so the sign alone tells
        // the two opposite faces apart.
        glm::vec3 normal = r[f.axis] * f.sign;
        auto at = [&](int k) {
            return corner[static_cast<std::size_t>(f.c[k])];
        };
        // Both triangles share the diagonal from corner 0 to corner 2, which is why the table must
        // list corners around the face and not crosswise.
        AddTriangle(out, at(0), at(1), at(2), normal);
        AddTriangle(out, at(0), at(2), at(3), normal);
    }
}

// A capsule from cap centre a to cap centre b (a sphere when they coincide).
void AddRound(const physics_detail::WorldShape& shape, glm::vec3 a, glm::vec3 b,
              InputGeometry& out) {
    glm::vec3 axis = b - a;
    float length = glm::length(axis);
    // Coinciding centres give no direction to divide by, so a sphere takes world up as its axis.
    axis = length > 1e-6f ? axis / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // The helper must not be nearly parallel to the axis, or the cross product would be too short
    // to normalise. An upright capsule uses x, a lying one y.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    glm::vec3 w = glm::cross(axis, u);
    // Rings from the bottom pole (around a) to the top pole (around b); the equator appears
    // twice, once per cap, and the band between the two is the cylinder.
    std::vector<std::vector<int>> rings;
    for (int cap = 0; cap < 2; ++cap) {
        glm::vec3 centre = cap == 0 ? a : b;
        for (int ring = 0; ring <= HemisphereRings; ++ring) {
            float t = static_cast<float>(cap == 0 ? ring : ring + HemisphereRings);
            // Over both caps t runs from 0 to 8 and latitude from -90 to 90 degrees. At t = 4 it
            // is 0, reached as the last ring of the first cap and again as the first ring of the
            // second.
            float latitude = -glm::half_pi<float>() +
                             glm::pi<float>() * t / static_cast<float>(2 * HemisphereRings);
            std::vector<int> indices;
            for (int s = 0; s < RoundSegments; ++s) {
                float longitude = glm::two_pi<float>() * static_cast<float>(s) /
                                  static_cast<float>(RoundSegments);
                glm::vec3 dir =
                    std::cos(latitude) * (std::cos(longitude) * u + std::sin(longitude) * w) +
                    std::sin(latitude) * axis;
                indices.push_back(AddVertex(out, centre + dir * shape.radius));
            }
            rings.push_back(std::move(indices));
        }
    }
    for (std::size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        // Ring 4 is the equator around a and ring 5 the one around b. On a sphere they coincide,
        // and joining them would add only flat, empty triangles.
        if (ring == static_cast<std::size_t>(HemisphereRings) && length <= 1e-6f) {
            continue; // a sphere has no cylinder between its caps
        }
        for (int s = 0; s < RoundSegments; ++s) {
            auto s0 = static_cast<std::size_t>(s);
            // The last segment wraps to vertex 0, closing the ring without a duplicate seam
            // vertex.
            auto s1 = static_cast<std::size_t>((s + 1) % RoundSegments);
            int p0 = rings[ring][s0];
            int p1 = rings[ring][s1];
            int q0 = rings[ring + 1][s0];
            int q1 = rings[ring + 1][s1];
            // The midpoint of the diagonal p0 to q1 lies on both triangles of the quad, so one
            // outward direction, away from the segment, serves both.
            glm::vec3 mid = (VertexAt(out, p0) + VertexAt(out, q1)) * 0.5f;
            glm::vec3 outward = mid - physics_detail::ClosestOnSegment(mid, a, b);
            // Pole rings collapse to a point: skip the degenerate half.
            if (VertexAt(out, p0) != VertexAt(out, p1)) {
                AddTriangle(out, p0, p1, q1, outward);
            }
            if (VertexAt(out, q0) != VertexAt(out, q1)) {
                AddTriangle(out, p0, q1, q0, outward);
            }
        }
    }
}

void AddMesh(const physics_detail::WorldShape& shape, InputGeometry& out) {
    // Leaving here also keeps the average below from dividing by zero.
    if (shape.points.empty() || shape.triangles.empty()) {
        return;
    }
    glm::vec3 centroid(0.0f);
    for (glm::vec3 p : shape.points) {
        centroid += p;
    }
    centroid /= static_cast<float>(shape.points.size());
    // The shape's indices start at 0, so they are shifted by the vertices already stored: with 8
    // in the soup, triangle 0, 1, 2 becomes 8, 9, 10.
    int base = static_cast<int>(out.VertexCount());
    for (glm::vec3 p : shape.points) {
        AddVertex(out, p);
    }
    for (std::size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
        int a = base + shape.triangles[i];
        int b = base + shape.triangles[i + 1];
        int c = base + shape.triangles[i + 2];
        glm::vec3 mid = (VertexAt(out, a) + VertexAt(out, b) + VertexAt(out, c)) / 3.0f;
        // The average of the points lies inside a convex shape, so the way from it to a face leads
        // outward. Other meshes have no such inner point to rely on.
        glm::vec3 outward = shape.convex ? mid - centroid : glm::vec3(0.0f, 1.0f, 0.0f);
        AddTriangle(out, a, b, c, outward);
    }
}

} // namespace

// The layer, trigger and active state are read from the collider and its own object, while the
// agent test looks up through the parents.
bool CountsAsStatic(const Collider& collider, LayerMask excluded) {
    const SceneObject& object = collider.Object();
    if (!collider.IsEnabled() || !object.IsActiveInScene() || collider.IsTrigger() ||
        excluded.Contains(object.Layer())) {
        return false;
    }
    if (const Rigidbody* body = collider.AttachedRigidbody(); body != nullptr) {
        // A body that is disabled or kinematic does not exclude its collider.
        if (body->IsEnabled() && !body->IsKinematic()) {
            return false;
        }
    }
    return object.FindInParents<NavMeshAgent>(true) == nullptr;
}

void AddShape(const physics_detail::WorldShape& shape, InputGeometry& out) {
    switch (shape.kind) {
    case ColliderShape::Box:
        AddBox(shape, out);
        break;
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
        AddRound(shape, shape.segmentA, shape.segmentB, out);
        break;
    case ColliderShape::Mesh:
        AddMesh(shape, out);
        break;
    }
}

InputGeometry GatherSceneGeometry(const Scene& scene, LayerMask excluded) {
    InputGeometry out;
    for (const SceneObject* root : scene.RootObjects()) {
        for (const Collider* collider : root->FindAllInChildren<Collider>()) {
            if (!CountsAsStatic(*collider, excluded)) {
                continue;
            }
            physics_detail::WorldShape shape = physics_detail::BuildWorldShape(*collider, false);
            std::size_t before = out.TriangleCount();
            AddShape(shape, out);
            // A shape that yields no triangles, such as a mesh without points, is left out of the
            // count.
            if (out.TriangleCount() > before) {
                ++out.colliderCount;
            }
        }
    }
    for (std::size_t i = 0; i < out.VertexCount(); ++i) {
        glm::vec3 p = VertexAt(out, static_cast<int>(i));
        // The first vertex replaces the default zero bounds. Otherwise geometry lying between x =
        // 10 and x = 20 would get bounds reaching back to 0. With no vertices the bounds stay
        // zero.
        out.min = i == 0 ? p : glm::min(out.min, p);
        out.max = i == 0 ? p : glm::max(out.max, p);
    }
    return out;
}

std::uint64_t Digest(const InputGeometry& geometry, std::uint64_t seed) {
    std::uint64_t hash = 14695981039346656037ull ^ seed;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    // Hashing the lengths first fixes where the vertices end and the triangles begin, so the same
    // bytes split differently give different input to the hash. Bounds and collider count are not
    // hashed.
    std::size_t counts[2] = {geometry.vertices.size(), geometry.triangles.size()};
    mix(counts, sizeof counts);
    mix(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    mix(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return hash;
}

} // namespace engine::nav_detail
