// Taking the offline income: the screen's cells and texts, continue credits the whole totals at
// once with a few flying icons and closes the absence in the same flush, the rewarded button
// credits them multiplied for a reward ticket at once or after a rewarded ad, and no ad, an
// unrewarded ad or a late ad leave the income as it was. And the analytics the offer reports.

#include "tests/game/regions/OfflineIncomeWorld.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/hubs/UIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// This one key selects the ad's behaviour in Setup::ads and is also the name the analytics calls
// are expected to carry.
constexpr const char* Place = "ad_rewarded_getx2_offline_income";

// Regions in locations 2 (money, 0.5 a minute) and 3 (resource 1, 1.0 a minute) with 3 and 1
// drifters, 150 minutes away: 225 money and 150 of resource 1.
OfflineIncomeWorld::Setup TwoRegions() {
    // Each pair is a location and its drifter count. Money is 0.5 x 3 x 150 = 225 and resource 1
    // is 1.0 x 1 x 150 = 150. Both stay below the caps, so tests that use this setup can expect
    // the plain products.
    OfflineIncomeWorld::Setup setup;
    setup.regions = {{2, 3}, {3, 1}};
    setup.minutesAway = 150.0;
    return setup;
}

// The button's own text is the same in both rounds. Only the ads and tickets labels swap, and
// exactly one of them is active for a given ticket count.
TEST(OfflineIncomeScreen, CellsFollowTheTotalsAndTheRewardedTextSaysAdOrTicket) {
    for (int tickets : {0, 2}) {
        SCOPED_TRACE(tickets);
        OfflineIncomeWorld::Setup setup = TwoRegions();
        setup.tickets = tickets;
        OfflineIncomeWorld w(setup);
        w.StartAndHideOverlay();
        const auto& cells = w.screen->Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0].Get()->Amount(), 225);
        EXPECT_EQ(cells[0].Get()->Picture(), w.moneyIcon);
        EXPECT_EQ(cells[1].Get()->AmountText.Get()->Text(), "150");
        EXPECT_EQ(cells[1].Get()->Icon.Get()->Sprite(), w.woodIcon);
        EXPECT_EQ(&cells[0].Get()->GetTransform().Parent()->Object(), &w.list->Object());
        EXPECT_FALSE(w.scrollBar->Object().IsActiveSelf()) << "money is listed";
        EXPECT_EQ(w.rvText->Text(), "Get x2");
        EXPECT_EQ(w.adsText->Object().IsActiveSelf(), tickets == 0);
        EXPECT_EQ(w.ticketsText->Object().IsActiveSelf(), tickets > 0);
        // Click returns false when the press is not accepted. The screen is already active here,
        // but its group takes no presses until the fade that WaitForScreen steps through has
        // ended.
        EXPECT_FALSE(w.continueButton->Click()) << "no presses while it fades in";
        w.WaitForScreen();
        EXPECT_TRUE(w.group->Interactable());
        EXPECT_FLOAT_EQ(w.group->Alpha(), 1.0f);
    }
}

// Location 3 earns only resource 1, so there is a single cell and no money among the totals. This
// is the counterpart of the hidden scroll bar in the test above.
TEST(OfflineIncomeScreen, WithoutMoneyTheScrollBarStays) {
    OfflineIncomeWorld w(OfflineIncomeWorld::Away({{3, 1}}, 150.0));
    w.StartAndHideOverlay();
    ASSERT_EQ(w.screen->Cells().size(), 1u);
    EXPECT_TRUE(w.scrollBar->Object().IsActiveSelf());
}

// The amounts are checked three times: inside the press, while icons fly and after they have
// landed. Equal numbers each time show that neither the start nor the landing of an icon adds
// anything.
TEST(OfflineIncomeGrant, ContinueCreditsTheWholeTotalsAtOnceAndTheIconsOnlyShowThem) {
    OfflineIncomeWorld w(TwoRegions());
    w.StartAndHideOverlay();
    w.WaitForScreen();
    ASSERT_TRUE(w.continueButton->Click());
    // The whole grant inside the press's call: nothing is left for a run's end to cut short.
    EXPECT_EQ(w.Held(0), 225);
    EXPECT_EQ(w.Held(1), 150);
    EXPECT_FALSE(w.group->Interactable()) << "no second press while it fades out";
    EXPECT_FALSE(w.rvButton->Click());
    w.StepSeconds(0.5);
    EXPECT_GT(w.Flying(), 0) << "resource 1's icons fly";
    EXPECT_EQ(w.Held(1), 150) << "the icons carry nothing";
    // Long enough for the last icon to land and for the screen to finish fading out.
    w.StepSeconds(15.0);
    EXPECT_EQ(w.Held(0), 225);
    EXPECT_EQ(w.Held(1), 150);
    EXPECT_EQ(w.Flying(), 0);
    EXPECT_FALSE(w.screen->Object().IsActiveSelf());
    EXPECT_EQ(w.ads.Tickets(), 0);
}

