#pragma once
// LookAtIk: a look-at solver's settings (a target transform and a weight) for a chain of bones
// such as a head or a spine, and what each IK pass did with them, as observable state. There is
// no real solver and nothing is posed: headless, a pass with a live target and a weight above 0
// records the target's world position as the chain's goal, with the weight applied.
//
// Weight: 0 to 1; the setter clamps, values from content are clamped when applied, NaN counts as
// 0. A pass without a target or with weight 0 applies nothing (its record has no goal) but is
// still counted, so that a caller can tell "looked away" from "no pass ran".
//
// The pass follows the rig's Animator: the one on the component's own object, else on its nearest
// parent (a rig carries one solver per chain, each on its own object under the animator). Then as
// FullBodyIk: once per animator step, in the pass of the lowest layer whose weight is above 0,
// only while the component is enabled and its object active; without an Animator on its object
// or above it, it does nothing and warns once for the component's life. The target may move between
// passes: each pass reads its position anew.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Animator;

// One applied look-at pass.
struct AppliedLookAt {
    std::int64_t number = 0; // 1 for the component's first pass
    int layer = -1;          // the animator layer whose pass it was
    float weight = 0.0f;     // clamped to 0..1
    // The target's world position at the pass; none when nothing applied.
    std::optional<glm::vec3> goal;
};

class LookAtIk final : public Component {
public:
    Transform* Target() const { return target.Get(); }
    void SetTarget(Transform* value) { target = Ref<Transform>(value); }
    float Weight() const { return weight; }
    void SetWeight(float value);

    // The last pass (number 0 before the first one).
    const AppliedLookAt& LastApplied() const { return last; }
    std::int64_t AppliedPassCount() const { return passes; }

    void OnEnabled() override;

    FIELDS_FRIEND(LookAtIk);

private:
    void Pass(Animator& animator, int layer);

    Ref<Transform> target;
    float weight = 1.0f;

    Ref<Animator> followed;
    bool reportedMissing = false;
    AppliedLookAt last;
    std::int64_t passes = 0;
};
RECORD_FIELDS(LookAtIk, target, weight);

} // namespace engine
