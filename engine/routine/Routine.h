#pragma once
// Routine: a frame-stepped coroutine. Write one as a function returning Routine and co_await the
// waits from Waits.h inside it:
//
//     Routine Fade(Sprite& sprite) {
//         for (int i = 0; i <= 10; ++i) {
//             sprite.alpha = 1.0f - i / 10.0f;
//             co_await WaitSeconds{0.05};
//         }
//     }
//     RoutineHandle fade = scheduler.Start(Fade(sprite), &sprite);
//
// Calling Fade() only creates the coroutine; nothing of its body runs until a scheduler starts
// it (or another routine co_awaits it). A Routine is move-only and owns its frame until then; one
// dropped without being started destroys the frame and never runs.
//
// Besides the waits of Waits.h a routine can co_await:
//   * a RoutineHandle: wait until that routine has ended or been stopped (see Waits.h for timing).
//     Stopping the waiter leaves the awaited routine alone.
//   * an unstarted Routine (`co_await Other();`): the other routine becomes part of this one. Its
//     body starts at once, inside the co_await, and this routine continues as soon as it ends,
//     in the same step, like a function call. An exception escaping it comes out of the co_await.
//     Stopping this routine stops and destroys it too.
//   * a std::shared_ptr to an AsyncOperation (or a subclass): wait until IsDone().

#include "engine/routine/FramePool.h"
#include "engine/routine/RoutineState.h"
#include "engine/routine/Waits.h"

#include <concepts>
#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;

namespace detail {
struct ChildWait;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // True while this object still holds a coroutine that nobody has started.
    bool IsPending() const noexcept { return static_cast<bool>(handle); }

private:
    friend class RoutineScheduler;
    friend struct detail::ChildWait;

    explicit Routine(Handle frame) noexcept : handle(frame) {}
    void Reset() noexcept {
        if (handle) {
            std::exchange(handle, {}).destroy();
        }
    }
    Handle Release() noexcept { return std::exchange(handle, {}); }

    Handle handle;
};

// Refers to a started routine. Copies are cheap and share the routine's small state object, which
// outlives the routine itself, so a handle never dangles: it just stops reporting IsRunning.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;

    bool IsNull() const noexcept { return state == nullptr; }
    // False for a null handle and for a routine that has finished or was stopped.
    bool IsRunning() const noexcept { return state != nullptr && state->running; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
        return a.state == b.state;
    }

private:
    friend class RoutineScheduler;
    friend struct Routine::promise_type;

    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> routine) noexcept
        : state(std::move(routine)) {}

    std::shared_ptr<detail::RoutineState> state;
};

namespace detail {

// `co_await Other();` inside a routine. The child's frame moves onto the parent's chain in
// await_suspend; from then on the parent's state owns it and the scheduler runs it.
struct ChildWait {
    RoutineState* state;
    Routine child;

    bool await_ready() const noexcept { return !child.IsPending(); }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const { RethrowPending(*state); }
};

} // namespace detail

struct Routine::promise_type {
    // Set by the scheduler when the routine starts, or by ChildWait when it is awaited.
    detail::RoutineState* state = nullptr;

    detail::RoutineState& State() const noexcept { return *state; }
    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        detail::FreeFrame(frame, size);
    }
    Routine get_return_object() noexcept { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end lets the scheduler see that the frame is done before destroying it.
    std::suspend_always final_suspend() noexcept {
        state->attention = true;
        return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    template <typename Wait>
    requires requires(detail::RoutineState* s, Wait w) { detail::MakeWait(s, std::move(w)); }
    auto await_transform(Wait wait) { return detail::MakeWait(state, std::move(wait)); }

    template <typename Operation>
    requires std::derived_from<Operation, AsyncOperation> detail::OperationWait
    await_transform(std::shared_ptr<Operation> operation)
    noexcept { return {state, std::move(operation)}; }

    detail::EndedWait await_transform(const RoutineHandle& other) noexcept {
        return {state, other.state, false};
    }

    detail::ChildWait await_transform(Routine child) noexcept { return {state, std::move(child)}; }
};

inline void detail::ChildWait::await_suspend(std::coroutine_handle<>) {
    state->children.push_back(child.handle);
    state->attention = true;
    child.handle.promise().state = state;
    child.handle = {};
}

} // namespace engine
