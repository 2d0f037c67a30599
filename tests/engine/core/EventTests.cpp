// Event<Args...>: order, snapshot raises, tokens and scoped subscriptions.

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Checks the event type by subscribing small lambdas that write to a local list or counter,
// raising, and comparing the result. Subscribing hands back a token for removal by hand, or a
// scoped object whose end removes the handler. The cases include handlers added or removed while a
// raise is running and an event that dies before its subscription.
TEST(Event, HandlersRunInOrderAddedAndTheSameCallableTwiceRunsTwice) {
    Event<std::string> said;
    std::vector<std::string> heard;
    auto note = [&](const std::string& s) {
        heard.push_back("a" + s);
    };
    said.Subscribe(note);
    said.Subscribe([&](const std::string& s) { heard.push_back("b" + s); });
    said.Subscribe(note);
    said.Raise("1");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(Event, RaiseUsesTheListAsItWasWhenItBegan) {
    Event<> ping;
    std::vector<std::string> calls;
    // Both are declared ahead of the lambdas that capture them by reference; they get their values
    // before the first raise reads them.
    EventToken second = 0;
    EventToken self = 0;
    self = ping.Subscribe([&] {
        calls.push_back("self");
        ping.Unsubscribe(self);   // removing itself during the raise is safe
        ping.Unsubscribe(second); // removed during the raise: still called by it
        ping.Subscribe([&] { calls.push_back("added"); }); // added during it: not called by it
    });
    second = ping.Subscribe([&] { calls.push_back("second"); });
    ping.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
    calls.clear();
    ping.Raise();
    // The first raise added one handler and removed the other two, so this list has a single
    // entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Event, TokensRemoveExactlyOneHandlerAndUnknownTokensAreIgnored) {
    Event<int> e;
    int total = 0;
    EventToken a = e.Subscribe([&](int v) { total += v; });
    e.Subscribe([&](int v) { total += 10 * v; });
    e.Unsubscribe(a);
    e.Unsubscribe(a);
    e.Unsubscribe(9999);
    e.Raise(1);
    // With the first handler gone only 10 * 1 is added; had it stayed, the total would be 11.
    EXPECT_EQ(total, 10);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(Event, RaisingWithNoHandlersDoesNothing) {
    Event<int> e;
    EXPECT_FALSE(e.HasHandlers());
    e.Raise(5);
    e.Clear();
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndSurvivesTheEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        ScopedSubscription s = event->SubscribeScoped([&] { ++calls; });
        event->Raise();
        ScopedSubscription moved = std::move(s);
        // Moving hands the one subscription over, so this raise counts once, giving 2 with the
        // raise before.
        event->Raise();
    }
    event->Raise();
    EXPECT_EQ(calls, 2);

    ScopedSubscription outlives = event->SubscribeScoped([&] { ++calls; });
    event.reset(); // the subscription's end must not touch the dead event
    outlives.Reset();
    SUCCEED();
}

} // namespace
} // namespace engine
