// The speech bubble: lines queued by its owner open it once, each line is typed and held for
// 2.5 s of game time, the end event comes once when the queue runs dry, and interruptions
// (a cleared and refilled queue, a hide, a line added while the bubble reopens) show exactly the
// lines the owner asked for last. Speech blips only come while a line is typed, never closer
// than the bubble's delay.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/dialogs/DialogBable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Plays timed scripts of adds, refills, clears and hides against one hand-built bubble and
// compares what appears on its label with a timetable. The fixture wires the bubble and lets it
// settle, then sets `start`, the zero that the recorded times are measured from. Play applies due
// actions, steps one frame and samples the label, the routine handle and the content, while the
// subscription made in the constructor fills `ends`. Successive Play calls continue on the same
// clock unless a test moves `start`.
constexpr double Frame = 1.0 / 60.0;
// Three frames at 60 per second, since an action waits for the next frame and the label is sampled
// only after a step.
constexpr double Slack = 0.05;

enum class Act { Add, ClearAndAdd, Clear, Hide };

struct Action {
    double at;
    Act act;
    std::string text;
};

struct Shown {
    std::string text;
    double at;
};

class Bubble : public ::testing::Test {
protected:
    Bubble() {
        audio.Add(AudioKey::Npc_Text_02, 0.05f, false, 1.0f);
        audio.Add(AudioKey::Npc_Text_03, 0.05f, false, 1.0f);
        audio.Start();
        engine::SceneObject& owner = engine::SceneObject::Create("Bubble Owner");
        // Kept inactive until the references, sounds and subscription are set, so the bubble
        // starts fully wired.
        owner.SetActive(false);
        owner.GetTransform().SetWorldPosition(glm::vec3(4.0f, 2.0f, -3.0f));
        engine::SceneObject& panel = engine::SceneObject::Create("Bubble Content");
        panel.GetTransform().SetParent(&owner.GetTransform(), engine::ParentMode::KeepLocal);
        engine::SceneObject& text = engine::SceneObject::Create("Bubble Text");
        text.GetTransform().SetParent(&panel.GetTransform(), engine::ParentMode::KeepLocal);
        label = &text.Add<engine::TextLabel>();
        label->SetRichText(true);
        content = &panel.GetTransform();
        bubble = &owner.Add<DialogBable>();
        bubble->content = engine::Ref<engine::Transform>(content);
        bubble->dialogText = engine::Ref<engine::TextLabel>(label);
        bubble->speechSounds = {AudioKey::Npc_Text_02, AudioKey::Npc_Text_03};
        // Runs inside a world step and reads `start` at that moment, so a test that moves `start`
        // must do so before the end it wants to time.
        bubble->OnDialogEnd.Subscribe([this] { ends.push_back(Now()); });
        owner.SetActive(true);
        w.StepFrames(2);
        w.StepSeconds(0.5); // the start's closing has run
        // Set-up sounds and messages are dropped only after the bubble has settled, and the zero
        // of time is taken last, so set-up time never enters a measured time.
        engine::AudioLog::Clear();
        // The audio rig alone, without a scene controller, says so: only the bubble's lines count.
        log.Clear();
        start = Now();
    }
    // An error logged after the constructor's clear fails the test even when its own expectations
    // passed.
    ~Bubble() override {
        for (const std::string& line : log.Messages(engine::LogLevel::Error)) {
            ADD_FAILURE() << line;
        }
    }

    double Now() { return w.Engine().GetClock().Time() - start; }
    // Looks at the content's own active flag, not at its parents', because the bubble opens and
    // closes by that object.
    bool Open() const { return content->Object().IsActiveSelf(); }

    void Apply(const Action& action) {
        switch (action.act) {
        case Act::Add:
            bubble->AddDialog(action.text);
            break;
        case Act::ClearAndAdd:
            bubble->ClearAndAddDialog(action.text);
            break;
        case Act::Clear:
            bubble->ClearDialogList();
            break;
        case Act::Hide:
            bubble->HideAnimation();
            break;
        }
    }

