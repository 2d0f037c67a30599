// The capture of a region through the real records and bosses: bosses bound from the registry
// (before and after the region), kills counted into the record, the last-boss pointer, the
// capture with its reports, the attack timer's first stamp and the game-passed flag, the
// celebration waiting for a level-up, and the bosses of a region lost after its capture.

#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"
#include "sdk/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using Region = RegionDataController::RegionPartData;

// Runs a real region controller, boss helpers and the record holder together, and checks what a
// kill sends to the event buses, the saved record and the analytics. The fixture's listeners write
// each event they hear as text into one trail, so a test can compare both the events and their
// order. A typical test makes bosses, then the region, steps two frames so that they are bound,
// and only then kills. The direct results of a kill are checked at once, while the kill scene, the
// celebration and the save after start need stepped time.
class RegionCapture : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_shared<RegionData>();
        // The keys run in play order and the tests lean on the positions: type 0 is the first
        // region, type 2 the last, and type 1 is reported as number 2.
        table->regionTypeKeys = {{"First", 0}, {"Second", 1}, {"Last", 2}};
        Singleton::AddSingleton(*table);
        engine::SceneObject& sceneHolder = engine::SceneObject::Create("SceneController");
        // The holder is switched off before the component is added and stays off, so the tests use
        // the scene controller without its object ever becoming active.
        sceneHolder.SetActive(false);
        scene = &sceneHolder.Add<SceneController>();
        Singleton::AddSingleton(*scene);
        records = &engine::SceneObject::Create("Records").Add<RegionDataController>();
        Singleton::AddSingleton(*records);
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
        // The listeners are in place before a region exists, so events raised while a region
        // starts are caught as well.
        subs.push_back(UIController::OnEnemyRegionKillDefenceBoss.SubscribeScoped(
            [this](int all, int dead) { trail.push_back(Pair("kill", all, dead)); }));
        subs.push_back(UIController::OnEnemyRegionEnter.SubscribeScoped(
            [this](int all, int dead) { trail.push_back(Pair("enter", all, dead)); }));
        subs.push_back(UIController::OnEnemyRegionUpdate.SubscribeScoped(
            [this](int dead) { trail.push_back("update " + std::to_string(dead)); }));
        subs.push_back(
            UIController::OnRegionCatched.SubscribeScoped([this] { trail.push_back("catched"); }));
        subs.push_back(StaticEventBus::OnRegionCatchAnimationStartEvent.SubscribeScoped(
            [this] { trail.push_back("celebration start"); }));
        subs.push_back(StaticEventBus::OnRegionCatchAnimationEndEvent.SubscribeScoped(
            [this] { trail.push_back("celebration end"); }));
    }
    // The total comes first and the dead second: Pair("kill", 3, 1) gives "kill 3/1".
    static std::string Pair(const char* what, int a, int b) {
        return std::string(what) + " " + std::to_string(a) + "/" + std::to_string(b);
    }

    // A boss of the region type that registers when made (its helper wakes at once).
    RegionDefenceBossHelper& Boss(int drifterType, int type = 1) {
        engine::SceneObject& object =
            engine::SceneObject::Create("Boss " + std::to_string(drifterType));
        // The object stays inactive until both type fields are set, since the helper registers
        // under them as soon as it wakes.
        object.SetActive(false);
        object.Add<Damagable>();
        object.Add<RegionBossControllerBase>();
        auto& helper = object.Add<RegionDefenceBossHelper>();
        helper.regionType = type;
        helper.drifterType = drifterType;
        object.SetActive(true);
        return helper;
    }
    // One hit far beyond a boss's health goes through the normal damage path, so the region learns
    // of the death as it would in a fight. The tests read the trail straight after this call,
    // without stepping a frame.
    void Kill(RegionDefenceBossHelper& boss) {
        boss.Object().Find<Damagable>()->Damage(1.0e9f, false);
    }
    // Makes and wakes a region whose values follow from its type: type 1 gets location 21 and the
    // id "region-1". The member region is overwritten by each call, so a test that makes several
    // must destroy the previous one first.
    RegionController& MakeRegion(int type = 1) {
        engine::SceneObject& object = engine::SceneObject::Create("Region");
        object.SetActive(false);
        region = &object.Add<RegionController>();
        region->regionType = type;
        region->location = 20 + type;
        region->uniqueIdentificator = "region-" + std::to_string(type);
        region->inventoryDataHolder = &object.Add<RegionInventoryDataHolder>();
        object.SetActive(true);
        return *region;
    }
    // Saves a list that holds just this one record. It must run before MakeRegion, because the
    // region takes its saved kills over when it starts.
    void StoreRecord(const Region& saved) {
        RegionDataController::RegionSaveData all;
        all.regionDataList = {saved};
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }
    // Reads the record afresh on each call and hands back a copy. A type that has not been saved
    // yet gives a record with an empty uniqueId.
    Region Stored(int type = 1) { return records->GetRegionData(type); }

    // Declared first, so it is built before the other members and destroyed after them.
    GameTestWorld world;
    std::shared_ptr<RegionData> table;
    SceneController* scene = nullptr;
    RegionDataController* records = nullptr;
    RegionController* region = nullptr;
    std::vector<std::string> trail;
    // Declared last, so the subscriptions end before the trail that their callbacks write to is
    // destroyed.
    std::vector<engine::ScopedSubscription> subs;
};

