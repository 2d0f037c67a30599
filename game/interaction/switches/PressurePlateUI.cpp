/*
 * Turns two weights into a text and a colour change, and fades the panel's content. The colour
 * change and the fade have separate handles, so a new weight does not cut a fade short. Each
 * colour change starts from the colours shown at that moment, so replacing one midway causes no
 * jump.
 */
#include "game/interaction/switches/PressurePlateUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/startup/RunOnce.h"

#include <fmt/format.h>

namespace {

constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// Blends each channel linearly. From white to pure green, t = 0.25 gives red 0.75, green 1 and
// blue 0.75. At the end the target itself is returned, free of rounding error.
engine::Color Mix(engine::Color from, engine::Color to, float t) {
    if (t >= 1.0f) {
        return to;
    }
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

} // namespace

std::string PressurePlateUI::ShortestWeight(float weight) {
    // fmt writes a float in the shortest form that reads back the same: 2, 2.5, 0.1.
    return fmt::format("{}", weight);
}

void PressurePlateUI::UpdateWeight(float curWeight, float maxWeight) {
    const std::string cur = ShortestWeight(curWeight);
    const std::string max = ShortestWeight(maxWeight);
    std::string text;
    try {
        text = fmt::format(fmt::runtime(weightTextFormat), cur, max);
    } catch (const fmt::format_error&) {
        // The key holds the format but not the panel's name, so panels sharing one bad format give
        // a single warning, naming the first.
        if (RunOnce::First("pressure plate panel format " + weightTextFormat)) {
            engine::Log::Warning("pressure plate panel '{}': the format '{}' cannot show two "
                                 "weights; it shows cur/max",
                                 Object().Name(), weightTextFormat);
        }
        text = cur + "/" + max;
    }
    engine::TextLabel* label = weightText.Get();
    if (label != nullptr) {
        label->SetText(text);
    }
    // Equality counts as done, matching the plate, which closes only below its target: 2.5 of 2.5
    // takes the done colour, 2.4 of 2.5 goes to white.
    const engine::Color target = curWeight >= maxWeight ? weightTextDoneColor : White;
    engine::Image* image = weightImage.Get();
    // A missing label or image takes the target as its start colour; the value goes unused,
    // because the callback skips whatever its Ref cannot find.
    const engine::Color textFrom = label != nullptr ? label->GetColor() : target;
    const engine::Color imageFrom = image != nullptr ? image->GetColor() : target;
    engine::Ref<engine::TextLabel> textRef = label;
    engine::Ref<engine::Image> imageRef = image;
    colorTween.Kill();
    // One tween runs a plain 0 to 1 so that label and image can start from different colours and
    // still arrive together.
    colorTween = engine::Tweens::Between<float>(
                     0.0f, 1.0f,
                     [textRef, imageRef, textFrom, imageFrom, target](const float& t) {
                         if (engine::TextLabel* l = textRef.Get()) {
                             l->SetColor(Mix(textFrom, target, t));
                         }
                         if (engine::Image* i = imageRef.Get()) {
                             i->SetColor(Mix(imageFrom, target, t));
                         }
                     },
                     ColorTime)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this);
}

void PressurePlateUI::FadeContent(float alpha) {
    // Stopped even when there is no group, so two fades do not pull at the same alpha.
    fadeTween.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        fadeTween = engine::FadeTo(*group, alpha, FadeTime);
    }
}
