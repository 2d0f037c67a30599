// The workbench purchase, the closed ranged workbench and the workbench's part in the tile build.

#include "tests/game/progression/workbenches/WorkbenchWorld.h"

#include "game/foundation/save/SaveLoadSystem.h"
#include "game/shop_ads/AnalyticsController.h"
#include "tests/support/game/RealServices.h"

#include <gtest/gtest.h>

namespace {

using workbench_tests::Bench;
using workbench_tests::Table;
using workbench_tests::WorkbenchWorld;

// Runs purchases at melee and ranged workbenches and follows their effects through wallet,
// weapons, save, ads, sounds, reports and panel events. A test enters the bench first, because
// that offers the next row, and then calls Buy directly. The hub's event list is usually cleared
// in between, so that what remains was caused by the step under test. Stepping 2.1 seconds gets
// past the show-off, after which the panel may open again. The last tests cover building the bench
// from pieces and the numbering of upgrade reports.
TEST(WorkbenchBuy, PaysEquipsSavesShowsOffReportsAndReopensForTheNextRow) {
    WorkbenchWorld d;
    const auto places =
        game_tests::RegisterInterstitialPlaces({WeaponUpgradeWorkbenchBase::interstitialPlace});
    // The ad outcome is set up before Buy, as the purchase shows an interstitial at this place.
    WorkbenchWorld::Ads({{WeaponUpgradeWorkbenchBase::interstitialPlace, sdk::AdOutcome{}}});
    d.Give(1, 5);
    d.Give(2, 2);
    Bench b;
    auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    ASSERT_TRUE(bench.NextWeaponData().has_value());
    // Drops the event from entering, so the list compared further down holds only what the
    // purchase caused.
    d.hub.events.clear();
    engine::AudioLog::Clear();

    bench.Buy();

    EXPECT_EQ(d.Wallet().GetResource(1), 2) << "the price is taken at once";
    EXPECT_EQ(d.Wallet().GetResource(2), 0);
    // The price is 3 + 2 = 5 resources. The wallet goes from 5 and 2 to 2 and 0 right away, while
    // the flights are still in the air.
    EXPECT_EQ(d.transfers->CurAnimatedObjects(), 5) << "one flight per paid resource";
    EXPECT_EQ(d.Weapons().CurMelleeWeapon()->weaponUniqueIdentificator, "pipe_2");
    // Read back through the save system under the hero's own key, so the check does not rely on
    // the weapon controller's memory.
    const auto saved = SaveLoadSystem::Load<CharactersWeaponController::SaveData>(
        d.w.Hero().UniqueIdentificator() + CharactersWeaponController::SaveKeySuffix);
    EXPECT_EQ(saved.curMelleeWeaponUdentificator, "pipe_2") << "saved with the purchase";
    EXPECT_EQ(game_tests::InterstitialsShown(),
              std::vector<std::string>{WeaponUpgradeWorkbenchBase::interstitialPlace});
    EXPECT_EQ(WorkbenchWorld::Sounds("UI_Button_Reward"), 1);
    EXPECT_EQ(WorkbenchWorld::Sounds("Interactions_New_Weapon"), 1) << "the show-off starts";
    const auto reports = WorkbenchWorld::Calls("weapon_upgrade");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"weapon_upgrade\",1,18,\"melee\""), std::string::npos)
        << reports[0];
    EXPECT_EQ(d.hub.events, std::vector<std::string>{"exit"});

    d.StepSeconds(2.1); // the show-off's end
    ASSERT_FALSE(d.hub.events.empty());
    // With the pipe now held, the offer has moved one row on in the table.
    EXPECT_EQ(d.hub.events.back(), "enter axe_4 after pipe_2");
}

// The first entry is covered in full and the second is one short. Neither may be taken, as a
// partial payment would cost the hero resources for nothing.
TEST(WorkbenchBuy, WithoutTheWholePriceNothingChanges) {
    WorkbenchWorld d;
    d.Give(1, 3);
    d.Give(2, 1);
    Bench b;
    auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    d.hub.events.clear();
    bench.Buy();
    EXPECT_EQ(d.Wallet().GetResource(1), 3);
    EXPECT_EQ(d.Wallet().GetResource(2), 1);
    EXPECT_EQ(d.Weapons().CurMelleeWeapon()->weaponUniqueIdentificator, "knife_1");
    EXPECT_TRUE(WorkbenchWorld::Calls("weapon_upgrade").empty());
    EXPECT_TRUE(d.hub.events.empty());
}

