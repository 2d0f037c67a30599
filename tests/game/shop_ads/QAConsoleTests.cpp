// The developer console's static switches: the console instance, the switches reset on its
// start, and what the ads gateway does with them with and without a console present.

#include "tests/support/game/AdsTestWorld.h"

#include "game/foundation/startup/ZellKitApp.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

using Type = ADSController::RewardedCompleteType;

constexpr const char* TileOpen = ZellKitApp::AD_INTERSTITIAL_TILE_OPEN;
constexpr const char* Stack = ZellKitApp::AD_REWARDED_GET_RESOURCE_STACK;

// Adding the component wakes it at once, which sets Instance. Its start, which turns the switches
// on, waits for the next frame step, so a test can set a switch after this call and have it hold
// until then.
QAConsole& AddConsole() {
    return engine::SceneObject::Create("QAConsole").Add<QAConsole>();
}

TEST(QAConsoleInstance, IsSetWhenItWakesAndNoneOnceDestroyed) {
    GameTestWorld world;
    // The plain game world is used here instead of the ads world, so the test resets the ads
    // statics itself before expecting no instance.
    ResetAdsStatics();
    EXPECT_EQ(QAConsole::Instance(), nullptr);
    QAConsole& console = AddConsole();
    EXPECT_EQ(QAConsole::Instance(), &console);
    engine::Destroy(console.Object());
    // Destruction takes effect in the step; the instance is checked after it.
    world.StepFrames(1);
    EXPECT_EQ(QAConsole::Instance(), nullptr);
}

TEST(QAConsoleSwitches, AConsoleThatStartsTurnsBothAdSwitchesOn) {
    GameTestWorld world;
    QAConsole::IsInterEnabled = false;
    QAConsole::IsRewardedEnabled = false;
    AddConsole();
    world.StepFrames(1);
    EXPECT_TRUE(QAConsole::IsInterEnabled);
    EXPECT_TRUE(QAConsole::IsRewardedEnabled);
}

// When the ad is skipped, the close action runs inside the call, no start or end event is raised,
// and the call reports true. On the way through the SDK, the close action and the end event wait
// for the next frame.
TEST(QAConsoleSwitches, InterstitialSwitchOffSkipsTheAdOnlyWithAConsole) {
    struct Case {
        const char* name;
        bool console;
        bool interOn;
        bool reachesSdk;
    };
    const Case cases[] = {
        {"no console, switch off", false, false, true},
        {"console, switch on", true, true, true},
        {"console, switch off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        // With no ad to show, the SDK path returns false, so a result of true can come only from
        // the skipped path.
        ads.Configure({{TileOpen, {false, false}}}); // the SDK has none to show
        if (c.console) {
            AddConsole();
        }
        QAConsole::IsInterEnabled = c.interOn;
        Journal journal;
        auto start = ADSController::OnInterstitialStart.SubscribeScoped(
            [&](const std::string&, const ADSController::CloseAction&, int) {
                journal.push_back("start");
            });
        auto end = ADSController::OnInterstitialEnd.SubscribeScoped(
            [&](const std::string&, const ADSController::CloseAction&, int) {
                journal.push_back("end");
            });
        const bool shown = ADSController::showInterstitial(
            TileOpen, [&] { journal.push_back("close"); }, 0);
        // This entry splits the journal into what ran inside the call and what came with the next
        // frame.
        journal.push_back("returned");
        ads.world.StepFrames(1);
        if (c.reachesSdk) {
            EXPECT_FALSE(shown) << "the SDK's answer";
            EXPECT_EQ(journal, (Journal{"start", "returned", "close", "end"}));
            EXPECT_EQ(AdsTestWorld::AdOperations(), (std::vector<std::string>{"showInterstitial"}));
        } else {
            EXPECT_TRUE(shown);
            EXPECT_EQ(journal, (Journal{"close", "returned"}));
            EXPECT_TRUE(sdk::AdCalls().empty());
        }
    }
}

// The reward is served by the first that applies: a console with the switch off, then a held
// ticket, then the SDK. With 3 tickets and the switch on, one is spent and 2 remain; with the
// switch off all 3 are kept.
TEST(QAConsoleSwitches, RewardedSwitchOffGrantsAtOnceWithoutTicketOrAdOnlyWithAConsole) {
    struct Case {
        const char* name;
        bool console;
        bool rewardedOn;
        int tickets;
        Type type;
        int ticketsAfter;
        std::vector<std::string> sdkCalls;
    };
    // The SDK is set to have no ad, so the last case ends unserved after a single availability
    // question, and the others do not reach the SDK at all.
    const Case cases[] = {
        {"console, switch off, tickets held", true, false, 3, Type::RV, 3, {}},
        {"console, switch off, no ad", true, false, 0, Type::RV, 0, {}},
        {"console, switch on", true, true, 3, Type::Ticket, 2, {}},
        {"no console, switch off, tickets held", false, false, 3, Type::Ticket, 2, {}},
        {"no console, switch off, no ad", false, false, 0, Type::None, 0, {"isRewardedAvailable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld ads;
        ads.Configure({{Stack, {false, false}}});
        if (c.console) {
            AddConsole();
        }
        // Set with no frame stepped after AddConsole, since the console's start would turn it on
        // again.
        QAConsole::IsRewardedEnabled = c.rewardedOn;
        ads.SetTickets(c.tickets);
        int ticketEvents = 0;
        auto ticket = ADSController::OnRvTicketUsed.SubscribeScoped([&] { ++ticketEvents; });
        Journal journal;
        Type type = Type::None;
        const bool served = ADSController::TryShowRewarded(
            Stack, type, [&](bool paid) { journal.push_back(paid ? "paid" : "not paid"); });
        journal.push_back("returned");
        EXPECT_EQ(served, c.type != Type::None);
        EXPECT_EQ(type, c.type);
        // A served reward calls back with true before the call returns; an unserved one does not
        // call back at all.
        const Journal expected =
            c.type == Type::None ? Journal{"returned"} : Journal{"paid", "returned"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(ads.Tickets(), c.ticketsAfter);
        // One event for each ticket spent: 3 - 2 = 1 in the ticket cases and 0 elsewhere.
        EXPECT_EQ(ticketEvents, c.tickets - c.ticketsAfter);
        EXPECT_EQ(AdsTestWorld::AdOperations(), c.sdkCalls);
    }
}

// Once the console is gone the request goes the ordinary way, with no tickets set here: the SDK is
// asked and then shows the ad.
TEST(QAConsoleSwitches, ADestroyedConsoleNoLongerHoldsTheAdsBack) {
    AdsTestWorld ads;
    QAConsole& console = AddConsole();
    QAConsole::IsRewardedEnabled = false;
    engine::Destroy(console.Object());
    ads.world.StepFrames(1);
    Type type = Type::None;
    // An empty callback is accepted, and the request still counts as served.
    EXPECT_TRUE(ADSController::TryShowRewarded(Stack, type, nullptr));
    EXPECT_EQ(AdsTestWorld::AdOperations(),
              (std::vector<std::string>{"isRewardedAvailable", "showRewarded"}));
}

} // namespace
} // namespace game_tests
