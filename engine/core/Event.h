#pragma once
// Event<Args...>: a multicast event.
//
// - Handlers run in the order they were added. Adding the same callable twice calls it twice.
// - A raise works on the handler list as it was when the raise began: a handler added during the
//   raise is not called by it, and one removed during the raise is still called by it (the list is
//   copy-on-write, so a raise costs no copy).
// - Raising with no handlers does nothing.
// - A subscription may name its owner; a raise skips the handlers of owners that have been
//   destroyed and drops them from the list.
// - Subscribe returns a token that removes exactly that one handler; Unsubscribe of an unknown or
//   already removed token does nothing. ScopedSubscription removes it when it goes out of scope and
//   is safe against the event dying first.

#include "engine/core/Ref.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::function<void()> remover) : remove(std::move(remover)) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept : remove(std::move(other.remove)) {
        other.remove = nullptr;
    }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove = std::move(other.remove);
            other.remove = nullptr;
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (remove) {
            auto r = std::move(remove);
            remove = nullptr;
            r();
        }
    }

private:
    std::function<void()> remove;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }

    // The handler is skipped and dropped once `owner` is destroyed.
    EventToken Subscribe(const Identity& owner, Handler handler) {
        return Add(std::move(handler), owner.Life());
    }

    ScopedSubscription SubscribeScoped(Handler handler) {
        EventToken token = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = state;
        return ScopedSubscription([weak, token] {
            if (auto s = weak.lock()) {
                Remove(*s, token);
            }
        });
    }

    void Unsubscribe(EventToken token) { Remove(*state, token); }

    void Clear() { state->entries = std::make_shared<const List>(); }

    std::size_t HandlerCount() const { return state->entries->size(); }
    bool HasHandlers() const { return !state->entries->empty(); }
    // Whether a raise now would call anyone: a handler without an owner, or one whose owner is
    // still alive. HasHandlers also counts handlers of destroyed owners not yet dropped.
    bool HasLiveHandlers() const {
        for (const Entry& entry : *state->entries) {
            if (!entry.owner || entry.owner->alive) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        RaiseThrough([&](const Handler& handler) { handler(args...); });
    }

    // A raise for callbacks that run inside the frame loop, such as completion callbacks: an
    // exception escaping one handler is passed to `report` (as its what(), or "an exception of
    // unknown type") and the handlers after it still run, as with lifecycle callbacks.
    template <class Report>
    void RaiseGuarded(const Report& report, Args... args) const {
        RaiseThrough([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                report(e.what());
            } catch (...) {
                report("an exception of unknown type");
            }
        });
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        std::shared_ptr<const LifeFlag> owner;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> entries = std::make_shared<const List>();
        EventToken nextToken = 1;
    };

    template <class Call>
    void RaiseThrough(const Call& call) const {
        // Local copies: a handler may destroy this event while the raise runs.
        std::shared_ptr<State> keep = state;
        std::shared_ptr<const List> snapshot = keep->entries;
        if (snapshot->empty()) {
            return;
        }
        bool sawDeadOwner = false;
        for (const Entry& entry : *snapshot) {
            if (entry.owner && !entry.owner->alive) {
                sawDeadOwner = true;
                continue;
            }
            call(entry.handler);
        }
        if (sawDeadOwner) {
            DropDeadOwners(*keep);
        }
    }

    EventToken Add(Handler handler, std::shared_ptr<const LifeFlag> owner) {
        auto next = std::make_shared<List>(*state->entries);
        EventToken token = state->nextToken++;
        next->push_back(Entry{token, std::move(handler), std::move(owner)});
        state->entries = std::move(next);
        return token;
    }

    static void Remove(State& s, EventToken token) {
        const List& current = *s.entries;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (current[i].token == token) {
                auto next = std::make_shared<List>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                s.entries = std::move(next);
                return;
            }
        }
    }

    static void DropDeadOwners(State& s) {
        auto next = std::make_shared<List>();
        for (const Entry& entry : *s.entries) {
            if (!entry.owner || entry.owner->alive) {
                next->push_back(entry);
            }
        }
        s.entries = std::move(next);
    }

    std::shared_ptr<State> state;
};

} // namespace engine
