// Routines that wait on other routines: through a handle, or by co_awaiting an unstarted Routine
// that becomes part of them. Also how exceptions leave a routine.

#include "tests/engine/routine/RoutineTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace engine::test {
namespace {

using RoutineJoin = RoutineTest;

// Ends in the pass of frame `frames` after its start; with 0 it never suspends and marks inside
// Start. `name` is taken by value so the coroutine frame owns a copy across the waits, while
// `trace` is a reference and must outlive the routine.
Routine FramesThenMark(int frames, Trace& trace, std::string name) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    trace.Mark(name);
}

// Both awaited routines end in frame 3's pass. A waiter resumes in the first pass after the end:
// the same pass when its entry comes after the awaited routine's, the next one otherwise. `first`
// waits once (its entry stays ahead of its waiter); `second` waits anew every frame, so its entry
// falls behind its waiter's.
TEST_F(RoutineJoin, WaitingOnARunningRoutineResumesInTheFirstPassAfterItEnds) {
    // Three sixtieths of a second last three of the test clock's frames, so this routine ends in
    // the same frame as the one that counts three NextFrame waits.
    const RoutineHandle first =
        scheduler.Start(MarkAfter(WaitSeconds{3.0 / 60.0}, trace, "first ends"), this);
    scheduler.Start(MarkAfter(first, trace, "waiter on first"), this);
    const RoutineHandle second = scheduler.Start(FramesThenMark(3, trace, "second ends"), this);
    scheduler.Start(MarkAfter(second, trace, "waiter on second"), this);

    clock.RunFrames(3);
    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"first ends@3", "waiter on first@3", "second ends@3"}));
    clock.RunFrame();
    EXPECT_EQ(trace.Entries().back(), "waiter on second@4");
}

// Covers three handles that are not running: one that never had a routine, one whose routine ended
// and one whose routine was stopped. Each waiter still suspends once, so code after the co_await
// never runs inside Start.
TEST_F(RoutineJoin, WaitingOnAHandleThatIsNotRunningCostsOnePass) {
    const RoutineHandle finished = scheduler.Start(Instant(trace, "instant"), this);
    const RoutineHandle stopped = scheduler.Start(HoldForever(MakeToken(), NextFrame{}), this);
    scheduler.Stop(stopped);
    // Drops whatever the preparation marked, so that the checks see the waiters alone.
    trace.Clear();

    scheduler.Start(MarkAfter(RoutineHandle{}, trace, "null"), this);
    scheduler.Start(MarkAfter(finished, trace, "finished"), this);
    scheduler.Start(MarkAfter(stopped, trace, "stopped"), this);
    EXPECT_TRUE(trace.Entries().empty()) << "must not continue inside Start";

    scheduler.RunFramePhase(); // not bound to frames: frame 0's own pass resumes them
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"null@0", "finished@0", "stopped@0"}));
}

TEST_F(RoutineJoin, StoppingTheWaiterLeavesTheAwaitedRoutineRunning) {
    const RoutineHandle awaited = scheduler.Start(FramesThenMark(2, trace, "awaited"), this);
    const RoutineHandle waiter = scheduler.Start(MarkAfter(awaited, trace, "waiter"), this);

    clock.RunFrame();
    scheduler.Stop(waiter);
    // Runs on to frame 3, one past the end of the awaited routine, so a waiter that was still
    // alive would have had a pass in which to leave its mark.
    clock.RunFrames(2);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"awaited@2"}));
}

TEST_F(RoutineJoin, StoppingTheAwaitedRoutineWakesTheWaiter) {
    const RoutineHandle awaited = scheduler.Start(HoldForever(MakeToken(), NextFrame{}), this);
    scheduler.Start(MarkAfter(awaited, trace, "waiter"), this);

    clock.RunFrames(2);
    // Stopped after frame 2's pass, so the waiter wakes in the pass of frame 3. To a waiter, being
    // stopped counts as an end just like finishing.
    scheduler.Stop(awaited);
    clock.RunFrame();

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"waiter@3"}));
}

// With `frames` at 0 the loop makes no wait, and the routine runs from start to end without
// suspending.
Routine Child(Trace& trace, int frames) {
    trace.Mark("child starts");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    trace.Mark("child ends");
}

Routine Parent(Trace& trace, int childFrames) {
    trace.Mark("parent before");
    co_await Child(trace, childFrames);
    trace.Mark("parent after");
    co_await NextFrame{};
    trace.Mark("parent ends");
}

// The child begins inside Start, waits two frames and ends in frame 2. The parent goes on in that
// same pass, then its own NextFrame puts "parent ends" in frame 3.
TEST_F(RoutineJoin, NestedRoutineRunsAtOnceAndTheParentContinuesWhenItEnds) {
    const RoutineHandle handle = scheduler.Start(Parent(trace, 2), this);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"parent before@0", "child starts@0"}));
    EXPECT_EQ(scheduler.ActiveCount(), 1u) << "a nested routine is part of its parent";

    clock.RunFrames(4);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"parent before@0", "child starts@0", "child ends@2",
                                        "parent after@2", "parent ends@3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineJoin, NestedRoutineWithoutWaitsActsLikeACall) {
    scheduler.Start(Parent(trace, 0), this);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"parent before@0", "child starts@0",
                                                         "child ends@0", "parent after@0"}));
}

