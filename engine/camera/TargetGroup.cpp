/*
 * Turns a list of weighted transforms into one point and one enclosing radius. Point and Radius
 * walk the list afresh at each call and cache nothing. Both pass members through the same Counts
 * test as IsEmpty, so the three agree on who takes part.
 */
#include "engine/camera/TargetGroup.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

// The live target is tested too, so callers may dereference target on a member that passes.
bool Counts(const TargetGroupMember& member) {
    return member.target && member.weight > 0.0f;
}

} // namespace

std::size_t TargetGroup::AddMember(Transform& target, float weight, float radius) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].target.Get() == &target) {
            members[i].weight = weight;
            members[i].radius = radius;
            return i;
        }
    }
    members.push_back({Ref<Transform>(&target), weight, radius});
    return members.size() - 1;
}

TargetGroupMember* TargetGroup::FindMember(const Transform& target) {
    for (TargetGroupMember& member : members) {
        if (member.target.Get() == &target) {
            return &member;
        }
    }
    return nullptr;
}

const TargetGroupMember* TargetGroup::FindMember(const Transform& target) const {
    // The search itself changes nothing; the cast only shares it, and the result is const again.
    return const_cast<TargetGroup*>(this)->FindMember(target);
}

bool TargetGroup::RemoveMember(const Transform& target) {
    const auto before = members.size();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const TargetGroupMember& member) {
                                     return member.target.Get() == &target;
                                 }),
                  members.end());
    return members.size() != before;
}

glm::vec3 TargetGroup::Point() const {
    glm::vec3 sum{0.0f};
    float total = 0.0f;
    for (const TargetGroupMember& member : members) {
        if (Counts(member)) {
            sum += member.target->WorldPosition() * member.weight;
            total += member.weight;
        }
    }
    // Members at x = 0 and x = 10 with weights 1 and 3 give 30 / 4 = 7.5. With no counting member
    // total stays 0, and the fallback avoids dividing by it.
    return total > 0.0f ? sum / total : GetTransform().WorldPosition();
}

float TargetGroup::Radius() const {
    const glm::vec3 point = Point();
    float radius = 0.0f;
    for (const TargetGroupMember& member : members) {
        if (Counts(member)) {
            // In that example, with radii of 1, the reaches are 7.5 + 1 and 2.5 + 1, so the result
            // is 8.5.
            radius = std::max(radius, glm::distance(member.target->WorldPosition(), point) +
                                          std::max(0.0f, member.radius));
        }
    }
    return radius;
}

bool TargetGroup::IsEmpty() const {
    return std::none_of(members.begin(), members.end(), Counts);
}

} // namespace engine
