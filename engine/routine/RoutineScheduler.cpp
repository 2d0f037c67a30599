#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <utility>

// The members that deal with tasks only (StepTask, AbandonEveryTask) live in Task.cpp.

namespace engine {
namespace {

RoutineScheduler* currentScheduler = nullptr;

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void detail::EntryList::GrowAndPush(RoutineState* state, void* frame, std::uint64_t payload,
                                    WaitKind kind) {
    const std::uint32_t grown = capacity == 0 ? 256 : capacity * 2;
    auto larger = std::make_unique<WaitEntry[]>(grown);
    std::copy(data.get(), data.get() + size, larger.get());
    data = std::move(larger);
    capacity = grown;
    data[size++] = WaitEntry{state, std::coroutine_handle<>::from_address(frame), payload, kind};
}

RoutineScheduler::RoutineScheduler() {
    core.scheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    if (currentScheduler == this) {
        currentScheduler = nullptr;
    }
    // Frame destructors run user code that may start routines or create tasks; go on until
    // nothing is left.
    while (StopEveryRoutine() || AbandonEveryTask()) {
    }
}

RoutineScheduler* RoutineScheduler::Current() noexcept {
    return currentScheduler;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) noexcept {
    currentScheduler = scheduler;
}

void RoutineScheduler::SetClock(std::int64_t frame, double scaledTime, double realTime) {
    if (frame != core.clock.frame) {
        core.frameWaits.MarkFrameBoundary();
    }
    core.clock = detail::FrameClock{frame, scaledTime, realTime};
}

void RoutineScheduler::SetErrorHandler(std::function<void(const std::string&)> handler) {
    errorHandler = std::move(handler);
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.IsPending()) {
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    Routine::Handle frame = routine.Release();
    frame.promise().state = state.get();
    state->core = &core;
    state->root = frame;
    state->owner = owner;
    Register(state);
    ++activeCount;
    Step(*state, frame);
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state != nullptr) {
        StopState(*handle.state);
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    const auto found = byOwner.find(owner);
    if (found == byOwner.end()) {
        return;
    }
    // A copy: destroying a frame runs destructors that may start or stop routines of this owner.
    const std::vector<StatePtr> victims = found->second;
    for (const StatePtr& victim : victims) {
        StopState(*victim);
    }
}

void RoutineScheduler::RunFramePhase() {
    detail::WaitQueue& queue = core.frameWaits;
    if (queue.InPass()) {
        return;
    }
    detail::EntryList& entries = queue.BeginPass();
    // Nothing is appended to the list being run, so its storage and size hold for the whole pass;
    // routines that run may only cancel entries (null their state) or have them kept.
    detail::WaitEntry* const slots = entries.Data();
    const std::uint32_t count = entries.Size();
    // Slots before `earlierEnd` began waiting in an earlier frame; a NextFrame wait among them is
    // over without looking further, which is the path thousands of routines take every frame.
    const std::uint32_t earlierEnd = queue.EarlierInPass();
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        detail::WaitEntry& slot = slots[i];
        detail::RoutineState* const state = slot.state;
        if (state == nullptr) {
            continue; // cancelled
        }
        if (slot.kind != detail::WaitKind::NextFrame || i >= earlierEnd) [[unlikely]] {
            const bool ready = IsReady(slot, *state, i < earlierEnd);
            if (state->stopRequested) {
                Retire(*state); // its condition stopped it
                continue;
            }
            if (!ready) {
                queue.Keep(i, kept++);
                continue;
            }
        }
        const std::coroutine_handle<> suspended = slot.resume;
        detail::WaitQueue::Detach(*state);
        Resume(*state, suspended);
    }
    queue.EndPass(kept);
}

void RoutineScheduler::RunEndOfFramePhase() {
    RunQueuedPhase(core.endOfFrameWaits);
}

void RoutineScheduler::RunPhysicsStepPhase() {
    RunQueuedPhase(core.physicsWaits);
}

void RoutineScheduler::RunQueuedPhase(detail::WaitQueue& queue) {
    if (queue.InPass()) {
        return;
    }
    // Every wait in these queues is over once its phase comes.
    detail::EntryList& entries = queue.BeginPass();
    detail::WaitEntry* const slots = entries.Data();
    const std::uint32_t count = entries.Size();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (detail::RoutineState* const state = slots[i].state) {
            const std::coroutine_handle<> suspended = slots[i].resume;
            detail::WaitQueue::Detach(*state);
            Resume(*state, suspended);
        }
    }
    queue.EndPass(0);
}

bool RoutineScheduler::IsReady(const detail::WaitEntry& entry, detail::RoutineState& state,
                               bool laterFrame) {
    using detail::WaitKind;
    const detail::FrameClock& clock = core.clock;
    switch (entry.kind) {
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::ScaledTime:
        return laterFrame && clock.scaledTime >= entry.Deadline();
    case WaitKind::RealTime:
        return laterFrame && clock.realTime >= entry.Deadline();
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Operation:
        return laterFrame && Evaluate(entry, state);
    case WaitKind::Ended: {
        const auto* awaited = static_cast<const detail::RoutineState*>(entry.Subject());
        return awaited == nullptr || !awaited->running;
    }
    case WaitKind::EndOfFrame:
    case WaitKind::PhysicsStep:
        return true;
    }
    return false;
}

