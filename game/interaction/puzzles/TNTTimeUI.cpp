/*
 * Shows a count-down number in a label and animates it character by character. Init builds the
 * character animator from the label, so it has to run before UpdateValue has anything to scale.
 * UpdateValue rewrites the text first and then sets up the growth of the new characters. The
 * group's fade sits in a handle of its own, which a new value leaves alone.
 */
#include "game/interaction/puzzles/TNTTimeUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

std::string TNTTimeUI::Format(int shown) {
    try {
        return fmt::format(fmt::runtime(timeTextFormat), shown);
    } catch (const fmt::format_error&) {
        // A bad format throws on each call, so without the flag every count would log the error
        // again.
        if (!loggedFormat) {
            loggedFormat = true;
            engine::Log::Error("count-down label '{}': format \"{}\" cannot show a number; the "
                               "plain number is shown",
                               Object().Name(), timeTextFormat);
        }
        return std::to_string(shown);
    }
}

void TNTTimeUI::Init() {
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetAlpha(0.0f);
    }
    value = 0;
    if (engine::TextLabel* text = timeText.Get()) {
        text->SetText(Format(0));
        textAnimator = engine::TextCharacters(*text);
    }
}

void TNTTimeUI::Show(float showTime) {
    fade.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        fade = engine::FadeTo(*group, 1.0f, showTime);
    }
}

void TNTTimeUI::UpdateValue(int shown) {
    value = shown;
    engine::TextLabel* text = timeText.Get();
    if (text == nullptr) {
        return;
    }
    // The old value's growth tweens are bound to the label.
    engine::Tweens::KillTarget(*text);
    text->SetText(Format(shown));
    // Counted after SetText because a new value can have fewer characters, as when 10 becomes 9.
    const std::size_t count = textAnimator.Count();
    for (std::size_t i = 0; i < count; ++i) {
        textAnimator.SetScale(i, SnapScale);
        // The division is done on integers before the cast: index 9 gives 0, index 10 gives 1 and
        // index 25 gives 2.
        const float delay = static_cast<float>(static_cast<int>(i) / CharactersPerGroup);
        textAnimator.ScaleTo(i, 1.0f, GrowSeconds).SetEase(engine::Ease::OutBounce).SetDelay(delay);
    }
}

void TNTTimeUI::OnDestroyed() {
    fade.Kill();
}
