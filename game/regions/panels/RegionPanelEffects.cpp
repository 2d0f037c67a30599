/*
 * Supplies count formatting that survives a bad format string, an endless ray animation and a
 * letter-by-letter text wave. The ray effect keeps its tween handles and group between calls, so
 * Start and Stop work as a pair, whereas the wave keeps all its state inside the routine.
 */
#include "game/regions/panels/RegionPanelEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

std::string FormatCount(const std::string& format, int first) {
    // The format is known only at run time, so fmt reports a malformed one by throwing. For 7,
    // "{0}" gives "7", and an unclosed "{0" falls back to "7" as well.
    try {
        return fmt::format(fmt::runtime(format), first);
    } catch (const fmt::format_error&) {
        engine::Log::Warning("region panel: broken count format '{}'", format);
        return std::to_string(first);
    }
}

// A format may leave out a number: with 3 and 5, "{0}" gives "3" without an error, while a
// malformed one gives "3/5".
std::string FormatCount(const std::string& format, int first, int second) {
    try {
        return fmt::format(fmt::runtime(format), first, second);
    } catch (const fmt::format_error&) {
        engine::Log::Warning("region panel: broken count format '{}'", format);
        return std::to_string(first) + "/" + std::to_string(second);
    }
}

void RayEffect::Start(engine::CanvasGroup& rays) {
    // Has to come before the group is replaced, because Stop sets the alpha of the group it still
    // holds.
    Stop();
    group = engine::Ref<engine::CanvasGroup>(rays);
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::FadeTo(rays, lowAlpha, pulseSeconds));
    pulse.Append(engine::FadeTo(rays, 1.0f, pulseSeconds));
    // Repeats without end, so the pulse lasts until Stop kills it. The rotation below does the
    // same, with one pass taking 180 / 5 = 36 s.
    pulse.SetLoops(-1);
    pulse.SetTarget(rays);
    alphaTween = pulse;
    // 180 degrees a pass at 5 degrees a second, each pass added to the last.
    rotateTween =
        engine::RotateTo(rays.GetTransform(), glm::vec3(0.0f, 0.0f, 180.0f),
                         180.0f / degreesPerSecond, engine::RotateMode::Add, engine::Space::Local)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopMode::Incremental)
            .SetTarget(rays);
}

void RayEffect::Stop() {
    if (alphaTween) {
        alphaTween.Kill();
    }
    if (rotateTween) {
        rotateTween.Kill();
    }
    alphaTween = {};
    rotateTween = {};
    if (engine::CanvasGroup* rays = group.Get()) {
        rays->SetAlpha(0.0f);
    }
}

engine::Routine LetterWave::Run(engine::Ref<engine::TextLabel> label, std::string text) {
    engine::TextLabel* shown = label.Get();
    if (shown == nullptr) {
        co_return;
    }
    shown->SetText(std::move(text));
    engine::TextCharacters letters(*shown);
    // Counted after the text is set, so the number belongs to the new text; an empty one leaves
    // just the three pauses.
    const std::size_t count = letters.Count();
    for (int pass = 0; pass < passes; ++pass) {
        const bool backward = pass == 1;
        for (std::size_t step = 0; step < count; ++step) {
            if (label.Get() == nullptr) {
                co_return;
            }
            // With four letters the backward pass visits 3, 2, 1, 0.
            const std::size_t i = backward ? count - 1 - step : step;
            // One flight lasts 0.6 s but the next letter starts after 0.1 s, so neighbouring
            // letters are in the air together.
            engine::Sequence flight = engine::Tweens::NewSequence();
            flight.Append(letters.OffsetTo(i, glm::vec3(0.0f, rise, 0.0f), halfFlight));
            flight.Append(
                letters.OffsetTo(i, glm::vec3(0.0f), halfFlight).SetEase(engine::Ease::OutBounce));
            flight.SetTarget(*label.Get());
            co_await engine::WaitSeconds{letterStep};
        }
        co_await engine::WaitSeconds{passPause};
    }
}
