// Rewarded requests through the ads gateway: a held ticket first (taken off through the global
// save data and the real store before the request returns), then the SDK with its start and end
// events and the verdict at the next frame, else nothing with no callback.

#include "tests/support/game/AdsTestWorld.h"

#include "game/foundation/startup/ZellKitApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace game_tests {
namespace {

using Type = ADSController::RewardedCompleteType;

constexpr const char* Stack = ZellKitApp::AD_REWARDED_GET_RESOURCE_STACK;
constexpr const char* Offline = ZellKitApp::AD_REWARDED_GETX2_OFFLINE_INCOME;

// How many analytics calls name the event.
int AnalyticsCount(const std::string& eventName) {
    int count = 0;
    for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
        // A call can be recorded with no parameters, so emptiness is checked before the first one,
        // the event name, is read.
        if (!call.parameters.empty() && call.parameters[0] == eventName) {
            ++count;
        }
    }
    return count;
}

// Journals the four rewarded events of the gateway for as long as it lives.
struct RewardedEvents {
    // The handlers keep a reference to the journal, so it has to be declared before this object
    // and is then destroyed after it.
    explicit RewardedEvents(Journal& journal) {
        start = ADSController::OnRewardedStart.SubscribeScoped(
            [&journal](const std::string& place, const ADSController::ResultAction& result) {
                journal.push_back("start " + place + (result ? " with action" : ""));
            });
        end = ADSController::OnRewardedEnd.SubscribeScoped(
            [&journal](const std::string& place, const ADSController::ResultAction&) {
                journal.push_back("end " + place);
            });
        ticket = ADSController::OnRvTicketUsed.SubscribeScoped(
            [&journal] { journal.push_back("ticket used"); });
    }
    // The gateway's events are static and outlast a single test or loop pass. Holding the
    // subscriptions as members ends them with this object, so no handler is left pointing at a
    // journal that is gone.
    engine::ScopedSubscription start, end, ticket;
};

TEST(RewardedTicket, WithoutAReporterTheTicketStillPaysItsReward) {
    AdsTestWorld ads;
    ads.SetTickets(2);
    engine::Destroy(ads.services.reporter->Object());
    ads.world.StepFrames(1);
    Type type = Type::None;
    bool paid = false;
    // The verdict is read straight after the call with no frame in between, so the callback has to
    // run inside TryShowRewarded.
    EXPECT_TRUE(ADSController::TryShowRewarded(Stack, type, [&](bool verdict) { paid = verdict; }));
    EXPECT_TRUE(paid);
    EXPECT_EQ(type, Type::Ticket);
    EXPECT_EQ(ads.Tickets(), 1);
    EXPECT_EQ(ads.StoredTickets(), R"({"currentValue":1})");
}

TEST(RewardedTicket, AHeldTicketWinsOverAnAvailableAdAndIsTakenOffBeforeTheReturn) {
    struct Case {
        int held;
        bool adAvailable;
    };
    // Three tickets against an available ad show the ticket's priority, one ticket shows that the
    // last still counts, and two without an ad show that a ticket needs none.
    for (Case c : {Case{3, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << c.held << " held, ad " << c.adAvailable);
        AdsTestWorld ads;
        ads.Configure({{Stack, {c.adAvailable, true}}});
        ads.SetTickets(c.held);
        Journal journal;
        RewardedEvents events(journal);
        // Filled only inside the callback. If the callback never ran, it would stay empty and
        // differ from the expected text; a store written after the callback would show the old
        // count here.
        std::optional<std::string> storedAtResult;
        Type type = Type::None;
        const bool served = ADSController::TryShowRewarded(Stack, type, [&](bool paid) {
            journal.push_back(paid ? "result true" : "result false");
            storedAtResult = ads.StoredTickets();
            EXPECT_EQ(AnalyticsCount("tickets_outcome"), 0) << "the reward comes before the report";
        });
        journal.push_back("returned");

        EXPECT_TRUE(served);
        EXPECT_EQ(type, Type::Ticket);
        // No start or end entry may appear, as those events belong to an SDK ad. The "returned"
        // entry coming last proves that the result came within the call.
        EXPECT_EQ(journal, (Journal{"ticket used", "result true", "returned"}));
        // With 3 held the store must read {"currentValue":2}, with 1 held {"currentValue":0}.
        const std::string expected = "{\"currentValue\":" + std::to_string(c.held - 1) + "}";
        EXPECT_EQ(storedAtResult, expected) << "the store holds one fewer by the result";
        EXPECT_EQ(ads.Tickets(), c.held - 1);
        EXPECT_TRUE(sdk::AdCalls().empty()) << "the SDK is not even asked";

        // Amount 1, the tickets held before, the place; the context already counts one fewer.
        const auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].operation, "trackEvent");
        // With 3 held the call reports 3 while its context says 2.
        EXPECT_EQ(calls[0].parameters, engine::Json::array({"tickets_outcome", 1, c.held, Stack,
                                                            FreshShortContext(0, c.held - 1)}));

        // An SDK verdict would arrive at the next frame, so two frames are enough to expose a
        // second callback.
        ads.world.StepFrames(2);
        EXPECT_EQ(journal.size(), 3u) << "nothing more happens later";
    }
}

