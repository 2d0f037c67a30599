// The hire spot: the hero at the spot, the purchase and the swap to the working character, a
// drifter hired in an earlier run, the region-attack hooks and the spot's build pieces.

#include "tests/game/characters/drifters/DrifterWorld.h"

#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

namespace {

using drifter_tests::DrifterWorld;
using drifter_tests::Spot;
using drifter_tests::SpotEvents;
using drifter_tests::Table;
using CameraStates = CameraStateBase::CameraStates;

// Follows a hire spot from its registration under a region to the worker that replaces the seated
// drifter. The hero's entry raises the spot's events and moves the camera, and the panel opens if
// the region allows the hire. A press on the button pays and starts the rise-up, at whose end the
// worker is detached and the spot switched off; HireImmediate reaches the same end without a
// payment or a hire event. The last tests cover the region-attack hooks, which change the worker's
// band, and the build pieces.
TEST(HireSpot, ASpotRegistersByRegionAndDrifterTypeAndTheRegionsAnswerCounts) {
    DrifterWorld d;
    RegionDataController& records = Singleton::GetSingleton<RegionDataController>();
    // What a region of type 0 does when a spot registers: it may hire there.
    int announced = 0;
    // The subscription has to exist before MakeSeated, because the spot registers while it is
    // being set up and the handler's SetIsCanHire answers that one call.
    auto regionAnswer = records.OnRegisteredHireDrifter.SubscribeScoped(
        [&](int region, int drifterType, HireDrifterCharacterController& spot) {
            ++announced;
            EXPECT_EQ(region, 0);
            EXPECT_EQ(drifterType, 10);
            spot.SetIsCanHire(true);
        });
    Spot s = d.MakeSeated(Table({{0, 5}}));
    EXPECT_EQ(announced, 1);
    const auto listed = records.GetAllRegionHireDrifter(0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].first, 10);
    EXPECT_EQ(listed[0].second, s.spot);
    SpotEvents events(*s.spot);
    d.Enter(s);
    EXPECT_EQ(events.enterCanHire, 1) << "hireable from the region's answer at registration";

    // A destroyed spot leaves the registry.
    engine::Destroy(*s.root);
    d.Step(2);
    EXPECT_TRUE(records.GetAllRegionHireDrifter(0).empty());
}

