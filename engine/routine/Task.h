#pragma once
// Task: an async function that belongs to no object.
//
//     Task ShowToast(Label& label) {
//         label.visible = true;
//         co_await Delay{1500};
//         label.visible = false;
//     }
//     ShowToast(label); // fire and forget
//
// A Task starts eagerly: its body runs inside the call, up to its first wait. The returned Task
// object only observes it; dropping the object does not stop the coroutine, which lives on until
// its body ends or the scheduler is destroyed. Tasks are never stopped by Stop or StopAll.
//
// What a Task can co_await:
//   * Delay{ms}: resumes in a later RunFramePhase once REAL (unscaled) time has advanced by at
//     least `ms` milliseconds. Delays follow real time, so they keep running while the game is
//     paused with a time scale of 0. Like every frame-phase wait it never ends in the frame in
//     which it began; Delay{0} resumes next frame.
//   * NextFrame{} and WaitUntil{...}: same rules as in a Routine (Waits.h).
//   * another Task: continues at once if that one has already ended, otherwise resumes in the
//     first RunFramePhase after it ended (possibly the same frame).
//
// Scheduler: a task registers with RoutineScheduler::Current() the first time it suspends and
// stays with that scheduler from then on. Waiting while no scheduler is current throws
// std::logic_error out of the co_await.
//
// Errors: an exception escaping the body ends the task and is reported through the scheduler's
// error handler (stderr when the task has no scheduler). Tasks waiting on it just resume: the
// failure is reported once, not rethrown into every waiter.

#include "engine/routine/RoutineState.h"
#include "engine/routine/Waits.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

// Real-time pause inside a Task. See above: it follows real (unscaled) time.
struct Delay {
    int milliseconds;
};

class Task;

namespace detail {

struct TaskAccess {
    // Binds a task to the current scheduler on its first wait. Throws std::logic_error if none.
    static void Bind(RoutineState& task);
    // The body ended (returned or threw): the frame is about to destroy itself.
    static void Finish(RoutineState& task) noexcept;
    static void Report(RoutineState& task, const std::exception_ptr& error) noexcept;
};

// Marks the task ended, then lets the frame destroy itself: nobody holds a task's frame.
struct TaskFinish {
    RoutineState* state;

    bool await_ready() const noexcept {
        TaskAccess::Finish(*state);
        return true;
    }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

} // namespace detail

class Task {
public:
    struct promise_type;

    // A default Task refers to nothing and counts as done.
    Task() noexcept = default;

    bool IsDone() const noexcept { return state == nullptr || !state->running; }

private:
    explicit Task(std::shared_ptr<detail::RoutineState> task) noexcept : state(std::move(task)) {}

    std::shared_ptr<detail::RoutineState> state;
};

struct Task::promise_type {
    // Shared with every Task object and waiter; the frame keeps it alive while it exists.
    std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();

    detail::RoutineState& State() const noexcept { return *state; }

    Task get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    detail::TaskFinish final_suspend() noexcept { return {state.get()}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Each of these binds the task to the current scheduler before it first suspends.
    detail::TimedWait<detail::WaitKind::RealTime> await_transform(Delay delay);
    detail::SignalWait<detail::WaitKind::NextFrame> await_transform(NextFrame wait);
    detail::ConditionWait<detail::WaitKind::Until> await_transform(WaitUntil wait);
    detail::EndedWait await_transform(const Task& other);
};

} // namespace engine
