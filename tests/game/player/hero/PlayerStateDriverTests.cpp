// The hero's state driver on the hero's real chain and areas, in the world of locations: the run
// state when nothing is near, the swap at once on an area event whatever holds the periodic
// evaluation off, forcing Idle over a running state with a hold, and the periodic area refresh.

#include "tests/support/game/HeroWorld.h"
#include "tests/support/game/TestLootItem.h"

#include "engine/physics/Collider.h"
#include "game/player/states/PlayerStates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;

constexpr double Frame = 1.0 / 60.0;

// The hero placed and under control, with `chain` as its editor list.
class DriverWorld {
public:
    explicit DriverWorld(States chain) {
        w.Start();
        w.rig->states->possibleStates = std::move(chain);
        placed = w.world.StepUntilLoaded() &&
                 w.StepUntil([&] { return w.Hero().TeleportedOnce(); }, 3.0);
        w.world.StepFrames(2);
    }
    PlayerStateController& Driver() { return *w.rig->states; }
    template <class State>
    State* RunningAs() {
        return dynamic_cast<State*>(Driver().CurState());
    }
    glm::vec3 At(float x, float z) const {
        const glm::vec3 hero = w.rig->hero->GetPosition();
        return {hero.x + x, hero.y, hero.z + z};
    }
    // An enemy of a band hostile to the hero's states, standing far away.
    engine::SceneObject& Enemy() {
        engine::SceneObject& enemy = engine::SceneObject::Create("Enemy");
        enemy.GetTransform().SetWorldPosition(At(20.0f, 0.0f));
        enemy.Add<engine::Collider>().SetTrigger(true);
        enemy.Add<CharacterInteractableObjectMarker>().SetBandType(2);
        return enemy;
    }
    // The frames, from now, after which the item area was switched off (a refresh started).
    std::vector<int> RefreshFrames(int frames, double frameSeconds = Frame) {
        std::vector<int> out;
        for (int i = 1; i <= frames; ++i) {
            w.world.StepFrames(1, frameSeconds);
            if (!w.rig->itemArea->Object().IsActiveSelf()) {
                out.push_back(i);
            }
        }
        return out;
    }

    HeroWorld w;
    bool placed = false;
};

