/*
 * Each function builds a tween that writes one property of one widget, and ties it to that widget
 * with SetTarget. The callbacks hold a Ref and resolve it at every call, so a destroyed widget
 * gives null and the step writes nothing. Tweens::Value reads its start through the getter,
 * whereas TypeText runs a plain 0 to 1 progress and turns it into a character count.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace engine {

Tween TypeText(TextLabel& label, float duration) {
    // Hides the text in this very call, not at the tween's first step; a tween stopped before that
    // leaves the label blank.
    label.SetMaxVisibleCharacters(0);
    Ref<TextLabel> ref(&label);
    return Tweens::Between<float>(
               0.0f, 1.0f,
               [ref](const float& progress) {
                   TextLabel* text = ref.Get();
                   if (text == nullptr) {
                       return;
                   }
                   // An easing that overshoots (OutBack) shows all of it at
                   // the top of its swing; one that undershoots shows none.
                   if (!(progress < 1.0f)) {
                       // NaN also fails the comparison and ends here, before the cast to int
                       // below. -1 lifts the limit, so text set afterwards is drawn whole.
                       text->SetMaxVisibleCharacters(-1);
                       return;
                   }
                   const auto length = static_cast<float>(text->VisibleLength());
                   const float shown = std::floor(length * progress);
                   // A length of 7 at progress 0.5 gives floor(3.5), so 3 characters. A negative
                   // result must not pass through: 10 at -0.05 gives floor(-0.5), which is -1, and
                   // the label takes that as draw everything.
                   text->SetMaxVisibleCharacters(shown > 0.0f ? static_cast<int>(shown) : 0);
               },
               duration)
        .SetTarget(label);
}

Tween DissolveTo(Image& image, float target, float duration) {
    Ref<Image> ref(&image);
    return Tweens::Value<float>([ref] { return ref ? ref.Get()->Dissolve() : 0.0f; },
                                [ref](const float& value) {
                                    if (Image* picture = ref.Get()) {
                                        picture->SetDissolve(value);
                                    }
                                },
                                target, duration)
        .SetTarget(image);
}

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    Ref<CanvasGroup> ref(&group);
    return Tweens::Value<float>([ref] { return ref ? ref.Get()->Alpha() : 0.0f; },
                                [ref](const float& value) {
                                    if (CanvasGroup* panel = ref.Get()) {
                                        panel->SetAlpha(value);
                                    }
                                },
                                alpha, duration)
        .SetTarget(group);
}

Tween ScrollVerticalTo(ScrollView& view, float position, float duration) {
    Ref<ScrollView> ref(&view);
    return Tweens::Value<float>(
               [ref] { return ref ? ref.Get()->VerticalNormalizedPosition() : 0.0f; },
               [ref](const float& value) {
                   if (ScrollView* live = ref.Get()) {
                       live->SetVerticalNormalizedPosition(value);
                   }
               },
               position, duration)
        .SetTarget(view);
}

Tween ScrollBarTo(ScrollBar& bar, float value, float duration) {
    Ref<ScrollBar> ref(&bar);
    return Tweens::Value<float>([ref] { return ref ? ref.Get()->Value() : 0.0f; },
                                [ref](const float& step) {
                                    if (ScrollBar* live = ref.Get()) {
                                        live->SetValue(step);
                                    }
                                },
                                value, duration)
        .SetTarget(bar);
}

} // namespace engine
