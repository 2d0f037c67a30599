/*
 * Follows the animator on the component's own object and, on one IK pass per step, turns the
 * current weights and targets into a record of where each hand should be. Enabling subscribes the
 * pass handler; the handler then decides for itself whether a given raise counts. Nothing is
 * carried from one pass to the next but the running count.
 */
#include "engine/ik/FullBodyIk.h"

#include "engine/ik/LookAtIk.h"
#include "engine/ik/RotationLimit.h"

#include "engine/animation/Animator.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

std::optional<AppliedEffector> Reach(const IkEffector& effector, float solverWeight) {
    const Transform* target = effector.target.Get();
    AppliedEffector applied;
    applied.positionWeight = Unit(solverWeight * Unit(effector.positionWeight));
    applied.rotationWeight = Unit(solverWeight * Unit(effector.rotationWeight));
    // Either product is enough: solver weight 0.5 with effector weights 0.8 and 0 gives 0.4 and 0,
    // so the hand still applies.
    if (target == nullptr || (applied.positionWeight <= 0.0f && applied.rotationWeight <= 0.0f)) {
        return std::nullopt;
    }
    applied.goalPosition = target->WorldPosition();
    applied.goalRotation = target->WorldRotation();
    return applied;
}

} // namespace

void RegisterIkTypes() {
    RegisterContentComponent<FullBodyIk>("FullBodyIk");
    RegisterContentComponent<LookAtIk>("LookAtIk");
    RegisterContentComponent<RotationLimit>("RotationLimit");
}

void FullBodyIk::SetPositionWeight(float value) {
    positionWeight = Unit(value);
}

void FullBodyIk::SetEffector(IkHand hand, Transform* target, float position, float rotation) {
    IkEffector& effector = Effector(hand);
    effector.target = Ref<Transform>(target);
    effector.positionWeight = Unit(position);
    effector.rotationWeight = Unit(rotation);
}

void FullBodyIk::OnEnabled() {
    // A disable does not unsubscribe, so a re-enable must stop here; a second subscription would
    // run Pass twice per raise.
    if (followed.Get() != nullptr) {
        return;
    }
    Animator* animator = Object().Find<Animator>();
    if (animator == nullptr) {
        if (!reportedMissing) {
            reportedMissing = true;
            Log::Warning("FullBodyIk on '{}': no Animator on its object, so no IK pass",
                         Object().Name());
        }
        return;
    }
    followed = Ref<Animator>(animator);
    // Owned by this component: once it is destroyed the animator drops the handler.
    animator->OnIkPass.Subscribe(*this, [this](Animator& from, int layer) { Pass(from, layer); });
}

void FullBodyIk::Pass(Animator& animator, int layer) {
    if (!IsActiveAndEnabled() || &animator != followed.Get()) {
        return;
    }
    // The animator raises one pass per weighted layer; the solve runs in the first of them.
    for (int lower = 0; lower < layer; ++lower) {
        // A weighted layer below means its pass has already done the work. With weights 0, 0.5 and
        // 1, layer 1 applies and layer 2 returns here.
        if (animator.GetLayerWeight(lower) > 0.0f) {
            return;
        }
    }
    const float weight = Unit(positionWeight);
    // Starting from an empty record keeps a hand that no longer applies from showing its previous
    // goal.
    last = AppliedIkPass{};
    last.number = ++passes;
    last.layer = layer;
    last.positionWeight = weight;
    last.leftHand = Reach(leftHand, weight);
    last.rightHand = Reach(rightHand, weight);
}

} // namespace engine
