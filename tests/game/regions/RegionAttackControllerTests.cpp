// Region attacks: when one may start, which region it picks, and how the scene controller's
// services find the controller and the hero.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using Region = RegionDataController::RegionPartData;

// Gives a record the three fields these tests care about and leaves the rest at their defaults.
// The first two arguments are both ints, so a swapped pair still compiles: MakeRegion(20, 4, true)
// is region 20 in location 4.
Region MakeRegion(int type, int location, bool isPlayerRegion) {
    Region region;
    region.type = type;
    region.location = location;
    region.isPlayerRegion = isPlayerRegion;
    return region;
}

// The real region store and scene controller in the registry, and the controller under test.
class RegionAttack : public ::testing::Test {
protected:
    // Only the controllers are built and registered here. Each test supplies the saved records and
    // the current location itself.
    void SetUp() override {
        scene = &engine::SceneObject::Create("SceneController").Add<SceneController>();
        Singleton::AddSingleton(*scene);
        auto& regions =
            engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        Singleton::AddSingleton(regions);
        attack =
            &engine::SceneObject::Create("RegionAttackController").Add<RegionAttackController>();
        // The tests use 2 and 3 as attack locations and 4 as one outside the list.
        attack->regionAttackLocations = {2, 3};
        Singleton::AddSingleton(*attack);
    }
    // Replaces the whole saved list, so a second call in the same test leaves nothing of the
    // first. It writes to the save and not to the region controller object.
    void StoreRegions(std::vector<Region> list) {
        // Marked as migrated, so that the store's one-shot migration leaves the record alone.
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
        RegionDataController::RegionSaveData all;
        all.regionDataList = std::move(list);
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }

    // Constructed with the fixture, before SetUp creates objects in it. The two pointers below are
    // borrowed: the fixture never deletes what they point to.
    GameTestWorld world;
    SceneController* scene = nullptr;
    RegionAttackController* attack = nullptr;
};

// Each refusal has its own cause. Region 20 in location 4 would qualify in the second row, so only
// the running attack refuses it; in the last row region 10 lies elsewhere, so only the location
// list does.
TEST_F(RegionAttack, AvailableOnlyInAnAttackLocationWithAPlayerRegionElsewhere) {
    struct Case {
        std::string name;
        bool attacking;
        int location;
        std::vector<Region> regions;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"available", false, 2, {MakeRegion(10, 2, true), MakeRegion(20, 4, true)}, true},
        {"an attack is running", true, 2, {MakeRegion(20, 4, true)}, false},
        {"no player region", false, 2, {MakeRegion(20, 4, false), MakeRegion(30, 5, false)}, false},
        {"nothing saved", false, 2, {}, false},
        {"only in the current location", false, 3, {MakeRegion(10, 3, true)}, false},
        {"not an attack location", false, 4, {MakeRegion(10, 2, true)}, false},
    };
    // One controller serves all rows, so each row sets the records, the location and the flag
    // anew. Otherwise the second row's running attack would carry over and hide why the later rows
    // refuse.
    for (const Case& c : cases) {
        StoreRegions(c.regions);
        scene->curLocationKey = c.location;
        attack->isAttacking = c.attacking;
        EXPECT_EQ(attack->CheckIfAttackAvailable(), c.expected) << c.name;
    }
}

// Two of the four records qualify. With a fair pick, the chance that 40 draws miss one of them is
// about 2 in 2^40.
TEST_F(RegionAttack, PicksOnlyPlayerRegionsInOtherLocationsAndStartsTheAttack) {
    StoreRegions({MakeRegion(10, 2, true), MakeRegion(20, 4, true), MakeRegion(30, 5, false),
                  MakeRegion(40, 6, true)});
    scene->curLocationKey = 2;
    std::vector<int> raised;
    engine::EventToken token = UIController::OnAttackRegion.Subscribe(
        [&](int location, const ui_events::Callback&) { raised.push_back(location); });
    // A fixed seed makes the same draws come up in each run.
    world.Engine().GetRandom().SetSeed(7);

    std::set<std::pair<int, int>> picked;
    const int draws = 40;
    for (int draw = 0; draw < draws; ++draw) {
        // Cleared before each draw, so the check after the call proves that this draw set it.
        attack->isAttacking = false;
        attack->AttackRegion();
        EXPECT_TRUE(attack->isAttacking);
        picked.insert(attack->CurAttackRegion);
        // Exactly one announcement per draw. It is an ASSERT because back() on an empty vector
        // would be undefined.
        ASSERT_EQ(raised.size(), static_cast<std::size_t>(draw + 1));
        // The pair holds type, then location: picking region 20 stores {20, 4} and announces 4.
        EXPECT_EQ(raised.back(), attack->CurAttackRegion.second);
    }
    // The handler refers to the local vector, so it must be gone before that vector is.
    UIController::OnAttackRegion.Unsubscribe(token);
    EXPECT_EQ(picked, (std::set<std::pair<int, int>>{{20, 4}, {40, 6}}))
        << "both candidates come up; the current location and foreign regions never do";
}

