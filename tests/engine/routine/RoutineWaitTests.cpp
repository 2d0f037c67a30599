// When each kind of wait ends: frames, scaled and real time, conditions, operations, and the order
// in which routines resume within a pass.

#include "tests/engine/routine/RoutineTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace engine::test {
namespace {

using RoutineWaits = RoutineTest;

// Every frame-phase wait below is already satisfied when it begins in frame 2, yet none may end
// before frame 3, however many frame phases frame 2 runs. A long wait from frame 0 shares the
// queue with them, so waits from earlier frames and from this one are mixed in every pass.
TEST_F(RoutineWaits, FramePhaseWaitsNeverEndInTheFrameTheyBegan) {
    scheduler.Start(MarkAfter(WaitSeconds{3.0 / 60.0}, trace, "long wait from frame 0"), this);
    clock.RunFrame();
    clock.BeginFrame();

    std::vector<std::string> expected = {"long wait from frame 0@3"};
    const auto start = [&](auto wait, const std::string& name) {
        scheduler.Start(MarkAfter(std::move(wait), trace, name), this);
        expected.push_back(name + "@3");
    };
    const auto done = std::make_shared<ManualOperation>();
    done->Finish();
    start(NextFrame{}, "next frame");
    start(WaitSeconds{0.0}, "zero seconds");
    start(WaitRealSeconds{0.0}, "zero real seconds");
    start(WaitUntil{[] {
              return true;
          }},
          "until true");
    start(WaitWhile{[] {
              return false;
          }},
          "while false");
    start(done, "done operation");
    MarkAfterTask(Delay{0}, trace, "delay");
    expected.push_back("delay@3");

    scheduler.RunFramePhase();
    scheduler.RunFramePhase(); // a second pass in the same frame changes nothing
    scheduler.RunEndOfFramePhase();
    EXPECT_TRUE(trace.Entries().empty());

    clock.RunFrame();
    EXPECT_EQ(trace.Entries(), expected);
}

// Resumed in the frame phase, starts another routine that waits for the next frame.
Routine StartDuringPhase(RoutineScheduler& scheduler, Trace& trace) {
    co_await NextFrame{};
    trace.Mark("starter");
    scheduler.Start(MarkAfter(NextFrame{}, trace, "started in the phase"), nullptr);
}

TEST_F(RoutineWaits, NextFrameFromInsideTheFramePhaseMeansTheNextFrame) {
    scheduler.Start(StartDuringPhase(scheduler, trace), this);
    scheduler.Start(MarkEvery(NextFrame{}, trace, "loop"), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"starter@1", "loop@1", "started in the phase@2", "loop@2",
                                        "loop@3"}));
}

struct TimedCase {
    const char* name;
    double seconds;
    double delta;
    double timeScale;
    int framesBeforeStart;
    std::int64_t expectedFrame;
};

void PrintTo(const TimedCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineWaitSecondsEnds : public RoutineTest,
                               public ::testing::WithParamInterface<TimedCase> {};

TEST_P(RoutineWaitSecondsEnds, InTheFirstFrameThatReachesTheDuration) {
    const TimedCase& c = GetParam();
    clock.SetDelta(c.delta);
    clock.SetTimeScale(c.timeScale);
    clock.RunFrames(c.framesBeforeStart);
    scheduler.Start(MarkAfter(WaitSeconds{c.seconds}, trace, "done"), this);

    clock.RunFrames(static_cast<int>(c.expectedFrame) + 2);

    const std::string expected = "done@" + std::to_string(c.expectedFrame);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Durations, RoutineWaitSecondsEnds,
    ::testing::Values(TimedCase{"tenthAt60Fps", 0.1, 1.0 / 60.0, 1.0, 0, 6},
                      TimedCase{"tenthAt60FpsStartedLate", 0.1, 1.0 / 60.0, 1.0, 7, 13},
                      TimedCase{"floatLiteral", 0.1f, 1.0 / 60.0, 1.0, 0, 6},
                      TimedCase{"longFloatLiteral", 123.4f, 0.1, 1.0, 0, 1234},
                      TimedCase{"shorterThanAFrame", 0.001, 1.0 / 60.0, 1.0, 0, 1},
                      TimedCase{"zero", 0.0, 1.0 / 60.0, 1.0, 3, 4},
                      TimedCase{"negative", -1.0, 1.0 / 60.0, 1.0, 0, 1},
                      TimedCase{"oneSecondAt30Fps", 1.0, 1.0 / 30.0, 1.0, 0, 30},
                      TimedCase{"betweenFrames", 0.25, 0.1, 1.0, 0, 3},
                      TimedCase{"doubleSpeed", 0.1, 1.0 / 60.0, 2.0, 0, 3},
                      TimedCase{"halfSpeed", 0.1, 1.0 / 60.0, 0.5, 0, 12}),
    [](const ::testing::TestParamInfo<TimedCase>& param) { return std::string(param.param.name); });

TEST_F(RoutineWaits, PausedTimeHoldsScaledWaitsButNotRealOnes) {
    clock.SetTimeScale(0.0);
    scheduler.Start(MarkAfter(WaitSeconds{0.05}, trace, "scaled"), this);
    scheduler.Start(MarkAfter(WaitRealSeconds{0.05}, trace, "real"), this);

    clock.RunFrames(20);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"real@3"}));

    clock.SetTimeScale(1.0);
    clock.RunFrames(5);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"real@3", "scaled@23"}));
}