// The stored stamp is what the absence is counted from, so it may only move together with the
// credit. If the periodic save moved it earlier, quitting before the claim would lose the income.
// If it moved later than the credit, the next run could offer the same absence again.
TEST(OfflineIncomeGrant, TheAbsenceStaysOpenUntilTheClaimThenCloseInTheGrantsFlush) {
    OfflineIncomeWorld w(TwoRegions());
    // The hero's holder keeps its record, as the main scene's does.
    w.ads.services.heroInventory->isPlayer = true;
    w.ads.services.heroInventory->inventoryData.uniqueIdentificator = "player";
    // Read before the clock starts, so it is the stamp from the previous run.
    const std::string stored = w.world().Store().GetString("clock");
    w.StartAndHideOverlay();
    EXPECT_TRUE(w.clock->StampHeld()) << "an absence is offered";
    w.StepSeconds(7.0); // past the clock's fifth tick
    EXPECT_EQ(w.world().Store().GetString("clock"), stored)
        << "the periodic save keeps the stamp the offer was counted from";
    ASSERT_TRUE(w.continueButton->Click());
    EXPECT_FALSE(w.clock->StampHeld());
    // No frame is stepped between the press and this line, so the clock still shows the moment of
    // the claim and the ticks can be compared exactly.
    const std::string closed =
        R"({"DateTimeTicks":)" + std::to_string(w.clock->CurrentDateTime().Ticks()) + "}";
    EXPECT_EQ(w.world().Store().GetString("clock"), closed) << "closed at the claim";
    EXPECT_TRUE(SaveLoadSystem::Instance().FlushDue()) << "flushed at this frame's end";
    // The claim only marks a flush as due, and the end of this frame writes it. The store is then
    // opened a second time from its folder, to compare what is on disk and not what the running
    // store holds in memory.
    w.world().StepFrames(1);
    auto disk = engine::PreferenceStore::OpenReadOnly(w.world().Folder().Path());
    EXPECT_EQ(disk->GetString("clock"), closed);
    EXPECT_NE(disk->GetString("player_InventoryData").find(R"({"type":1,"count":150})"),
              std::string::npos)
        << disk->GetString("player_InventoryData");
}

// The count is the amount divided by ten, rounded down and held between 1 and 4: 39 gives 3, 40
// gives 4, 1000 would give 100 and is cut to 4, and 0 is raised to 1.
TEST(OfflineIncomeGrant, IconsPerTypeAreATenthOfTheAmountFromOneToFour) {
    const OfflineIncomeHandler handler;
    const std::pair<int, int> cases[] = {{1, 1},  {9, 1},  {10, 1},   {25, 2},
                                         {39, 3}, {40, 4}, {1000, 4}, {0, 1}};
    for (auto [amount, icons] : cases) {
        EXPECT_EQ(handler.AnimatedIconCount(amount), icons) << amount;
    }
}

// The amounts are 1 x 9 = 9, 1 x 25 = 25 and 4 x 250 = 1000, which should send 1, 2 and 4 icons.
// The 250 minutes stay below the six-hour limit of 360.
TEST(OfflineIncomeGrant, TheIconsThatFlyForATypeFollowItsAmount) {
    // Resource 1 earns 1.0 a minute per drifter in location 3.
    struct Case {
        int drifters;
        double minutesAway;
        int icons;
    };
    for (const Case& c : {Case{1, 9.0, 1}, Case{1, 25.0, 2}, Case{4, 250.0, 4}}) {
        SCOPED_TRACE(c.icons);
        OfflineIncomeWorld w(OfflineIncomeWorld::Away({{3, c.drifters}}, c.minutesAway));
        w.StartAndHideOverlay();
        w.WaitForScreen();
        ASSERT_TRUE(w.continueButton->Click());
        // Icons leave 0.1 s apart and fly for a second: all of them are in the air now.
        w.StepSeconds(0.45);
        // The fourth icon leaves about 0.3 s after the first, and the first does not land before a
        // full second, so at 0.45 s none is missing at either end.
        EXPECT_EQ(w.Flying(), c.icons);
    }
}

