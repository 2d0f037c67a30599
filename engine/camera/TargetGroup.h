#pragma once
// TargetGroup: several transforms looked at as one (a component). A virtual camera whose look-at
// target is the group's object looks at the group's point.
//
// Each member is (transform, weight, radius). Only members with a live transform and a weight
// above 0 count:
//   Point()   the weight-averaged world position of the counting members; with none, the group
//             object's own world position;
//   Radius()  the radius of the sphere about Point() that holds every counting member's sphere
//             (its distance from the point plus its radius); 0 with none.
// Both are worked out when asked, so they are always those of the members' present places and
// weights (a weight tweened this frame counts at once). Weights and radii are kept as set
// (negative ones count as 0).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace engine {

struct TargetGroupMember {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
};
RECORD_FIELDS(TargetGroupMember, target, weight, radius);

class TargetGroup final : public Component {
public:
    // Editor-set, in order; AddMember appends.
    std::vector<TargetGroupMember> members;

    // Appends a member and returns its index. A transform may be a member only once: adding it
    // again changes that member's weight and radius instead.
    std::size_t AddMember(Transform& target, float weight, float radius);
    // The member of that transform, or null. The pointer holds until members are added or
    // removed.
    TargetGroupMember* FindMember(const Transform& target);
    const TargetGroupMember* FindMember(const Transform& target) const;
    bool RemoveMember(const Transform& target);

    glm::vec3 Point() const;
    float Radius() const;
    // No member counts.
    bool IsEmpty() const;

    FIELDS_FRIEND(TargetGroup);
};
RECORD_FIELDS(TargetGroup, members);

} // namespace engine
