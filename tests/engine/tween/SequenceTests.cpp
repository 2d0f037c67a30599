// Sequences: placement (append, join, insert, intervals, callbacks), callback order, loops and
// kills.

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::testing {
namespace {

// Builds sequences from linear tweens on Probe values, steps time by hand and compares the values
// and the journal at known moments. The journal comes from the fixture and collects a name
// whenever a callback runs, so its contents show both which callbacks ran and in what order. Steps
// of 0.25 s are exact in binary, so frames land precisely on the boundaries where parts begin and
// end.
class TweenSequences : public TweenFixture {
protected:
    // The name is captured by value because the callback runs long after this call has returned.
    Tween Step(Probe& probe, float end, float duration, std::string name) {
        return Linear(probe, end, duration).OnComplete([this, name] { journal.push_back(name); });
    }
};

TEST_F(TweenSequences, AppendedAndJoinedTweensAndCallbacksRunInOrder) {
    Probe a;
    Probe b;
    Probe c;
    Sequence sequence = Tweens::NewSequence();
    // On the timeline a runs from 0 to 1 and b, joined to it, from 0 to 0.5. The callback sits at
    // 1 and c runs from 1 to 2, which gives the duration of 2 checked below.
    sequence.Append(Step(a, 1.0f, 1.0f, "a"))
        .Join(Step(b, 2.0f, 0.5f, "b"))
        .AppendCallback([this] { journal.push_back("callback"); })
        .Append(Step(c, 4.0f, 1.0f, "c"));
    sequence.OnComplete([this] { journal.push_back("sequence"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u) << "the parts belong to the sequence";

    Frames(1, 0.25);
    EXPECT_NEAR(a.value, 0.25f, 1e-6f);
    EXPECT_NEAR(b.value, 1.0f, 1e-6f) << "joined: runs alongside the first";
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    Frames(1, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    // This reaches 1.0 s, where the end of a and the callback fall on the same moment; the part's
    // own completion has to come first.
    Frames(2, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "callback"}));
    Frames(2, 0.25);
    EXPECT_NEAR(c.value, 2.0f, 1e-6f);
    Frames(2, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "callback", "c", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(c.value, 4.0f);
}

TEST_F(TweenSequences, InsertAndIntervalsPlaceOnTheTimeline) {
    Probe a;
    Probe b;
    Sequence sequence = Tweens::NewSequence();
    // The first interval fills 0 to 0.5, a runs from 0.5 to 1, and the second interval reaches 2.
    // The inserted tween covers 0.25 to 0.5 and the callback sits at 1.5, both inside that span,
    // so neither lengthens the sequence.
    sequence.AppendInterval(0.5f).Append(Linear(a, 1.0f, 0.5f)).AppendInterval(1.0f);
    sequence.Insert(0.25f, Linear(b, 1.0f, 0.25f));
    sequence.InsertCallback(1.5f, [this] { journal.push_back("at 1.5"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f) << "begins at 0.25";
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    Frames(1, 0.25);
    EXPECT_NEAR(a.value, 0.5f, 1e-6f);
    Frames(2, 0.25);
    EXPECT_TRUE(journal.empty());
    Frames(1, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"at 1.5"}));
    EXPECT_TRUE(sequence.IsActive()) << "the last interval is still running";
    Frames(2, 0.25);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequences, RestartLoopsReplayFromTheStartAndRepeatCallbacks) {
    Probe a;
    Probe b;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f));
    // The callback sits at 1.0 s, exactly where one pass meets the next, so it would be lost if
    // the sequence rewound before running what was due.
    sequence.AppendCallback([this] { journal.push_back("end of pass"); });
    sequence.SetLoops(2);
    Frames(3, 0.25);
    EXPECT_NEAR(b.value, 0.5f, 1e-6f);
    EXPECT_TRUE(journal.empty());
    Frames(1, 0.25);
    EXPECT_EQ(journal.size(), 1u) << "the first pass ends with its callback";
    Frames(1, 0.25);
    EXPECT_NEAR(a.value, 0.5f, 1e-6f) << "second pass";
    EXPECT_FLOAT_EQ(b.value, 0.0f) << "rewound";
    Frames(3, 0.25);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequences, YoyoPlaysBackwards) {
    Probe a;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(a, 1.0f, 1.0f)).SetLoops(2, LoopMode::Yoyo);
    // At 1.25 s the second pass is 0.25 s into its way back, so the value is 1 - 0.25 = 0.75.
    Frames(5, 0.25);
    EXPECT_NEAR(a.value, 0.75f, 1e-6f);
    Frames(3, 0.25);
    EXPECT_NEAR(a.value, 0.0f, 1e-6f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequences, KillKeepsValuesAndCompletingJumpsEverythingToTheEnd) {
    struct Case {
        bool complete;
        float a;
        float b;
        std::size_t callbacks;
    };
    // The kill comes at 0.5 s, halfway through a and before b begins. A plain kill leaves 0.5 and
    // 0 and runs no callback; a completing one gives 1 and 3 and runs three: a, b and the
    // sequence.
    const Case cases[] = {{false, 0.5f, 0.0f, 0u}, {true, 1.0f, 3.0f, 3u}};
    for (const Case& c : cases) {
        journal.clear();
        Probe a;
        Probe b;
        Sequence sequence = Tweens::NewSequence();
        sequence.Append(Step(a, 1.0f, 1.0f, "a")).Append(Step(b, 3.0f, 1.0f, "b"));
        sequence.OnComplete([this] { journal.push_back("sequence"); });
        Frames(2, 0.25);
        sequence.Kill(c.complete);
        EXPECT_FLOAT_EQ(a.value, c.a);
        EXPECT_FLOAT_EQ(b.value, c.b);
        EXPECT_EQ(journal.size(), c.callbacks);
        // Two more seconds are the sequence's full length, enough for any surviving part to show
        // movement.
        Frames(8, 0.25);
        EXPECT_FLOAT_EQ(a.value, c.a) << "nothing moves after the kill";
        EXPECT_FLOAT_EQ(b.value, c.b);
    }
}

TEST_F(TweenSequences, AwaitingAPartEndsWithTheSequence) {
    Probe a;
    Tween part = Linear(a, 1.0f, 0.5f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(part).AppendInterval(1.0f);
    // At 0.75 s the part's own 0.5 s are over, yet it still counts as active, because it ends with
    // the sequence at 1.5 s.
    Frames(3, 0.25);
    EXPECT_TRUE(part.IsActive());
    Frames(3, 0.25);
    EXPECT_FALSE(part.IsActive());
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace engine::testing
