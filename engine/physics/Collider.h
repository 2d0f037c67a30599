#pragma once
// Collider: a solid or trigger volume on a scene object, one component type for every shape.
//
// Shapes (the `shape` field; content writes "box", "sphere", "capsule" or "mesh"):
//   box      `size` per axis, centred on `center` (local);
//   sphere   `radius`;
//   capsule  `radius` and `height` (total, caps included) along local axis `direction`
//            (0 = X, 1 = Y, 2 = Z); a height under 2 × radius makes a sphere;
//   mesh     `vertices` (local points) and `triangles` (three vertex indices each). A `convex`
//            mesh is the convex hull of its vertices; otherwise it is its triangles' surface only
//            (a shape wholly inside a closed non-convex mesh does not overlap it).
// World size follows the transform's world scale: a box's size is scaled per axis; a sphere's
// radius by the largest |scale|; a capsule's radius by the largest |scale| of the two axes
// across it and its height by the |scale| of its own axis; mesh vertices by the whole transform.
// Placement is the transform's world position and rotation, offset by `center` (scaled).
//
// Bad content (an unknown shape, negative sizes, a triangle list that is not a multiple of
// three, indices out of range, a direction outside 0..2) is logged as one error line naming the
// object (and every problem) when the collider joins the world or is reshaped, and falls back:
// unknown shapes become boxes, negative sizes become 0, bad triangle lists become empty, a bad
// direction becomes Y.
//
// Life in the physics world: a collider joins on OnEnabled (with its object active) and leaves
// on OnDisabled / OnDestroyed. Setters take effect at the next physics step or query; a
// collider's layer is its object's layer. Trigger events are described in Physics.h.
//
// Geometry answers are exact for box, sphere and capsule (no collision margin). For convex meshes
// they come from a GJK distance without margins: exact up to its float tolerance (about 1e-4). A
// point inside or on a box, sphere or capsule (a turned box included) is its own closest point, bit
// for bit.
//
// A CharacterController (CharacterController.h) is a Collider too: its capsule. It is always an
// upright (world Y) solid capsule, so on it SetShape, SetSize, SetDirection, SetMesh and
// SetTrigger change nothing and log a warning; its center, radius and height are the
// controller's own fields.

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderEntry;
class PhysicsWorld;
} // namespace physics_detail

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    // The shape named by the `shape` field; an unknown name reads as Box.
    ColliderShape Shape() const;
    // The `shape` field as written ("box", "sphere", "capsule", "mesh", or whatever content said).
    const std::string& ShapeName() const { return shape; }
    void SetShape(ColliderShape value);
    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 value);
    glm::vec3 Size() const { return size; }
    void SetSize(glm::vec3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<int>& Triangles() const { return triangles; }
    bool IsConvex() const { return convex; }
    // Makes this a mesh collider of the given vertices and triangles.
    void SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles,
                 bool isConvex);

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // Sense marked objects only: pairs of this collider with a collider whose object carries no
    // sense mark (ComponentType.h) are not sensed at all, on either side. Off by default; not a
    // content field (the code that owns the collider sets it). See Physics.h.
    bool SensesMarkedOnly() const { return sensesMarkedOnly; }
    void SetSensesMarkedOnly(bool value);

    int Layer() const;

    // The world point on or in the collider nearest to `point`: the point itself when it is
    // inside (for a non-convex mesh, the nearest point of its triangles, inside or not).
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    // The same as it would be were its object a root transform with these local values, its
    // shape built afresh (with `report`, bad fields are logged as on joining the world). Tests a
    // point against a collider where it would be when lifted out of its parents, without moving
    // it.
    glm::vec3 ClosestPointAsRoot(glm::vec3 point, glm::vec3 position, glm::quat rotation,
                                 glm::vec3 scale, bool report) const;
    // The world axis-aligned box around the collider, exact for box, sphere and capsule; the box
    // around the world vertices for meshes.
    engine::Bounds Bounds() const;
    // The first Rigidbody on this object or an ancestor (active or not), or null.
    Rigidbody* AttachedRigidbody() const;

    // Bumped by every setter that changes the shape, its trigger flag or what it senses.
    std::uint64_t ShapeVersion() const { return shapeVersion; }

    // True for a character controller's capsule.
    bool IsCharacterCapsule() const { return characterCapsule; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(Collider);

protected:
    struct CharacterCapsuleTag {};
    explicit Collider(CharacterCapsuleTag);

    // Named by the character controller's field list too.
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

private:
    friend class physics_detail::PhysicsWorld;
    void Reshaped() {
        ++shapeVersion;
        ++reshapeCount;
    }
    // A controller's capsule keeps its kind; false (with a warning) when `setter` must not apply.
    bool MayReshape(const char* setter) const;
    // Every reshape of any collider, so a sync can tell at once that none happened.
    static inline std::uint64_t reshapeCount = 0;

    std::string shape = "box";
    glm::vec3 size{1.0f};
    int direction = 1;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    bool convex = false;
    bool isTrigger = false;
    bool sensesMarkedOnly = false;
    bool characterCapsule = false;

    std::uint64_t shapeVersion = 0;
    physics_detail::ColliderEntry* entry = nullptr; // while in the physics world
};
RECORD_FIELDS(Collider, shape, center, size, radius, height, direction, vertices, triangles, convex,
              isTrigger);

} // namespace engine
