// Starting, stopping and destroying routines: when bodies run and when frames are freed.

#include "tests/engine/routine/RoutineTestSupport.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using RoutineLifetime = RoutineTest;

// Starts small coroutines on the fixture's scheduler, steps frames with the fake clock, and
// compares three views of the result: the trace of bodies that ran, what the handles report, and
// ActiveCount. Frame destruction is watched through a shared token that each coroutine frame holds
// by value, so a use count of 1 means only the test's own copy is left. Routines end here by
// finishing, by being stopped through a handle or an owner, or together with their scheduler.
Routine TwoSteps(Trace& trace) {
    trace.Mark("first");
    co_await NextFrame{};
    trace.Mark("second");
}

TEST_F(RoutineLifetime, StartRunsTheBodyUpToItsFirstWait) {
    const RoutineHandle handle = scheduler.Start(TwoSteps(trace), this);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"first@0"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(scheduler.ActiveCount(), 1u);

    clock.RunFrame();
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"first@0", "second@1"}));
    EXPECT_FALSE(handle.IsRunning());
    // A finished routine's handle stays non-null; null is kept for handles that never referred to
    // a routine.
    EXPECT_FALSE(handle.IsNull());
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineLifetime, BodyWithoutWaitsEndsInsideStart) {
    const RoutineHandle handle = scheduler.Start(Instant(trace, "ran"), this);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"ran@0"}));
    EXPECT_FALSE(handle.IsNull());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineLifetime, EmptyRoutineGivesNullHandle) {
    Routine routine = Instant(trace, "moved");
    Routine taken = std::move(routine);
    EXPECT_FALSE(routine.IsPending());

    // The frame now belongs to `taken`, which is never started, so Start gets an empty routine and
    // "moved" must not appear in the trace.
    const RoutineHandle handle = scheduler.Start(std::move(routine), this);
    EXPECT_TRUE(handle.IsNull());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(trace.Entries().empty());
    EXPECT_TRUE(RoutineHandle{}.IsNull());
}

TEST_F(RoutineLifetime, UnstartedRoutineDestroysItsFrameWithoutRunning) {
    const FrameToken token = MakeToken();
    {
        const Routine routine = HoldForever(token, NextFrame{});
        // One count is the test's copy and one the coroutine frame's: parameters are copied into
        // the frame at the call, before any of the body runs.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineLifetime, StopDestroysTheFrameAtOnce) {
    const FrameToken token = MakeToken();
    const RoutineHandle holder = scheduler.Start(HoldForever(token, NextFrame{}), this);
    const RoutineHandle other = scheduler.Start(MarkEvery(NextFrame{}, trace, "other"), this);

    clock.RunFrame();
    scheduler.Stop(holder);
    EXPECT_FALSE(holder.IsRunning());
    // Checked before another frame runs, so the token must have been released inside Stop and not
    // by a later phase.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(scheduler.ActiveCount(), 1u);

    clock.RunFrame();
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"other@1", "other@2"}));
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(RoutineLifetime, StopIgnoresHandlesThatAreNotRunning) {
    const RoutineHandle finished = scheduler.Start(Instant(trace, "instant"), this);
    const RoutineHandle stopped = scheduler.Start(HoldForever(MakeToken(), NextFrame{}), this);
    scheduler.Stop(stopped);
    // Started after the first two have ended, so the test would notice an old handle reaching a
    // newer routine.
    const RoutineHandle running = scheduler.Start(MarkEvery(NextFrame{}, trace, "alive"), this);

    RoutineScheduler elsewhere;
    const RoutineHandle foreign = elsewhere.Start(HoldForever(MakeToken(), NextFrame{}), this);

    for (const RoutineHandle& ignored : {RoutineHandle{}, finished, stopped, foreign}) {
        scheduler.Stop(ignored);
    }
    clock.RunFrame();

    EXPECT_TRUE(running.IsRunning());
    EXPECT_TRUE(foreign.IsRunning()) << "another scheduler's routine must not be stopped";
    EXPECT_EQ(scheduler.ActiveCount(), 1u);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"instant@0", "alive@1"}));
}

// Stops itself through a handle it is given after Start, then keeps going until it suspends.
Routine StopSelfThenWait(RoutineScheduler& scheduler, const RoutineHandle& self, Trace& trace,
                         FrameToken token) {
    // The first wait is needed because `self` is assigned only when Start returns. Code before it
    // would run inside Start and see a null handle.
    co_await NextFrame{};
    scheduler.Stop(self);
    // Stop returns into the body even though the handle already reports the routine as over.
    trace.Mark(self.IsRunning() ? "still running" : "stopped");
    (void)token;
    // Suspending here lets the frame be destroyed, so the mark below never runs.
    co_await NextFrame{};
    trace.Mark("resumed after stop");
}

