/*
 * Drives a bar through two independent animations: the alpha of the whole group and the fill
 * amount of one picture. Setup must come before UpdateValue when the range is not 0 to 1, since
 * UpdateValue maps its value into the range kept there.
 */
#include "game/screens/hud/ProgressBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"

void ProgressBar::OnWake() {
    FadeTo(0.0f);
}

void ProgressBar::FadeTo(float alpha) {
    if (engine::CanvasGroup* group = content.Get()) {
        engine::Tweens::KillTarget(*group);
        engine::FadeTo(*group, alpha, FadeSeconds);
    }
}

void ProgressBar::Show() {
    FadeTo(1.0f);
}

void ProgressBar::Hide() {
    FadeTo(0.0f);
}

void ProgressBar::Setup(float curValue, float min, float max) {
    minValue = min;
    maxValue = max;
    // For example, Setup(5, 0, 20) puts the fill at 0.25 at once, and a later UpdateValue(10)
    // animates it to 0.5.
    targetFill = SimpleTypeExtentions::Remap(curValue, minValue, maxValue, 0.0f, 1.0f);
    if (engine::Image* fill = fillImage.Get()) {
        // A fill animation still running would overwrite the amount set below on its next step.
        engine::Tweens::KillTarget(*fill);
        fill->SetFillAmount(targetFill);
    }
}

void ProgressBar::UpdateValue(float value) {
    targetFill = SimpleTypeExtentions::Remap(value, minValue, maxValue, 0.0f, 1.0f);
    engine::Image* fill = fillImage.Get();
    if (fill == nullptr) {
        return;
    }
    engine::Tweens::KillTarget(*fill);
    engine::Ref<engine::Image> fillRef(fill);
    // The tween is not kept in a member; SetTarget ties it to the picture, which is how the
    // KillTarget calls find it.
    engine::Tweens::Value<float>([fillRef] { return fillRef ? fillRef->FillAmount() : 0.0f; },
                                 [fillRef](const float& amount) {
                                     if (fillRef) {
                                         fillRef->SetFillAmount(amount);
                                     }
                                 },
                                 targetFill, FillSeconds)
        .SetTarget(*fill);
}

void ProgressBar::ChangeBG(engine::AssetRef<engine::Texture> sprite) {
    if (engine::Image* background = changedBGImage.Get()) {
        background->SetSprite(std::move(sprite));
    }
}
