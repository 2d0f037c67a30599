// A gang character's roles as its chain sees them (the band the states filter by, the looting
// chain of a hired drifter) and the periodic rescan of its area lists.

#include "tests/game/characters/gangs/GangWorld.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace gang_tests {
namespace {

// A trash can the areas notice: a kinematic box with an item marker.
ItemInteractableObjectMarker& Can(const std::string& name, glm::vec3 at) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.GetTransform().SetWorldPosition(at);
    auto& rigid = object.Add<engine::Rigidbody>();
    rigid.SetKinematic(true);
    rigid.SetUseGravity(false);
    auto& box = object.Add<engine::Collider>();
    box.SetShape(engine::ColliderShape::Box);
    box.SetSize({0.4f, 0.4f, 0.4f});
    box.SetTrigger(true);
    return object.Add<ItemInteractableObjectMarker>();
}

TEST_F(GangWorld, TheStatesKeepTheirBandUntilARoleSwitchHandsTheNewOneOn) {
    Gang g = MakeGang("turncoat", {.at = {0.0f, 0.0f, 30.0f}});
    Other("rival", 3, {0.3f, 0.5f, 30.0f});
    world.StepFrames(3);
    ASSERT_TRUE(IsA<EnemyMelleeAttackState>(g.states->CurState()));

    g.character->ChangeBandType(3);
    EXPECT_EQ(g.states->MyBandType(), 3);
    EXPECT_EQ(g.hp->BandType(), 3);
    EXPECT_EQ(g.marker->BandType(), 3);
    g.states->SetState(StatesEnum::Patrol);
    g.states->CalculateState();
    EXPECT_TRUE(IsA<EnemyMelleeAttackState>(g.states->CurState()))
        << "the states still filter by band 2: band 3 is a target";

    g.character->StartAttackRegion({});
    g.states->CalculateState();
    EXPECT_TRUE(IsA<EnemyPatrullState>(g.states->CurState())) << "band 3 is its own now";
}