TEST_F(RoutineLifetime, RoutineStoppingItselfIsDestroyedOnceSuspended) {
    const FrameToken token = MakeToken();
    // Declared before Start because the routine takes it by reference and reads it after the first
    // wait; it has to outlive the routine.
    RoutineHandle self;
    self = scheduler.Start(StopSelfThenWait(scheduler, self, trace, token), this);

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"stopped@1"}));
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

// Stops everything of its owner from a helper it calls, itself included, then returns normally.
Routine StopOwnerFromHelper(RoutineScheduler& scheduler, const void* owner, Trace& trace) {
    co_await NextFrame{};
    auto helper = [&] {
        scheduler.StopAll(owner);
    };
    helper();
    // Still reached after StopAll: a stopped routine runs on until it suspends or returns, and
    // this one returns.
    trace.Mark("helper returned");
}

TEST_F(RoutineLifetime, StopAllFromInsideOneOfTheOwnersRoutinesIsSafe) {
    int owner = 0;
    const FrameToken token = MakeToken();
    // Started first, so it resumes ahead of the stopper in frame 1 and is already waiting again
    // when StopAll reaches it.
    const RoutineHandle sibling = scheduler.Start(HoldForever(token, NextFrame{}), &owner);
    const RoutineHandle stopper =
        scheduler.Start(StopOwnerFromHelper(scheduler, &owner, trace), &owner);

    clock.RunFrame();

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"helper returned@1"}));
    EXPECT_FALSE(stopper.IsRunning());
    EXPECT_FALSE(sibling.IsRunning());
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0u);
}

TEST_F(RoutineLifetime, StopAllStopsOnlyThatOwnersRoutines) {
    int first = 0;
    int second = 0;
    // The two waits differ, so StopAll has to find routines whatever they wait on. The ten-second
    // one could not mark by frame 1 anyway, so its handle is the real check.
    const std::vector<RoutineHandle> firsts = {
        scheduler.Start(MarkEvery(NextFrame{}, trace, "first-a"), &first),
        scheduler.Start(MarkEvery(WaitSeconds{10.0}, trace, "first-b"), &first)};
    const RoutineHandle other = scheduler.Start(MarkEvery(NextFrame{}, trace, "second"), &second);
    const RoutineHandle unowned = scheduler.Start(MarkEvery(NextFrame{}, trace, "none"), nullptr);

    scheduler.StopAll(&first);
    scheduler.StopAll(&trace); // an owner with no routines
    clock.RunFrame();

    for (const RoutineHandle& stopped : firsts) {
        EXPECT_FALSE(stopped.IsRunning());
    }
    EXPECT_TRUE(other.IsRunning());
    EXPECT_TRUE(unowned.IsRunning());
    EXPECT_EQ(scheduler.ActiveCount(), 2u);
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"second@1", "none@1"}));

    // Null acts as an owner key of its own: it stops the routines started without an owner and
    // leaves those of `second` running.
    scheduler.StopAll(nullptr);
    EXPECT_FALSE(unowned.IsRunning());
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(RoutineLifetime, DestroyingTheSchedulerFreesEverySuspendedFrame) {
    const FrameToken token = MakeToken();
    RoutineHandle survivor;
    {
        RoutineScheduler local;
        // HoldForeverTask is given no scheduler, so its tasks join the current one; without this
        // line they would land in the fixture's.
        RoutineScheduler::SetCurrent(&local);
        survivor = local.Start(HoldForever(token, NextFrame{}), this);
        local.Start(HoldForever(token, WaitSeconds{5.0}), this);
        local.Start(HoldForever(token, WaitUntil{[] {
                                    return false;
                                }}),
                    this);
        local.Start(HoldForever(token, EndOfFrame{}), nullptr);
        local.Start(HoldForever(token, NextPhysicsStep{}), &token);
        // Waits on another routine's handle, so one suspended frame depends on another while both
        // are torn down.
        local.Start(HoldForever(token, survivor), this);
        HoldForeverTask(token, Delay{1000});
        HoldForeverTask(token, NextFrame{});
        // The test's copy, six routines and two tasks: 1 + 6 + 2 = 9.
        EXPECT_EQ(token.use_count(), 9);
        EXPECT_EQ(local.ActiveTaskCount(), 2u);
    }
    EXPECT_EQ(token.use_count(), 1);
    // The handle outlives its scheduler and must still answer.
    EXPECT_FALSE(survivor.IsRunning());
    EXPECT_EQ(RoutineScheduler::Current(), nullptr)
        << "a destroyed scheduler must not stay current";
}

} // namespace
} // namespace engine::test
