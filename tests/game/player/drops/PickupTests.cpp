// The pick-ups: only the hero collects, not while collection is off, once however the hero walks
// in and out; the show with its "+N" counter above the hero; the resource item report; and the
// placed pick-up's record across a restart through the real store.

#include "tests/support/game/DropRig.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr double Frame = 1.0 / 60.0;
const glm::vec3 Far{30.0f, 0.0f, 0.0f};

void MoveTo(engine::SceneObject& object, glm::vec3 at) {
    object.GetTransform().SetWorldPosition(at);
}

class PickupTest : public ::testing::Test {
protected:
    PickupTest() { rig.world.StepFrames(1); }

    engine::LogCapture log;
    DropRig rig;
    engine::SceneObject& hero = rig.Character("Hero", Far, true);
};

TEST_F(PickupTest, OnlyTheHerosCharacterMarkerCollectsAndADropGivesNothingItself) {
    DropItemPrefab& drop = rig.Drop({0.0f, 0.0f, 0.0f}, 2, 12);
    drop.SetIsCanCollect(true);
    engine::SceneObject& gangMember = rig.Character("Gang Member", Far, false);
    rig.world.StepFrames(2);

    MoveTo(gangMember, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(3);
    EXPECT_FALSE(drop.IsCollecting()) << "a gang member is no collector";
    EXPECT_FALSE(drop.isPlayerInArea);
    EXPECT_EQ(drop.GetTransform().Parent(), nullptr);

    MoveTo(hero, {0.5f, 0.0f, 0.0f});
    rig.world.StepFrames(2);
    ASSERT_TRUE(drop.IsCollecting());
    EXPECT_EQ(drop.GetTransform().Parent(), &hero.GetTransform()) << "travels with the hero";
    EXPECT_FALSE(drop.interactableArea->isWork);
    rig.world.StepSeconds(2.5);
    EXPECT_EQ(rig.HeroHas(2), 0) << "its maker granted the resources, not the drop";
}

TEST_F(PickupTest, ADropWhoseCollectionIsOffIgnoresTheHeroUntilItComesOn) {
    DropItemPrefab& drop = rig.Drop({0.0f, 0.0f, 0.0f}, 1, 3);
    EXPECT_FALSE(drop.interactableArea->Object().IsActiveSelf()) << "Initialization turns it off";
    EXPECT_TRUE(drop.spawnedModel.Get() != nullptr);
    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(5);
    EXPECT_FALSE(drop.IsCollecting());

    drop.SetIsCanCollect(true); // lands while the hero stands on it
    rig.world.StepFrames(3);
    EXPECT_TRUE(drop.IsCollecting());
}

TEST_F(PickupTest, WalkingInAndOutDuringTheCollectionCollectsOnce) {
    DropPredefinedItemPrefab& placed = rig.Placed("shed_key", {0.0f, 0.0f, 0.0f}, 1, 5);
    int once = 0;
    int every = 0;
    auto s1 = placed.onCollectedActionOnlyOne.SubscribeScoped([&] { ++once; });
    auto s2 = placed.onCollectedAction.SubscribeScoped([&] { ++every; });
    rig.world.StepFrames(2);

    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(2);
    ASSERT_TRUE(placed.IsCollecting());
    EXPECT_EQ(rig.HeroHas(1), 5) << "a placed pick-up gives at the start of its collection";
    for (int i = 0; i < 3; ++i) {
        MoveTo(hero, Far);
        rig.world.StepFrames(3);
        MoveTo(hero, {0.0f, 0.0f, 0.0f});
        rig.world.StepFrames(3);
    }
    rig.world.StepSeconds(2.5);
    EXPECT_EQ(rig.HeroHas(1), 5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 1);
}

TEST_F(PickupTest, TheShowEndsWithPlusTwelveThreeUnitsAboveTheHeroForTheBurstsDuration) {
    TestReporter analytics = StartTestReporter();
    rig.heroInventory->AddResource(2, 30);
    DropItemPrefab& drop = rig.Drop({0.0f, 0.0f, 0.0f}, 2, 12);
    drop.SetIsCanCollect(true);
    const glm::vec3 heroAt(0.6f, 0.0f, 0.2f);
    MoveTo(hero, heroAt);
    sdk::ClearAnalytics();
    rig.world.StepFrames(2);
    ASSERT_TRUE(drop.IsCollecting());
    engine::Ref<engine::SceneObject> pickup(drop.Object());

    // The free item report of the resource, with the amount the hero holds.
    std::vector<sdk::AnalyticsCall> items;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.operation == "trackItem") {
            items.push_back(call);
        }
    }
    ASSERT_EQ(items.size(), 1u);
    const engine::Json parameters = engine::Json::parse(items[0].parameters);
    EXPECT_EQ(parameters.at(0), "Resource_Scrap");
    EXPECT_EQ(parameters.at(1), 30);
    EXPECT_EQ(parameters.at(2), 1) << "SourceType::Free";
    EXPECT_TRUE(parameters.at(3).contains("Short context"));

    rig.world.StepSeconds(1.0 + Frame);
    // The path ends three units above the hero's feet; the sinking has just begun, pulling back.
    const glm::vec3 local = drop.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.z, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 3.0f, 0.05f);
    EXPECT_TRUE(rig.Counters().empty());

    rig.world.StepSeconds(0.5 + Frame); // the sinking ends: the counter shows
    const std::vector<ResourceDropCounter*> counters = rig.Counters();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->text->Text(), "+12");
    EXPECT_EQ(counters[0]->resourceImage->Sprite(), rig.icons.scrap);
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(rig.burst->Object()), 1);
    rig.world.StepSeconds(0.5 + Frame);
    EXPECT_NEAR(glm::distance(counters[0]->content->GetTransform().WorldPosition(),
                              heroAt + glm::vec3(0, 3, 0)),
                0.0f, 1e-3f);
    EXPECT_EQ(pickup.Get(), nullptr) << "destroyed 0.7 s after its path ended";

    rig.world.StepSeconds(DropRig::BurstSeconds - 0.5);
    EXPECT_TRUE(rig.Counters().empty()) << "back in the pool after the burst's duration";
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(rig.burst->Object()), 0);
}