    // Plays the actions at their times for `seconds`, noting each line when it starts being
    // typed, the routines started and whether the content was seen open at each frame.
    void Play(const std::vector<Action>& actions, double seconds) {
        // `seconds` is a point on the Now() clock, not a duration: a call with 3.2 after one with
        // 2.0 runs 1.2 s more. Actions must be sorted by time, as the inner loop stops at the
        // first one not yet due, and those later than `seconds` are not applied.
        std::size_t next = 0;
        // Text left from an earlier call counts as already seen, so continuing a line does not
        // note it twice.
        std::string last = label->Text();
        // Taken before the first action, so the routine which that action starts is counted too.
        engine::RoutineHandle routine = bubble->DialogRoutine();
        while (Now() < seconds) {
            // The tiny margin absorbs rounding in the summed frame times; without it an action at
            // 1.5 could slip one frame.
            while (next < actions.size() && actions[next].at <= Now() + 1e-9) {
                Apply(actions[next++]);
            }
            w.Engine().Step(Frame);
            // The label holds the whole line from the start of its typing, so one change means one
            // line. Empty text is not noted, which is why the case with an empty line expects
            // nothing shown.
            if (label->Text() != last && !label->Text().empty()) {
                shown.push_back({label->Text(), Now()});
            }
            last = label->Text();
            // Compared once a frame, so a changed handle adds one however many requests came
            // before that step.
            if (!(bubble->DialogRoutine() == routine)) {
                routine = bubble->DialogRoutine();
                ++routinesStarted;
            }
            openAt.push_back({Open(), Now()});
        }
    }
    bool OpenAround(double t) const {
        // Takes the first sample at or after `t`; with no such sample the answer is closed.
        for (const auto& [open, at] : openAt) {
            if (at >= t) {
                return open;
            }
        }
        return false;
    }

    engine::LogCapture log;
    GameTestWorld w;
    audio_tests::AudioTestRig audio;
    DialogBable* bubble = nullptr;
    engine::TextLabel* label = nullptr;
    engine::Transform* content = nullptr;
    double start = 0.0;
    std::vector<double> ends;
    std::vector<Shown> shown;
    std::vector<std::pair<bool, double>> openAt;
    int routinesStarted = 0;
};

struct LifeCase {
    const char* name;
    std::vector<Action> actions;
    std::vector<Shown> lines;  // each line with the time its typing starts
    double end;                // the one OnDialogEnd
    int routines;              // dialog routines started
    bool openBeforeEnd = true; // the content is on screen just before the end
};

TEST_F(Bubble, ShowsExactlyTheLinesAskedForLast) {
    const std::vector<LifeCase> cases = {
        {"two lines in a row open once, 2.5 s each",
         {{0.0, Act::Add, "first"}, {0.0, Act::Add, "second"}},
         {{"first", 0.6}, {"second", 3.1}},
         5.6,
         1},
        {"cleared and refilled mid-line: only the new line",
         {{0.0, Act::Add, "old"}, {1.5, Act::ClearAndAdd, "new"}},
         {{"old", 0.6}, {"new", 2.1}},
         4.6,
         2},
        {"refilled so that the old line's wait ends inside the reopening",
         {{0.0, Act::Add, "old"}, {2.8, Act::ClearAndAdd, "new"}},
         {{"old", 0.6}, {"new", 3.4}},
         5.9,
         2},
        {"refilled again during the reopening: only the last line",
         {{0.0, Act::Add, "old"},
          {1.5, Act::ClearAndAdd, "dropped"},
          {1.8, Act::ClearAndAdd, "new"}},
         {{"old", 0.6}, {"new", 2.4}},
         4.9,
         2},
        {"a line added after a hide while the old wait runs",
         {{0.0, Act::Add, "old"}, {2.8, Act::Hide, ""}, {2.9, Act::Add, "new"}},
         {{"old", 0.6}, {"new", 3.5}},
         6.0,
         2},
        {"hidden while the routine waits: the end comes when the wait ends",
         {{0.0, Act::Add, "old"}, {1.5, Act::Hide, ""}},
         {{"old", 0.6}},
         3.1,
         1,
         false},
        {"emptied by the owner: the line on show runs its time",
         {{0.0, Act::Add, "old"}, {1.5, Act::Clear, ""}},
         {{"old", 0.6}},
         3.1,
         1},
        {"a line that is none shows empty text for its time", {{0.0, Act::Add, ""}}, {}, 3.1, 1},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bubble, so the records are emptied and the zero moved to now; each
        // case also relies on the one before having closed the bubble.
        shown.clear();
        ends.clear();
        openAt.clear();
        routinesStarted = 0;
        start = w.Engine().GetClock().Time();
        // Running 1.5 s past the end leaves time for the closing and would reveal a second end
        // event.
        Play(c.actions, c.end + 1.5);
        // Must stop here on a mismatch, because the loop below indexes both lists by the same `i`.
        ASSERT_EQ(shown.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.lines[i].text);
            EXPECT_NEAR(shown[i].at, c.lines[i].at, Slack) << c.lines[i].text;
        }
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(ends[0], c.end, Slack);
        EXPECT_EQ(routinesStarted, c.routines);
        EXPECT_FALSE(Open()) << "closed 0.3 s after the end";
        EXPECT_FALSE(bubble->IsOpenNow());
        EXPECT_TRUE(bubble->DialogsList().empty());
        EXPECT_EQ(label->Text(), "");
        // 0.1 s is twice the slack, so the sample lies before the end even when the end comes
        // early within tolerance.
        EXPECT_EQ(OpenAround(c.end - 0.1), c.openBeforeEnd);
    }
}

