#pragma once
// The effects the region panels and result screens share.
//
// RayEffect: the light rays behind a celebration. Start: the ray group's alpha goes to 0.7 over
// 3 s, then to 1 over 3 s, and so on; at the same time the group turns about the screen axis (z)
// at 5 degrees a second, adding turn after turn for ever. Stop kills both and sets the alpha to 0.
// A second Start restarts both; the tweens are bound to the group.
//
// LetterWave: the location name bouncing letter by letter: three passes over the characters
// (forward, backward, forward); in a pass one letter after the other, 0.1 s apart, rises by 20
// units over 0.3 s and drops back over 0.3 s (out-bounce); a 0.3 s pause follows each pass. The
// letters are the label's visible characters. Seconds(n) is the routine's length,
// 3 x (n x 0.1 + 0.3); the last letter of a pass lands during the pause after it.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"

#include <cstddef>
#include <string>

// The format with {0} (and {1}) filled in; a broken format gives the numbers plainly ("a/b" or
// "a"), logged.
std::string FormatCount(const std::string& format, int first);
std::string FormatCount(const std::string& format, int first, int second);

class RayEffect {
public:
    static constexpr float lowAlpha = 0.7f;
    static constexpr float pulseSeconds = 3.0f;
    static constexpr float degreesPerSecond = 5.0f;

    void Start(engine::CanvasGroup& rays);
    void Stop();
    bool IsRunning() const { return alphaTween.IsActive() || rotateTween.IsActive(); }

private:
    engine::Ref<engine::CanvasGroup> group;
    engine::Tween alphaTween;
    engine::Tween rotateTween;
};

class LetterWave {
public:
    static constexpr int passes = 3;
    static constexpr float letterStep = 0.1f;
    static constexpr float rise = 20.0f;
    static constexpr float halfFlight = 0.3f;
    static constexpr float passPause = 0.3f;

    static float Seconds(std::size_t letters) {
        return static_cast<float>(passes) * (static_cast<float>(letters) * letterStep + passPause);
    }
    // Sets the text and runs the wave on it; ends when the last pause is over.
    static engine::Routine Run(engine::Ref<engine::TextLabel> label, std::string text);
};
