// The joystick's value, taps on named buttons, and an input script played over frames.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks input as the game reads it: the joystick's value, Input::Tap on buttons found by name,
// and an InputScriptPlayer that drives both from the game time. The joystick's value lasts only as
// long as the running Engine, so an engine has to exist before the stick is set, and the fixtures
// hold one as a member. Taps are judged by their return value, the button's click count, the
// shared `clicks` list and the captured warnings. PlayerTest builds on TapTest and applies due
// steps before it steps each frame.
TEST(Joystick, HoldsItsValueUntilChangedOrReleased) {
    Engine engine;
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.0f));
    Joystick::Set({0.25f, -0.5f});
    engine.StepFrames(3, 0.02);
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.25f, -0.5f));
    Joystick::Release();
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.0f));
}

// The pad is round: a push past its rim holds the knob on the rim in the pushed direction, so no
// direction is faster than a full push along an axis.
TEST(Joystick, APushPastTheRoundPadsRimIsHeldOnTheRim) {
    Engine engine;
    // About 0.7071: the push (1, 1) has length 1.414, and dividing each axis by that length puts
    // it on the rim.
    const float corner = 1.0f / std::sqrt(2.0f);
    struct Case {
        const char* what;
        glm::vec2 pushed, held;
    };
    // Each axis is cut to the range -1 to 1 first, and only then is the length brought down to 1.
    // So (1, -0.75), of length 1.25, becomes (0.8, -0.6). (3, -7) is first cut to (1, -1) and
    // lands on the diagonal; scaling it without the cut would give about (0.39, -0.92).
    const std::vector<Case> cases = {
        {"a corner of the square", {1.0f, 1.0f}, {corner, corner}},
        {"another corner", {-1.0f, 1.0f}, {-corner, corner}},
        {"past the rim off the diagonal", {1.0f, -0.75f}, {0.8f, -0.6f}},
        {"a full push along an axis", {0.0f, -1.0f}, {0.0f, -1.0f}},
        {"just inside the rim", {0.6f, 0.8f}, {0.6f, 0.8f}},
        {"an axis beyond 1 is cut to 1 first", {2.0f, 0.0f}, {1.0f, 0.0f}},
        {"axes beyond 1 on both sides", {3.0f, -7.0f}, {corner, -corner}},
        {"not a number reads as 0", {std::nanf(""), 0.5f}, {0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Joystick::Set(c.pushed);
        const glm::vec2 held = Joystick::Value();
        // This also fails when the held value is not a number, so the last row proves that such an
        // axis was replaced.
        EXPECT_NEAR(held.x, c.held.x, 1e-6f);
        EXPECT_NEAR(held.y, c.held.y, 1e-6f);
        // No tolerance here: rounding may not leave the held value even slightly longer than 1.
        EXPECT_LE(std::sqrt(held.x * held.x + held.y * held.y), 1.0f);
    }
}

TEST(Joystick, BelongsToTheRunningEngine) {
    {
        // This engine ends with the stick still pushed, so the zero read after the block does not
        // come from a call to Release.
        Engine first;
        Joystick::Set({1, 1});
    }
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.0f)); // no engine: released
    Joystick::Set({1, 0});                         // and nothing to hold it
    Engine second;
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.0f)); // a new engine starts released
}

