// The statue's countdown (its text for times from seconds to more than a day, the tick count to
// its end, a zero time ending inside SetTimer, a restart while counting) and its level label
// (the word and format, the redraw on a language change).

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/localisation/Localization.h"
#include "game/progression/statue/StatueDisplays.h"

#include <gtest/gtest.h>

#include <string>

namespace game_tests {
namespace {

// Each test gets a fresh timer whose text and content sit on one object, and `ended` counts how
// often OnTimeIsOver runs, so ending twice shows up as well as never ending.
class StatueTimerTest : public ::testing::Test {
protected:
    StatueTimerTest() {
        engine::SceneObject& o = engine::SceneObject::Create("Timer");
        timer = &o.Add<StatueTimer>();
        timer->content = &o;
        timer->timerText = &o.Add<engine::TextLabel>();
        timer->timerFormat = "{0}:{1}:{2}";
        timer->OnTimeIsOver = [this] {
            ++ended;
        };
        // The object starts switched off, so finding it active after SetTimer proves that SetTimer
        // itself showed it.
        o.SetActive(false);
    }
    std::string Text() const { return timer->timerText->Text(); }
    // Frames of 0.25 s put four frames in each counted second, and 0.25 adds up exactly in
    // floating point, so a whole number of seconds lands on a tick without drift.
    void StepSeconds(double seconds) { world.StepSeconds(seconds, 0.25); }

    GameTestWorld world;
    StatueTimer* timer = nullptr;
    int ended = 0;
};

TEST_F(StatueTimerTest, ShowsHoursMinutesAndSecondsLeft) {
    struct Case {
        double minutes;
        const char* shown;
    };
    // The input is in minutes: 61.25 is 1 h, 1 min and 0.25 * 60 = 15 s, and 1505.75 is 25 h (1500
    // min), 5 min and 45 s.
    for (const Case& c : {Case{1.5, "00:01:30"}, Case{61.25, "01:01:15"}, Case{0.5, "00:00:30"},
                          Case{9.0, "00:09:00"}, Case{600.0, "10:00:00"},
                          // A day or more: the hours field counts every whole hour.
                          Case{1440.0, "24:00:00"}, Case{1505.75, "25:05:45"},
                          Case{4 * 1440.0 + 1.0, "96:01:00"}}) {
        SCOPED_TRACE(c.minutes);
        // No time is stepped between the cases, so each call replaces a countdown that is still
        // running, and none of them may count as ended.
        timer->SetTimer(c.minutes);
        EXPECT_EQ(Text(), c.shown);
        EXPECT_TRUE(timer->Object().IsActiveSelf()) << "shown";
    }
    EXPECT_EQ(ended, 0);
}

TEST_F(StatueTimerTest, TicksDownOncePerSecondAndEndsOnce) {
    // 1.5 minutes are 90 ticks: one second leaves 89, and 88 more leave 1.
    timer->SetTimer(1.5);
    StepSeconds(1.0);
    EXPECT_EQ(Text(), "00:01:29");
    StepSeconds(88.0);
    EXPECT_EQ(Text(), "00:00:01");
    EXPECT_EQ(ended, 0) << "89 ticks";
    StepSeconds(1.0);
    EXPECT_EQ(ended, 1) << "the 90th tick";
    EXPECT_FALSE(timer->IsCounting());
    StepSeconds(5.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(StatueTimerTest, ZeroEndsInsideSetTimerWithoutAText) {
    timer->SetTimer(0.0);
    EXPECT_EQ(ended, 1);
    // No frame is stepped, so the action ran inside SetTimer, and the fresh label was never
    // written to.
    EXPECT_EQ(Text(), "");
    timer->SetTimer(-3.0);
    EXPECT_EQ(ended, 2) << "a negative time ends at once too";
}

TEST_F(StatueTimerTest, ANewTimeWhileCountingRestartsTheOneCountdown) {
    timer->SetTimer(1.0);
    StepSeconds(30.0);
    // The first countdown still has 30 s to go here. The new one takes 15 s, and the 60 s stepped
    // after it run well past the moment the first would have ended.
    timer->SetTimer(0.25);
    EXPECT_EQ(Text(), "00:00:15");
    StepSeconds(15.0);
    EXPECT_EQ(ended, 1);
    StepSeconds(60.0);
    EXPECT_EQ(ended, 1) << "the first countdown was stopped";
}

TEST_F(StatueTimerTest, SwitchedOffItEndsWithoutItsAction) {
    // 0.1 minutes is 6 s, so the 10 s stepped below would have reached the end had the timer
    // stayed on.
    timer->SetTimer(0.1);
    timer->Object().SetActive(false);
    StepSeconds(10.0);
    EXPECT_EQ(ended, 0);
}

TEST(StatueLevelUITest, TheWordThenTheFormattedNumberAndAgainOnALanguageChange) {
    GameTestWorld world;
    engine::SceneObject& o = engine::SceneObject::Create("Level");
    auto& label = o.Add<StatueLevelUI>();
    auto& text = o.Add<engine::TextLabel>();
    label.levelText = &text;
    label.level_code = "statue_level_word";
    label.level_default = "Level";
    label.SetLevelText(4);
    EXPECT_EQ(text.Text(), "Level4") << "a space belongs in the word or the format";
    label.levelTextFormat = " {0}!";
    label.SetLevelText(5);
    EXPECT_EQ(text.Text(), "Level 5!");
    world.StepFrames(1);
    // The event carries no number, so getting "Level 5!" back over this text shows that the label
    // remembers the last level it was given.
    text.SetText("stale");
    LocalizationHelper::OnChangeLanguage.Raise();
    EXPECT_EQ(text.Text(), "Level 5!");
    engine::Destroy(o);
    // The frame lets the destruction take effect before the event is raised. There is no
    // expectation after it: the test passes if the raise does not reach the destroyed label.
    world.StepFrames(1);
    LocalizationHelper::OnChangeLanguage.Raise(); // nothing left to call
}

} // namespace
} // namespace game_tests
