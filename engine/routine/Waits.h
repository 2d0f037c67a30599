#pragma once
// Waits: the things a Routine can co_await. They are plain values; the routine's promise turns
// each into an awaiter that files the routine into one of the scheduler's queues.
//
// Timing rules, shared by every wait that ends in the frame phase (NextFrame, WaitSeconds,
// WaitRealSeconds, WaitUntil, WaitWhile and operations; Task's Delay too):
//   * they never end in the frame in which they began. A routine that suspends during frame N
//     (before the frame phase, inside it, or after it) resumes at the earliest in frame N+1's
//     RunFramePhase. Frames are told apart by the frame number given to SetClock, so the engine
//     must advance it every frame or frame-phase waits never end.
//   * within one phase pass, routines resume in the order in which they began waiting, whatever
//     they wait for; a routine that begins waiting during a pass is not looked at again until the
//     next pass.
//
// Waits on another routine (`co_await handle`) are not bound to frames: the waiter resumes in the
// first RunFramePhase after the awaited routine has ended or been stopped, which may be in the same
// frame. A handle that is null, finished or stopped still costs one trip: the waiter resumes in
// the next frame phase pass.
//
// EndOfFrame and NextPhysicsStep have their own phases and queues: a pass resumes exactly the
// waits registered before that pass began, so waiting again from inside the pass lands in the
// next pass of the same phase (the next frame's end, the next fixed step).

#include "engine/routine/RoutineState.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Resume in the next frame's frame phase.
struct NextFrame {};

// Resume in the first frame phase whose scaled game time is at least `seconds` past the scaled
// time at which the wait began, give or take a rounding tolerance far below a frame (about 1e-7
// of the duration): six frames of 1/60 s end a WaitSeconds{0.1f}. Scaled time stands still under
// a time scale of 0, so such a wait does not end while the game is paused. Zero or negative
// durations behave like NextFrame.
struct WaitSeconds {
    double seconds;
};

// Like WaitSeconds, but on real (unscaled) time: it keeps running while the game is paused.
struct WaitRealSeconds {
    double seconds;
};

// Resume in the first frame phase in which `condition` returns true. The condition is first
// evaluated in the next frame, then once per frame phase; it runs on behalf of the waiting
// routine, so an exception it throws comes out of the co_await. An empty condition throws
// std::bad_function_call the same way.
struct WaitUntil {
    std::function<bool()> condition;
};

// Resume in the first frame phase in which `condition` returns false. Same rules as WaitUntil.
struct WaitWhile {
    std::function<bool()> condition;
};

// Resume in the end-of-frame phase, after everything else of the frame has run. A routine that
// begins this wait before the phase starts resumes in the same frame.
struct EndOfFrame {};

// Resume after the next fixed physics step. A frame may run several steps, or none.
struct NextPhysicsStep {};

// Something that finishes outside the routine (a load, a request). A routine waits for one with
// `co_await std::shared_ptr<SomeOperation>`; the wait keeps the operation alive and asks IsDone()
// once per frame phase, from the next frame on. A null pointer counts as done.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

} // namespace engine

// How the waits suspend. A promise's await_transform builds one of these awaiters from a wait
// value; the awaiter lives in the coroutine frame for as long as the routine is suspended, which
// is what lets queue entries point at its condition or operation instead of copying them.
//
// None of them allocate on the way in or out: suspending is one push onto a list that keeps its
// capacity from frame to frame. Awaiters whose await_suspend is a template take the routine from
// the suspending frame's promise (both promise types have State()).

namespace engine::detail {

// Frame, end-of-frame and physics waits. Empty: the suspending frame's promise knows the
// routine, so suspending stores nothing into the frame but the queue entry itself.
template <WaitKind Kind>
struct SignalWait {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        RoutineState& state = frame.promise().State();
        state.core->template Enqueue<Kind>(state, frame, 0.0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Scaled and real time waits (and Delay): the deadline is computed from the clock on suspension.
template <WaitKind Kind>
struct TimedWait {
    static_assert(Kind == WaitKind::ScaledTime || Kind == WaitKind::RealTime);

    double seconds;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        RoutineState& state = frame.promise().State();
        state.core->template Enqueue<Kind>(state, frame, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// WaitUntil / WaitWhile. The condition is owned here, in the frame; the queue entry points at it.
template <WaitKind Kind>
struct ConditionWait {
    static_assert(Kind == WaitKind::Until || Kind == WaitKind::While);

    RoutineState* state;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) {
        state->core->Enqueue<Kind>(*state, frame, 0.0, &condition);
    }
    // A condition that threw is reported here, at the co_await that waited on it.
    void await_resume() const { RethrowPending(*state); }
};

// co_await std::shared_ptr<SomeOperation>: the shared_ptr keeps the operation alive while waiting.
struct OperationWait {
    RoutineState* state;
    std::shared_ptr<const AsyncOperation> operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) {
        state->core->Enqueue<WaitKind::Operation>(*state, frame, 0.0, operation.get());
    }
    void await_resume() const { RethrowPending(*state); }
};

// Waiting for another routine or task to end. Holding the awaited state keeps its `running` flag
// readable after the scheduler has let go of it.
struct EndedWait {
    RoutineState* state;
    std::shared_ptr<RoutineState> awaited;
    bool skipIfEnded; // tasks continue at once when the awaited one is already over

    bool await_ready() const noexcept {
        return skipIfEnded && (awaited == nullptr || !awaited->running);
    }
    void await_suspend(std::coroutine_handle<> frame) const {
        state->core->Enqueue<WaitKind::Ended>(*state, frame, 0.0, awaited.get());
    }
    void await_resume() const noexcept {}
};

// Conversions shared by both promise types, so the two cannot drift apart.
inline SignalWait<WaitKind::NextFrame> MakeWait(RoutineState*, NextFrame) noexcept {
    return {};
}

inline TimedWait<WaitKind::ScaledTime> MakeWait(RoutineState*, WaitSeconds wait) noexcept {
    return {wait.seconds};
}

inline TimedWait<WaitKind::RealTime> MakeWait(RoutineState*, WaitRealSeconds wait) noexcept {
    return {wait.seconds};
}

inline ConditionWait<WaitKind::Until> MakeWait(RoutineState* state, WaitUntil wait) noexcept {
    return {state, std::move(wait.condition)};
}

inline ConditionWait<WaitKind::While> MakeWait(RoutineState* state, WaitWhile wait) noexcept {
    return {state, std::move(wait.condition)};
}

inline SignalWait<WaitKind::EndOfFrame> MakeWait(RoutineState*, EndOfFrame) noexcept {
    return {};
}

inline SignalWait<WaitKind::PhysicsStep> MakeWait(RoutineState*, NextPhysicsStep) noexcept {
    return {};
}

} // namespace engine::detail