TEST(HeroStateDriver, WithNothingNearTheHeroRunsAndEveryEvaluationLeavesTheRunStateAlone) {
    DriverWorld world({{StatesEnum::AttackMeelee, true},
                       {StatesEnum::LootTrash, true},
                       {StatesEnum::LootCloth, true},
                       {StatesEnum::NewWeapon, false},
                       {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    auto* run = world.RunningAs<PlayerRunState>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "Run");
    const int starts = run->StartCount();

    const std::vector<int> refreshes = world.RefreshFrames(60);
    EXPECT_GE(refreshes.size(), 8u) << "evaluated and refreshed every 0.1 s";
    EXPECT_EQ(world.Driver().CurState(), run);
    EXPECT_EQ(run->StartCount(), starts) << "the run state is never started again";
}

TEST(HeroStateDriver, TheRefreshRunsEveryTenthOfASecondAndALongFrameStartsOneAndDropsTheRest) {
    DriverWorld world({{StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    std::vector<int> refreshes = world.RefreshFrames(30);
    ASSERT_GE(refreshes.size(), 2u);
    const int period = refreshes[1] - refreshes[0];
    EXPECT_GE(period, 6);
    EXPECT_LE(period, 7) << "0.1 s of 60 frames a second";
    world.w.world.StepFrames(2); // the last refresh is over

    EXPECT_EQ(world.RefreshFrames(1, 0.35).size(), 1u) << "a long frame starts one refresh";
    refreshes = world.RefreshFrames(12);
    ASSERT_FALSE(refreshes.empty());
    EXPECT_GE(refreshes[0], 6) << "the next a full period later: the remainder was dropped";
}

enum class Hold { None, ScriptedControl, ForcedState };

struct HoldCase {
    const char* name;
    Hold hold;
};

void Apply(DriverWorld& world, Hold hold) {
    switch (hold) {
    case Hold::None:
        break;
    case Hold::ScriptedControl:
        world.Driver().SetIsWork(false);
        break;
    case Hold::ForcedState:
        world.Driver().SetState(StatesEnum::Idle, 30.0f);
        break;
    }
}

class HeroStateDriverHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeroStateDriverHold, AnEnemyEnteringTheMeleeAreaSwapsInTheFrameItEnters) {
    DriverWorld world({{StatesEnum::AttackMeelee, true}, {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    Apply(world, GetParam().hold);
    engine::SceneObject& enemy = world.Enemy();
    world.w.world.StepFrames(2);
    ASSERT_NE(world.RunningAs<PlayerRunState>(), nullptr);

    // Not every frame has a physics step: what counts is the frame the area reports it in.
    const MarkerList& mellee = world.w.Hero().MelleeAreaObjects();
    enemy.GetTransform().SetWorldPosition(world.At(0.5f, 0.0f));
    ASSERT_TRUE(world.w.StepUntil([&] { return !mellee.empty(); }, 0.1));
    EXPECT_NE(world.RunningAs<PlayerMelleeAttackState>(), nullptr);
    enemy.GetTransform().SetWorldPosition(world.At(20.0f, 0.0f));
    ASSERT_TRUE(world.w.StepUntil([&] { return mellee.empty(); }, 0.1));
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "and back when it leaves";
}

TEST_P(HeroStateDriverHold, TheRefreshDropsAMarkerThatLeftOnlyWhileThePeriodicWorkRuns) {
    DriverWorld world({{StatesEnum::LootTrash, true}, {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    Apply(world, GetParam().hold);
    // Listed, then gone out of the area without a leave report (it was never inside).
    engine::SceneObject& far = engine::SceneObject::Create("Far Can");
    far.GetTransform().SetWorldPosition(world.At(4.0f, 0.0f));
    ItemInteractableObjectMarker& away = far.Add<ItemInteractableObjectMarker>();
    world.w.rig->itemArea->OnObjectAdd.Raise(away);
    ASSERT_EQ(world.w.Hero().ItemsAreaObjects().size(), 1u);

    world.w.world.StepSeconds(0.25);
    const bool purged = world.w.Hero().ItemsAreaObjects().empty();
    EXPECT_EQ(purged, GetParam().hold == Hold::None);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeroStateDriverHold,
                         ::testing::Values(HoldCase{"PlayerControl", Hold::None},
                                           HoldCase{"ScriptedControl", Hold::ScriptedControl},
                                           HoldCase{"ForcedStateHold", Hold::ForcedState}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroStateDriver, ForcingAStateListedUnavailableMakesItAvailableAndStartsIt) {
    DriverWorld world({{StatesEnum::LootTrash, false}, {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    auto& can = AddTestLoot<ItemInteractableObjectMarker>("Can", world.At(0.3f, 0.0f), 100.0f);
    world.w.world.StepSeconds(0.25);
    ASSERT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "the items state is switched off";

    world.Driver().SetState(StatesEnum::LootTrash, 0.0f);
    auto* items = world.RunningAs<PlayerItemsCollectState>();
    ASSERT_NE(items, nullptr) << "forced: it starts at once on the can";
    EXPECT_EQ(items->Target(), &can);
    world.w.world.StepSeconds(0.25);
    EXPECT_EQ(world.Driver().CurState(), items) << "and the evaluations after keep it";
}

// The driver's own evaluation comes first in a refresh's frame, before the refresh drops the
// markers that left; only the refresh's evaluation a frame later sees the list without them.
TEST(HeroStateDriver, TheRefreshEvaluatesAgainAFrameLaterOnceItDroppedAMarkerThatLeft) {
    DriverWorld world({{StatesEnum::LootTrash, true}, {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    // Listed through an entry report, though it stands outside the area.
    auto& far = AddTestLoot<ItemInteractableObjectMarker>("Far Can", world.At(8.0f, 0.0f), 100.0f);
    world.w.rig->itemArea->OnObjectAdd.Raise(far);
    ASSERT_NE(world.RunningAs<PlayerItemsCollectState>(), nullptr);

    ASSERT_TRUE(
        world.w.StepUntil([&] { return !world.w.rig->itemArea->Object().IsActiveSelf(); }, 0.2));
    EXPECT_TRUE(world.w.Hero().ItemsAreaObjects().empty()) << "dropped by the refresh";
    EXPECT_NE(world.RunningAs<PlayerItemsCollectState>(), nullptr)
        << "the periodic evaluation of this frame still saw the can";
    world.w.world.StepFrames(1);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr)
        << "the refresh's own evaluation, a frame later, not the next period's";
}

TEST(HeroStateDriver, ForcingIdleEndsTheRunningStateAndItsHoldKeepsItOffForItsTime) {
    DriverWorld world({{StatesEnum::LootTrash, true}, {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    auto& can = AddTestLoot<ItemInteractableObjectMarker>("Can", world.At(0.3f, 0.0f), 100.0f);
    ASSERT_TRUE(world.w.StepUntil(
        [&] { return world.RunningAs<PlayerItemsCollectState>() != nullptr; }, 0.2));
    auto* run = dynamic_cast<PlayerRunState*>(world.Driver().States().back().get());
    const int runStarts = run->StartCount();
    // Forced just as a periodic refresh has begun: its evaluation a frame later is periodic work
    // too, and must not end the hold.
    ASSERT_TRUE(
        world.w.StepUntil([&] { return !world.w.rig->itemArea->Object().IsActiveSelf(); }, 0.2));

    world.Driver().SetState(StatesEnum::Idle, 0.5f);
    EXPECT_EQ(world.Driver().CurState(), run) << "forced at once";
    EXPECT_EQ(run->StartCount(), runStarts + 1);
    const float hp = can.Damagable()->CurHPCount();
    world.w.rig->body.catcher->OnItemsCollectEventInvoke();
    EXPECT_EQ(can.Damagable()->CurHPCount(), hp) << "the items state ended: it hears no more";

    world.w.world.StepFrames(1);
    EXPECT_EQ(world.Driver().CurState(), run) << "the refresh ends without evaluating";
    world.w.world.StepSeconds(0.45);
    EXPECT_EQ(world.Driver().CurState(), run) << "held: the can does not bring it back";
    EXPECT_TRUE(world.w.StepUntil(
        [&] { return world.RunningAs<PlayerItemsCollectState>() != nullptr; }, 0.2))
        << "after the hold the next evaluation chooses the items state again";
}

} // namespace
} // namespace game_tests
