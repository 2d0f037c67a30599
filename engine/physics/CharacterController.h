#pragma once
// CharacterController: an upright capsule that moves only when told to, through Move(delta),
// colliding with the world instead of being simulated.
//
// The capsule. `height` (total, caps included) and `radius` around `center` (local, like a
// collider's; (0, 1, 0) by default, so that with the default height of 2 the object's origin is at
// the capsule's foot), always along world Y whatever the object's rotation; sizes follow the world
// scale as a Y capsule collider's do. The controller is a Collider (its capsule): while enabled on
// an active object it is in the physics world like any solid collider, so queries see it, dynamic
// bodies bump into it, and trigger areas sense it. For sensing it counts as a body of its own (an
// object with a CharacterController and a marker is sensed as one with a collider and a kinematic
// body is), or as part of the Rigidbody that carries it when there is one. It carries no other
// collider: trigger areas on its children sense its capsule like anyone's unless a (kinematic)
// Rigidbody on the object makes them and the capsule one body.
// A rider: a capsule under a dynamic body (a seat on a vehicle's object) is no solid for that
// body, which moves as it would without its rider; the capsule stays solid for everything else
// and senses and is sensed as before.
//
// Move(delta), in world units, from where the transform is now:
//   - It collides with solid colliders that are static or on kinematic bodies, and with other
//     characters; never with triggers, with colliders on dynamic bodies, or with colliders of its
//     own object and its children. Contacts are exact (no collision margin), and the capsule keeps
//     `skinWidth` (at least MinSkinWidth) away from what it meets, measured the shortest way.
//   - Sideways it slides along what it meets, keeping the motion level: walls stop only the part
//     of the motion that goes into them, and sliding along a wall loses no speed.
//   - Steps: when it stands on something at the start of a move that goes sideways and not up,
//     it rises by `stepOffset`, moves sideways, and comes down again by as much plus the move's
//     own fall. It climbs onto anything whose top is at most `stepOffset` above the ground it
//     stands on (its lowest point less the skin width); a higher step stops it, also where the
//     raised capsule would come down on the step's edge.
//   - Slopes: ground is walkable when its surface is at most `slopeLimit` degrees from level
//     (for a box the most level face at the contact, so a step's edge counts as its top; for a
//     mesh the most level triangle there; for a sphere or capsule the surface at the contact).
//     A step that would land on steeper ground (or on top of something too tall) is not taken;
//     the capsule then moves without it, so it does not walk up slopes steeper than `slopeLimit`.
//     Coming down onto steeper ground it slides down along it.
//   - A capsule deeper than half the skin inside a collider (placed there, or a kinematic body
//     moved into it) passes out of that collider freely: it is not pushed out.
//   - The result says where it touched: `sides` (sideways motion met something), `above` (upward
//     motion met a ceiling), `below` (it stands on something at the end: its downward motion met
//     something, or it rests on something, the skin width beneath it).
//   - IsGrounded() is the last Move's `below`; Velocity() is the last Move's actual displacement
//     over the frame's scaled delta time (zero when no time passed).
// Gravity is the caller's: it adds its own fall to the delta each frame.
//
// Disabled (the component, or its object inactive), the controller ignores Move (no motion, no
// log), has left the physics world (no trigger reports; areas it was in report no exit), and
// reads as not grounded with zero velocity. Teleporting is: disable, set the transform, enable;
// enabled again it joins the physics world where it now is (areas there report it entering at the
// next physics step). Setting the transform while enabled also works: Move always starts from it.

#include "engine/physics/Collider.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

namespace engine {

// Where one Move touched the world.
struct MoveContacts {
    bool sides = false;
    bool above = false;
    bool below = false;

    bool Any() const { return sides || above || below; }
    friend bool operator==(const MoveContacts&, const MoveContacts&) = default;
};

class CharacterController final : public Collider {
public:
    static constexpr float MinSkinWidth = 0.001f;

    CharacterController() : Collider(CharacterCapsuleTag{}) {
        center = glm::vec3(0.0f, 1.0f, 0.0f);
    }

    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float value) { stepOffset = value; }
    // Degrees from level, 0 to 90.
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float value) { skinWidth = value; }

    // Moves the object by up to `delta` (see above). A non-finite delta moves nothing (logged).
    MoveContacts Move(glm::vec3 delta);

    bool IsGrounded() const { return contacts.below; }
    glm::vec3 Velocity() const { return velocity; }
    const MoveContacts& LastContacts() const { return contacts; }

    void OnDisabled() override;

    FIELDS_FRIEND(CharacterController);

private:
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.01f;

    MoveContacts contacts;
    glm::vec3 velocity{0.0f};
};
RECORD_FIELDS(CharacterController, center, radius, height, stepOffset, slopeLimit, skinWidth);

} // namespace engine
