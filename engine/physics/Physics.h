#pragma once
// Physics: the module's plain types (shape kinds, force modes, query options, ray hits; the box
// type Bounds is engine/core/Bounds.h), gravity and world queries of the running engine's physics
// world, and the trigger events it raises.
//
// The physics world is made the first time the running engine needs it (a collider or body
// joining, a query, a gravity change) and dies with that engine, after its objects. It runs in
// the engine's physics-simulation hook, once per fixed step, after OnPhysicsStep:
//   1. sync: colliders whose world placement (transform change stamps) or shape changed since
//      the last step are re-placed; the others cost one stamp comparison each, and when no
//      transform and no collider changed anywhere, none is visited. A collider re-placed exactly
//      where it was (bit for bit), with its settings, mark and body as they were, has not moved;
//   2. simulation of the bodies; dynamic bodies write their pose back to their transforms;
//   3. sensing: pairs of colliders where one side moved, was re-shaped or joined get the answer
//      of the exact test (the broadphase proposes candidates, from lists kept apart by what a
//      collider can pair with: marked, marked-only, the rest); a pair is kept while their grown
//      broadphase boxes touch, and its test is skipped only when bounds on how far both sides
//      came since its last test show the answer cannot have changed (PhysicsTriggers.cpp);
//   4. trigger callbacks.
//
// Trigger events: a pair of colliders is sensed when at least one of the two is a trigger and at
// least one has an attached rigid body (Collider::AttachedRigidbody), and the two are not
// attached to the same body. A character controller's capsule (CharacterController.h) counts as
// attached to a body of its own when no Rigidbody carries it. Touching (distance exactly 0)
// counts as overlapping.
//   - Marks: a collider that senses marked objects only (Collider::SetSensesMarkedOnly) forms no
//     pair with a collider whose object carries no sense mark (ComponentType.h), on either side.
//     A mark or that setting coming or going is sensed at the next step as a move would be: the
//     pairs it makes are entered, the pairs it ends are exited.
//   - One enter per pair when it starts overlapping and one exit when it stops, after the step in
//     which that is seen. Two colliders of one object touching a third make two pairs.
//   - A collider that leaves the world (disabled, its object deactivated, destroyed) reports no
//     exit to anyone: its pairs are forgotten. When it joins again, every collider it overlaps is
//     reported entering at the next step.
//   - Each event goes to the enabled, active components of the collider's object (in component
//     order), then to those of its attached body's object when that is another (ancestor) object;
//     the callback receives the other collider. Both sides are told: first the receivers of the
//     pair's earlier-joined collider, then those of the other. Only components whose type has a
//     handler of its own (ComponentType::handlesTriggers) are called; the rest are passed over.
//   - Order within a step: all exits, then all enters; each list ordered by the pair's join
//     order (the earlier-joined collider of the pair, then the other).
//   - A callback may enable, disable, create or destroy colliders and objects: changes take
//     effect in the world at once but are sensed at the next step. Events still pending in this
//     step are dropped when either collider has left the world in the meantime.
//
// The exact overlap test that sensing uses is physics_detail::Overlaps (Shapes.h).
//
// Queries see each collider where it is now: a query first syncs the colliders that moved or
// changed since the last step. Queries skip colliders outside the world (disabled or inactive).

#include "engine/core/Bounds.h"
#include "engine/core/Layers.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace engine {

class Collider;
class Transform;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// How AddForce reads its vector:
//   Force          newtons, applied over the next physics step (scaled by 1/mass and the step);
//   Acceleration   metres per second², over the next step, whatever the mass;
//   Impulse        newton-seconds, a change of momentum at once (scaled by 1/mass);
//   VelocityChange metres per second, added to the velocity at once, whatever the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// One hit of a ray or a sphere cast.
struct RaycastHit {
    engine::Collider* collider = nullptr;
    // World point of contact and the collider's outward surface normal there.
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Along the cast direction from its origin.
    float distance = 0.0f;

    // The hit collider's transform, or null for an empty hit.
    engine::Transform* Transform() const;
};

class Physics {
public:
    static glm::vec3 Gravity();
    // Applies to every dynamic body from the next step on. Default (0, -9.81, 0).
    static void SetGravity(glm::vec3 value);

    // Colliders that overlap the sphere (exact; touching counts), in the order they joined the
    // physics world.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Collide);

    // The nearest hit within maxDistance (may be infinity). A ray that starts inside a box,
    // sphere or capsule does not hit it; mesh triangles are hit from both sides. `direction` need
    // not be normalised (a zero direction hits nothing).
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray hits, once each (its nearest hit), nearest first; ties in join order.
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider the sphere touches while it sweeps from `origin` along `direction` for
    // maxDistance (may be infinity), once each, nearest first (ties in join order). Colliders
    // that the sphere overlaps at the origin are included with distance 0, point = the
    // collider's closest point to the origin and normal = -direction. Other hits carry the first
    // distance of contact (to about 1e-4 of the swept length), the point of contact on the collider
    // and the collider's surface normal there.
    static std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius,
                                                 glm::vec3 direction, float maxDistance,
                                                 LayerMask mask = LayerMask::Everything(),
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    // The same hits written into `hits` (cleared first), which keeps its storage: a caller that
    // casts every frame allocates only when a frame has more hits than any frame before.
    static void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, std::vector<RaycastHit>& hits,
                              LayerMask mask = LayerMask::Everything(),
                              QueryTriggers triggers = QueryTriggers::Collide);

    // Re-places every collider whose transform or shape changed since the last sync.
    static void SyncTransforms();
};

// Components Collider, Rigidbody and CharacterController under those names. Safe to call more
// than once.
void RegisterPhysicsTypes();

} // namespace engine
