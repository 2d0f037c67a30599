#pragma once
// Bookkeeping shared by Routine, Task and RoutineScheduler. Nothing in engine::detail is meant for
// game code; it lives in a header only so that suspending (the hot path) can be inlined.
//
// Every started routine and every task that has suspended once owns one RoutineState, allocated
// once. While suspended it sits in exactly one queue entry, and the state remembers where that
// entry is, so stopping a routine cancels its wait without searching.
//
// The frame phase is the hot path: thousands of routines that each wait one frame must cost
// little more than as many callbacks. So a step allocates nothing, looks nothing up, and touches
// the routine's entry, state and frame once each; the entry alone tells whether the wait is over.

#include <array>
#include <bit>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class RoutineScheduler;
}

namespace engine::detail {

struct RoutineState;
class WaitQueue;

enum class WaitKind : std::uint8_t {
    NextFrame,
    ScaledTime,
    RealTime,
    Until,
    While,
    Operation,
    Ended, // an awaited routine or task has ended
    EndOfFrame,
    PhysicsStep,
};

// One suspended routine. Plain data: the queues move entries around by copying them. 32 bytes,
// two to a cache line: the frame phase walks thousands of them every frame, and everything it
// needs to decide whether a wait is over is here, so the state and the frame are only fetched
// for routines that do resume, and both at once.
struct WaitEntry {
    RoutineState* state;            // null once the wait was cancelled
    std::coroutine_handle<> resume; // the frame that suspended: the innermost of the chain
    std::uint64_t payload;          // by kind: the subject's address or the deadline's bits
    WaitKind kind;

    // The condition, operation or awaited state.
    const void* Subject() const noexcept {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(payload));
    }
    // For timed waits: the scaled or real time from which the wait is over.
    double Deadline() const noexcept { return std::bit_cast<double>(payload); }

    static std::uint64_t FromSubject(const void* subject) noexcept {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(subject));
    }
    static std::uint64_t FromDeadline(double deadline) noexcept {
        return std::bit_cast<std::uint64_t>(deadline);
    }
};

// A growable array of entries. Not std::vector: the push on the suspend path must inline to a
// compare and a store, with growth kept out of line, and the size must be a plain count.
class EntryList {
public:
    EntryList() = default;
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    std::uint32_t Size() const noexcept { return size; }
    WaitEntry& operator[](std::uint32_t index) noexcept { return data[index]; }
    WaitEntry* Data() noexcept { return data.get(); }
    void Truncate(std::uint32_t newSize) noexcept { size = newSize; }

    // Inlined into every suspend. Growth is a call with nothing after it, and it takes the
    // fields one by one: passing the entry by reference would make the compiler build it on the
    // stack and copy it back, a store-forwarding stall on every suspend.
    void PushBack(const WaitEntry& entry) {
        if (size == capacity) [[unlikely]] {
            return GrowAndPush(entry.state, entry.resume.address(), entry.payload, entry.kind);
        }
        data[size++] = entry;
    }

private:
    void GrowAndPush(RoutineState* state, void* frame, std::uint64_t payload, WaitKind kind);

    std::unique_ptr<WaitEntry[]> data;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
};

// The waits of one phase, double buffered. A pass swaps the lists: waits registered while it runs
// go to the other list, so a pass only ever sees waits that began before it. Waits that are not
// over yet are compacted to the front of the list being run and, at the end of the pass, the
// newly registered ones are appended after them, which keeps the order in which waits began.
//
// Because the order is kept, the waits that began in an earlier frame are always a prefix of the
// list: the queue only counts them (MarkFrameBoundary when the frame changes) instead of storing
// a frame number in every entry.
class WaitQueue {
public:
    void Push(const WaitEntry& entry);
    static void Cancel(RoutineState& state) noexcept;
    // The entry is being resumed by the running pass; it dies with the pass.
    static void Detach(RoutineState& state) noexcept;

    // A new frame has begun: everything registered so far began in an earlier one.
    void MarkFrameBoundary() noexcept { earlier = pending->Size(); }

    bool InPass() const noexcept { return inPass; }
    // The list to run. Nothing is appended to it until EndPass, so its size is fixed meanwhile.
    EntryList& BeginPass() noexcept;
    // Slots of the running pass before this one began waiting in an earlier frame.
    std::uint32_t EarlierInPass() const noexcept { return passEarlier; }
    // Moves a wait that is not over yet from slot `from` to slot `to` (to <= from) of the pass.
    void Keep(std::uint32_t from, std::uint32_t to) noexcept;
    void EndPass(std::uint32_t kept);
    // Empties both lists; only for tearing a scheduler down.
    std::vector<WaitEntry> TakeAll();

private:
    std::array<EntryList, 2> lists;
    EntryList* pending = &lists[0];
    EntryList* active = &lists[1]; // invariant: empty outside a pass
    std::uint32_t earlier = 0;     // leading entries of `pending` from earlier frames
    std::uint32_t passEarlier = 0; // the same for `active`, while a pass runs
    std::uint32_t keptEarlier = 0; // how many of those the pass kept
    bool inPass = false;
};

struct FrameClock {
    std::int64_t frame = 0;
    double scaledTime = 0.0;
    double realTime = 0.0;
};

// The part of a scheduler that awaiters touch while a routine suspends.
struct SchedulerCore {
    RoutineScheduler* scheduler = nullptr;
    FrameClock clock;
    WaitQueue frameWaits;
    WaitQueue endOfFrameWaits;
    WaitQueue physicsWaits;
    std::size_t taskCount = 0;

