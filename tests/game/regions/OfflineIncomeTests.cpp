// Offline income: what the hired drifters earned (the caps per region and resource type and in
// total, the hour limit, the table in use), and when it is offered: only with a reachable network
// and the feature on, at the first hide of the loading overlay after the clock started, once.

#include "tests/game/regions/OfflineIncomeWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using Totals = std::vector<std::pair<int, int>>;

// Copies the table into a list of pairs in its own order, so comparing two results also checks the
// order of the types and not only their amounts.
Totals TotalsOf(const OfflineIncomeController& controller) {
    Totals totals;
    for (const auto& [type, amount] : controller.TotalIncomeTable()) {
        totals.emplace_back(type, amount);
    }
    return totals;
}

// A row earns rate x drifters x minutes for each type, with the minutes limited to 360. That
// product is held to the region cap, added to the type's sum, and the sum is held to the total
// cap. Both caps work on one type at a time: with a total cap of 150, money 150 and resource 1 at
// 100 stand side by side although together they exceed it.
TEST(OfflineIncomeAmounts, EarningsAreCappedPerRegionAndTypeAndInTotal) {
    struct Case {
        const char* name;
        std::vector<Drifters> regions;
        // An empty value means that no stamp was stored, as on a first run, which is not the same
        // as 0.0, a stamp with no time passed since.
        std::optional<double> minutesAway;
        std::vector<RegionsIncome> moneyTable; // empty: the world's rows
        Totals expected;
        // The caps come last and have defaults, so only the cases about caps need to write them.
        int regionCap = 1000;
        int totalCap = 1000;
    };
    // The order of types follows the income rows and not the region records. In the case with
    // three types the row of location 3 comes first and adds type 4 with 10 and type 0 with 20.
    // The row of location 2 then raises type 0 to 30 and appends type 1 with 30, giving 4, 0, 1.
    const std::vector<Case> cases = {
        {"0.5 a minute, 3 drifters, 150 minutes", {{2, 3}}, 150.0, {}, {{0, 225}}},
        {"ten hours count as six", {{2, 3}}, 600.0, {}, {{0, 540}}},
        {"1.0 a minute, 4 drifters, ten hours: the region cap", {{3, 4}}, 600.0, {}, {{1, 1000}}},
        {"two such regions: the total cap",
         {{2, 4}, {3, 4}},
         600.0,
         {IncomeRow(2, {{1, 1.0f}}), IncomeRow(3, {{1, 1.0f}})},
         {{1, 1000}}},
        {"two smaller regions sum below the cap",
         {{2, 1}, {3, 2}},
         100.0,
         {IncomeRow(2, {{1, 1.0f}}), IncomeRow(3, {{1, 1.0f}})},
         {{1, 300}}},
        {"0.01 a minute, 1 drifter, an hour: floor(0.6) adds nothing",
         {{2, 1}},
         60.0,
         {IncomeRow(2, {{0, 0.01f}})},
         {}},
        {"types in the order first added, over rows",
         {{2, 1}, {3, 1}},
         10.0,
         {IncomeRow(3, {{4, 1.0f}, {0, 2.0f}}), IncomeRow(2, {{0, 1.0f}, {1, 3.0f}})},
         {{4, 10}, {0, 30}, {1, 30}}},
        {"two rows of one location both count",
         {{2, 2}},
         10.0,
         {IncomeRow(2, {{0, 1.0f}}), IncomeRow(2, {{0, 0.5f}})},
         {{0, 30}}},
        {"a record without drifters and a location without a row earn nothing",
         {{2, 0}, {7, 5}},
         150.0,
         {},
         {}},
        // Location 2 is listed twice but its row is kept once, with the first record's drifters.
        {"the first record of a location gives the drifter count",
         {{2, 1}, {2, 6}},
         100.0,
         {},
         {{0, 50}}},
        {"no time away", {{2, 3}}, 0.0, {}, {}},
        {"a clock that went backwards", {{2, 3}}, -120.0, {}, {}},
        {"first run, no stamp: capped to six hours", {{2, 3}}, std::nullopt, {}, {{0, 540}}},
        // Row of location 2: 200 -> 100 and 400 -> 100; row of 3: 100; money 200 -> 150.
        {"each type of a region is capped on its own, then the sums",
         {{2, 2}, {3, 1}},
         100.0,
         {IncomeRow(2, {{0, 1.0f}, {1, 2.0f}}), IncomeRow(3, {{0, 1.0f}})},
         {{0, 150}, {1, 100}},
         100,
         150},
        {"the region cap comes before the sum: 1440 twice adds 2000",
         {{2, 4}, {3, 4}},
         600.0,
         {IncomeRow(2, {{1, 1.0f}}), IncomeRow(3, {{1, 1.0f}})},
         {{1, 2000}},
         1000,
         5000},
        {"a total cap of 0 leaves nothing to offer", {{2, 3}}, 150.0, {}, {}, 1000, 0},
        {"a region cap of 0 leaves nothing to offer", {{2, 3}}, 150.0, {}, {}, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineIncomeWorld w(OfflineIncomeWorld::Away(c.regions, c.minutesAway));
        // An empty list means the world's own rows stay in use, so a case cannot ask for an empty
        // table this way.
        if (!c.moneyTable.empty()) {
            w.income->MoneyIncomeTable = c.moneyTable;
        }
        // Both caps are set before the start, since the totals are worked out from the settings
        // once the clock runs.
        w.income->MaxRegionResourceAmount = c.regionCap;
        w.income->MaxTotalResourceAmount = c.totalCap;
        w.StartAndHideOverlay();
        EXPECT_EQ(TotalsOf(*w.controller), c.expected);
        // Totals, stage and screen have to agree. Nothing earned ends in Closed with no screen,
        // which differs from SwitchedOff, the stage for a missing network or a disabled feature.
        EXPECT_EQ(w.controller->CurrentStage(), c.expected.empty()
                                                    ? OfflineIncomeController::Stage::Closed
                                                    : OfflineIncomeController::Stage::Offered);
        EXPECT_EQ(w.screen->Object().IsActiveSelf(), !c.expected.empty()) << "screen shown";
    }
}

// Two drifters over 30 minutes give 0.5 x 2 x 30 = 30 and 0.25 x 2 x 30 = 15. The world's money
// rows are still there and would add type 0 if the wrong table were read.
TEST(OfflineIncomeAmounts, TheResourceTableIsUsedWhenMoneyOnlyIsOff) {
    OfflineIncomeWorld w(OfflineIncomeWorld::Away({{2, 2}}, 30.0));
    w.income->OnlyMoneyIncome = false;
    w.income->ResourceIncomeTable = {IncomeRow(2, {{1, 0.5f}, {2, 0.25f}})};
    w.StartAndHideOverlay();
    EXPECT_EQ(TotalsOf(*w.controller), (Totals{{1, 30}, {2, 15}}));
    EXPECT_EQ(w.controller->GetLocationsWithIncome(), (std::vector<int>{2}));
}

// The network belongs to the setup and so is fixed when the world is built, while the switch is
// set on the settings before the clock starts. Either one alone is enough to stop the offer.
TEST(OfflineIncomeOffer, OnlyAReachableNetworkAndTheSwitchOnOfferTheIncome) {
    struct Case {
        const char* name;
        ZellKitNetwork network;
        bool enabled;
        bool offered;
    };
    const Case cases[] = {
        {"local network", ZellKitNetwork::Local, true, true},
        {"mobile data", ZellKitNetwork::Mobile, true, true},
        {"no network", ZellKitNetwork::None, true, false},
        {"switched off remotely", ZellKitNetwork::Local, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineIncomeWorld::Setup setup = OfflineIncomeWorld::Away({{2, 3}}, 150.0);
        setup.network = c.network;
        OfflineIncomeWorld w(setup);
        w.income->OfflineIncomeEnabled = c.enabled;
        w.StartAndHideOverlay();
        EXPECT_EQ(w.screen->Object().IsActiveSelf(), c.offered);
        EXPECT_EQ(w.controller->TotalIncomeTable().Empty(), !c.offered);
        EXPECT_EQ(w.controller->CurrentStage(), c.offered
                                                    ? OfflineIncomeController::Stage::Offered
                                                    : OfflineIncomeController::Stage::SwitchedOff);
        // Nothing is deferred: later hides of the overlay offer nothing either.
        w.ads.services.scene->InvokeOnLoadingScreenHide();
        // The one region earns only money, so an offer makes one cell. A second offer on this
        // later hide would show in the count, and so would a late one in the cases that are
        // switched off.
        EXPECT_EQ(w.screen->Cells().size(), c.offered ? 1u : 0u);
    }
}

TEST(OfflineIncomeOffer, TheFirstOverlayHideAfterTheClockStartedOffersItOnce) {
    OfflineIncomeWorld w(OfflineIncomeWorld::Away({{2, 3}}, 150.0));
    // A hide that comes too early must neither offer anything nor use up the single offer: the
    // stage stays at WaitingForClock and the next hide after the start still counts.
    w.ads.services.scene->InvokeOnLoadingScreenHide(); // before the clock: not yet
    EXPECT_FALSE(w.screen->Object().IsActiveSelf());
    EXPECT_EQ(w.controller->CurrentStage(), OfflineIncomeController::Stage::WaitingForClock);

    w.StartAndHideOverlay();
    ASSERT_TRUE(w.screen->Object().IsActiveSelf());
    w.WaitForScreen();
    ASSERT_TRUE(w.continueButton->Click());
    w.StepSeconds(1.0);
    EXPECT_FALSE(w.screen->Object().IsActiveSelf()) << "faded out and put away";

    // The screen was put away after the claim, so only the Granted stage keeps this further hide
    // from opening it again.
    w.ads.services.scene->InvokeOnLoadingScreenHide(); // another location load
    EXPECT_FALSE(w.screen->Object().IsActiveSelf()) << "no second offer";
    EXPECT_EQ(w.controller->CurrentStage(), OfflineIncomeController::Stage::Granted);
    w.StepSeconds(10.0);
    EXPECT_EQ(w.Held(0), 225) << "credited once";
}

// The controller cannot rely on hearing the clock start. If it wakes later it has to notice that
// the clock is already running, or it would wait for a start that never comes again.
TEST(OfflineIncomeOffer, AClockThatStartedBeforeTheControllerWokeStillCounts) {
    OfflineIncomeWorld w(OfflineIncomeWorld::Away({{2, 3}}, 150.0));
    // Removes the world's own controller, so that only the late one can make the offer.
    engine::Destroy(w.controller->Object());
    w.world().StepFrames(1); // the clock starts with no controller listening
    ASSERT_TRUE(w.clock->TimerInited());
    // As a scene loaded later brings it: its editor fields are set before it wakes.
    engine::SceneObject& o = engine::World::Current().CreateDetached("Late Income", nullptr);
    auto& late = o.Add<OfflineIncomeController>();
    late.offlineIncomeUI = engine::Ref<OfflineIncomeUI>(w.screen);
    engine::World::Current().AddToScene({&o}, *w.world().Engine().Scenes().ActiveScene());
    // No frame has been stepped and no overlay hidden since the object joined the scene, so the
    // totals must have been worked out while it woke: 0.5 x 3 x 150 = 225.
    EXPECT_EQ(TotalsOf(late), (Totals{{0, 225}}));
    // The totals alone show nothing. The late controller still waits for a hide of the overlay
    // before it opens the screen, as in the usual order.
    w.ads.services.scene->InvokeOnLoadingScreenHide();
    w.WaitForScreen();
    ASSERT_TRUE(w.continueButton->Click());
    w.StepSeconds(10.0);
    EXPECT_EQ(w.Held(0), 225);
}

} // namespace
} // namespace game_tests
