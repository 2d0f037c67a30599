/*
 * Finds the animator on the object or above it when enabled, subscribes once, and on the first
 * weighted layer's pass records the weight and the target's current position. The stored weight
 * and target are read only inside the pass, so changes between passes show up in the next record.
 */
#include "engine/ik/LookAtIk.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void LookAtIk::SetWeight(float value) {
    weight = Unit(value);
}

void LookAtIk::OnEnabled() {
    if (followed.Get() != nullptr) {
        return;
    }
    Animator* animator = Object().FindInParents<Animator>(true);
    if (animator == nullptr) {
        if (!reportedMissing) {
            reportedMissing = true;
            Log::Warning("LookAtIk on '{}': no Animator on its object or above it, so no IK pass",
                         Object().Name());
        }
        return;
    }
    followed = Ref<Animator>(animator);
    // Owned by this component: once it is destroyed the animator drops the handler.
    animator->OnIkPass.Subscribe(*this, [this](Animator& from, int layer) { Pass(from, layer); });
}

void LookAtIk::Pass(Animator& animator, int layer) {
    if (!IsActiveAndEnabled() || &animator != followed.Get()) {
        return;
    }
    for (int lower = 0; lower < layer; ++lower) {
        if (animator.GetLayerWeight(lower) > 0.0f) {
            return;
        }
    }
    last = AppliedLookAt{};
    last.number = ++passes;
    last.layer = layer;
    last.weight = Unit(weight);
    const Transform* goal = target.Get();
    // The record is already numbered by now, so without a target or at weight 0 the pass counts
    // but its goal stays empty.
    if (goal != nullptr && last.weight > 0.0f) {
        last.goal = goal->WorldPosition();
    }
}

} // namespace engine