TEST_F(RegionCapture, KillsAreCountedUntilTheLastBossCapturesTheRegion) {
    auto& first = Boss(10);
    auto& second = Boss(20);
    MakeRegion();
    auto& third = Boss(30); // registered after the region woke: bound through the event
    engine::Transform* lastShown = nullptr;
    // The callback holds a reference to lastShown, which is declared earlier and therefore
    // outlives the subscription.
    auto lastSub =
        region->OnShowLastBoss.SubscribeScoped([&](engine::Transform& t) { lastShown = &t; });
    world.StepFrames(2);
    // Two bosses were there when the region woke and one came later, so a count of 3 proves that
    // both ways of binding work.
    ASSERT_EQ(region->BoundBossCount(), 3);

    Kill(first);
    EXPECT_EQ(trail, std::vector<std::string>{"kill 3/1"});
    // Two of the three bosses still live, so there is no last boss to point at until the second
    // kill.
    EXPECT_EQ(lastShown, nullptr);
    Kill(second);
    EXPECT_EQ(lastShown, &third.GetTransform());
    EXPECT_EQ(trail.back(), "kill 3/2");
    world.StepSeconds(2.1); // the kill scene's save
    EXPECT_EQ(Stored().killedRegionDefenceBosses, (std::vector<int>{10, 20}));
    EXPECT_FALSE(Stored().isPlayerRegion);

    // With the trail emptied, the comparison below is exact: a kill, update or catched entry
    // caused by the third death would fail it.
    trail.clear();
    Kill(third);

    EXPECT_EQ(trail, std::vector<std::string>{"enter 3/3"}) << "no kill scene for the last boss";
    EXPECT_TRUE(region->IsPlayerRegion());
    // No time has passed since the kill, so the capture must be in the record before its scene has
    // played.
    const Region saved = Stored();
    EXPECT_TRUE(saved.isPlayerRegion);
    EXPECT_TRUE(saved.isPlayerCathRegionOnce);
    EXPECT_EQ(saved.killedRegionDefenceBosses, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(saved.regionDefenceBossCount, 3);
    EXPECT_EQ(saved.location, 21);
    EXPECT_TRUE(region->IsCaptureSceneRunning());
}

// The kill must reach the record without help from the region object, which is destroyed half a
// second into the kill scene. The two seconds that follow outlast the moment at which that scene
// would have saved.
TEST_F(RegionCapture, AKillIsInTheRecordEvenWhenTheLocationUnloadsDuringItsScene) {
    auto& first = Boss(10);
    Boss(20); // still alive: the first kill plays the kill scene
    MakeRegion();
    // The start save falls at one second, so 1.1 seconds guarantees a record with the region's id
    // before the kill is added to it.
    world.StepSeconds(1.1); // the save after start
    ASSERT_EQ(Stored().uniqueId, "region-1");
    ASSERT_EQ(region->BoundBossCount(), 2);

    Kill(first);
    world.StepSeconds(0.5);
    // From here the member region points to a destroyed object, so the checks below go through the
    // stored record.
    engine::Destroy(region->Object()); // the hero travels on before the kill scene is over
    world.StepSeconds(2.0);

    EXPECT_EQ(Stored().killedRegionDefenceBosses, std::vector<int>{10});
    EXPECT_FALSE(Stored().isPlayerRegion);
}

TEST_F(RegionCapture, TheCelebrationWaitsForALevelUpAndThenRunsItsCourse) {
    auto& boss = Boss(10);
    MakeRegion();
    world.StepFrames(2);
    // The level-up has to be under way before the boss dies, otherwise the celebration would have
    // nothing to wait for.
    StaticEventBus::InvokeOnLevelUpAnimationStart();

    Kill(boss);
    world.StepSeconds(1.0);
    // Entries are counted instead of comparing the whole trail, because the kill leaves its own
    // entries there too.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "celebration start"), 0);

    StaticEventBus::InvokeOOnLevelUpAnimationEnd();
    world.StepSeconds(0.1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "celebration start"), 1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "catched"), 1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "celebration end"), 0);
    // The celebration had not ended 0.1 seconds after the level-up did; another 5.1 seconds is
    // enough for its end, and the count of 1 shows that it ends once.
    world.StepSeconds(5.1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "celebration end"), 1);
    EXPECT_FALSE(region->IsCaptureSceneRunning());
}

