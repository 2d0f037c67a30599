#pragma once
// RotationLimit: keeps a joint's local rotation within a range around the rotation it had when it
// woke (its rest), for parts that aim (a gun's base that only turns about its post, a barrel that
// only tilts so far). Nothing is solved: a caller turns the transform, then calls Apply, which
// puts the rotation back inside the range; AimAt does both.
//
// - Hinge: only the turn about `axis` (in the joint's rest frame) is kept; any other part of the
//   rotation is dropped. With `useAngleRange`, that turn is clamped to minAngle..maxAngle degrees
//   (signed, right-handed about the axis); without it the hinge turns freely about its axis.
// - Cone: the rest's `axis`, turned by the rotation, may lean at most `coneAngle` degrees away
//   from where it pointed at rest; a rotation that leans it further is brought back onto the
//   cone's edge, keeping the twist about the axis.
// - A zero axis counts as +Z. Angles out of order (min above max) are swapped; a cone angle below
//   0 counts as 0, above 180 as 180.
// - Apply on a limit that is switched off changes nothing; the rest is taken when it wakes (and
//   again by SetRest).
//
//   { "type": "RotationLimit", "fields": { "kind": 0, "axis": [0, 1, 0],
//     "useAngleRange": true, "minAngle": -90, "maxAngle": 90 } }   (kind: 0 hinge, 1 cone)

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RotationLimit final : public Component {
public:
    enum class Kind { Hinge, Cone };

    Kind kind = Kind::Hinge;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    bool useAngleRange = false;
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
    float coneAngle = 45.0f;

    void OnWake() override { SetRest(); }

    // The transform's local rotation now becomes the rest.
    void SetRest();
    glm::quat Rest() const { return rest; }

    // Puts the transform's local rotation back inside the limit (when enabled).
    void Apply();
    // The local rotation `local` brought inside the limit, without touching the transform.
    glm::quat Limited(glm::quat local) const;

    // Turns the transform's forward (+Z) to the world point, keeping its current up as close as
    // it can, then applies the limit (when there is one on the object and it is enabled).
    static void AimAt(class Transform& transform, glm::vec3 worldPoint);

    FIELDS_FRIEND(RotationLimit);

private:
    glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
};
RECORD_FIELDS(RotationLimit, kind, axis, useAngleRange, minAngle, maxAngle, coneAngle);

} // namespace engine
