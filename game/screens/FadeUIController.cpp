/*
 * Both public fades go through Fade, which owns the single tween and is told the end alpha and
 * whether to lift the touch blocking at the end. FadeIn raises the blocking itself before the
 * tween starts, while FadeOut leaves lifting it to the completion callback. The callbacks hold a
 * reference to the canvas group rather than to this controller, and test it on every use.
 */
#include "game/screens/FadeUIController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void FadeUIController::OnWake() {
    Singleton::AddSingleton(*this);
    if (!fadeImage) {
        engine::Log::Warning("FadeUIController on '{0}' has no fade image; fades show nothing",
                             Object().Name());
    }
}

void FadeUIController::FadeIn(float time) {
    if (engine::CanvasGroup* cover = fadeImage.Get()) {
        cover->SetBlocksTouches(true);
        cover->SetInteractable(true);
    }
    Fade(1.0f, time, false);
}

void FadeUIController::FadeOut(float time) {
    Fade(0.0f, time, true);
}

void FadeUIController::Fade(float to, float time, bool clearAtEnd) {
    // Killing the old tween also drops its pending clear: a FadeIn that comes when a FadeOut has
    // reached 0.6 runs from 0.6 to 1 and touches stay blocked.
    fadeTween.Kill();
    engine::Ref<engine::CanvasGroup> cover = fadeImage;
    if (!cover) {
        return;
    }
    auto clear = [cover] {
        if (engine::CanvasGroup* group = cover.Get()) {
            group->SetBlocksTouches(false);
            group->SetInteractable(false);
        }
    };
    if (time <= 0.0f) {
        cover.Get()->SetAlpha(to);
        if (clearAtEnd) {
            clear();
        }
        return;
    }
    fadeTween =
        engine::Tweens::Value<float>([cover] { return cover ? cover.Get()->Alpha() : 0.0f; },
                                     [cover](const float& alpha) {
                                         if (engine::CanvasGroup* group = cover.Get()) {
                                             group->SetAlpha(alpha);
                                         }
                                     },
                                     to, time)
            .SetTarget(*cover.Get());
    if (clearAtEnd) {
        fadeTween.OnComplete(clear);
    }
}
