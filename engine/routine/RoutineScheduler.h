#pragma once
// RoutineScheduler: runs routines (Routine.h) and async tasks (Task.h) in step with the frame.
//
// The engine drives it once per frame, in this order:
//     SetClock(frame, scaledTime, realTime);     // before anything of the frame runs
//     ... fixed steps, each followed by RunPhysicsStepPhase();
//     ... per-frame updates ...
//     RunFramePhase();                           // frame, time, condition, operation, routine
//                                                // and task waits, and Delays
//     ... late work ...
//     RunEndOfFramePhase();
//
// Everything happens on the thread that calls these; nothing here is thread safe.
//
// Ownership and lifetime:
//   * Start() runs the routine's body at once, inside the call, up to its first co_await.
//   * Stop() and StopAll() destroy the routine's frame, and with it the frames of routines it is
//     co_awaiting. A routine that is executing when it is stopped (it stopped itself, or
//     something it called did) keeps running until it next suspends; its frame is destroyed
//     then, never while its code is on the stack. Its handle reports !IsRunning at once.
//   * A routine that returns or falls off its end is removed the same way.
//   * Tasks cannot be stopped; they end by themselves or with the scheduler.
//   * The destructor destroys every remaining routine and task frame. It must not run from
//     inside a routine or task of its own.
//
// Errors: an exception escaping a routine body (or a task body) ends it; the error handler gets
// one line with the exception's text. The default handler writes the line to stderr.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineState.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace detail {
struct TaskAccess;
}

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler that tasks register with when they first suspend. Set by the engine; a
    // scheduler that is destroyed while current clears it.
    static RoutineScheduler* Current() noexcept;
    static void SetCurrent(RoutineScheduler* scheduler) noexcept;

    // Called at the start of every frame, before anything runs. `frame` must grow by at least one
    // from frame to frame: frame-phase waits compare it to tell "this frame" from "a later one".
    void SetClock(std::int64_t frame, double scaledTime, double realTime);

    // Runs the routine at once up to its first co_await. The returned handle is not running if
    // the body finished (or threw) before suspending. An empty Routine gives a null handle.
    // `owner` only groups routines for StopAll; it is never dereferenced.
    RoutineHandle Start(Routine routine, const void* owner);

    // Null handles, handles of ended routines and handles of another scheduler are ignored.
    void Stop(const RoutineHandle& handle);
    // Stops every routine started with `owner`. Cheap when the owner has none.
    void StopAll(const void* owner);

    // See Waits.h for what each phase resumes. Calling a phase from inside the same phase does
    // nothing.
    void RunFramePhase();
    void RunEndOfFramePhase();
    void RunPhysicsStepPhase();

    // Routines alive: started, and neither ended nor stopped. Tasks are not counted here.
    std::size_t ActiveCount() const noexcept { return activeCount; }
    // Tasks that have suspended on this scheduler at least once and have not ended.
    std::size_t ActiveTaskCount() const noexcept { return core.taskCount; }

    void SetErrorHandler(std::function<void(const std::string&)> handler);

private:
    friend struct detail::TaskAccess;

    using StatePtr = std::shared_ptr<detail::RoutineState>;

    void Register(const StatePtr& state);
    StatePtr Unregister(detail::RoutineState& state);

    void Resume(detail::RoutineState& state, std::coroutine_handle<> frame);
    void Step(detail::RoutineState& state, std::coroutine_handle<> frame);
    void FinishStep(detail::RoutineState& state, std::coroutine_handle<> resumed);
    void StepTask(detail::RoutineState& state, std::coroutine_handle<> frame);
    bool IsReady(const detail::WaitEntry& entry, detail::RoutineState& state, bool laterFrame);
    bool Evaluate(const detail::WaitEntry& entry, detail::RoutineState& state);
    void RunQueuedPhase(detail::WaitQueue& queue);

    void StopState(detail::RoutineState& state);
    void MarkEnded(detail::RoutineState& state) noexcept;
    void Retire(detail::RoutineState& state);
    static void DestroyFrames(detail::RoutineState& state);

    bool StopEveryRoutine();
    bool AbandonEveryTask();

    void Report(const char* what, const std::exception_ptr& error) noexcept;

    detail::SchedulerCore core;
    // Every live routine by owner. The vector holds the scheduler's reference to each state;
    // a state's ownerIndex is its slot, so removal is a swap with the last one.
    std::unordered_map<const void*, std::vector<StatePtr>> byOwner;
    std::size_t activeCount = 0;
    std::function<void(const std::string&)> errorHandler;
};

} // namespace engine
