// Tasks: eager, fire-and-forget async functions with real-time delays.

#include "tests/engine/routine/RoutineTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace engine::test {
namespace {

using RoutineTasks = RoutineTest;

// Calls coroutines that run at once up to their first wait, then advances the fake clock to see in
// which frame each one continues. Tasks find their scheduler through RoutineScheduler::Current,
// which the fixture sets, so they need no Start call, owner or handle. The Task object only
// reports completion or is awaited by another task; dropping it leaves the work running.
Task TwoDelays(Trace& trace) {
    trace.Mark("begin");
    co_await Delay{50};
    trace.Mark("after 50 ms");
    co_await Delay{0};
    trace.Mark("after 0 ms");
}

TEST_F(RoutineTasks, RunEagerlyAndKeepRunningWhenTheTaskObjectIsDropped) {
    TwoDelays(trace); // dropped at once
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(scheduler.ActiveTaskCount(), 1u);

    // At 60 frames per second, 50 ms is reached in frame 3. The zero delay begins there and still
    // lasts until frame 4; the last two frames would expose a stray resume.
    clock.RunFrames(6);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"begin@0", "after 50 ms@3", "after 0 ms@4"}));
    EXPECT_EQ(scheduler.ActiveTaskCount(), 0u);
}

TEST_F(RoutineTasks, TaskWithoutWaitsIsDoneOnReturn) {
    // An empty Task counts as done, so awaiting it does not suspend and the body finishes inside
    // the call.
    const Task task = MarkAfterTask(Task{}, trace, "no wait");
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(Task{}.IsDone());
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"no wait@0"}));
    EXPECT_EQ(scheduler.ActiveTaskCount(), 0u);
}

struct DelayCase {
    const char* name;
    int milliseconds;
    double delta;
    double timeScale;
    std::int64_t expectedFrame;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineTaskDelayEnds : public RoutineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(RoutineTaskDelayEnds, OnceRealTimeHasAdvancedThatMuch) {
    const DelayCase& c = GetParam();
    clock.SetDelta(c.delta);
    clock.SetTimeScale(c.timeScale);
    const Task task = MarkAfterTask(Delay{c.milliseconds}, trace, "done");

    // Stops one frame short to prove the task is still waiting, so ending too early fails as well
    // as ending too late. With an expected frame of 1 this runs no frames.
    clock.RunFrames(static_cast<int>(c.expectedFrame) - 1);
    EXPECT_FALSE(task.IsDone());
    clock.RunFrame();

    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"done@" + std::to_string(c.expectedFrame)}));
}

// The time scale varies but must not move the result. With 100 ms frames, 250 ms is not reached at
// 200 ms in frame 2, so it ends at 300 ms in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Durations, RoutineTaskDelayEnds,
    ::testing::Values(DelayCase{"hundredMsAt60Fps", 100, 1.0 / 60.0, 1.0, 6},
                      DelayCase{"hundredMsWhilePaused", 100, 1.0 / 60.0, 0.0, 6},
                      DelayCase{"hundredMsInSlowMotion", 100, 1.0 / 60.0, 0.25, 6},
                      DelayCase{"oneMs", 1, 1.0 / 60.0, 1.0, 1},
                      DelayCase{"zero", 0, 1.0 / 60.0, 0.0, 1},
                      DelayCase{"betweenFrames", 250, 0.1, 1.0, 3},
                      DelayCase{"twoSecondsAt30Fps", 2000, 1.0 / 30.0, 0.0, 60}),
    [](const ::testing::TestParamInfo<DelayCase>& param) { return std::string(param.param.name); });

Task Worker(Trace& trace, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    trace.Mark("worker done");
}

Task AwaitWorkers(Trace& trace) {
    co_await Worker(trace, 0); // already over: continues at once
    trace.Mark("after instant worker");
    const Task slow = Worker(trace, 2);
    // The worker waits anew in frame 1 and so queues behind this wait. In frame 2 this wait is
    // checked first, finds the worker unfinished, and ends only in frame 3.
    co_await slow;
    trace.Mark("after slow worker");
    co_await slow; // awaiting it again does not wait
    trace.Mark("awaited twice");
}

// The waiter's entry is ahead of the worker's (the worker waits anew each frame), so it sees the
// worker end one pass later.
TEST_F(RoutineTasks, TaskAwaitingTaskWaitsUntilItEnds) {
    const Task task = AwaitWorkers(trace);
    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"worker done@0", "after instant worker@0"}));

    clock.RunFrames(3);

    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"worker done@0", "after instant worker@0", "worker done@2",
                                        "after slow worker@3", "awaited twice@3"}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(RoutineTasks, TasksWaitOnConditionsAndFrames) {
    bool ready = false;
    const Task condition = MarkAfterTask(WaitUntil{[&] {
                                             return ready;
                                         }},
                                         trace, "condition");
    const Task frame = MarkAfterTask(NextFrame{}, trace, "frame");

    clock.RunFrames(2);
    // The condition holds `ready` by reference and has been false in frames 1 and 2, so frame 3 is
    // the first to see it true.
    ready = true;
    clock.RunFrame();

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"frame@1", "condition@3"}));
}

TEST_F(RoutineTasks, TasksAreNotTiedToOwners) {
    const Task task = MarkAfterTask(Delay{20}, trace, "delay");
    // Null would stop routines without an owner, but tasks are not counted among those.
    scheduler.StopAll(nullptr);
    scheduler.StopAll(this);

    clock.RunFrames(2);

    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"delay@2"}));
}

Task FailsAfterADelay() {
    co_await Delay{10};
    throw std::runtime_error("upload failed");
}

Task WaitsOnFailure(Trace& trace, const Task& failing) {
    // Takes the task by reference, so the caller's Task must outlive this wait. The failure is not
    // rethrown here: the waiter simply resumes.
    co_await failing;
    trace.Mark("waiter resumed");
}

TEST_F(RoutineTasks, ExceptionEndsTheTaskAndIsReportedOnce) {
    const Task failing = FailsAfterADelay();
    const Task waiter = WaitsOnFailure(trace, failing);

    clock.RunFrames(2);

    EXPECT_TRUE(failing.IsDone());
    EXPECT_TRUE(waiter.IsDone());
    // The failing task began waiting first, so it ends earlier in the same pass and the waiter
    // sees that in frame 1.
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"waiter resumed@1"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("upload failed"), std::string::npos) << errors[0];
    EXPECT_EQ(scheduler.ActiveTaskCount(), 0u);
}

TEST_F(RoutineTasks, WaitingWithoutACurrentSchedulerFailsLoudly) {
    RoutineScheduler::SetCurrent(nullptr);
    ::testing::internal::CaptureStderr();
    // The body runs and fails at its first wait inside this call, so stderr has to be captured
    // beforehand. The fixture's error handler belongs to a scheduler that is no longer current.
    const Task task = MarkAfterTask(Delay{10}, trace, "never");
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(trace.Entries().empty());
    EXPECT_NE(printed.find("no RoutineScheduler is current"), std::string::npos) << printed;
}

Routine StartsATask(Trace& trace) {
    co_await NextFrame{};
    // Begins in frame 1, so 30 ms is not reached one frame later (about 16.7 ms) but is after two
    // (about 33.3 ms), in frame 3.
    MarkAfterTask(Delay{30}, trace, "task from routine");
    trace.Mark("routine done");
}

TEST_F(RoutineTasks, TaskStartedByARoutineOutlivesIt) {
    const RoutineHandle routine = scheduler.Start(StartsATask(trace), this);

    clock.RunFrames(4);

    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"routine done@1", "task from routine@3"}));
}

} // namespace
} // namespace engine::test