// Region 10 is the player's but lies in the current location, and region 20 lies elsewhere but is
// not the player's. Each record fails one condition.
TEST_F(RegionAttack, WithoutACandidateNothingChangesAndOneLineIsLogged) {
    StoreRegions({MakeRegion(10, 2, true), MakeRegion(20, 4, false)});
    scene->curLocationKey = 2;
    // A pair that matches no stored region, so both a pick and a reset would show.
    attack->CurAttackRegion = {1, 1};
    int raised = 0;
    engine::EventToken token =
        UIController::OnAttackRegion.Subscribe([&](int, const ui_events::Callback&) { ++raised; });
    engine::LogCapture log;
    attack->AttackRegion();
    UIController::OnAttackRegion.Unsubscribe(token);
    EXPECT_FALSE(attack->isAttacking);
    EXPECT_EQ(attack->CurAttackRegion, std::make_pair(1, 1));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RegionAttack, TheAnnouncedCallbackDeclaresTheDefenceLost) {
    StoreRegions({MakeRegion(20, 4, true)});
    scene->curLocationKey = 2;
    // Keeps the callback handed over with the announcement, so the test can call it later, even
    // after the controller is destroyed.
    ui_events::Callback lose;
    std::vector<int> lost;
    auto announced = UIController::OnAttackRegion.SubscribeScoped(
        [&](int, const ui_events::Callback& callback) { lose = callback; });
    auto lostSub =
        UIController::OnAttackRegionLose.SubscribeScoped([&](int at) { lost.push_back(at); });

    attack->AttackRegion();
    ASSERT_TRUE(attack->isAttacking);
    ASSERT_TRUE(lose);
    EXPECT_TRUE(lost.empty()) << "announcing is not losing";
    lose();

    EXPECT_FALSE(attack->isAttacking);
    // 4 is the region's location, not its type 20.
    EXPECT_EQ(lost, std::vector<int>{4});
    // Called after the controller is gone (the map kept it): nothing happens.
    engine::Destroy(attack->Object());
    // A frame passes so that destruction left for the frame's end is complete before the callback
    // runs again.
    world.StepFrames(1);
    lose();
    EXPECT_EQ(lost, std::vector<int>{4});
}

TEST_F(RegionAttack, TheCurrentLocationCanBeReadFromElsewhere) {
    StoreRegions({MakeRegion(10, 2, true)});
    scene->curLocationKey = 2; // would rule the attack out
    // Takes precedence over the scene's key. With 3 as the current location, an attack location,
    // region 10 in location 2 counts as elsewhere.
    attack->currentLocation = [] {
        return 3;
    };
    EXPECT_TRUE(attack->CheckIfAttackAvailable());
}

TEST_F(RegionAttack, TheLocationReadsTheRegisteredControllerByItsOwnType) {
    EXPECT_EQ(Singleton::TryGetSingleton<RegionAttackController>(), attack);
    StoreRegions({MakeRegion(20, 4, true)});
    scene->curLocationKey = 2;
    EXPECT_TRUE(Singleton::GetSingleton<RegionAttackController>().CheckIfAttackAvailable());
}

// Nothing calls AddSingleton here: adding the component alone must register the hero. The test
// stands outside the fixture and so makes its own world.
TEST(PlayerControllerRegistration, TheHeroRegistersItselfWhenItWakesAndTeleports) {
    GameTestWorld world;
    auto& heroObject = engine::SceneObject::Create("Player");
    auto& hero = heroObject.Add<PlayerController>();
    EXPECT_EQ(&Singleton::GetSingleton<PlayerController>(), &hero);
    EXPECT_EQ(heroObject.Find<PlayerController>(), &hero);

    hero.TeleportPlayer({4, 0, -2});
    EXPECT_EQ(hero.GetPosition(), glm::vec3(4, 0, -2));
    EXPECT_EQ(hero.GetTransform().WorldPosition(), glm::vec3(4, 0, -2));
}

} // namespace
} // namespace game_tests
