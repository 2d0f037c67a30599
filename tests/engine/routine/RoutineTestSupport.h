#pragma once
// Test helpers: a fake clock that plays the engine's part, a trace of what ran in which frame,
// and a handful of small routines shared by the routine and task tests.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// Drives a scheduler the way the engine does: SetClock first thing in every frame, then the
// phases. Frame 0 is current from construction, so code in a test body before the first
// RunFrame() happens "during frame 0, before its frame phase".
class FakeClock {
public:
    explicit FakeClock(RoutineScheduler& target) : scheduler(target) { Apply(); }

    void SetDelta(double seconds) { delta = seconds; }
    void SetTimeScale(double scale) { timeScale = scale; }

    // Starts the next frame: advances both times and hands them to the scheduler.
    void BeginFrame() {
        ++frame;
        realTime += delta;
        scaledTime += delta * timeScale;
        Apply();
    }

    // One whole frame without physics: clock, frame phase, end-of-frame phase.
    void RunFrame() {
        BeginFrame();
        scheduler.RunFramePhase();
        scheduler.RunEndOfFramePhase();
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

    std::int64_t Frame() const { return frame; }

private:
    void Apply() { scheduler.SetClock(frame, scaledTime, realTime); }

    RoutineScheduler& scheduler;
    std::int64_t frame = 0;
    double delta = 1.0 / 60.0;
    double timeScale = 1.0;
    double scaledTime = 0.0;
    double realTime = 0.0;
};

// What happened, and in which frame, as "name@frame" so whole sequences compare in one check.
class Trace {
public:
    explicit Trace(const FakeClock& source) : clock(source) {}

    void Mark(const std::string& what) {
        entries.push_back(what + "@" + std::to_string(clock.Frame()));
    }
    const std::vector<std::string>& Entries() const { return entries; }
    void Clear() { entries.clear(); }

private:
    const FakeClock& clock;
    std::vector<std::string> entries;
};

// A scheduler made current for the test, with errors collected instead of printed.
class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        RoutineScheduler::SetCurrent(&scheduler);
        scheduler.SetErrorHandler([this](const std::string& line) { errors.push_back(line); });
    }
    ~RoutineTest() override { RoutineScheduler::SetCurrent(nullptr); }

    std::vector<std::string> errors;
    RoutineScheduler scheduler;
    FakeClock clock{scheduler};
    Trace trace{clock};
};

// Something whose frame lifetime a test can watch: each live frame holding a copy adds one to
// use_count().
using FrameToken = std::shared_ptr<int>;

inline FrameToken MakeToken() {
    return std::make_shared<int>(0);
}

// Waits once, then marks `name`.
template <typename Wait>
Routine MarkAfter(Wait wait, Trace& trace, std::string name) {
    co_await std::move(wait);
    trace.Mark(name);
}

// Marks `name` after every wait, forever.
template <typename Wait>
Routine MarkEvery(Wait wait, Trace& trace, std::string name) {
    for (;;) {
        co_await wait;
        trace.Mark(name);
    }
}

// Holds a token while waiting forever on `wait`.
template <typename Wait>
Routine HoldForever([[maybe_unused]] FrameToken token, Wait wait) {
    for (;;) {
        co_await wait;
    }
}

// A routine with no wait: it ends inside Start.
inline Routine Instant(Trace& trace, std::string name) {
    trace.Mark(name);
    co_return;
}

// The same shapes as tasks.
template <typename Wait>
Task MarkAfterTask(Wait wait, Trace& trace, std::string name) {
    co_await std::move(wait);
    trace.Mark(name);
}

template <typename Wait>
Task HoldForeverTask([[maybe_unused]] FrameToken token, Wait wait) {
    for (;;) {
        co_await wait;
    }
}

// An operation finished by the test.
class ManualOperation : public AsyncOperation {
public:
    bool IsDone() const override {
        ++polls;
        return done;
    }
    void Finish() { done = true; }
    int Polls() const { return polls; }

private:
    bool done = false;
    mutable int polls = 0;
};

} // namespace engine::test