TEST_F(RoutineWaits, ConditionsAreFirstAskedNextFrameThenOncePerPhase) {
    int untilAsked = 0;
    int whileAsked = 0;
    bool open = true; // already true: the wait still lasts until next frame
    int counter = 0;
    scheduler.Start(MarkAfter(WaitUntil{[&] {
                                  return ++untilAsked, open;
                              }},
                              trace, "until-open"),
                    this);
    scheduler.Start(MarkAfter(WaitUntil{[&] {
                                  return ++untilAsked, counter >= 3;
                              }},
                              trace, "until-three"),
                    this);
    scheduler.Start(MarkAfter(WaitWhile{[&] {
                                  return ++whileAsked, counter < 2;
                              }},
                              trace, "while-below-two"),
                    this);

    scheduler.RunFramePhase();
    EXPECT_EQ(untilAsked + whileAsked, 0) << "conditions must not be asked in the starting frame";

    for (int frame = 1; frame <= 5; ++frame) {
        counter = frame;
        clock.RunFrame();
    }

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"until-open@1", "while-below-two@2", "until-three@3"}));
    EXPECT_EQ(untilAsked, 1 + 3);
    EXPECT_EQ(whileAsked, 2);
}

Routine CatchConditionError(Trace& trace) {
    try {
        co_await WaitUntil{[]() -> bool {
            throw std::runtime_error("sensor offline");
        }};
    } catch (const std::runtime_error& e) {
        trace.Mark(std::string("caught ") + e.what());
    }
    co_await WaitUntil{}; // no condition at all
    trace.Mark("not reached");
}

TEST_F(RoutineWaits, ConditionErrorsComeOutOfTheWait) {
    const RoutineHandle handle = scheduler.Start(CatchConditionError(trace), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"caught sensor offline@1"}));
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad_function_call"), std::string::npos) << errors[0];
}

TEST_F(RoutineWaits, OperationWaitsEndWhenTheOperationIsDone) {
    const auto pending = std::make_shared<ManualOperation>();
    const auto finished = std::make_shared<ManualOperation>();
    finished->Finish();
    scheduler.Start(MarkAfter(pending, trace, "pending"), this);
    scheduler.Start(MarkAfter(finished, trace, "already done"), this);
    scheduler.Start(MarkAfter(std::shared_ptr<ManualOperation>{}, trace, "null"), this);
    EXPECT_EQ(pending.use_count(), 2) << "the wait keeps the operation alive";

    clock.RunFrames(3);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"already done@1", "null@1"}));
    EXPECT_EQ(pending->Polls(), 3);

    pending->Finish();
    clock.RunFrame();
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"already done@1", "null@1", "pending@4"}));
    EXPECT_EQ(pending.use_count(), 1);
}

// Routine A begins a two-frame wait before B starts looping on NextFrame. In frame 2 both resume;
// A began waiting first (frame 0), B's current wait began in frame 1, so A goes first.
TEST_F(RoutineWaits, ResumeOrderFollowsWhenEachWaitBegan) {
    scheduler.Start(MarkAfter(WaitSeconds{2.0 / 60.0}, trace, "A"), this);
    scheduler.Start(MarkAfter(NextFrame{}, trace, "C"), this);
    scheduler.Start(MarkEvery(NextFrame{}, trace, "B"), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"C@1", "B@1", "A@2", "B@2", "B@3"}));
}

// Waits again on the same phase from inside it, and records where each resume happened.
template <typename Wait>
Routine RewaitInPhase(Wait wait, Trace& trace, const char* name, int times) {
    for (int i = 0; i < times; ++i) {
        co_await wait;
        trace.Mark(name);
    }
}

Routine FrameThenEnd(Trace& trace) {
    co_await NextFrame{};
    trace.Mark("frame");
    co_await EndOfFrame{};
    trace.Mark("frame's end");
}

TEST_F(RoutineWaits, EndOfFrameResumesWaitsRegisteredBeforeThePhase) {
    scheduler.Start(RewaitInPhase(EndOfFrame{}, trace, "end", 3), this);
    scheduler.Start(FrameThenEnd(trace), this);

    scheduler.RunFramePhase();
    scheduler.RunEndOfFramePhase(); // frame 0: registered before the phase, so it resumes now
    clock.RunFrames(2);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"end@0", "frame@1", "end@1", "frame's end@1", "end@2"}));
}

TEST_F(RoutineWaits, PhysicsWaitsResumeOncePerFixedStep) {
    scheduler.Start(RewaitInPhase(NextPhysicsStep{}, trace, "step", 3), this);

    clock.RunFrame(); // a frame without a fixed step
    clock.BeginFrame();
    scheduler.RunPhysicsStepPhase();
    scheduler.RunPhysicsStepPhase(); // two fixed steps in frame 2
    scheduler.RunFramePhase();
    scheduler.RunEndOfFramePhase();
    clock.BeginFrame();
    scheduler.RunPhysicsStepPhase();

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"step@2", "step@2", "step@3"}));
}

} // namespace
} // namespace engine::test
