#pragma once
// TweenExtentions: tweens of one renderer's shader properties through a
// MaterialPropertyBlockHelper.
//
//     MaterialPropertyBlockHelper helper(renderer);
//     TweenExtentions::AnimateFloat(helper, 1.0f, "_CuttoffSize",
//     0.5f).SetEase(engine::Ease::Linear); TweenExtentions::StopAnimations(helper, true); // jumps
//     to 1 and returns 1
//
// A tween starts from the helper's current value of the property when it begins (its first
// step) and goes to the end value. It is targeted at the helper: StopAnimations(helper) finds the
// tweens made for that helper, and only those. A helper is known by its HelperId, not by where it
// sits: its copies and moves (a helper kept in a growing list) find its tweens, and a new helper
// made where an old one was finds none of them. Each tween also binds itself to the helper's
// renderer (Tween::SetTarget), so it stops untouched once the renderer is destroyed, and
// engine::Tweens::KillTarget(renderer) stops it as well.
//
// The tweens work on a copy of the helper (it reads and writes the renderer's overrides on every
// call, so a copy acts the same), so a tween outlives the helper it was made for safely. A helper
// whose renderer is already destroyed throws engine::MissingObjectError.

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "game/screens/MaterialPropertyBlockHelper.h"

#include <string>

class TweenExtentions {
public:
    static engine::Tween AnimateFloat(MaterialPropertyBlockHelper& target, float endValue,
                                      const std::string& property, float duration);
    static engine::Tween AnimateColor(MaterialPropertyBlockHelper& target, engine::Color endValue,
                                      const std::string& property, float duration);

    // Stops every running tween targeted at the helper, completing them (end values, OnComplete)
    // when asked, and returns their number.
    static int StopAnimations(MaterialPropertyBlockHelper& target, bool complete);

    // The running tweens targeted at the helper.
    static int ActiveAnimations(const MaterialPropertyBlockHelper& target);
};
