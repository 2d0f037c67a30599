// The region boss's kill report, its tile build, NavMeshControll and the counter-attack leader.

#include "tests/game/regions/BossWorld.h"

#include "engine/core/Log.h"
#include "game/characters/drops/DeathAnimateDrop.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"
#include "sdk/ZellKit.h"
#include "tests/support/game/RealServices.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace boss_tests {
namespace {

// The "kill" analytics reports so far: (kill type, enemy name).
std::vector<std::pair<std::string, std::string>> KillReports() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        // Text that is not valid JSON makes parse throw, which fails the calling test.
        const nlohmann::json parameters = nlohmann::json::parse(call.parameters);
        // The first entry names the event. The array and empty checks come first, as reading entry
        // 0 needs both.
        if (parameters.is_array() && !parameters.empty() && parameters[0] == "kill") {
            // A "kill" array must hold at least six entries, with strings at 1 and 5.
            out.emplace_back(parameters[1].get<std::string>(), parameters[5].get<std::string>());
        }
    }
    return out;
}

TEST_F(BossWorld, OnlyAKillByTheHeroIsReportedWithTheNameOfAStillVisibleLabel) {
    struct Case {
        const char* title;
        bool byHero;
        bool labelHidden;
        std::vector<std::pair<std::string, std::string>> reports;
    };
    const std::vector<Case> cases = {
        {"the hero, label shown", true, false, {{"Boss", "Big Joe"}}},
        {"the hero, label hidden", true, true, {{"Boss", ""}}},
        {"a hired drifter", false, false, {}},
    };
    auto reporter = game_tests::StartTestReporter();
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    // Put to sleep before the component is added, so the controller is present on the killer
    // without being run as a player.
    hero.SetActive(false);
    hero.Add<PlayerController>();
    engine::SceneObject& drifter = engine::SceneObject::Create("Drifter");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The object's name differs from the label's "Big Joe", so a report that took its name
        // from the object would fail.
        Boss b = MakeBoss("Boss " + std::to_string(n++), {.at = {0.0f, 0.0f, -20.0f}});
        if (c.labelHidden) {
            b.label->Object().SetActive(false);
        }
        // Cleared right before the blow, so reports of earlier cases do not count.
        sdk::ClearAnalytics();
        engine::SceneObject& killer = c.byHero ? hero : drifter;
        b.hp->Damage(&killer, 1000.0f, false);
        // A second hit on a boss already dead. The whole list is compared, so a second report
        // would fail the case.
        b.hp->Damage(&killer, 5.0f, false);
        EXPECT_EQ(KillReports(), c.reports);
        Remove(b);
    }
}

