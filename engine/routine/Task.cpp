#include "engine/routine/Task.h"

#include "engine/routine/RoutineScheduler.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Tasks share the routine machinery: a task is a RoutineState with isTask set, one frame and no
// owner. What differs is ownership. A routine's frame belongs to the scheduler from Start on; a
// task's frame belongs to nobody and destroys itself when the body ends. The scheduler only
// learns about a task when it first suspends, and from then on the task's single queue entry is
// the scheduler's only way to reach it, which is how the destructor finds frames to free.

namespace engine {

namespace detail {

void TaskAccess::Bind(RoutineState& task) {
    if (task.core != nullptr) {
        return;
    }
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (scheduler == nullptr) {
        throw std::logic_error("a Task waited while no RoutineScheduler is current");
    }
    task.core = &scheduler->core;
    ++task.core->taskCount;
}

void TaskAccess::Finish(RoutineState& task) noexcept {
    task.running = false;
    task.root = {};
    if (task.core != nullptr) {
        --task.core->taskCount;
        task.core = nullptr;
    }
}

void TaskAccess::Report(RoutineState& task, const std::exception_ptr& error) noexcept {
    RoutineScheduler* scheduler =
        task.core != nullptr ? task.core->scheduler : RoutineScheduler::Current();
    if (scheduler != nullptr) {
        scheduler->Report("task", error);
        return;
    }
    // No scheduler to hear about it: say it ourselves rather than lose it.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "task ended by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "task ended by an exception: unknown exception\n");
    }
}

} // namespace detail

Task Task::promise_type::get_return_object() {
    state->isTask = true;
    state->root = std::coroutine_handle<promise_type>::from_promise(*this);
    return Task{state};
}

void Task::promise_type::unhandled_exception() noexcept {
    detail::TaskAccess::Report(*state, std::current_exception());
}

detail::TimedWait<detail::WaitKind::RealTime> Task::promise_type::await_transform(Delay delay) {
    detail::TaskAccess::Bind(*state);
    // Negative delays are over at once, like Delay{0}: next frame.
    return {delay.milliseconds / 1000.0};
}

detail::SignalWait<detail::WaitKind::NextFrame>
Task::promise_type::await_transform(NextFrame wait) {
    detail::TaskAccess::Bind(*state);
    return detail::MakeWait(state.get(), wait);
}

detail::ConditionWait<detail::WaitKind::Until> Task::promise_type::await_transform(WaitUntil wait) {
    detail::TaskAccess::Bind(*state);
    return detail::MakeWait(state.get(), std::move(wait));
}

detail::EndedWait Task::promise_type::await_transform(const Task& other) {
    // Only a task that will really suspend needs a scheduler.
    if (!other.IsDone()) {
        detail::TaskAccess::Bind(*state);
    }
    return {state.get(), other.state, true};
}

void RoutineScheduler::StepTask(detail::RoutineState& state, std::coroutine_handle<> frame) {
    // The frame may end and destroy itself inside resume(); if the Task object is gone too, the
    // frame held the last reference to the state.
    const StatePtr keep = state.shared_from_this();
    frame.resume();
}

// Destroys the frames of suspended tasks. Returns whether there were any.
bool RoutineScheduler::AbandonEveryTask() {
    std::vector<StatePtr> tasks;
    for (detail::WaitQueue* queue : {&core.frameWaits, &core.endOfFrameWaits, &core.physicsWaits}) {
        for (const detail::WaitEntry& entry : queue->TakeAll()) {
            if (entry.state->isTask) {
                tasks.push_back(entry.state->shared_from_this());
            }
        }
    }
    for (const StatePtr& task : tasks) {
        const std::coroutine_handle<> frame = task->root;
        detail::TaskAccess::Finish(*task);
        if (frame) {
            frame.destroy();
        }
    }
    return !tasks.empty();
}

} // namespace engine