// Ten hours count as 360 minutes. Money is 1.0 x 4 x 360 = 1440, which the cap cuts to 1000 before
// the doubling. Capping after the doubling would pay 1000 and not 2000.
TEST(OfflineIncomeGrant, ATicketPaysTheDoubledIncomeAtOnce) {
    OfflineIncomeWorld::Setup setup = TwoRegions();
    setup.tickets = 1;
    setup.regions = {{2, 4}, {3, 4}};
    setup.minutesAway = 600.0;
    OfflineIncomeWorld w(setup);
    // The rows are replaced before the start, because the totals are worked out from the table
    // when the clock starts.
    w.income->MoneyIncomeTable = {IncomeRow(2, {{0, 1.0f}}), IncomeRow(3, {{1, 0.05f}})};
    w.StartAndHideOverlay();
    w.WaitForScreen();
    // Drops the calls the offer itself reported, leaving those made from the press onwards.
    sdk::ClearAnalytics();
    ASSERT_TRUE(w.rvButton->Click());
    EXPECT_EQ(w.ads.Tickets(), 0) << "one ticket spent";
    EXPECT_EQ(w.controller->CurrentStage(), OfflineIncomeController::Stage::Granted);
    w.StepSeconds(30.0); // 2000 at up to 5 a step every 0.05 s
    EXPECT_EQ(w.Held(0), 2000) << "the capped 1000, doubled, not capped again";
    EXPECT_EQ(w.Held(1), 144) << "0.05 x 4 drifters x 360 minutes = 72, doubled";
    bool taken = false;
    for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
        if (call.operation == "trackEvent" && call.parameters[0] == "rewarded_for_tickets_taken") {
            taken = true;
            EXPECT_EQ(call.parameters[1], 2) << "OfflineIncome";
            EXPECT_EQ(call.parameters[2], R"({"":1000,"Wood":72})") << "before doubling";
        }
    }
    // Without this flag the checks inside the loop would pass unnoticed if the event were never
    // sent.
    EXPECT_TRUE(taken);
}

// The reward comes through the ad's close and not through the press, so the holdings are still 0
// right after the click. The final 450 and 300 are twice 225 and 150, while the report carries the
// amounts before doubling.
TEST(OfflineIncomeGrant, AWatchedAdPaysTheDoubledIncomeWhenItCloses) {
    OfflineIncomeWorld w(TwoRegions());
    w.StartAndHideOverlay();
    w.WaitForScreen();
    ASSERT_TRUE(w.rvButton->Click());
    EXPECT_EQ(w.Held(0), 0) << "nothing before the ad closes";
    // The button still accepts the press, so the guard against a second ad is in what the press
    // does and not in the button's state. The count of showRewarded calls proves it.
    EXPECT_TRUE(w.rvButton->Click()) << "a second press while the ad runs asks for nothing";
    const std::vector<std::string> asked = AdsTestWorld::AdOperations();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "showRewarded"), 1) << "one ad, not two";
    w.StepSeconds(20.0);
    EXPECT_EQ(w.Held(0), 450);
    EXPECT_EQ(w.Held(1), 300);
    int rewardedReports = 0;
    for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
        if (call.operation == "trackEvent" && call.parameters[0] == Place) {
            ++rewardedReports;
            EXPECT_EQ(call.parameters[2], R"({"":225,"Wood":150})");
        }
    }
    EXPECT_EQ(rewardedReports, 1);
}

TEST(OfflineIncomeGrant, AnAdWithoutRewardLeavesTheScreenOpenAndContinueStillPays) {
    OfflineIncomeWorld::Setup setup = TwoRegions();
    // The first value says whether an ad can be shown and the second whether watching it earns the
    // reward. Here the ad runs and closes without one.
    setup.ads = {{Place, {true, false}}};
    OfflineIncomeWorld w(setup);
    w.StartAndHideOverlay();
    w.WaitForScreen();
    ASSERT_TRUE(w.rvButton->Click());
    w.StepSeconds(1.0);
    // The controller has to return to Offered, otherwise the press on continue below would be
    // ignored. That press pays the plain totals, not the doubled ones.
    EXPECT_EQ(w.controller->CurrentStage(), OfflineIncomeController::Stage::Offered);
    EXPECT_TRUE(w.group->Interactable());
    EXPECT_EQ(w.Held(0), 0);
    ASSERT_TRUE(w.continueButton->Click());
    w.StepSeconds(15.0);
    EXPECT_EQ(w.Held(0), 225);
    EXPECT_EQ(w.Held(1), 150);
}

// Neither an ad nor a ticket is available, so the press only raises the pop-up. The event arrives
// inside the click, before any frame is stepped, and the offer stays open for another choice.
TEST(OfflineIncomeGrant, NoAdAndNoTicketShowTheNoAdsPopUpAtTheRewardedButton) {
    OfflineIncomeWorld::Setup setup = TwoRegions();
    setup.ads = {{Place, {false, false}}};
    OfflineIncomeWorld w(setup);
    std::vector<glm::vec3> popups;
    engine::SceneObject& listener = engine::SceneObject::Create("No Ads Listener");
    UIController::OnShowNoAdsUIPopUp.Subscribe(listener,
                                               [&](glm::vec3 at) { popups.push_back(at); });
    w.StartAndHideOverlay();
    w.WaitForScreen();
    ASSERT_TRUE(w.rvButton->Click());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], glm::vec3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(w.controller->CurrentStage(), OfflineIncomeController::Stage::Offered);
    EXPECT_TRUE(w.screen->Object().IsActiveSelf());
}