TEST(WorkbenchBuy, ARowTheHeroCouldNotHoldTakesNothing) {
    // The weapon holder refuses a weapon of a lower level, and a melee table row may wrongly
    // name a ranged weapon: paying for either would leave the hero poorer with the old weapon.
    struct Case {
        const char* name;
        // A function rather than a ready weapon, because the rifle belongs to a world that is only
        // created inside the loop.
        std::function<std::shared_ptr<WeaponStatsBase>(WorkbenchWorld&)> next;
    };
    const Case cases[] = {
        {"a lower level than the held pipe",
         [](WorkbenchWorld&) {
             return workbench_tests::MakeWeapon<MelleeWeaponStats>("club_1", 1.5f, 12.0f);
         }},
        {"a ranged weapon in the melee table",
         [](WorkbenchWorld& d) {
             return d.rifle;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkbenchWorld d;
        // With the pipe held, the third row is the next one. It costs 4 and the hero has 10, so a
        // refusal cannot come from the price.
        d.table->meleeWeaponUpgrade = {
            {d.knife, {}}, {d.pipe, Table({{1, 3}})}, {c.next(d), Table({{1, 4}})}};
        d.Hold(d.pipe);
        d.Give(1, 10);
        Bench b;
        auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
        d.Enter(b);
        // The bad row is still offered; it is Buy that has to refuse it.
        ASSERT_TRUE(bench.NextWeaponData().has_value());
        d.hub.events.clear();
        bench.Buy();
        EXPECT_EQ(d.Wallet().GetResource(1), 10) << "the price stays with the hero";
        EXPECT_EQ(d.Weapons().CurMelleeWeapon()->weaponUniqueIdentificator, "pipe_2");
        EXPECT_TRUE(WorkbenchWorld::Calls("weapon_upgrade").empty()) << "nothing was bought";
        EXPECT_EQ(WorkbenchWorld::Sounds("Interactions_New_Weapon"), 0) << "no show-off";
        EXPECT_TRUE(d.hub.events.empty()) << "the panel stays as it is";
    }
}

TEST(WorkbenchBuy, AHeroThatLeftDuringTheShowOffGetsNoPanelBack) {
    WorkbenchWorld d;
    d.Give(1, 3);
    d.Give(2, 2);
    Bench b;
    auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b);
    d.Enter(b);
    bench.Buy();
    // The hero leaves while the show-off is running, and the exit events are then cleared. Any
    // event after the 2.1 seconds would be a panel opened for someone who is no longer there.
    d.Leave(b);
    d.hub.events.clear();
    d.StepSeconds(2.1);
    EXPECT_TRUE(d.hub.events.empty());
    EXPECT_EQ(d.Camera(), CameraStateBase::CameraStates::PlayerFollow);
}

TEST(RangedWorkbench, StaysClosedUntilTheRangedWeaponIsUnlocked) {
    WorkbenchWorld d;
    d.Give(2, 10);
    // The bubble of the closed workbench: its content's scale shows whether it is out.
    engine::SceneObject& bubbleObject = engine::SceneObject::Create("Bubble");
    auto& bubbleGroup = WorkbenchWorld::Child("Content", bubbleObject).Add<engine::CanvasGroup>();
    auto& bubble = bubbleObject.Add<BlockerInfoUI>();
    bubble.content = &bubbleGroup;
    // The two checks leave a gap between 0.01 and 0.99, so a bubble caught in the middle of its
    // animation counts as neither out nor in.
    auto bubbleOut = [&] {
        return bubbleGroup.GetTransform().LocalScale().x > 0.99f;
    };
    auto bubbleIn = [&] {
        return bubbleGroup.GetTransform().LocalScale().x < 0.01f;
    };
    Bench b;
    // The bubble is handed over through the callback while the bench is being made, so that it is
    // wired from the start and can be hidden before the first entry.
    auto& bench = d.MakeBench<RangeWeaponUpgradeWorkbench>(
        b, 0, 0, INT_MAX, [&](RangeWeaponUpgradeWorkbench& kind) { kind.blockerInfoUI = &bubble; });
    d.StepSeconds(0.1);
    EXPECT_TRUE(bubbleIn()) << "hidden from the start";
    // Two rounds, because the bubble must come out again after it was hidden and not just the
    // first time.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        d.Enter(b);
        d.StepSeconds(1.1);
        EXPECT_TRUE(bubbleOut()) << "shown on every entry while closed";
        EXPECT_TRUE(d.hub.events.empty()) << "closed: no panel";
        bench.Buy();
        EXPECT_EQ(d.Wallet().GetResource(2), 10) << "nothing is paid into a closed workbench";
        d.Leave(b);
        d.StepSeconds(1.1);
        EXPECT_TRUE(bubbleIn());
        // Leaving sends its hide events even though no panel was opened, so the list is cleared
        // before the next round.
        EXPECT_EQ(d.hub.events, (std::vector<std::string>{"ranged exit", "offer hidden"}));
        d.hub.events.clear();
    }

    // Unlocking happens while the hero is outside, so the panel is opened by the following entry
    // and not by the unlock.
    d.UnlockRanged(); // outside the area
    d.Enter(b);
    EXPECT_EQ(d.hub.events, std::vector<std::string>{"ranged enter rifle_2 after pistol_1"});
    d.Enter(b); // a second report while inside
    // The count stays at 1: a repeated report of a hero who is already inside must not open the
    // panel twice.
    EXPECT_EQ(d.hub.events.size(), 1u);
    EXPECT_NE(d.Camera(), CameraStateBase::CameraStates::Workbench) << "no camera on entering";
    bench.Buy();
    EXPECT_EQ(d.Weapons().CurRangeWeapon()->weaponUniqueIdentificator, "rifle_2");
    // The rifle costs 4 of type 2, so 10 becomes 6. The earlier attempts on the closed bench took
    // nothing.
    EXPECT_EQ(d.Wallet().GetResource(2), 6);
    const auto reports = WorkbenchWorld::Calls("weapon_upgrade");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"ranged\""), std::string::npos) << reports[0];
    d.StepSeconds(2.1);
    EXPECT_EQ(d.hub.events.back(), "ranged max") << "the rifle is the last ranged row";
}