// The test framework builds a new fixture for each test, so the engine, the captured log and the
// click list start fresh every time.
class TapTest : public ::testing::Test {
protected:
    Button& MakeButton(const std::string& name, Transform* parent = nullptr) {
        Button& button = SceneObject::Create(name, parent).Add<Button>();
        // The name is captured by copy because the handler outlives this call and its argument.
        // The fixture is captured by pointer so that clicks from different buttons land in one
        // list, in order.
        button.OnClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    Engine engine;
    LogCapture capture;
    std::vector<std::string> clicks;
};

TEST_F(TapTest, ATapClicksTheLiveInteractableButtonOfThatNameOnce) {
    MakeButton("Other");
    Button& upgrade = MakeButton("UpgradeButton");
    EXPECT_TRUE(Input::Tap("UpgradeButton"));
    EXPECT_EQ(upgrade.ClickCount(), 1);
    // Comparing the whole list also shows that "Other" was not clicked.
    EXPECT_EQ(clicks, std::vector<std::string>{"UpgradeButton"});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(TapTest, ATapOnAMissingOrUnresponsiveButtonWarnsAndChangesNothing) {
    struct Case {
        const char* name;
        const char* tapped;
        // A plain function pointer, so the rows' lambdas can capture nothing and must reach what
        // they change through the button.
        void (*spoil)(Button&);
        const char* warning;
    };
    const Case cases[] = {
        {"no such name", "Missing", [](Button&) {}, "Tap on 'Missing': no live button"},
        {"flag off", "Target", [](Button& b) { b.SetInteractable(false); }, "not interactable"},
        {"group off", "Target",
         [](Button& b) {
             // Switches off a group on the button's parent, not on the button itself. This needs
             // the button to have a parent, which is why the loop puts it under a panel.
             b.GetTransform().Parent()->Object().Add<CanvasGroup>().SetInteractable(false);
         },
         "not interactable"},
        {"component disabled", "Target", [](Button& b) { b.SetEnabled(false); }, "no live button"},
        {"object inactive", "Target", [](Button& b) { b.Object().SetActive(false); },
         "no live button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& panel = SceneObject::Create("Panel");
        Button& target = MakeButton("Target", &panel.GetTransform());
        c.spoil(target);
        // Cleared after the row's change, so the one warning counted below comes from the tap.
        capture.Clear();
        EXPECT_FALSE(Input::Tap(c.tapped));
        EXPECT_EQ(target.ClickCount(), 0);
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning));
        Destroy(panel);
        // The destroy takes effect at the end of a frame. Without this step the old "Target" would
        // still exist when the next row makes and taps its own.
        engine.StepFrames(1, 0.02);
    }
}

TEST_F(TapTest, OnlyTheFirstLiveButtonOfTheNameIsTried) {
    Button& first = MakeButton("Twin");
    Button& second = MakeButton("Twin");
    first.SetInteractable(false);
    // A live button that is not interactable still takes the tap and fails it; the search does not
    // move on to the second one.
    EXPECT_FALSE(Input::Tap("Twin"));
    EXPECT_EQ(second.ClickCount(), 0);
    first.SetEnabled(false); // no longer live: the second is the first live one
    EXPECT_TRUE(Input::Tap("Twin"));
    EXPECT_EQ(second.ClickCount(), 1);
}

class PlayerTest : public TapTest {
protected:
    // Frames of 0.25 s: each Apply gets the game time before the frame steps.
    void Frame(InputScriptPlayer& player, std::size_t expectRan) {
        // The time is read before the frame steps, so the first call sees 0 and runs the steps due
        // at the start. Multiples of 0.25 are exact in binary, so steps at 1 and 1.25 can meet a
        // frame's time exactly.
        EXPECT_EQ(player.Apply(engine.GetClock().Time()), expectRan)
            << "at " << engine.GetClock().Time();
        engine.StepFrames(1, 0.25);
    }
};

TEST_F(PlayerTest, StepsRunOnceEachWhenTheirTimeIsReachedInOrder) {
    Button& upgrade = MakeButton("UpgradeButton");
    Button& locked = MakeButton("LockedButton");
    locked.SetInteractable(false);
    // With frames 0.25 apart, 0.55, 0.6 and 0.7 all fall between the frames at 0.5 and 0.75 and
    // become due together. The seven steps run as 1, 3, 2 and 1.
    InputScriptPlayer player(InputScript::Parse(R"([
        { "at": 0,    "joystick": [0, 1] },
        { "at": 0.55, "joystick": [1, 0], "comment": "three in one frame" },
        { "at": 0.6,  "tap": "UpgradeButton" },
        { "at": 0.7,  "joystick": [-0.5, 0.5] },
        { "at": 1,    "tap": "GoneButton" },
        { "at": 1,    "tap": "LockedButton" },
        { "at": 1.25, "joystick": [0, 0] }
    ])"));

    Frame(player, 1); // t = 0
    EXPECT_EQ(Joystick::Value(), glm::vec2(0, 1));
    Frame(player, 0);                              // t = 0.25
    Frame(player, 0);                              // t = 0.5
    EXPECT_EQ(Joystick::Value(), glm::vec2(0, 1)); // held until the next joystick step
    Frame(player, 3); // t = 0.75: the steps at 0.55, 0.6 and 0.7, in order
    EXPECT_EQ(upgrade.ClickCount(), 1);
    // The last of the three steps decides the value; the (1, 0) set at 0.55 is overwritten within
    // the same call.
    EXPECT_EQ(Joystick::Value(), glm::vec2(-0.5f, 0.5f));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);

    // A failed tap still counts as a step that ran: it is used up, not tried again in the next
    // frame.
    Frame(player, 2); // t = 1: a missing and a locked button
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'GoneButton'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'LockedButton'"));
    EXPECT_EQ(locked.ClickCount(), 0);
    EXPECT_EQ(Joystick::Value(), glm::vec2(-0.5f, 0.5f)); // failed taps change nothing
    EXPECT_FALSE(player.Finished());

    Frame(player, 1); // t = 1.25: released
    EXPECT_EQ(Joystick::Value(), glm::vec2(0.0f));
    EXPECT_TRUE(player.Finished());
    // Includes the two taps that failed.
    EXPECT_EQ(player.AppliedCount(), 7u);
    Frame(player, 0);
    EXPECT_EQ(player.Apply(1e9), 0u); // each step once, however late
    EXPECT_EQ(upgrade.ClickCount(), 1);
}

TEST_F(PlayerTest, AStickStepPastThePadsRimSaysWhereTheStickHoldsIt) {
    InputScriptPlayer player(InputScript::Parse(R"([
        { "at": 0, "joystick": [1, 1] },
        { "at": 0, "joystick": [0.5, 0.5] }
    ])"));
    player.Apply(0.0);
    const std::vector<std::string> lines = capture.Messages(LogLevel::Info);
    // Exactly one info line per step is expected, so any other info message logged meanwhile would
    // fail this.
    ASSERT_EQ(lines.size(), 2u);
    // The log gives the value as written, then the held one: 0.7071 on each axis, shown with two
    // decimals.
    EXPECT_EQ(lines[0],
              "input step 0: joystick (1.00, 1.00), held at (0.71, 0.71) on the pad's rim");
    EXPECT_EQ(lines[1], "input step 1: joystick (0.50, 0.50)") << "inside the rim: as written";
}

TEST_F(PlayerTest, ATimeThatIsNotANumberRunsNothing) {
    MakeButton("UpgradeButton");
    InputScriptPlayer player(InputScript::Parse(R"([{ "at": 0, "tap": "UpgradeButton" }])"));
    // Comparisons with a value that is not a number are false, so a loop that stops only when a
    // step's time is greater than the given time would run the whole script here.
    EXPECT_EQ(player.Apply(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_TRUE(clicks.empty());
    // The refused call must not use up the step, so a valid time afterwards still runs it.
    EXPECT_EQ(player.Apply(0.0), 1u);
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
} // namespace engine
