#pragma once
// The base statue's two small displays.
//
// StatueTimer counts a stage's build time down, one second of game time per tick, shows what is
// left as hours, minutes and seconds, and runs its end action once when the time is up. It keeps
// no record: the statue's record holds the deadline, and after a restart the statue starts the
// countdown again with what is left.
//   - A time of zero or less runs the end action at once, inside SetTimer, before it returns and
//     without rendering a text; the statue relies on that for a stage of 0 minutes.
//   - The hours field counts every whole hour left (25 for a day and an hour), so a countdown of
//     a day or more never reads as less than a day; minutes and seconds are 0 to 59. Each field
//     has at least two digits ("07").
//   - A new SetTimer while counting restarts the countdown with the new time; destroying or
//     switching off the timer ends the countdown without running the end action.
//
// StatueLevelUI shows the statue's level number after a localised word, and again whenever the
// language changes and when it starts (a label hidden before its start hears no change).
//
//   { "type": "StatueTimer", "fields": { "uniqueId": "statue_timer", "content": { "ref": "t" },
//     "timerText": { "ref": "t", "component": "TextLabel" }, "timerFormat": "{0}:{1}:{2}" } }
//   { "type": "StatueLevelUI", "fields": { "content": { "ref": "l", "component": "Transform" },
//     "levelText": { "ref": "l", "component": "TextLabel" }, "level_code": "statue_level",
//     "level_default": "Level " } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/clock/DateTimeTicks.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <functional>
#include <string>

class StatueTimer final : public engine::Component, public IGetUniqueId {
public:
    // The longest countdown: past it SetTimer counts this many minutes (about 19 years), so that
    // a broken build time cannot overflow the span.
    static constexpr double MaxMinutes = 1.0e7;

    // Editor-set.
    std::string uniqueId;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::TextLabel> timerText;
    // {0} hours, {1} minutes, {2} seconds.
    std::string timerFormat = "{0}:{1}:{2}";

    // Run once when the countdown reaches zero. Assigned directly by the statue, replacing any
    // earlier action.
    std::function<void()> OnTimeIsOver;

    // remainTime from minutes (whole minutes, the fraction as whole seconds), then Show.
    void SetTimer(double timeInMinutes);
    // Shows the content and (re)starts the countdown from remainTime.
    void Show();

    // The text of a time left, as the timer renders it.
    static std::string Render(const std::string& format, TimeSpan remain);

    TimeSpan RemainTime() const { return remainTime; }
    bool IsCounting() const { return timerRoutine.IsRunning(); }

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueId = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueId; }

    FIELDS_FRIEND(StatueTimer);

private:
    engine::Routine Countdown();

    static constexpr TimeSpan subTime = TimeSpan(TimeSpan::TicksPerSecond);
    TimeSpan remainTime;
    engine::RoutineHandle timerRoutine;
};
RECORD_FIELDS(StatueTimer, uniqueId, content, timerText, timerFormat);

class StatueLevelUI final : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::TextLabel> levelText;
    // Appended to the word; {0} is the number.
    std::string levelTextFormat = "{0}";
    std::string level_code;
    std::string level_default;

    void OnStart() override;
    void OnDestroyed() override;

    // Stores and renders the number: (word + levelTextFormat) with {0} the number, the word being
    // level_code's text or level_default when it has none.
    void SetLevelText(int level);
    int Level() const { return level; }

    FIELDS_FRIEND(StatueLevelUI);

private:
    int level = 0;
    // SetLevelText has run: the label redraws as it starts.
    bool hasLevel = false;
    engine::EventToken languageToken = 0;
    bool subscribed = false;
};
RECORD_FIELDS(StatueLevelUI, content, levelText, levelTextFormat, level_code, level_default);