TEST_F(RegionCapture, TheFirstRegionStampsTheAttackTimerAndTheLastPassesTheGame) {
    struct Case {
        int type;
        bool stamped;
        bool passed;
    };
    // In this order: the passed flag is never cleared.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE("region type " + std::to_string(c.type));
        // The stamp left by type 0 would still be in the store for types 1 and 2, and their check
        // for a missing key would fail.
        world.Store().DeleteKey(SceneController::attackRegionTimeKey);
        auto& boss = Boss(10, c.type);
        MakeRegion(c.type);
        world.StepFrames(2);

        Kill(boss);

        EXPECT_EQ(world.Store().HasKey(SceneController::attackRegionTimeKey), c.stamped);
        EXPECT_EQ(scene->IsGamePassed(), c.passed);
        // The finished region and its boss are removed so that the next case starts with only its
        // own pair.
        engine::Destroy(region->Object());
        engine::Destroy(boss.Object());
        world.StepFrames(1);
    }
}

TEST_F(RegionCapture, TheCaptureIsReportedForTheCurrentRegion) {
    StartTestReporter();
    auto& boss = Boss(10);
    MakeRegion();
    world.StepFrames(2);
    // Anything reported during start is dropped here, so the list below holds only what the kill
    // caused.
    sdk::ClearAnalytics();

    Kill(boss);

    std::vector<std::string> events;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        // The parameters of a call are a JSON array with the event's name at index 0.
        events.push_back(engine::Json::parse(call.parameters).at(0).get<std::string>());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Region boss killed", "region_completed"}));
    const auto completed = engine::Json::parse(sdk::AnalyticsCalls().back().parameters);
    EXPECT_EQ(completed.at(1).get<int>(), 2) << "position of type 1, plus one";
    EXPECT_EQ(completed.at(3).get<std::string>(), "1");
}

// Saved kills are dropped only when the region was captured once and is no longer the player's. In
// the other two cases bosses 10 and 20 come back disabled and count as killed. Boss 30 is not in
// the saved list, so it is alive in all three.
TEST_F(RegionCapture, SavedKillsStayDeadUnlessTheRegionWasLostAfterItsCapture) {
    struct Case {
        std::string name;
        bool capturedOnce;
        bool player;
        bool bossesBack;
    };
    // Inside this test the name table means these cases and hides the fixture's region table.
    const std::vector<Case> table = {
        {"never captured", false, false, false},
        {"the player's", true, true, false},
        {"lost after its capture", true, false, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Region saved;
        saved.type = 1;
        saved.location = 21;
        saved.uniqueId = "region-1";
        saved.isPlayerCathRegionOnce = c.capturedOnce;
        saved.isPlayerRegion = c.player;
        saved.killedRegionDefenceBosses = {10, 20};
        StoreRecord(saved);
        auto& a = Boss(10);
        auto& b = Boss(20);
        auto& alive = Boss(30);
        // Cleared before the region is made, because the entry searched for below is raised during
        // its start and one left by an earlier case would be found instead.
        trail.clear();
        MakeRegion();
        world.StepFrames(2);

        EXPECT_EQ(a.IsDisabled(), !c.bossesBack);
        EXPECT_EQ(b.IsDisabled(), !c.bossesBack);
        EXPECT_FALSE(alive.IsDisabled());
        EXPECT_EQ(region->KilledRegionDefence().size(), c.bossesBack ? 0u : 2u);
        // The panel opens at start only for a partly beaten enemy region.
        const bool panel = std::find(trail.begin(), trail.end(), "enter 3/2") != trail.end();
        // The entry 3/2 is expected in both cases that keep the two saved kills, the player's own
        // region included.
        EXPECT_EQ(panel, !c.bossesBack);
        for (auto* boss : {&a, &b, &alive}) {
            engine::Destroy(boss->Object());
        }
        engine::Destroy(region->Object());
        world.StepFrames(1);
    }
}

TEST_F(RegionCapture, ASecondBossOfABoundDrifterTypeIsLoggedNotThrown) {
    auto& first = Boss(10);
    MakeRegion();
    world.StepFrames(2);
    // Another region's registry entry (a copy whose pair the registry already holds) reaching
    // the region directly.
    engine::SceneObject& copyObject = engine::SceneObject::Create("Copy");
    // The copy is never activated, so its helper does not wake and register; the direct call below
    // is its only way to the region.
    copyObject.SetActive(false);
    copyObject.Add<RegionBossControllerBase>();
    auto& copy = copyObject.Add<RegionDefenceBossHelper>();
    copy.regionType = 1;
    copy.drifterType = 10;
    engine::LogCapture log;

    EXPECT_NO_THROW(region->BindDefenceBoss(10, copy));

    EXPECT_EQ(region->BoundBossCount(), 1);
    // The boss bound first keeps its place under type 10, and the refused copy leaves just one
    // error in the log.
    EXPECT_EQ(region->allRegionDefenceBosses.Find(10)->Get(), &first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "drifter type 10"), 1u);
}

// The region is current as soon as it is made, before a frame is stepped. The two steps add up to
// 1.1 seconds, one check on each side of the save at one second.
TEST_F(RegionCapture, TheRegionSavesOneSecondAfterStartAndIsTheCurrentRegion) {
    MakeRegion();
    EXPECT_EQ(records->CurrentRegion(), region);
    world.StepSeconds(0.5);
    EXPECT_TRUE(Stored().uniqueId.empty());
    world.StepSeconds(0.6);
    EXPECT_EQ(Stored().uniqueId, "region-1");
}

} // namespace
} // namespace game_tests