// Runs a wait's condition or IsDone() on behalf of the waiting routine. Marked as executing so
// that a condition stopping its own routine cannot destroy the frame that holds the condition.
bool RoutineScheduler::Evaluate(const detail::WaitEntry& entry, detail::RoutineState& state) {
    bool ready = true;
    state.evaluating = true;
    try {
        if (entry.kind == detail::WaitKind::Operation) {
            const auto* operation = static_cast<const AsyncOperation*>(entry.Subject());
            ready = operation == nullptr || operation->IsDone();
        } else {
            const auto& condition = *static_cast<const std::function<bool()>*>(entry.Subject());
            ready = condition() == (entry.kind == detail::WaitKind::Until);
        }
    } catch (...) {
        // Resume the routine so the awaiter rethrows it where the wait was written.
        state.error = std::current_exception();
        ready = true;
    }
    state.evaluating = false;
    return ready;
}

void RoutineScheduler::Resume(detail::RoutineState& state, std::coroutine_handle<> frame) {
    if (state.isTask) [[unlikely]] {
        StepTask(state, frame);
    } else {
        Step(state, frame);
    }
}

// One step of a routine: resume `frame`, the innermost frame of its chain. The common case, that
// frame suspending again on a wait, costs one flag test; the rest goes through FinishStep.
void RoutineScheduler::Step(detail::RoutineState& state, std::coroutine_handle<> frame) {
    frame.resume();
    if (state.attention) [[unlikely]] {
        FinishStep(state, frame);
    }
}

// Carries on after `resumed` returned from resume(): keeps going while frames start (a nested
// routine was awaited) or end (continue the routine that awaited it), until the chain suspends
// on a wait or is over, then retires it if it is.
void RoutineScheduler::FinishStep(detail::RoutineState& state, std::coroutine_handle<> resumed) {
    bool finished = false;
    std::coroutine_handle<> top = resumed;
    while (!state.stopRequested) {
        if (!top.done()) {
            if (state.Top() == top) {
                break; // suspended on a wait
            }
            top = state.Top(); // it awaited a nested routine: run that body now
            top.resume();
            continue;
        }
        if (state.children.empty()) {
            finished = true;
            break;
        }
        // A nested routine ended. Its exception, if any, stays in state.error for the co_await.
        state.children.pop_back();
        top.destroy();
        if (state.stopRequested) {
            break;
        }
        top = state.Top();
        top.resume();
    }
    state.attention = false;
    if (finished || state.stopRequested) {
        Retire(state);
    }
}

void RoutineScheduler::StopState(detail::RoutineState& state) {
    if (!state.running || state.isTask || state.core != &core) {
        return;
    }
    MarkEnded(state);
    if (state.IsExecuting()) {
        state.stopRequested = true;
        state.attention = true;
        return;
    }
    Retire(state);
}

void RoutineScheduler::MarkEnded(detail::RoutineState& state) noexcept {
    if (state.running) {
        state.running = false;
        --activeCount;
    }
}

// Ends a routine that is not executing: cancels its wait, destroys its frames, reports the
// exception that ended it and drops the scheduler's reference. `state` may be freed on return.
void RoutineScheduler::Retire(detail::RoutineState& state) {
    MarkEnded(state);
    state.stopRequested = false;
    state.attention = false;
    detail::WaitQueue::Cancel(state);
    DestroyFrames(state);
    const std::exception_ptr error = std::exchange(state.error, nullptr);
    state.core = nullptr;
    const StatePtr keep = Unregister(state);
    if (error) {
        Report("routine", error);
    }
}

void RoutineScheduler::DestroyFrames(detail::RoutineState& state) {
    // Innermost first: a parent's frame destructors must not see its child half destroyed.
    while (!state.children.empty()) {
        const std::coroutine_handle<> child = state.children.back();
        state.children.pop_back();
        child.destroy();
    }
    if (state.root) {
        std::exchange(state.root, {}).destroy();
    }
}

void RoutineScheduler::Register(const StatePtr& state) {
    std::vector<StatePtr>& list = byOwner[state->owner];
    state->ownerIndex = list.size();
    list.push_back(state);
}

RoutineScheduler::StatePtr RoutineScheduler::Unregister(detail::RoutineState& state) {
    const auto found = byOwner.find(state.owner);
    if (found == byOwner.end()) {
        return nullptr;
    }
    std::vector<StatePtr>& list = found->second;
    const std::size_t index = state.ownerIndex;
    if (index >= list.size() || list[index].get() != &state) {
        return nullptr;
    }
    StatePtr removed = std::move(list[index]);
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->ownerIndex = index;
    }
    list.pop_back();
    if (list.empty()) {
        byOwner.erase(found);
    }
    return removed;
}

bool RoutineScheduler::StopEveryRoutine() {
    const bool any = !byOwner.empty();
    while (!byOwner.empty()) {
        const StatePtr victim = byOwner.begin()->second.back();
        if (victim->IsExecuting()) {
            // Only reachable when the scheduler dies under its own routine; the frame cannot be
            // freed while it runs, so let it go rather than loop forever.
            MarkEnded(*victim);
            Unregister(*victim);
            continue;
        }
        MarkEnded(*victim);
        Retire(*victim);
    }
    return any;
}

void RoutineScheduler::Report(const char* what, const std::exception_ptr& error) noexcept {
    std::string line = std::string(what) + " ended by an exception: " + DescribeException(error);
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    if (errorHandler) {
        try {
            errorHandler(line);
            return;
        } catch (...) {
            // A failing handler must not take the phase down with it; fall back to stderr.
        }
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace engine