TEST(HireSpot, TheHeroAtASpotSeesThePanelOnlyWhereTheRegionLetsHimHire) {
    struct Case {
        const char* name;
        bool canHire;
        int enterCanHire;
        int enterCannotHire;
        bool panelOpens;
    };
    // The permission decides which of the two enter events is raised and whether the panel opens.
    // The camera change and the exit event come in both cases.
    const Case cases[] = {
        {"a captured region", true, 1, 0, true},
        {"a region not yet captured: the lines and the camera, no panel", false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrifterWorld d;
        Spot s = d.MakeSeated(Table({{1, 5}}));
        s.spot->SetIsCanHire(c.canHire);
        SpotEvents events(*s.spot);
        int opened = 0;
        // Counts the requests to open, apart from what is visible later: without permission the
        // panel isn't even asked.
        auto openCount = UIController::OnHireDrifterAreaEnter.SubscribeScoped(
            [&](const auto&, engine::Transform& anchor, const auto&) {
                ++opened;
                EXPECT_EQ(&anchor, s.anchor);
            });
        // Another character in the area changes nothing.
        auto& stranger =
            engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
        // This overload sends the given marker into the area instead of the hero's. The sum below
        // stays 0 only if neither enter event was raised.
        DrifterWorld::Enter(s, stranger);
        EXPECT_EQ(events.enterCanHire + events.enterCannotHire, 0);
        EXPECT_EQ(d.Camera(), CameraStates::PlayerFollow);

        d.Enter(s);
        EXPECT_EQ(events.enterCanHire, c.enterCanHire);
        EXPECT_EQ(events.enterCannotHire, c.enterCannotHire);
        EXPECT_EQ(opened, c.panelOpens ? 1 : 0);
        EXPECT_EQ(d.Camera(), CameraStates::HireDrifter);
        // The panel fades, so its visible state is read 0.6 s after the entry and again 0.6 s
        // after the exit, while events and camera are checked at once.
        d.StepSeconds(0.6);
        EXPECT_EQ(d.PanelShown(), c.panelOpens);

        d.Leave(s);
        EXPECT_EQ(events.exited, 1);
        EXPECT_EQ(d.Camera(), CameraStates::PlayerFollow);
        d.StepSeconds(0.6);
        EXPECT_FALSE(d.PanelShown());
        EXPECT_EQ(d.group->Alpha(), 0.0f);
    }
}

TEST(HireSpot, BuyingPaysThePriceAndTheWorkerTakesOverAfterTheRiseUp) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{0, 30}, {1, 4}}));
    s.spot->SetIsCanHire(true);
    EXPECT_TRUE(s.spot->IsInited());
    EXPECT_FALSE(s.worker->Object().IsActiveSelf()) << "the worker waits hidden";
    EXPECT_TRUE(s.seated->IsActiveSelf());
    EXPECT_FLOAT_EQ(s.spot->RiseUpTime(), 1.5f) << "the chosen pair's rise-up time";
    // More than enough of type 0 and exactly enough of type 1: 50 - 30 leaves 20 and 4 - 4 leaves
    // 0, so an amount equal to the price is accepted.
    d.Give(0, 50);
    d.Give(1, 4);
    SpotEvents events(*s.spot);
    int closed = 0;
    auto closeCount = UIController::OnHireDrifterAreaExit.SubscribeScoped([&] { ++closed; });
    d.Enter(s);
    d.StepSeconds(0.6);
    ASSERT_TRUE(d.buy->IsInteractable());

    // The checks after the click run without a step, so payment, hire event, panel close and
    // camera return must all happen inside this call. Only the swap to the worker waits.
    ASSERT_TRUE(d.buy->Click());
    // The hire and its whole price in the press's call: one flush stores both.
    EXPECT_EQ(events.hired, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(d.Camera(), CameraStates::PlayerFollow);
    EXPECT_FALSE(s.area->isWork);
    EXPECT_EQ(d.Wallet().GetResource(0), 20) << "the whole price at once, not step by step";
    EXPECT_EQ(d.Wallet().GetResource(1), 0);
    EXPECT_EQ(engine::AudioLog::Count("Interactions_Buy"), 2u) << "one per resource type";
    EXPECT_FALSE(s.worker->Object().IsActiveSelf());
    bool askedForTheAd = false;
    for (const sdk::AdCall& call : sdk::AdCalls()) {
        askedForTheAd = askedForTheAd || call.place == "ad_interstitial_hire_drifter";
    }
    EXPECT_TRUE(askedForTheAd) << "the hire's interstitial place is asked for";
    // A second press during the rise-up buys nothing more.
    s.spot->Buy();
    EXPECT_EQ(events.hired, 1);

    d.StepSeconds(1.0);
    EXPECT_FALSE(s.worker->Object().IsActiveSelf()) << "rising for 1.5 s";
    // 1.0 + 0.7 = 1.7 s after the press, past the 1.5 s rise-up.
    d.StepSeconds(0.7);
    EXPECT_TRUE(s.worker->Object().IsActiveInScene());
    // The root is switched off by now, and a worker still parented under it would be inactive in
    // the scene as well.
    EXPECT_EQ(s.worker->GetTransform().Parent(), nullptr) << "detached: it outlives the spot";
    EXPECT_FALSE(s.seated->IsActiveInScene());
    EXPECT_FALSE(s.root->IsActiveSelf());
    EXPECT_TRUE(s.workerMarker->IsEnabled()) << "switched on";

    // Three more seconds would reveal a payment that went on in steps, or a second report, after
    // the swap.
    d.StepSeconds(3.0);
    EXPECT_EQ(d.Wallet().GetResource(0), 20);
    EXPECT_EQ(d.Wallet().GetResource(1), 0);
    // The hire is reported once, with the price listed by resource and amount in the order of the
    // table's rows.
    const auto reports = DrifterWorld::Calls("region_drifter_hired");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("{'Res0':30, 'Res1':4}"), std::string::npos) << reports[0];
}

TEST(HireSpot, WithoutTheWholePriceNothingIsBought) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{0, 30}, {1, 4}}));
    s.spot->SetIsCanHire(true);
    d.Give(0, 100);
    d.Give(1, 3);
    SpotEvents events(*s.spot);
    d.Enter(s);
    d.StepSeconds(0.6);
    EXPECT_FALSE(d.buy->IsInteractable()) << "the button is off";
    // The direct call bypasses the disabled button, so the spot has to check the price itself. The
    // 100 of type 0 would cover its row, but 3 of 4 of type 1 isn't enough, and neither amount may
    // be touched.
    s.spot->Buy(); // pressed all the same
    // Longer than the 1.5 s rise-up, so a hire begun by mistake would have shown its worker by
    // now.
    d.StepSeconds(2.5);
    EXPECT_EQ(events.hired, 0);
    EXPECT_EQ(d.Wallet().GetResource(0), 100);
    EXPECT_EQ(d.Wallet().GetResource(1), 3);
    EXPECT_FALSE(s.worker->Object().IsActiveSelf());
    EXPECT_TRUE(s.root->IsActiveSelf());
    EXPECT_TRUE(DrifterWorld::Calls("region_drifter_hired").empty());
    EXPECT_TRUE(sdk::AdCalls().empty()) << "no purchase, no interstitial";
}