// The pieces have a scale of 2, not 1, so restoring them must bring back their own size instead of
// a plain unit scale.
TEST(WorkbenchBuild, PiecesHideAndComeBackAtOnceOrDropInLowestFirst) {
    WorkbenchWorld d;
    Bench b;
    auto& bench = d.MakeBench<MelleeWeaponUpgradeWorkbench>(b, 3);
    bench.animationTime = 0.5f;
    bench.DestroyPartImmediatly();
    for (AnimationBuilderPart* piece : b.pieces) {
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
    bench.BuildPartsImmediatly();
    for (AnimationBuilderPart* piece : b.pieces) {
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(2.0f));
    }
    bench.DestroyPartImmediatly();
    auto restored = [](AnimationBuilderPart* piece) {
        return piece->GetTransform().LocalScale() == glm::vec3(2.0f);
    };
    // The build runs as a routine: the call returns at once with a handle, and the pieces come
    // back over the following frames.
    engine::RoutineHandle build = bench.BuildPart();
    EXPECT_TRUE(build.IsRunning());
    EXPECT_FALSE(restored(b.pieces[0])) << "the highest piece comes last";
    bool lowestBeforeHighest = false;
    // Ends as soon as the highest piece is back, with 30 frames as a limit so that a stuck build
    // cannot loop forever.
    for (int frame = 0; frame < 30 && !restored(b.pieces[0]); ++frame) {
        // Reached only while the highest piece is still missing, so a true value proves that the
        // lowest one was restored in an earlier frame.
        lowestBeforeHighest = lowestBeforeHighest || restored(b.pieces[2]);
        d.Step();
    }
    EXPECT_TRUE(lowestBeforeHighest);
    // Lets the routine finish after the last piece has landed, before its handle is checked.
    d.StepSeconds(0.2);
    for (AnimationBuilderPart* piece : b.pieces) {
        EXPECT_TRUE(restored(piece));
    }
    EXPECT_FALSE(build.IsRunning());
    EXPECT_EQ(bench.GetPosition(), b.root->GetTransform().WorldPosition());
}

// Both kinds share one stored counter. The melee report carries 1 and the ranged one 2, and the
// store ends at 3, the number for the next report. Power loses its fraction: 18.9 is sent as 18
// and 7.2 as 7.
TEST(WeaponUpgradeReport, CarriesTheNumberBeforeItsIncreaseAndTheTruncatedPower) {
    WorkbenchWorld d;
    AnalyticsController* analytics = AnalyticsController::Find();
    ASSERT_NE(analytics, nullptr);
    WeaponUpgradeDataPart melee{workbench_tests::MakeWeapon<MelleeWeaponStats>("m", 2, 18.9f), {}};
    WeaponUpgradeDataPart ranged{workbench_tests::MakeWeapon<RangeWeaponStats>("r", 2, 7.2f), {}};
    // The order of the two calls fixes the numbers expected below.
    analytics->SendWeaponUpgrade(melee);
    analytics->SendWeaponUpgrade(ranged);
    const auto reports = WorkbenchWorld::Calls("weapon_upgrade");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("\"weapon_upgrade\",1,18,\"melee\","), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[1].find("\"weapon_upgrade\",2,7,\"ranged\","), std::string::npos)
        << reports[1];
    EXPECT_EQ(d.w.world.Store().GetInt(AnalyticsController::WeaponUpgradeCountKey, 0), 3);
}

} // namespace
