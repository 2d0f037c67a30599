#pragma once
// OwnedEvent<Args...>: an event whose listeners append themselves once and never leave, bound to
// their own life.
//
// Some hub events have no remove operation: their listeners add themselves when they start and
// never remove themselves. With a plain handler list, a listener destroyed with its location
// would stay on the list and be called by the next raise. Here a listener can only subscribe with
// itself as owner, so a raise skips the handlers of destroyed owners and drops them from the list.
// Otherwise it is an engine::Event: handlers in the order they were added, on the list as it was
// when the raise began, nothing when there are none.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <utility>

template <class... Args>
class OwnedEvent {
public:
    using Handler = typename engine::Event<Args...>::Handler;

    // The handler runs until `owner` is destroyed; there is no way to remove it earlier.
    void Subscribe(const engine::Identity& owner, Handler handler) {
        event.Subscribe(owner, std::move(handler));
    }

    void Raise(Args... args) const { event.Raise(args...); }

    // Whether a raise would call any live listener.
    bool HasLiveHandlers() const { return event.HasLiveHandlers(); }
    // Handlers on the list, including those of destroyed owners not yet dropped by a raise.
    std::size_t HandlerCount() const { return event.HandlerCount(); }

private:
    engine::Event<Args...> event;
};