// The token is taken by value, so its copy lives in the coroutine frame and the use count shows
// whether that frame still exists. The loop has no exit, so the frame goes away only when the
// routine is stopped.
Routine Innermost(FrameToken token) {
    for (;;) {
        co_await WaitSeconds{1.0};
        (void)token;
    }
}

Routine Middle(FrameToken token, Trace& trace) {
    co_await Innermost(token);
    trace.Mark("middle continued");
}

Routine Outer(FrameToken token, Trace& trace) {
    co_await Middle(token, trace);
    trace.Mark("outer continued");
}

TEST_F(RoutineJoin, StoppingTheParentStopsItsNestedRoutines) {
    const FrameToken token = MakeToken();
    const RoutineHandle handle = scheduler.Start(Outer(token, trace), this);
    clock.RunFrames(2);
    // One reference is the test's own, the other three belong to Outer, Middle and Innermost.
    EXPECT_EQ(token.use_count(), 4) << "three frames hold the token";

    scheduler.Stop(handle);
    // Checked before another frame runs: Stop destroys the whole chain of frames before it
    // returns.
    EXPECT_EQ(token.use_count(), 1);
    // 120 frames are two seconds, well past the innermost wait of one second, so a routine left
    // behind would have had time to resume.
    clock.RunFrames(120);
    EXPECT_TRUE(trace.Entries().empty());
}

// The nested routine stops the routine it belongs to; the whole chain goes once it suspends.
Routine StopsItsParent(RoutineScheduler& scheduler, const RoutineHandle& parent, Trace& trace) {
    // This wait is needed: `parent` refers to a handle that the test assigns only once Start has
    // returned. Stopping before the first suspension would act on a handle that is still empty.
    co_await NextFrame{};
    // Stop does not cut off the code that is running. The mark below is still made, and the
    // routine ends at its next co_await.
    scheduler.Stop(parent);
    trace.Mark("child after stop");
    co_await NextFrame{};
    trace.Mark("child resumed");
}

Routine ParentOfStopper(RoutineScheduler& scheduler, const RoutineHandle& self, Trace& trace) {
    co_await StopsItsParent(scheduler, self, trace);
    trace.Mark("parent resumed");
}

TEST_F(RoutineJoin, NestedRoutineStoppingItsParentIsSafe) {
    // Declared ahead of Start because the routine takes a reference to this very handle, which
    // must also outlive it.
    RoutineHandle parent;
    parent = scheduler.Start(ParentOfStopper(scheduler, parent, trace), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"child after stop@1"}));
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

// With `framesFirst` at 0 the exception is thrown while Start is still running, otherwise during a
// later frame's pass.
Routine Throws(Trace& trace, int framesFirst, const char* message) {
    for (int i = 0; i < framesFirst; ++i) {
        co_await NextFrame{};
    }
    trace.Mark("throwing");
    throw std::runtime_error(message);
}

Routine CatchesChild(Trace& trace) {
    try {
        co_await Throws(trace, 1, "child failed");
    } catch (const std::runtime_error& e) {
        trace.Mark(std::string("caught: ") + e.what());
    }
    // The wait stands after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame{};
    trace.Mark("carried on");
}

TEST_F(RoutineJoin, NestedRoutineExceptionComesOutOfTheCoAwait) {
    scheduler.Start(CatchesChild(trace), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"throwing@1", "caught: child failed@1", "carried on@2"}));
    // An exception caught by the parent is not reported to the error handler.
    EXPECT_TRUE(errors.empty());
}

struct ThrowCase {
    const char* name;
    int framesFirst;
    bool nested;
};

// googletest finds this function by argument lookup, so it must stay in the namespace of
// ThrowCase. Without it, failures would print the raw bytes of the parameter.
void PrintTo(const ThrowCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineErrors : public RoutineTest, public ::testing::WithParamInterface<ThrowCase> {};

// Has no try block, so the child's exception leaves through this routine as well, and the report
// must still be made only once.
Routine NestsThrower(Trace& trace, int framesFirst) {
    co_await Throws(trace, framesFirst, "deep\nfailure");
    trace.Mark("not reached");
}

TEST_P(RoutineErrors, UncaughtExceptionEndsTheRoutineAndIsReportedOnce) {
    const ThrowCase& c = GetParam();
    // A second routine that keeps running shows that the failure ends just the routine that threw.
    const RoutineHandle bystander =
        scheduler.Start(MarkEvery(NextFrame{}, trace, "bystander"), this);
    const RoutineHandle failing =
        c.nested ? scheduler.Start(NestsThrower(trace, c.framesFirst), this)
                 : scheduler.Start(Throws(trace, c.framesFirst, "deep\nfailure"), this);

    clock.RunFrames(2);

    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(bystander.IsRunning());
    EXPECT_EQ(scheduler.ActiveCount(), 1u);
    // ASSERT, because errors[0] below may be read only if there is an entry.
    ASSERT_EQ(errors.size(), 1u);
    // The newline in the thrown message arrives as a space: "deep\nfailure" is reported as "deep
    // failure".
    EXPECT_NE(errors[0].find("deep failure"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "the handler gets a single line";
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineErrors,
                         ::testing::Values(ThrowCase{"insideStart", 0, false},
                                           ThrowCase{"afterAWait", 1, false},
                                           ThrowCase{"nestedInsideStart", 0, true},
                                           ThrowCase{"nestedAfterAWait", 1, true}),
                         [](const ::testing::TestParamInfo<ThrowCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace engine::test