TEST_F(BossWorld, TheTileBuildSwitchesTheBossOffAndOnWithItsDelays) {
    Boss b = MakeBoss("Boss", {.build = false});
    // Closes the tile explicitly, so the checks below start from a switched-off boss.
    b.build->DestroyPartImmediatly();
    EXPECT_FALSE(b.agent->IsEnabled());
    EXPECT_FALSE(b.marker->IsCanInteractable());
    EXPECT_FALSE(b.area->Object().IsActiveSelf());

    // At 30 m the hero is put into the list by hand as a stale entry. Standing closer, it could be
    // seen again by the area and hide whether the build had emptied the list.
    auto& hero = Other("Hero", HeroBand, {30.0f, 0.0f, 0.0f});
    b.boss->bossAreaObjects.emplace_back(&hero);
    b.build->BuildPart();
    world.StepFrames(2); // a part without pieces ends its animated build at once
    EXPECT_TRUE(b.marker->IsCanInteractable());
    EXPECT_FALSE(b.area->Object().IsActiveSelf());
    EXPECT_TRUE(b.boss->bossAreaObjects.empty());
    StepSeconds(0.45);
    EXPECT_FALSE(b.area->Object().IsActiveSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(b.area->Object().IsActiveSelf()) << "0.5 s after the build";
    EXPECT_FALSE(b.agent->IsEnabled());
    // The waits bracket both delays: 0.45 s is short of 0.5 s, 0.55 s is past it but short of 0.6
    // s, and 0.67 s is past the agent's turn too.
    StepSeconds(0.12);
    EXPECT_TRUE(b.agent->IsEnabled()) << "0.1 s after the area";
    EXPECT_TRUE(b.boss->isCanCalculateState);
}

TEST_F(BossWorld, ABossOnAClosedTileStaysBlindThroughItsAreaRefreshes) {
    Boss b = MakeBoss("Boss", {.build = false});
    b.build->DestroyPartImmediatly();
    auto& hero = Other("Hero", HeroBand, {1.0f, 0.0f, 0.0f});

    StepSeconds(3.5); // three refreshes

    // A refresh switches the area off and on again; on a closed tile its second half must not
    // bring the area back.
    EXPECT_FALSE(b.area->Object().IsActiveSelf()) << "the closed tile keeps it off";
    EXPECT_FALSE(Contains(b.boss->bossAreaObjects, hero));
    EXPECT_TRUE(b.attack->attackTimes.empty()) << "a hidden boss strikes nobody";

    b.build->BuildPartsImmediatly();
    // The area needs 0.5 s and the agent 0.1 s more, which leaves about a second to notice the
    // hero and strike.
    StepSeconds(1.6);
    EXPECT_TRUE(b.area->Object().IsActiveSelf());
    EXPECT_FALSE(b.attack->attackTimes.empty()) << "and sees again once its tile opens";
}

TEST_F(BossWorld, NavMeshControllSwitchesTheAgentAndTheChoice) {
    Boss b = MakeBoss("Boss");
    // Off means three things at once: the agent is disabled, it is stopped, and the boss no longer
    // chooses its moves.
    b.boss->NavMeshControll(false);
    EXPECT_FALSE(b.agent->IsEnabled());
    EXPECT_TRUE(b.agent->IsStopped());
    EXPECT_FALSE(b.boss->isCanCalculateState);
    b.boss->NavMeshControll(true);
    EXPECT_TRUE(b.agent->IsEnabled());
    EXPECT_TRUE(b.boss->isCanCalculateState);
}

TEST_F(BossWorld, AnAttackLeaderGivesNoLootShowsNoNameTakesTheRegionsBandAndIsImmune) {
    factors->bossHpCoef = 2.0f;
    // The records and the region have to be registered before MakeBoss, since PrepareToAttack runs
    // inside it and looks up the current region for the band.
    auto& records = engine::SceneObject::Create("Records").Add<RegionDataController>();
    Singleton::AddSingleton(records);
    engine::SceneObject& regionObject = engine::SceneObject::Create("Region");
    regionObject.SetActive(false); // only its band is read here
    auto& region = regionObject.Add<RegionController>();
    region.regionBandType = HostileBand;
    records.RegisterRegion(region);
    DeathAnimateDrop* drop = nullptr;
    Boss b = MakeBoss(
        "Leader",
        {.at = {5.0f, 0.0f, 5.0f}, .hp = 100.0f, .build = false, .beforeStart = [&](Boss& made) {
             // The drop must exist before PrepareToAttack runs, because that call is what disables
             // it.
             drop = &Child(*made.root, "Drop").Add<DeathAnimateDrop>();
             made.boss->PrepareToAttack();
         }});
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->dropDisabled);
    EXPECT_FALSE(b.label->Object().IsActiveSelf());
    EXPECT_EQ(b.boss->myBandType, HostileBand);
    EXPECT_EQ(b.marker->BandType(), HostileBand);
    EXPECT_EQ(b.hp->BandType(), HostileBand);
    // 100 hit points times the coefficient 2.
    EXPECT_FLOAT_EQ(b.hp->MaxHP(), 200.0f) << "the scaled hit points of the initialisation";
    // The immunity is given before the boss is initialised, so an initialisation that reset it
    // would leave the leader open to hits.
    EXPECT_TRUE(b.hp->IsGoodMode()) << "kept through the initialisation";
    EXPECT_EQ(b.boss->homePoint->WorldPosition(), b.root->GetTransform().WorldPosition());
    // Detached, the area stays at the spot of the preparation instead of travelling with the
    // leader.
    EXPECT_EQ(b.area->GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.area->GetTransform().WorldPosition(), glm::vec3(5.0f, 0.0f, 5.0f))
        << "where the boss stood when it was prepared";
    EXPECT_EQ(b.area->GetTransform().LocalScale(), glm::vec3(15.0f));
    // The boss was made with its tile unbuilt, so the preparation itself must have built it.
    EXPECT_TRUE(b.marker->IsCanInteractable()) << "built at once";
    StepSeconds(0.6);
    EXPECT_TRUE(b.agent->IsEnabled());

    engine::SceneObject& hitter = engine::SceneObject::Create("Hitter");
    b.hp->Damage(&hitter, 50.0f, false);
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), 200.0f);
    // The same blow is repeated without the immunity: 200 stays 200 before, then drops to 150.
    // This shows that the first hit was held off by the immunity and not lost for another reason.
    b.hp->DisableGodMode();
    b.hp->Damage(&hitter, 50.0f, false);
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), 150.0f);
}