TEST(RewardedTicket, TheLastTicketIsSpentThenTheSdkServesAndTheStoreKeepsZero) {
    AdsTestWorld ads;
    ads.SetTickets(1);
    Type type = Type::None;
    EXPECT_TRUE(ADSController::TryShowRewarded(Stack, type, nullptr)) << "no result action given";
    EXPECT_EQ(type, Type::Ticket);
    EXPECT_FALSE(ADSController::HasRvTicket());

    // The same variable goes from Ticket to RV, so the second request writes its own outcome. The
    // count must stay at 0 rather than drop to -1.
    EXPECT_TRUE(ADSController::TryShowRewarded(Stack, type, nullptr));
    EXPECT_EQ(type, Type::RV);
    EXPECT_EQ(ads.Tickets(), 0);
    // Read again after reopening, so the zero has to have reached the store itself, as a value and
    // not as a missing entry.
    ads.world.ReopenStore();
    EXPECT_EQ(ads.StoredTickets(), R"({"currentValue":0})");
}

TEST(RewardedSdk, WithoutTicketsTheSdkServesWithStartNowAndVerdictThenEndAtTheNextFrame) {
    struct Case {
        const char* name;
        bool pays;
    };
    // Both cases count as served: the return value says that an ad was started, while the later
    // verdict says whether it pays.
    for (Case c : {Case{"watched to the end", true}, Case{"closed early", false}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure({{Offline, {true, c.pays}}});
        Journal journal;
        RewardedEvents events(journal);
        Type type = Type::None;
        const bool served = ADSController::TryShowRewarded(Offline, type, [&](bool paid) {
            journal.push_back(paid ? "result true" : "result false");
        });
        EXPECT_TRUE(served);
        EXPECT_EQ(type, Type::RV);
        EXPECT_EQ(journal, (Journal{"start ad_rewarded_getx2_offline_income with action"}));
        EXPECT_EQ(AdsTestWorld::AdOperations(),
                  (std::vector<std::string>{"isRewardedAvailable", "showRewarded"}));
        EXPECT_EQ(AnalyticsCount("tickets_outcome"), 0);

        ads.world.StepFrames(1);
        EXPECT_EQ(journal, (Journal{"start ad_rewarded_getx2_offline_income with action",
                                    c.pays ? "result true" : "result false",
                                    "end ad_rewarded_getx2_offline_income"}));
        ads.world.StepFrames(2);
        EXPECT_EQ(journal.size(), 3u);
    }
}

TEST(RewardedNone, NoTicketAndNoAdServesNothingAndNeverCallsBack) {
    struct Case {
        const char* name;
        bool available;
        bool premium;
    };
    // Premium is paired with an available ad, so premium alone must be what stops the request.
    for (Case c : {Case{"not available", false, false}, Case{"premium", true, true}}) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure({{Stack, {c.available, true}}});
        if (c.premium) {
            ZellKit::enablePremium();
        }
        Journal journal;
        RewardedEvents events(journal);
        // Starts at a value the request must not leave, so None below proves that it was written.
        Type type = Type::Ticket;
        const bool served =
            ADSController::TryShowRewarded(Stack, type, [&](bool) { journal.push_back("result"); });
        EXPECT_FALSE(served);
        EXPECT_EQ(type, Type::None);
        ads.world.StepFrames(3);
        EXPECT_TRUE(journal.empty());
        // showRewarded must not be reached: the SDK answers it with a verdict at the next frame
        // even when no ad is there, which would break the rule of no callback.
        EXPECT_EQ(AdsTestWorld::AdOperations(), (std::vector<std::string>{"isRewardedAvailable"}));
    }
}

TEST(RewardedAvailability, IsTheSdkAnswerAndTicketsAreCountedFromTheSaveData) {
    AdsTestWorld ads;
    ads.Configure({{Stack, {false, true}}});
    EXPECT_FALSE(ADSController::isRewardedAvailable(Stack));
    EXPECT_TRUE(ADSController::isRewardedAvailable(Offline)) << "an unlisted place has an ad";
    EXPECT_FALSE(ADSController::HasRvTicket());
    // The count is looked up at each question, so the answer follows the save data without a new
    // world.
    ads.SetTickets(1);
    EXPECT_TRUE(ADSController::HasRvTicket());
    ads.SetTickets(-2); // a count below one holds no ticket
    EXPECT_FALSE(ADSController::HasRvTicket());
}

} // namespace
} // namespace game_tests
