#pragma once
// How long an animator layer's cross-fade lasts, measured on the game clock: call it in the frame
// the fade started; it steps the world one frame at a time (the given step) until the layer has
// left its transition and returns the seconds that took. A layer that is not in a transition now
// gives -1, so a jump without a fade cannot pass for a short fade. Gives up after `limit` seconds
// (returning what it stepped), so a fade that never ends shows as the limit.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace game_tests {

template <class StepFrame>
double FadeSeconds(const engine::Animator& animator, int layer, StepFrame&& step,
                   double limit = 5.0) {
    if (!animator.IsInTransition(layer)) {
        return -1.0;
    }
    const double start = engine::Engine::Get().GetClock().Time();
    double now = start;
    while (animator.IsInTransition(layer) && now - start < limit) {
        step();
        now = engine::Engine::Get().GetClock().Time();
    }
    return now - start;
}

} // namespace game_tests