TEST_F(BossWorld, WithoutACurrentRegionAnAttackLeaderKeepsItsOwnBandAndSaysSo) {
    // Opened before MakeBoss, because the error is logged while the boss is being made. No region
    // records exist in this test.
    engine::LogCapture log;
    Boss b = MakeBoss("Leader", {.build = false, .beforeStart = [](Boss& made) {
                                     made.boss->PrepareToAttack();
                                 }});
    EXPECT_EQ(b.boss->myBandType, BossBand);
    EXPECT_TRUE(b.hp->IsGoodMode());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no current region"));
}

TEST_F(BossWorld, APatternOnTheBossesOwnObjectIsSwitchedAloneAtDeathAndBackAtRespawn) {
    RecordingAttack* own = nullptr;
    Boss b = MakeBoss("Boss", {.beforeStart = [&](Boss& made) {
                          // The pattern sits on the boss's root, so switching off its whole object
                          // at death would take the body away too. Only the component may be
                          // disabled.
                          own = &made.root->Add<RecordingAttack>();
                          made.boss->bossAttackType = own;
                      }});
    engine::SceneObject& hitter = engine::SceneObject::Create("Hitter");
    b.hp->Damage(&hitter, 10000.0f, false);
    EXPECT_TRUE(b.root->IsActiveSelf()) << "the body stays, with its ragdoll";
    EXPECT_FALSE(own->IsEnabled());
    b.boss->Respawn(glm::vec3(0.0f));
    EXPECT_TRUE(own->IsEnabled());
}

TEST_F(BossWorld, ABossKilledWhileItsAreaIsOffForARefreshStillSeesAfterItsRespawn) {
    Boss b = MakeBoss("Boss");
    // Step to the one frame of a refresh in which the area is switched off.
    int frames = 0;
    // The frame limit keeps a boss that does not refresh from looping forever; the ASSERT below
    // then reports it.
    while (b.area->Object().IsActiveSelf() && frames < 200) {
        world.StepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(b.area->Object().IsActiveSelf()) << "a refresh switched the area off";
    engine::SceneObject& hitter = engine::SceneObject::Create("Hitter");
    // The death falls between the two halves of a refresh, off and on. Whatever becomes of the
    // second half, the area has to be on after the respawn.
    b.hp->Damage(&hitter, 10000.0f, false);
    world.StepFrames(2);

    b.boss->Respawn(glm::vec3(0.0f));
    // Created only after the respawn, so finding it in the list proves fresh detection and not a
    // leftover entry.
    auto& hero = Other("Hero", HeroBand, {1.0f, 0.0f, 0.0f});
    StepSeconds(0.5);

    EXPECT_TRUE(b.area->Object().IsActiveSelf());
    EXPECT_TRUE(Contains(b.boss->bossAreaObjects, hero));
    EXPECT_EQ(b.boss->Target(), &hero);
}

TEST_F(BossWorld, KillAllBossesKillsEveryRegionBossOfTheLoadedScenesWithoutAKiller) {
    auto reporter = game_tests::StartTestReporter();
    Boss first = MakeBoss("First Boss", {.at = {0.0f, 0.0f, -20.0f}, .hp = 300.0f});
    // Very different hit points, so a fixed blow sized for the weaker boss would leave this one
    // standing.
    Boss second = MakeBoss("Second Boss", {.at = {10.0f, 0.0f, -20.0f}, .hp = 50000.0f});
    engine::SceneObject& bystanderObject = engine::SceneObject::Create("Bystander");
    Damagable& bystander = bystanderObject.Add<Damagable>();
    // Of a hostile band but not a region boss: targets must be picked by what they are, not by
    // their band.
    bystander.Initialization(nullptr, HostileBand, 100.0f, 100.0f, 0.0f, nullptr);
    engine::SceneObject& holder = engine::SceneObject::Create("SceneController");
    holder.SetActive(false);
    SceneController& scenes = holder.Add<SceneController>();
    int deaths = 0;
    // The subscriptions last until the test ends. `deaths` is declared before them and so outlives
    // both handlers that refer to it.
    auto a = first.hp->OnDeath.SubscribeScoped([&](Damagable&) { ++deaths; });
    auto b = second.hp->OnDeath.SubscribeScoped([&](Damagable&) { ++deaths; });
    sdk::ClearAnalytics();

    scenes.KillAllBosses();

    // Two bosses and two reports: each death is raised once.
    EXPECT_EQ(deaths, 2);
    EXPECT_LE(first.hp->CurHPCount(), 0.0f);
    EXPECT_LE(second.hp->CurHPCount(), 0.0f);
    EXPECT_EQ(bystander.CurHPCount(), 100.0f) << "only region bosses are hit";
    EXPECT_TRUE(KillReports().empty()) << "no hero dealt the blow";
}

} // namespace
} // namespace boss_tests