TEST_F(PickupTest, APlacedPickUpGrantsOnceAcrossARestartThroughTheStore) {
    int every = 0;
    int once = 0;
    {
        DropPredefinedItemPrefab& placed = rig.Placed("cave_chest", {0.0f, 0.0f, 0.0f}, 2, 7);
        auto s1 = placed.onCollectedAction.SubscribeScoped([&] { ++every; });
        auto s2 = placed.onCollectedActionOnlyOne.SubscribeScoped([&] { ++once; });
        rig.world.StepFrames(2);
        MoveTo(hero, {0.0f, 0.0f, 0.0f});
        rig.world.StepFrames(2);
        ASSERT_TRUE(placed.IsCollecting());
        // The game quits half-way through the show, before any listener ran.
        rig.world.StepSeconds(0.5);
        EXPECT_EQ(every + once, 0);
        engine::Destroy(placed.Object());
        engine::Destroy(hero);
        rig.world.StepFrames(1);
    }
    EXPECT_EQ(rig.world.Store().GetString("cave_chest"), R"({"isCollected":true})")
        << "the record is under the bare id";
    rig.world.ReopenStore();

    // The next run: the same hero and pick-up load from the store.
    engine::SceneObject& again = rig.Character("Hero", Far, true);
    DropPredefinedItemPrefab& placed = rig.Placed("cave_chest", {0.0f, 0.0f, 0.0f}, 2, 7);
    auto s1 = placed.onCollectedAction.SubscribeScoped([&] { ++every; });
    auto s2 = placed.onCollectedActionOnlyOne.SubscribeScoped([&] { ++once; });
    rig.world.StepFrames(1);
    EXPECT_FALSE(placed.Object().IsActiveSelf()) << "collected in an earlier run";
    EXPECT_EQ(every, 0);
    rig.world.StepSeconds(0.1 - 2 * Frame);
    EXPECT_EQ(every, 0);
    rig.world.StepSeconds(3 * Frame);
    EXPECT_EQ(every, 1) << "its consequences come back about 0.1 s after it starts";
    EXPECT_EQ(once, 0);

    MoveTo(again, {0.0f, 0.0f, 0.0f});
    rig.world.StepSeconds(2.0);
    EXPECT_EQ(rig.HeroHas(2), 7) << "granted once, in the earlier run";
    EXPECT_EQ(every, 1);
}

// A placed pick-up reports its item before it grants: the amount sent is what the hero held.
TEST_F(PickupTest, APlacedPickUpReportsTheAmountHeldBeforeItsGrant) {
    TestReporter analytics = StartTestReporter();
    rig.heroInventory->AddResource(2, 30);
    rig.Placed("forge_key", {0.0f, 0.0f, 0.0f}, 2, 7);
    rig.world.StepFrames(2);
    sdk::ClearAnalytics();
    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(2);
    EXPECT_EQ(rig.HeroHas(2), 37);
    std::vector<engine::Json> items;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        if (call.operation == "trackItem") {
            items.push_back(engine::Json::parse(call.parameters));
        }
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at(0), "Resource_Scrap");
    EXPECT_EQ(items[0].at(1), 30);
    EXPECT_EQ(items[0].at(2), 1) << "SourceType::Free";
}

