// The weapon upgrade panels and the workbench rewarded pop-up: price cells, power gained, the
// last-level form, fades and placement; the pop-up's texts and reports.

#include "tests/game/progression/workbenches/WorkbenchWorld.h"

#include <gtest/gtest.h>

namespace {

using workbench_tests::Bench;
using workbench_tests::Table;
using workbench_tests::WorkbenchWorld;

// Opens the upgrade panels and the rewarded pop-up through a workbench entry or a UIController
// event, then reads their texts, colours and canvas groups. A WorkbenchWorld supplies the hero,
// wallet, table and widgets; entering a bench makes the offer and leaving it starts the fade-out.
// Fades take time, so the tests step 0.6 seconds to get past one and 0.2 to stop inside it. The
// helper here accepts a group only when it is opaque, active and open to touches at once.
bool Shown(const engine::CanvasGroup& group) {
    return group.Alpha() > 0.99f && group.Interactable() && group.BlocksTouches() &&
           group.Object().IsActiveSelf();
}

// The next row costs 3 of type 1 and 2 of type 2. With 3 and 1 held, the first cell keeps the
// affordable colour, the second turns to the missing colour, and the button stays off.
TEST(UpgradePanel, PriceCellsAreColouredPerEntryAndTheButtonNeedsTheWholePrice) {
    struct Case {
        const char* name;
        int heldA;
        int heldB;
        bool aHeld;
        bool bHeld;
    };
    const Case cases[] = {
        {"all of it", 3, 2, true, true},
        {"one entry short", 3, 1, true, false},
        {"nothing", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchWorld d;
        auto& panel = d.MakePanel<MelleeWeaponUpgradeUI>();
        // The wallet is filled before the hero enters, so the panel opens on the final amounts.
        d.Give(1, c.heldA);
        d.Give(2, c.heldB);
        Bench b;
        d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
        d.Enter(b);
        const std::vector<ResourceNeedPrefab*> cells = panel.Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->ResourceType(), 1);
        EXPECT_EQ(cells[0]->Count(), 3);
        EXPECT_EQ(cells[1]->ResourceType(), 2);
        EXPECT_EQ(cells[1]->resourceText->Text(), "2");
        EXPECT_EQ(cells[0]->resourceText->GetColor(),
                  c.aHeld ? WeaponUpgradeUIBase::affordableColor : d.noResource);
        EXPECT_EQ(cells[1]->resourceText->GetColor(),
                  c.bHeld ? WeaponUpgradeUIBase::affordableColor : d.noResource);
        EXPECT_EQ(d.panelBuy->Interactable(), c.aHeld && c.bHeld);
        EXPECT_TRUE(panel.nextLevelBG->Object().IsActiveSelf());
        EXPECT_FALSE(panel.maxLevelBG->Object().IsActiveSelf());
    }
}

TEST(UpgradePanel, ShowsTheFlooredPowerGainAndReusesItsCells) {
    WorkbenchWorld d;
    auto& panel = d.MakePanel<MelleeWeaponUpgradeUI>();
    d.Hold(d.pipe); // power 18; the axe has 30.5 and costs two resources
    // The sword follows the axe, so there is still a next weapon once the axe is held. Its price
    // has a single entry, which leaves one of the two cells made earlier without a use.
    d.table->meleeWeaponUpgrade.push_back(
        {workbench_tests::MakeWeapon<MelleeWeaponStats>("sword_5", 5.0f, 41.0f), Table({{2, 1}})});
    Bench b;
    d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    EXPECT_EQ(panel.powerText->Text(), "+12 power") << "floor(30.5 - 18), the default word";
    EXPECT_EQ(panel.Cells().size(), 2u);
    d.Hold(d.axe);
    d.Leave(b); // a repeated report of the hero inside opens nothing again
    d.Enter(b);
    // 41 - 30.5 = 10.5, floored to 10.
    EXPECT_EQ(panel.powerText->Text(), "+10 power");
    // Cells() also returns hidden cells, so the count stays at 2 and the activity of each cell
    // tells which ones are in use.
    const std::vector<ResourceNeedPrefab*> cells = panel.Cells();
    ASSERT_EQ(cells.size(), 2u) << "the cells made before are reused";
    EXPECT_TRUE(cells[0]->Object().IsActiveSelf());
    EXPECT_FALSE(cells[1]->Object().IsActiveSelf()) << "beyond the price: hidden";
}

TEST(UpgradePanel, TheLastLevelFormShowsTheHeldWeaponsPower) {
    WorkbenchWorld d;
    auto& melee = d.MakePanel<MelleeWeaponUpgradeUI>();
    d.Hold(d.axe);
    Bench b;
    d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    // This form shows the whole power of the held weapon, 30.5 cut to 30, and not a gain, as there
    // is no next weapon to compare with.
    EXPECT_EQ(melee.curPowerText->Text(), "+30 power");
    EXPECT_EQ(melee.curWeaponImage->Sprite(), d.axe->weaponSprite);
    EXPECT_FALSE(melee.nextLevelBG->Object().IsActiveSelf());
    EXPECT_TRUE(melee.maxLevelBG->Object().IsActiveSelf());
    // The panel still has a current weapon at the last level, but its price is empty.
    ASSERT_TRUE(melee.CurWeapon().has_value());
    EXPECT_TRUE(melee.CurWeapon()->needResourcesToUpgrade.Empty());

    auto& ranged = d.MakePanel<RangeWeaponUpgradeUI>();
    // The event is raised directly at the anchor, so no ranged workbench is needed to see this
    // form.
    UIController::InvokeOnRangeWeaponMaxLevel(*b.anchor);
    EXPECT_EQ(ranged.curPowerText->Text(),
              std::to_string(static_cast<int>(d.pistol->weaponPower)) + " now")
        << "the ranged panel's own format";
}

TEST(UpgradePanel, FadesInThenTakesTouchesAndFadesOutThenSwitchesOff) {
    WorkbenchWorld d;
    auto& panel = d.MakePanel<MelleeWeaponUpgradeUI>();
    // Long enough for a fade to finish; the panel is expected to have switched itself off.
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.panelGroup->Object().IsActiveSelf()) << "hidden after its start";
    Bench b;
    d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    EXPECT_TRUE(d.panelGroup->Object().IsActiveSelf());
    EXPECT_FALSE(d.panelGroup->Interactable()) << "not before the fade ends";
    d.StepSeconds(0.6);
    EXPECT_TRUE(Shown(*d.panelGroup));
    EXPECT_TRUE(panel.IsPlacing());
    EXPECT_EQ(panel.UiPosition(), b.anchor);

