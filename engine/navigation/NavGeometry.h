#pragma once
// Internal to the navigation module: the static geometry a surface builds its mesh from, as one
// triangle soup in world space.
//
// Which colliders count (the surface's rule, written in NavMeshSurface.h): enabled colliders on
// objects active in the surface's scene, not triggers, not on an excluded layer, not moved by a
// dynamic (non-kinematic) rigid body, and not on an agent's object or below it (agents move;
// their own capsule would cut a hole where they stand).
//
// Every shape becomes triangles wound the way the voxeliser reads them: a face counts as floor
// when cross(b - a, c - a) points up. Boxes, spheres and capsules are wound outward; a convex
// mesh's triangles outward from its centre; a non-convex mesh is read as double-sided (each
// triangle is turned to face up), since content may author floors in either winding.

#include "engine/core/Layers.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Scene;
} // namespace engine

namespace engine::physics_detail {
struct WorldShape;
}

namespace engine::nav_detail {

struct InputGeometry {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    std::size_t colliderCount = 0;

    std::size_t VertexCount() const { return vertices.size() / 3; }
    std::size_t TriangleCount() const { return triangles.size() / 3; }
    bool Empty() const { return triangles.empty(); }
};

// True when the collider is part of a surface's static geometry (see above).
bool CountsAsStatic(const Collider& collider, LayerMask excluded);

// Appends the triangles of one placed shape.
void AddShape(const physics_detail::WorldShape& shape, InputGeometry& out);

// Every counted collider of the scene, in hierarchy order, with the bounds of the result.
InputGeometry GatherSceneGeometry(const Scene& scene, LayerMask excluded);

// A 64-bit digest (FNV-1a) of the geometry's exact bits, for the build cache.
std::uint64_t Digest(const InputGeometry& geometry, std::uint64_t seed);

} // namespace engine::nav_detail