TEST_F(Bubble, AHideClosesAtOnceAndTheWaitEndClosesAgain) {
    Play({{0.0, Act::Add, "old"}, {1.5, Act::Hide, ""}}, 2.0);
    EXPECT_FALSE(Open()) << "closed 0.3 s after the hide";
    EXPECT_TRUE(ends.empty());
    // Continues from 2.0 to 3.2, past the end of the old line's wait at 3.1. Only 0.1 s is left
    // for a closing, so the content must still be closed from the hide.
    Play({}, 3.2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(bubble->IsOpenNow());
    EXPECT_FALSE(Open());
}

TEST_F(Bubble, OpensInTwoScaleStepsAndSquashesOnARefill) {
    // At 0.3 s the first step is done: full width, but a tenth of the height. The second step then
    // raises the height to 1.
    Play({{0.0, Act::Add, "old"}}, 0.3);
    EXPECT_NEAR(content->LocalScale().y, 0.1f, 0.05f);
    EXPECT_NEAR(content->LocalScale().x, 1.0f, 0.05f);
    Play({}, 1.0);
    EXPECT_FLOAT_EQ(content->LocalScale().y, 1.0f);
    // The action is already due when this call begins, so the check comes about 0.31 s into the
    // reopening, near the end of the squash.
    Play({{1.0, Act::ClearAndAdd, "new"}}, 1.31);
    EXPECT_LT(content->LocalScale().y, 0.3f) << "squashed again by the reopening";
    EXPECT_TRUE(Open());
}

TEST_F(Bubble, BlipsOnlyWhileTypingAndNeverCloserThanTheDelay) {
    Play({{0.0, Act::Add, "A line long enough to type"}, {0.0, Act::Add, "and another"}}, 6.0);
    std::vector<engine::PlayedSound> blips;
    for (const engine::PlayedSound& played : engine::AudioLog::Played()) {
        if (played.clip == "Npc_Text_02" || played.clip == "Npc_Text_03") {
            blips.push_back(played);
        }
    }
    // A gap of 0.13 s allows about 7 blips in a second, so two typed seconds give about 14, and 10
    // leaves a margin.
    ASSERT_GE(blips.size(), 10u) << "about seven blips per typed second";
    const double base = start;
    for (std::size_t i = 0; i < blips.size(); ++i) {
        const double t = blips[i].time - base;
        // A line is typed in one second and held for the rest of its 2.5 s, which gives the
        // windows 0.6 to 1.6 and 3.1 to 4.1.
        const bool typingFirst = t >= 0.6 - Slack && t <= 1.6 + Slack;
        const bool typingSecond = t >= 3.1 - Slack && t <= 4.1 + Slack;
        EXPECT_TRUE(typingFirst || typingSecond) << "a blip at " << t << " s, while holding";
        EXPECT_NEAR(blips[i].position.x, 4.0f, 1e-4f) << "at the bubble";
        if (i > 0) {
            EXPECT_GE(blips[i].time - blips[i - 1].time, 0.13 - 1e-6);
        }
    }
}

TEST_F(Bubble, NoBlipsWithoutSounds) {
    bubble->speechSounds.clear();
    Play({{0.0, Act::Add, "silent line"}}, 3.5);
    // Counts every sound, not just the two speech clips; the constructor emptied the log, so
    // set-up sounds cannot spoil the zero.
    EXPECT_EQ(engine::AudioLog::Played().size(), 0u);
    ASSERT_EQ(shown.size(), 1u) << "the line is still typed";
}

TEST_F(Bubble, MarkupIsTypedAsNoCharacters) {
    const std::string line = "<color=#FF0000>Red</color> car";
    // Half of the typing second: 3.5 of the 7 visible characters, hence 2 to 4 below. If tags
    // counted, 15 of 30 characters would be used up by the opening tag alone and nothing would
    // show.
    Play({{0.0, Act::Add, line}}, 0.6 + 0.5);
    EXPECT_EQ(label->Text(), line);
    const std::string half = label->VisibleText();
    EXPECT_GE(half.size(), 2u);
    EXPECT_LE(half.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so this checks that `half`
    // is a prefix.
    EXPECT_EQ(std::string("Red car").rfind(half, 0), 0u) << half;
    Play({}, 0.6 + 1.05);
    EXPECT_EQ(label->VisibleText(), "Red car");
}

} // namespace
} // namespace game_tests
