/*
 * Runs a stage's countdown and draws the statue's level label. SetTimer turns minutes into a
 * whole-second span and Show starts the routine, which redraws the text, waits a second and
 * subtracts it until nothing is left, then calls the end action. That action may start another
 * countdown from inside the first, so the handle is handled with care on both sides. The level
 * label keeps its last number, so a language change can redraw it without the statue.
 */
#include "game/progression/statue/StatueDisplays.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"

#include <cmath>
#include <cstdint>

namespace {

std::string TwoDigits(std::int64_t value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

void StatueTimer::SetTimer(double timeInMinutes) {
    // Tested before the cap, because NaN compares false with everything and would slip past it
    // into the integer casts.
    if (!std::isfinite(timeInMinutes)) {
        engine::Log::Error("statue timer '{}': build time {} is not a number; it ends at once",
                           Object().Name(), timeInMinutes);
        timeInMinutes = 0.0;
    }
    if (timeInMinutes > MaxMinutes) {
        timeInMinutes = MaxMinutes;
    }
    // Splits the time into whole minutes and seconds: 90.5 gives 90 minutes and 30 seconds, stored
    // as 1 hour, 30 minutes and 30 seconds.
    const auto minutes = static_cast<std::int64_t>(std::trunc(timeInMinutes));
    const auto seconds = static_cast<std::int64_t>(
        std::trunc((timeInMinutes - static_cast<double>(minutes)) * 60.0));
    remainTime =
        TimeSpan((minutes / 60) * TimeSpan::TicksPerHour +
                 (minutes % 60) * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond);
    Show();
}

void StatueTimer::Show() {
    if (engine::SceneObject* shown = content.Get()) {
        shown->SetActive(true);
    }
    if (timerRoutine.IsRunning()) {
        StopRoutine(timerRoutine);
    }
    engine::RoutineHandle started = StartRoutine(Countdown());
    // A countdown that ended inside the start may have started another through its end action:
    // that one is the countdown to keep.
    if (started.IsRunning()) {
        timerRoutine = started;
    }
}

std::string StatueTimer::Render(const std::string& format, TimeSpan remain) {
    const std::int64_t ticks = remain.Ticks() < 0 ? 0 : remain.Ticks();
    // Hours are not wrapped at a day: 90061 seconds give 25, 01 and 01.
    const std::int64_t hours = ticks / TimeSpan::TicksPerHour;
    const std::int64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = ticks / TimeSpan::TicksPerSecond % 60;
    return SimpleTypeExtentions::FillFormat(
        format, {TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds)});
}

engine::Routine StatueTimer::Countdown() {
    while (remainTime > TimeSpan()) {
        if (engine::TextLabel* label = timerText.Get()) {
            label->SetText(Render(timerFormat, remainTime));
        }
        co_await engine::WaitSeconds{1.0f};
        remainTime = remainTime - subTime;
    }
    // Cleared before the action runs, so a countdown started by the action keeps its own handle
    // and Show does not stop the routine that is still calling it.
    timerRoutine = {};
    // Copied: the action may assign a new one (or start a new countdown) while it runs.
    if (std::function<void()> action = OnTimeIsOver) {
        action();
    }
}

void StatueLevelUI::OnStart() {
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { SetLevelText(level); });
    subscribed = true;
    // The statue may have set the number while the label was hidden before it started, and the
    // language may have changed since, unheard.
    if (hasLevel) {
        SetLevelText(level);
    }
}

void StatueLevelUI::OnDestroyed() {
    // Only a label that has started holds a token to give back.
    if (subscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
        subscribed = false;
    }
}

void StatueLevelUI::SetLevelText(int value) {
    level = value;
    hasLevel = true;
    LocalizedMessage word = LocalizationHelper::GetLocalizedMessage(level_code);
    const std::string& shown = word.hasLocalization ? word.text : level_default;
    if (engine::TextLabel* label = levelText.Get()) {
        label->SetText(
            SimpleTypeExtentions::FillFormat(shown + levelTextFormat, {std::to_string(level)}));
    }
}