// A hired drifter keeps only its looting rows: whether it loots a can in reach depends on
// whether its chain has the looting row at all.
TEST_F(GangWorld, AHiredCharacterWithoutALootRowRunsToTrashButNeverLootsIt) {
    struct Case {
        const char* name;
        Rows rows;
        bool loots;
    };
    const Case cases[] = {
        {"with a loot row",
         {{StatesEnum::AttackMeelee, true},
          {StatesEnum::LootTrash, false},
          {StatesEnum::RunToTrash, false},
          {StatesEnum::Patrol, true}},
         true},
        {"without a loot row",
         {{StatesEnum::AttackMeelee, true},
          {StatesEnum::RunToTrash, false},
          {StatesEnum::Patrol, true}},
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 home(30.0f * static_cast<float>(n++) - 15.0f, 0.0f, 50.0f);
        Gang g = MakeGang(c.name, {.rows = c.rows, .at = home});
        ItemInteractableObjectMarker& can = Can("can", home + glm::vec3(0.2f, 0.5f, 0.0f));
        world.StepFrames(3);
        ASSERT_TRUE(Contains(g.character->itemAreaObjects, can));

        g.character->Hire({engine::Ref<InteractableObjectMarkerBase>(&can)});
        g.states->CalculateState();
        if (c.loots) {
            EXPECT_TRUE(IsA<EnemyItemsCollectState>(g.states->CurState()));
        } else {
            EXPECT_TRUE(IsA<EnemyRunStateToTrash>(g.states->CurState()));
        }
        if (!c.loots) {
            for (int frame = 0; frame < 120; ++frame) {
                world.StepFrames(1);
                ASSERT_FALSE(IsA<EnemyItemsCollectState>(g.states->CurState())) << frame;
            }
        }
        engine::Destroy(can.Object());
        engine::Destroy(*g.root);
        world.StepFrames(1);
    }
}

// A hire spot keeps its working character switched off until the swap, so the region hires a
// character that has never started: its first initialisation must keep the looting chain over the
// region's list instead of building the editor's chain over its own areas.
TEST_F(GangWorld, ACharacterHiredBeforeItStartedLootsTheRegionsCanOnceItStarts) {
    const glm::vec3 home(0.0f, 0.0f, 90.0f);
    ItemInteractableObjectMarker& can = Can("far can", home + glm::vec3(40.0f, 0.5f, 0.0f));
    Gang g = MakeGang("late hire",
                      {.rows = {{StatesEnum::RunToTrash, false}, {StatesEnum::Patrol, true}},
                       .at = home,
                       .beforeStart = [&can](Gang& hired) {
                           hired.character->Hire({engine::Ref<InteractableObjectMarkerBase>(&can)});
                       }});
    world.StepFrames(3);
    ASSERT_FALSE(Contains(g.character->lookAreaObjects, can)) << "only the region's list has it";
    g.states->CalculateState();
    EXPECT_TRUE(IsA<EnemyRunStateToTrash>(g.states->CurState()));
}

// When the rescan's first step runs: the working areas are switched off for one frame.
std::vector<double> RescanTimes(location_tests::LocationTestWorld& world, const Gang& g,
                                double seconds) {
    std::vector<double> times;
    engine::SceneObject& melee = g.character->melleeArea->Object();
    const double start = world.Engine().GetClock().Time();
    while (world.Engine().GetClock().Time() - start < seconds) {
        world.StepFrames(1, 1.0 / 60.0);
        if (!melee.IsActiveSelf()) {
            times.push_back(world.Engine().GetClock().Time());
        }
    }
    return times;
}

TEST_F(GangWorld, TheListsAreRescannedEveryOneDrawnPauseOf1Point4To1Point6Seconds) {
    engine::GameRandom().SetSeed(5);
    Gang first = MakeGang("first", {.at = {-20.0f, 0.0f, 30.0f}});
    Gang second = MakeGang("second", {.at = {20.0f, 0.0f, 30.0f}});
    std::vector<double> periods;
    for (const Gang* g : {&first, &second}) {
        const std::vector<double> times = RescanTimes(world, *g, 8.0);
        ASSERT_GE(times.size(), 5u);
        const double period = times[1] - times[0];
        EXPECT_GE(period, AICharacterController::minReloadAreasTime - 1.0 / 60.0);
        EXPECT_LE(period, AICharacterController::maxReloadAreasTime + 1.0 / 60.0);
        for (std::size_t i = 2; i < times.size(); ++i) {
            EXPECT_NEAR(times[i] - times[i - 1], period, 1.0 / 60.0 + 1e-9) << "one draw";
        }
        periods.push_back(period);
    }
    EXPECT_GT(std::abs(periods[0] - periods[1]), 1.0 / 60.0) << "each timer draws its own";
}

// Steps frame by frame until the rescan's first step has switched the working areas off; the
// game time then, or -1 after `limit` seconds without one.
double StepUntilRescan(location_tests::LocationTestWorld& world, const Gang& g, double limit) {
    engine::SceneObject& melee = g.character->melleeArea->Object();
    const double start = world.Engine().GetClock().Time();
    while (world.Engine().GetClock().Time() - start < limit) {
        world.StepFrames(1, 1.0 / 60.0);
        if (!melee.IsActiveSelf()) {
            return world.Engine().GetClock().Time();
        }
    }
    return -1.0;
}

TEST_F(GangWorld, ADestroyedMarkerStaysInTheListUntilTheNextRescanAndLeavesWithoutAnExit) {
    Gang g = MakeGang("watcher", {.at = {0.0f, 0.0f, 30.0f}});
    auto& passer = Other("passer", 5, {4.0f, 0.5f, 30.0f});
    int exits = 0;
    g.character->OnExitInLookArea.Subscribe([&](InteractableObjectMarkerBase&) { ++exits; });
    const double last = StepUntilRescan(world, g, 2.0);
    ASSERT_GT(last, 0.0);
    world.StepFrames(2);
    ASSERT_TRUE(Contains(g.character->lookAreaObjects, passer));
    // Destroyed just after a rescan: its entry must outlive nearly a whole pause.
    engine::Destroy(passer.Object());
    world.StepFrames(30); // half a second, well within the pause
    ASSERT_EQ(g.character->lookAreaObjects.size(), 1u) << "nothing else cleans the list";
    EXPECT_EQ(g.character->lookAreaObjects.front().Get(), nullptr);
    const double next = StepUntilRescan(world, g, 2.0);
    ASSERT_GT(next, 0.0);
    EXPECT_GE(next - last, AICharacterController::minReloadAreasTime - 1.0 / 60.0);
    EXPECT_EQ(g.character->lookAreaObjects.size(), 0u) << "gone in the rescan's first step";
    world.StepFrames(2);
    EXPECT_TRUE(g.character->lookAreaObjects.empty());
    EXPECT_EQ(exits, 0);
}

// The rescan keeps a marker by its position: a marker that left the look area while the area was
// not working goes, even when one of its check points is still inside.
TEST_F(GangWorld, TheRescanDropsAMarkerWhosePositionLeftTheArea) {
    Gang g = MakeGang("keeper", {.at = {0.0f, 0.0f, 30.0f}});
    auto& walker = Other("walker", 5, {4.0f, 0.5f, 30.0f});
    world.StepFrames(3);
    ASSERT_TRUE(Contains(g.character->lookAreaObjects, walker));
    engine::SceneObject& point = engine::SceneObject::Create("Check Point");
    point.GetTransform().SetWorldPosition({2.0f, 0.5f, 30.0f});
    walker.objectCheckPoints.insert(walker.objectCheckPoints.begin(),
                                    engine::Ref<engine::Transform>(&point.GetTransform()));
    g.character->LookArea()->isWork = false;
    walker.GetTransform().SetWorldPosition({25.0f, 0.5f, 30.0f});
    world.StepFrames(3);
    ASSERT_TRUE(Contains(g.character->lookAreaObjects, walker)) << "the exit was not reported";

    g.character->ReloadInteractableAreas();
    world.StepFrames(3);
    EXPECT_FALSE(Contains(g.character->lookAreaObjects, walker));
}

} // namespace
} // namespace gang_tests