// Two claims are under way at once: the ad is running when continue is pressed. Continue settles
// the offer, so the ad's later close must find nothing left to pay. A missing check would end at
// 675 money, 225 plus the doubled 450.
TEST(OfflineIncomeGrant, AnAdThatClosesAfterContinueWasTakenPaysNothingMore) {
    OfflineIncomeWorld w(TwoRegions());
    w.StartAndHideOverlay();
    w.WaitForScreen();
    ASSERT_TRUE(w.rvButton->Click()); // the ad is handed to the SDK
    ASSERT_TRUE(w.continueButton->Click());
    w.StepSeconds(20.0);
    EXPECT_EQ(w.Held(0), 225);
    EXPECT_EQ(w.Held(1), 150);
}

TEST(OfflineIncomeGrant, WithoutTheTransferServiceTheIncomeIsCreditedWithoutIcons) {
    OfflineIncomeWorld w(TwoRegions());
    w.StartAndHideOverlay();
    w.WaitForScreen();
    // The service goes away after the offer is on screen, and the frame lets the destruction take
    // effect before the press. The credit and the closing of the absence must not depend on it.
    engine::Destroy(w.mover->Object());
    w.world().StepFrames(1);
    engine::LogCapture log;
    ASSERT_TRUE(w.continueButton->Click());
    EXPECT_EQ(w.Held(0), 225);
    EXPECT_EQ(w.Held(1), 150);
    w.StepSeconds(1.0);
    EXPECT_EQ(w.Flying(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "offline income granted"));
    EXPECT_FALSE(w.clock->StampHeld());
}

// With nobody to receive the income the claim must fail as a whole. Releasing the stamp here would
// use up the absence without paying for it.
TEST(OfflineIncomeGrant, WithoutAHeroInventoryNothingIsGrantedAndTheAbsenceStaysOpen) {
    OfflineIncomeWorld w(TwoRegions());
    const std::string stored = w.world().Store().GetString("clock");
    w.StartAndHideOverlay();
    w.WaitForScreen();
    engine::Destroy(*w.ads.services.heroInventory);
    w.world().StepFrames(1);
    engine::LogCapture log;
    ASSERT_TRUE(w.continueButton->Click());
    // Time passes after the failed claim, so a later save that moved the stored stamp would be
    // caught below.
    w.StepSeconds(6.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not credited"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "granted")) << "nothing was paid";
    EXPECT_TRUE(w.clock->StampHeld());
    EXPECT_EQ(w.world().Store().GetString("clock"), stored)
        << "the next run offers the same absence";
}

// The full list is compared, so the order counts as well as the names: first the controller's
// offer and its offline_income event, then the ticket event if there are tickets, and last the
// screen's own report under the same place.
TEST(OfflineIncomeAnalytics, TheOfferReportsItselfFromTheControllerAndTheScreen) {
    for (int tickets : {0, 1}) {
        SCOPED_TRACE(tickets);
        OfflineIncomeWorld::Setup setup = TwoRegions();
        setup.tickets = tickets;
        OfflineIncomeWorld w(setup);
        w.StartAndHideOverlay();
        std::vector<std::string> names;
        for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
            names.push_back(call.operation + " " + call.parameters[0].get<std::string>());
        }
        std::vector<std::string> expected = {"trackRewardedOffer " + std::string(Place),
                                             "trackEvent offline_income"};
        if (tickets > 0) {
            expected.push_back("trackEvent rewarded_for_tickets_offered");
        }
        expected.push_back("trackRewardedOffer " + std::string(Place));
        EXPECT_EQ(names, expected);
    }
}

// The reference is emptied before the offer is made, so the screen has nothing to show. A complete
// offer sends trackRewardedOffer twice, once from the controller and once from the screen, and
// here only the first remains.
TEST(OfflineIncomeAnalytics, AScreenWithoutItsContentReportsNoOfferShown) {
    OfflineIncomeWorld w(TwoRegions());
    w.screen->content = engine::Ref<engine::CanvasGroup>();
    engine::LogCapture log;
    w.StartAndHideOverlay();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no content group"));
    int offers = 0;
    for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
        offers += call.operation == "trackRewardedOffer" ? 1 : 0;
    }
    EXPECT_EQ(offers, 1) << "the controller's report only, not the screen's";
}

} // namespace
} // namespace game_tests
