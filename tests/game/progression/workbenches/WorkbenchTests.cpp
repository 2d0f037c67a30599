// The weapon upgrade workbenches: which row they offer within their floor and cap, the rewarded
// offer of a missing resource, the purchase, the closed ranged workbench and the tile build.

#include "tests/game/progression/workbenches/WorkbenchWorld.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace {

using workbench_tests::Bench;
using workbench_tests::Table;
using workbench_tests::WorkbenchWorld;

// The melee rows are knife_1, pipe_2 and axe_4. Given a weapon, the table finds its row by
// identificator and steps to the row after it. Given a level, it takes the first row strictly
// above, so 2 gives axe_4 and 4 gives null. The ranged rifle has no melee row, so it has no next
// one either.
TEST(WeaponUpgradeTable, RowsAreFoundByIdentificatorAndByLevel) {
    WorkbenchWorld d;
    const WeaponUpgradeData& t = *d.table;
    EXPECT_EQ(workbench_tests::IdOf(*t.GetCurMelleeWeapon(d.pipe.get())), "pipe_2");
    EXPECT_EQ(workbench_tests::IdOf(*t.GetNextMelleeWeapon(d.knife.get())), "pipe_2");
    EXPECT_EQ(t.GetNextMelleeWeapon(d.axe.get()), nullptr) << "the last row has no next";
    EXPECT_EQ(t.GetNextMelleeWeapon(d.rifle.get()), nullptr) << "no row: no next";
    EXPECT_EQ(t.GetCurMelleeWeapon(nullptr), nullptr);
    EXPECT_EQ(workbench_tests::IdOf(*t.GetNextMelleeWeapon(2)), "axe_4") << "above, not at";
    EXPECT_EQ(workbench_tests::IdOf(*t.GetNextMelleeWeapon(0)), "knife_1");
    EXPECT_EQ(t.GetNextMelleeWeapon(4), nullptr);
    EXPECT_EQ(workbench_tests::IdOf(*t.GetNextRangeWeapon(d.pistol.get())), "rifle_2");
}

TEST(Workbench, OffersTheNextRowWithinItsFloorAndCap) {
    struct Case {
        const char* name;
        const char* held;
        int minLevel;
        int maxLevel;
        const char* expected; // "max" for the last-level form
    };
    // With the knife held, the row after it is pipe_2. A floor of 3 rules that row out and the
    // search goes by level instead, to axe_4. With the pipe held and a cap of 2, the next row is
    // level 4, over the cap, so the bench shows its last-level form.
    const Case cases[] = {
        {"the row after the held one", "knife_1", 0, INT_MAX, "enter pipe_2 after knife_1"},
        {"below the floor: the first row above it", "knife_1", 3, INT_MAX,
         "enter axe_4 after knife_1"},
        {"at the cap", "pipe_2", 0, 2, "max"},
        {"the last row of the table", "axe_4", 0, INT_MAX, "max"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchWorld d;
        // A hundred of each type covers even the axe's {1: 40, 2: 10}, so nothing is missing and
        // no rewarded offer is due.
        d.Give(1, 100);
        d.Give(2, 100);
        Bench b;
        auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b, 0, c.minLevel, c.maxLevel);
        const std::string held = c.held;
        // The weapon changes after the bench has started, so the bench has to read the held weapon
        // when the hero enters.
        d.Hold(held == "knife_1" ? d.knife : held == "pipe_2" ? d.pipe : d.axe);
        d.Enter(b);
        ASSERT_FALSE(d.hub.events.empty());
        EXPECT_EQ(d.hub.events.back(), c.expected);
        // The last-level form is only a message: the camera stays, no reveal sound plays and the
        // bench keeps no next weapon.
        const bool last = std::string(c.expected) == "max";
        EXPECT_EQ(d.Camera() == CameraStateBase::CameraStates::Workbench, !last);
        EXPECT_EQ(WorkbenchWorld::Sounds("UI_Reveal"), last ? 0 : 1);
        EXPECT_EQ(bench.NextWeaponData().has_value(), !last);
    }
}

TEST(Workbench, ARepeatedReportOfTheHeroInsideOpensNothingAgain) {
    // The area counts nothing: the hero's collider switched back on inside it (at the end of a
    // show-off, for one) or touching two of its colliders is reported again.
    WorkbenchWorld d;
    d.SetTickets(1); // the offer is reported while a ticket is held
    Bench b;
    d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    // A copy, since the log goes on growing and is compared with this state later.
    const std::vector<std::string> first = d.hub.events;
    // The wallet is empty and the pipe costs {1: 3, 2: 2}, so the first entry is missing and all 3
    // of type 1 are offered, ahead of the panel.
    ASSERT_EQ(first, (std::vector<std::string>{"offer 3 of 1", "enter pipe_2 after knife_1"}));
    const std::size_t offerReports = WorkbenchWorld::Calls("rewarded_for_tickets_offered").size();
    // Moves the camera off the bench by hand, so a second opening would show as a jump back to
    // Workbench.
    d.w.camera->SetState(CameraStateBase::CameraStates::PlayerFollow);

    d.Enter(b);
    EXPECT_EQ(d.hub.events, first) << "no second offer or panel";
    EXPECT_EQ(WorkbenchWorld::Sounds("UI_Reveal"), 1);
    EXPECT_EQ(d.Camera(), CameraStateBase::CameraStates::PlayerFollow) << "the camera is left";
    EXPECT_EQ(WorkbenchWorld::Calls("rewarded_for_tickets_offered").size(), offerReports);

    d.Leave(b);
    // Drops whatever leaving logged, so that the list holds the second opening alone and can equal
    // the first.
    d.hub.events.clear();
    d.Enter(b);
    EXPECT_EQ(d.hub.events, first) << "entering after leaving opens it again";
    // The sound log was not cleared, so this counts both openings.
    EXPECT_EQ(WorkbenchWorld::Sounds("UI_Reveal"), 2);
}

