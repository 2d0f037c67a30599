#pragma once
// FadeUIController: the registered full-screen fade. FadeIn covers the screen (alpha to 1) and
// blocks touches from the call on; FadeOut clears it (alpha to 0) and lets touches through only
// once the fade has ended. A new fade stops the running one and starts from the current alpha,
// so FadeOut followed by FadeIn before the first ends still ends covered and blocking.
// Fades run in game time; a time of 0 or less sets the end value at once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/startup/Singleton.h"

namespace engine {
class CanvasGroup;
}

class FadeUIController final : public engine::Component, public ISingletonObject {
public:
    // Editor-set: the canvas group covering the screen.
    engine::Ref<engine::CanvasGroup> fadeImage;

    void OnWake() override;
    void OnSingletonCreate() override {}

    void FadeIn(float time);
    void FadeOut(float time);

    FIELDS_FRIEND(FadeUIController);

private:
    void Fade(float to, float time, bool clearAtEnd);

    engine::Tween fadeTween;
};
RECORD_FIELDS(FadeUIController, fadeImage);