    d.Leave(b);
    EXPECT_FALSE(d.panelGroup->Interactable()) << "at once";
    // Stops partway through the fade-out. If its ending still ran after the hero came back, it
    // would switch the panel off and the check for a shown panel below would fail.
    d.StepSeconds(0.2);
    d.Enter(b); // during the fade-out
    d.StepSeconds(0.6);
    EXPECT_TRUE(Shown(*d.panelGroup)) << "the fade-out's end never ran";

    d.Leave(b);
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.panelGroup->Object().IsActiveSelf());
    // The anchor is let go only with the finished fade; until then the panel still has a place on
    // the screen.
    EXPECT_EQ(panel.UiPosition(), nullptr);
    EXPECT_FALSE(panel.IsPlacing());
}

TEST(UpgradePanel, TheBuyButtonRunsTheWorkbenchsPurchase) {
    WorkbenchWorld d;
    d.MakePanel<MelleeWeaponUpgradeUI>();
    // Exactly the price of the first upgrade, so the click before the offer cannot fail for lack
    // of resources: it must do nothing because no purchase has been handed to the button.
    d.Give(1, 3);
    d.Give(2, 2);
    Bench b;
    d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.panelBuy->OnClick.Raise(); // before any offer: nothing to run
    EXPECT_EQ(d.Wallet().GetResource(1), 3);
    d.Enter(b);
    d.panelBuy->OnClick.Raise();
    EXPECT_EQ(d.Weapons().CurMelleeWeapon()->weaponUniqueIdentificator, "pipe_2");
}

TEST(WorkbenchRvPopUp, ShowsTheAdOrTicketTextAndReportsOnlyTicketOffers) {
    // Without tickets the pop-up shows the ad text, with tickets the ticket text; exactly one of
    // the two is active.
    for (int tickets : {0, 2}) {
        SCOPED_TRACE(tickets);
        WorkbenchWorld d;
        d.SetTickets(tickets);
        Bench b;
        d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
        d.Enter(b); // offers 3 of type 1, the first missing entry
        d.StepSeconds(0.6);
        EXPECT_TRUE(Shown(*d.rvGroup));
        EXPECT_EQ(d.rvPopUp->resourceCountText->Text(), "3");
        EXPECT_EQ(d.rvPopUp->resourceImageText->Sprite(),
                  d.catalogue->data[0].value.resourceSprite);
        EXPECT_EQ(d.rvPopUp->ticketText->Object().IsActiveSelf(), tickets > 0);
        EXPECT_EQ(d.rvPopUp->rvText->Object().IsActiveSelf(), tickets == 0);
        // The calls under both names are added up: a ticket offer is expected to make two in
        // total, an ad offer none.
        const std::size_t reports =
            WorkbenchWorld::Calls("rewarded_for_tickets_offered").size() +
            WorkbenchWorld::Calls("ad_rewarded_get_resource_workbench").size();
        EXPECT_EQ(reports, tickets > 0 ? 2u : 0u);

        d.Leave(b);
        EXPECT_FALSE(d.rvGroup->Interactable());
        d.StepSeconds(0.6);
        // The pop-up hides by its alpha and by refusing touches, while its object stays active,
        // unlike the upgrade panels.
        EXPECT_LT(d.rvGroup->Alpha(), 0.01f);
        EXPECT_FALSE(d.rvPopUp->IsFollowing());
        EXPECT_TRUE(d.rvGroup->Object().IsActiveSelf()) << "never switched off";
    }
}

TEST(WorkbenchRvPopUp, ASecondOfferMovesItAndItsButtonRunsOnlyTheLastAction) {
    WorkbenchWorld d;
    int first = 0;
    int second = 0;
    d.rvButton->OnClick.Raise(); // before any setup: nothing
    engine::Transform& a = engine::SceneObject::Create("A").GetTransform();
    engine::Transform& b = engine::SceneObject::Create("B").GetTransform();
    // Both offers are made without a hide between them. The second has to replace the anchor as
    // well as the action, or the click would run the first counter too.
    UIController::InvokeOnShowWorkbenchRVUI(a, 1, 5, [&] { ++first; });
    UIController::InvokeOnShowWorkbenchRVUI(b, 2, 7, [&] { ++second; });
    EXPECT_EQ(d.rvPopUp->UiPosition(), &b);
    EXPECT_TRUE(d.rvPopUp->IsFollowing());
    d.rvButton->OnClick.Raise();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    UIController::InvokeOnHideWorkbenchRVUI();
    // Following is checked after the fade, once the hide has run its course.
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.rvPopUp->IsFollowing());
}

} // namespace