TEST(Workbench, OffersTheFirstMissingEntryWholeAndCappedByTheCatalogue) {
    // The price of the axe is {1: 40, 2: 10}.
    struct Case {
        const char* name;
        int heldA;
        int heldB;
        int ceilingA;
        int ceilingB;
        bool showRV;
        const char* offer; // "" for none
        int type;
        int count;
    };
    // Holding 50 and 2, only type 2 is short, and its whole price of 10 is offered. Holding 20 and
    // 2, both are short; type 1 comes first and its 40 is cut to the ceiling of 25. With a ceiling
    // of 0 for type 1 nothing is offered, and the bench does not move on to type 2 although that
    // is short too.
    const Case cases[] = {
        {"B short: all of B, not the 8 missing", 50, 2, 25, 25, true, "offer 10 of 2", 2, 10},
        {"A short comes first, clamped", 20, 2, 25, 25, true, "offer 25 of 1", 1, 25},
        {"a resource never offered", 20, 2, 0, 25, true, "", 0, 0},
        {"offers hidden, still chosen", 50, 2, 25, 25, false, "", 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchWorld d;
        // The catalogue's rows were added in the order 1, 2, so data[0] is type 1 and data[1] is
        // type 2.
        d.catalogue->data[0].value.maxCountInRV = c.ceilingA;
        d.catalogue->data[1].value.maxCountInRV = c.ceilingB;
        d.Give(1, c.heldA);
        d.Give(2, c.heldB);
        d.Hold(d.pipe);
        Bench b;
        auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
        // Hides the offer but not the choice: the last case still expects type 2 and count 10 on
        // the bench.
        bench.isShowRV = c.showRV;
        d.Enter(b);
        std::vector<std::string> expected;
        if (*c.offer != '\0') {
            expected.push_back(c.offer);
        }
        // The offer is raised before the panel, so it stands first in the expected list.
        expected.push_back("enter axe_4 after pipe_2");
        EXPECT_EQ(d.hub.events, expected) << "the panel opens in every case";
        EXPECT_EQ(bench.RvResourceType(), c.type);
        EXPECT_EQ(bench.RvResourceCount(), c.count);
    }
}

TEST(Workbench, TheRewardedOfferPaysOnlyWhenTheAdOrTicketDoes) {
    struct Case {
        const char* name;
        int tickets;
        bool adAvailable;
        bool adRewarded;
        bool granted;
        const char* report; // "" for none
    };
    const Case cases[] = {
        {"a ticket", 1, false, false, true, "rewarded_for_tickets_taken"},
        {"a watched ad", 0, true, true, true, "ad_rewarded_get_resource_workbench"},
        {"an ad closed early", 0, true, false, false, ""},
        {"no ad, no ticket", 0, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchWorld d;
        // Sets the outcome for the place the workbench asks for: whether an ad is there, and
        // whether watching it earns the reward.
        WorkbenchWorld::Ads({{WeaponUpgradeWorkbenchBase::rewardedPlace,
                              sdk::AdOutcome{c.adAvailable, c.adRewarded}}});
        d.SetTickets(c.tickets);
        d.Give(1, 3);
        Bench b;
        d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
        d.Enter(b); // the pipe costs {1: 3, 2: 2}: 2 of type 2 are offered
        // The hub log kept the callback that came with the offer. Calling it stands for pressing
        // the pop-up's button.
        ASSERT_TRUE(d.hub.offerAction);
        // Both logs are emptied, so what follows comes from the button alone and not from
        // entering.
        d.hub.events.clear();
        sdk::ClearAnalytics();
        d.hub.offerAction();
        d.StepSeconds(0.1);
        EXPECT_EQ(d.Wallet().GetResource(2), c.granted ? 2 : 0);
        if (c.granted) {
            // The wallet now holds 3 and 2, the full price of the pipe, so the panel is raised
            // again without a new offer.
            EXPECT_EQ(d.hub.events,
                      (std::vector<std::string>{"offer hidden", "enter pipe_2 after knife_1"}));
            const auto reports = WorkbenchWorld::Calls(c.report);
            ASSERT_EQ(reports.size(), 1u);
            // The resources travel as JSON inside a JSON string, so their quotes are escaped in
            // the text. Res2 is the catalogue's key for type 2.
            EXPECT_NE(reports[0].find("{\\\"Res2\\\":2}"), std::string::npos) << reports[0];
            EXPECT_EQ(WorkbenchWorld::Sounds("UI_Button_Reward"), 1);
        } else if (!c.adAvailable && c.tickets == 0) {
            // The no-ads message needs both to be missing; in the first case a ticket pays
            // although no ad is available.
            EXPECT_EQ(d.hub.events, std::vector<std::string>{"no ads"});
        } else {
            EXPECT_TRUE(d.hub.events.empty()) << "the offer stays";
        }
        // A reward earned by an ad must not be reported as a spent ticket.
        EXPECT_TRUE(WorkbenchWorld::Calls("rewarded_for_tickets_taken").empty() || c.tickets > 0);
    }
}

} // namespace