TEST(HireSpot, ADrifterHiredInAnEarlierRunWorksOnceTheSpotIsSetUp) {
    DrifterWorld d;
    // MakeSpot returns before the set-up has run, unlike the MakeSeated used by the purchase
    // tests.
    Spot s = d.MakeSpot(Table({{0, 30}}));
    SpotEvents events(*s.spot);
    int closed = 0;
    auto closeCount = UIController::OnHireDrifterAreaExit.SubscribeScoped([&] { ++closed; });
    // The request must be remembered: after one step the spot is still not set up and stays
    // active, and the swap follows by itself within the next 0.2 s.
    s.spot->HireImmediate(); // before the set-up has run
    d.Step();
    EXPECT_FALSE(s.spot->IsInited());
    EXPECT_TRUE(s.root->IsActiveSelf()) << "waits for the set-up";
    d.StepSeconds(0.2);
    EXPECT_TRUE(s.spot->IsInited());
    EXPECT_TRUE(s.worker->Object().IsActiveInScene());
    EXPECT_FALSE(s.seated->IsActiveInScene());
    EXPECT_FALSE(s.root->IsActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(events.hired, 0) << "no purchase, no hire event";
    EXPECT_TRUE(DrifterWorld::Calls("region_drifter_hired").empty());
}

TEST(HireSpot, ACounterAttackTakesTheWorkerToBandFiveAndBackToWorkInBandOne) {
    DrifterWorld d;
    Spot s = d.MakeSpot(Table({{0, 30}}));
    s.spot->HireImmediate();
    d.StepSeconds(0.3);
    ASSERT_TRUE(s.worker->Object().IsActiveInScene());
    // Starting from band 1 makes the switch to 5 a real change and gives the value to compare
    // after the attack.
    s.worker->ChangeBandType(1);

    s.spot->OnRegionAttackPrepare({5.0f, 0.0f, 5.0f});
    s.spot->OnRegionAttackStart({});
    EXPECT_EQ(s.worker->bandType, 5);
    // The worker and its marker each hold a band, and both have to change together on the way out
    // and on the way back.
    EXPECT_EQ(s.workerMarker->BandType(), 5);

    int closed = 0;
    // Subscribed only now, because HireImmediate raises the same exit event once; the count below
    // holds the attack's close alone.
    auto closeCount = UIController::OnHireDrifterAreaExit.SubscribeScoped([&] { ++closed; });
    s.spot->OnRegionAttackEnd({});
    EXPECT_EQ(s.worker->bandType, 1);
    EXPECT_EQ(s.workerMarker->BandType(), 1);
    d.Step(2);
    EXPECT_EQ(closed, 1) << "the hire panel closes at the end of every attack";
    EXPECT_TRUE(s.worker->Object().IsActiveInScene());
}

TEST(HireSpot, TheBuildDropsThePiecesLowestFirstAndTheImmediateCallsScaleThem) {
    DrifterWorld d;
    Spot s = d.MakeSeated(Table({{0, 1}}), 3);
    s.spot->DestroyPartImmediatly();
    for (AnimationBuilderPart* piece : s.pieces) {
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
    s.spot->BuildPartsImmediatly();
    for (AnimationBuilderPart* piece : s.pieces) {
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(2.0f)) << "the start scale";
    }
    // The pieces stand at full scale after the immediate build, so they are collapsed again for
    // the routine to have something to raise.
    s.spot->DestroyPartImmediatly();
    engine::RoutineHandle build = s.spot->BuildPart();
    // Animation time 0.5 s over 3 pieces: one piece per 0.016 s step, the lowest (last) first.
    d.Step();
    EXPECT_EQ(s.pieces[2]->GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(s.pieces[0]->GetTransform().LocalScale(), glm::vec3(0.0f));
    // Three pieces at one per step need three steps, and 0.2 s at 0.016 s a step is about twelve,
    // so the routine must have ended.
    d.StepSeconds(0.2);
    EXPECT_FALSE(build.IsRunning());
    for (AnimationBuilderPart* piece : s.pieces) {
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(2.0f));
    }
    EXPECT_EQ(s.spot->GetPosition(), s.root->GetTransform().WorldPosition());
}

} // namespace
