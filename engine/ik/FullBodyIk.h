#pragma once
// FullBodyIk: the full-body solver's settings for a character, and what each IK pass did with
// them, as observable state. There is no real solver: headless, a hand whose effector has a
// target and a weight above 0 reaches that target exactly, and the pass records the target's
// place as the hand's goal.
//
// Weights. `positionWeight` (0 to 1) is the solver's own weight; each hand's effector has a
// position and a rotation weight (0 to 1) and an optional target transform. What a pass applies to
// a hand is the product of the solver's weight and the effector's: an effector applies when it has
// a live target and either product is above 0. Values outside 0 to 1 (from content, say) are
// clamped when applied; the setters clamp at once. NaN counts as 0.
//
// The pass. When the component is enabled it finds the Animator on its own object (not on a
// parent or child) and follows that animator's OnIkPass. It applies once per animator step, in the
// pass of the animator's lowest layer whose weight is above 0 (a full-body solve covers every
// layer), and only while the component is enabled and its object active. Without an Animator on
// its object it does nothing, and says so once (a warning) for the component's life; one added
// later is found at the next enable.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Animator;

enum class IkHand { Left, Right };

// One hand's goal: where it reaches (the target's world position) and how it turns (the target's
// world rotation), each by its weight.
struct IkEffector {
    Ref<Transform> target;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};
RECORD_FIELDS(IkEffector, target, positionWeight, rotationWeight);

// What one pass applied to one hand.
struct AppliedEffector {
    // The products of the solver's weight and the effector's, clamped to 0..1.
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    // The target's world placement at the pass: the hand's goal.
    glm::vec3 goalPosition{0.0f};
    glm::quat goalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One applied pass.
struct AppliedIkPass {
    std::int64_t number = 0; // 1 for the component's first applied pass
    int layer = -1;          // the animator layer whose pass it was
    float positionWeight = 0.0f;
    std::optional<AppliedEffector> leftHand;
    std::optional<AppliedEffector> rightHand;

    const std::optional<AppliedEffector>& Hand(IkHand hand) const {
        return hand == IkHand::Left ? leftHand : rightHand;
    }
};

class FullBodyIk final : public Component {
public:
    float PositionWeight() const { return positionWeight; }
    void SetPositionWeight(float value);

    IkEffector& Effector(IkHand hand) { return hand == IkHand::Left ? leftHand : rightHand; }
    const IkEffector& Effector(IkHand hand) const {
        return hand == IkHand::Left ? leftHand : rightHand;
    }
    // Sets the hand's target (null for none) and its weights (clamped to 0..1).
    void SetEffector(IkHand hand, Transform* target, float position, float rotation);

    // The last applied pass (number 0 before the first one).
    const AppliedIkPass& LastApplied() const { return last; }
    std::int64_t AppliedPassCount() const { return passes; }

    void OnEnabled() override;

    FIELDS_FRIEND(FullBodyIk);

private:
    void Pass(Animator& animator, int layer);

    float positionWeight = 1.0f;
    IkEffector leftHand;
    IkEffector rightHand;

    Ref<Animator> followed;
    bool reportedMissing = false;
    AppliedIkPass last;
    std::int64_t passes = 0;
};
RECORD_FIELDS(FullBodyIk, positionWeight, leftHand, rightHand);

// The components FullBodyIk and LookAtIk (LookAtIk.h) under those names. Safe to call more than
// once.
void RegisterIkTypes();

} // namespace engine