// The hero has no inventory to take a placed pick-up's resources: nothing is collected or saved,
// and the pick-up waits for a hero that can take them.
TEST_F(PickupTest, APlacedPickUpThatCannotGrantStaysCollectableAndUnsaved) {
    engine::Destroy(*rig.heroInventory);
    DropPredefinedItemPrefab& placed = rig.Placed("well_key", {0.0f, 0.0f, 0.0f}, 2, 7);
    const engine::Ref<DropPredefinedItemPrefab> kept(&placed);
    int once = 0;
    auto s = placed.onCollectedActionOnlyOne.SubscribeScoped([&] { ++once; });
    rig.world.StepFrames(2);
    ASSERT_EQ(rig.Hero().Inventory(), nullptr);

    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(3);
    EXPECT_FALSE(placed.IsCollecting());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no inventory"));
    rig.world.StepSeconds(2.0);
    EXPECT_FALSE(rig.world.Store().HasKey("well_key")) << "not saved as collected";
    EXPECT_EQ(once, 0);
    ASSERT_NE(kept.Get(), nullptr) << "it stays in place";

    MoveTo(hero, Far);
    rig.world.StepFrames(3);
    InventoryDataHolder& bag = hero.Add<InventoryDataHolder>();
    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepFrames(3);
    ASSERT_TRUE(placed.IsCollecting()) << "still collectable";
    EXPECT_EQ(bag.GetResource(2), 7);
    rig.world.StepSeconds(2.5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rig.world.Store().GetString("well_key"), R"({"isCollected":true})");
}

// Collected in an earlier run, then switched on again by something else (a chest showing its
// content): walking in gives nothing a second time.
TEST_F(PickupTest, APickUpCollectedEarlierGivesNothingWhenSwitchedOnAgain) {
    rig.world.Store().SetString("barn_key", R"({"isCollected":true})");
    DropPredefinedItemPrefab& placed = rig.Placed("barn_key", {0.0f, 0.0f, 0.0f}, 2, 7);
    const engine::Ref<DropPredefinedItemPrefab> kept(&placed);
    int once = 0;
    auto s = placed.onCollectedActionOnlyOne.SubscribeScoped([&] { ++once; });
    rig.world.StepFrames(2);
    ASSERT_FALSE(placed.Object().IsActiveSelf());
    placed.Object().SetActive(true);
    placed.SetIsCanCollect(true);
    rig.world.StepFrames(1);
    MoveTo(hero, {0.0f, 0.0f, 0.0f});
    rig.world.StepSeconds(2.0);
    EXPECT_EQ(rig.HeroHas(2), 0);
    EXPECT_EQ(once, 0);
    ASSERT_NE(kept.Get(), nullptr) << "not collected and gone";
    EXPECT_FALSE(placed.IsCollecting());
}

// A maker that reuses its drop calls Initialization again: the new resource's model replaces the
// old one instead of joining it.
TEST_F(PickupTest, ASecondInitializationReplacesTheModel) {
    DropItemPrefab& drop = rig.Drop({0.0f, 0.0f, 0.0f}, 1, 3);
    drop.Initialization(2, 4);
    rig.world.StepFrames(1);
    const ModelMarker* marker = drop.model.Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->GetTransform().ChildCount(), 1u);
    ASSERT_NE(drop.spawnedModel.Get(), nullptr);
    EXPECT_EQ(drop.spawnedModel->Name(), "Scrap Model");
    EXPECT_TRUE(drop.spawnedModel->IsActiveSelf());
}

// The game paused (time scale 0): a pick-up collected in an earlier run still runs its
// consequences a tenth of a second of real time after it starts. Frames are stepped, not seconds:
// no game time passes while paused.
TEST_F(PickupTest, ThePauseDoesNotHoldBackTheConsequencesOfAnEarlierCollection) {
    rig.world.Store().SetString("mill_key", R"({"isCollected":true})");
    DropPredefinedItemPrefab& placed = rig.Placed("mill_key", {0.0f, 0.0f, 0.0f}, 2, 7);
    int every = 0;
    auto s = placed.onCollectedAction.SubscribeScoped([&] { ++every; });
    engine::GameClock().SetTimeScale(0.0f);
    rig.world.StepFrames(5); // it starts, then 0.067 s
    EXPECT_EQ(every, 0);
    rig.world.StepFrames(4); // 0.133 s
    engine::GameClock().SetTimeScale(1.0f);
    EXPECT_EQ(every, 1);
}

} // namespace
} // namespace game_tests