    template <WaitKind Kind>
    void Enqueue(RoutineState& state, std::coroutine_handle<> frame, double amount,
                 const void* subject);
};

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    // Touched on every step: kept together at the front.
    SchedulerCore* core = nullptr; // null for a task not yet bound, and once ended
    EntryList* list = nullptr;     // where its live wait entry is, if any
    std::uint32_t listIndex = 0;
    // Set when a step needs more than "resumed, then suspended on a wait": a stop request, a
    // nested routine to start, or a frame that ended. One flag keeps the common step to one test.
    bool attention = false;
    bool isTask = false;
    bool running = true;
    bool stopRequested = false; // stopped while executing: destroy once it has suspended
    bool evaluating = false;    // its wait condition is running (its entry is still queued)

    std::coroutine_handle<> root;
    // Routines awaited through `co_await Other()`, innermost last. They belong to this routine:
    // they run on its steps and are destroyed with it.
    std::vector<std::coroutine_handle<>> children;
    // An exception on its way: from a nested routine to the routine awaiting it, or from a wait
    // condition to the routine that waits on it; otherwise, one that ended the routine.
    std::exception_ptr error;
    const void* owner = nullptr;
    std::size_t ownerIndex = 0;

    // A live routine that is not executing is suspended on exactly one wait and points at its
    // entry; the entry is detached just before the routine resumes and a new one exists once it
    // suspends again. So "no entry" means "on the stack", with no store per step to track it.
    bool IsExecuting() const noexcept { return evaluating || list == nullptr; }

    std::coroutine_handle<> Top() const noexcept {
        return children.empty() ? root : children.back();
    }
};

inline void RethrowPending(RoutineState& state) {
    if (state.error) {
        std::rethrow_exception(std::exchange(state.error, nullptr));
    }
}

inline void WaitQueue::Push(const WaitEntry& entry) {
    entry.state->list = pending;
    entry.state->listIndex = pending->Size();
    pending->PushBack(entry);
}

inline void WaitQueue::Cancel(RoutineState& state) noexcept {
    if (state.list != nullptr) {
        (*state.list)[state.listIndex].state = nullptr;
        state.list = nullptr;
    }
}

inline void WaitQueue::Detach(RoutineState& state) noexcept {
    state.list = nullptr;
}

inline EntryList& WaitQueue::BeginPass() noexcept {
    inPass = true;
    std::swap(pending, active);
    passEarlier = earlier;
    keptEarlier = 0;
    earlier = 0; // the new pending list is empty
    return *active;
}

inline void WaitQueue::Keep(std::uint32_t from, std::uint32_t to) noexcept {
    EntryList& list = *active;
    list[to] = list[from];
    list[to].state->listIndex = to;
    if (from < passEarlier) {
        ++keptEarlier;
    }
}

inline void WaitQueue::EndPass(std::uint32_t kept) {
    inPass = false;
    active->Truncate(kept);
    if (kept == 0) {
        return; // everything resumed: the pending list is already in order
    }
    earlier = keptEarlier; // kept entries come first, and those from earlier frames lead them
    for (std::uint32_t i = 0; i < pending->Size(); ++i) {
        const WaitEntry& entry = (*pending)[i];
        if (entry.state != nullptr) {
            entry.state->list = active;
            entry.state->listIndex = active->Size();
        }
        active->PushBack(entry);
    }
    pending->Truncate(0);
    std::swap(pending, active);
}

inline std::vector<WaitEntry> WaitQueue::TakeAll() {
    std::vector<WaitEntry> all;
    for (EntryList& list : lists) {
        for (std::uint32_t i = 0; i < list.Size(); ++i) {
            if (list[i].state != nullptr) {
                list[i].state->list = nullptr;
                all.push_back(list[i]);
            }
        }
        list.Truncate(0);
    }
    return all;
}

// How much earlier than its exact end a timed wait may count as over. Frame times are sums of
// deltas and drift by a few ulps (six frames of 1/60 must reach 0.1 s), and durations often come
// from float literals: WaitSeconds{0.1f} is 1.5e-9 s longer than 0.1. Float rounding is relative
// (under 6e-8 of the value), so the tolerance grows with the duration; even for long waits it
// stays far below one frame.
inline double TimedWaitTolerance(double seconds) noexcept {
    return 1e-9 + (seconds < 0.0 ? -seconds : seconds) * 1e-7;
}

template <WaitKind Kind>
void SchedulerCore::Enqueue(RoutineState& state, std::coroutine_handle<> frame, double amount,
                            const void* subject) {
    WaitQueue& queue = Kind == WaitKind::EndOfFrame    ? endOfFrameWaits
                       : Kind == WaitKind::PhysicsStep ? physicsWaits
                                                       : frameWaits;
    std::uint64_t payload = WaitEntry::FromSubject(subject);
    if constexpr (Kind == WaitKind::ScaledTime) {
        payload = WaitEntry::FromDeadline(clock.scaledTime + amount - TimedWaitTolerance(amount));
    } else if constexpr (Kind == WaitKind::RealTime) {
        payload = WaitEntry::FromDeadline(clock.realTime + amount - TimedWaitTolerance(amount));
    }
    queue.Push(WaitEntry{&state, frame, payload, Kind});
}

} // namespace engine::detail
