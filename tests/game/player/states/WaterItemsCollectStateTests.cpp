// The hero's fishing state on the real chain and the hero's real item area: when it is
// considered, its first pick and re-pick, the rod in hand, the catch on clip events with the
// collect perk (never critical), its sounds, the cast sound drawn from both, and no clip event
// heard after its end.

#include "tests/game/player/states/CollectWorld.h"

#include "engine/animation/Animator.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;
const States WaterChain = {{StatesEnum::WaterLootTrash, true}, {StatesEnum::Idle, true}};

TEST(WaterItemsCollectState, StartsOnTheFirstWaterItemOfTheListThenTakesTheNearestOfAnyKind) {
    CollectWorld world(WaterChain);
    ASSERT_TRUE(world.placed);
    // Entered in this order while none can be collected, so that the list order is known.
    auto& farWater = world.Loot<WaterItemInteractableObjectMarker>("Far Water", 2.5f, 0.0f, 5.0f);
    farWater.SetInteractabe(false);
    world.Step(2);
    auto& nearWater = world.Loot<WaterItemInteractableObjectMarker>("Near Water", 1.5f, 0.0f, 5.0f);
    nearWater.SetInteractabe(false);
    world.Step(2);
    auto& can = world.Loot<ItemInteractableObjectMarker>("Can", -0.8f, 0.0f, 5.0f);
    can.SetInteractabe(false);
    world.Step(2);
    ASSERT_EQ(world.w.Hero().ItemsAreaObjects().size(), 3u);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "nothing can be collected yet";

    for (ItemInteractableObjectMarker* item :
         std::initializer_list<ItemInteractableObjectMarker*>{&farWater, &nearWater, &can}) {
        item->SetInteractabe(true);
    }
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.1 + 2 * world.Frame))
        << "the periodic evaluation finds them";
    auto* state = world.RunningAs<PlayerWaterItemsCollectState>();
    EXPECT_EQ(state->Target(), &farWater) << "list order, not the nearest";
    world.Step(1);
    EXPECT_EQ(state->Target(), &farWater);
    world.Step(1);
    EXPECT_EQ(state->Target(), &can) << "from the second frame: the nearest item of any kind";
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "WaterTrashCollect");
}

TEST(WaterItemsCollectState, IsConsideredOnlyWhileAWaterItemIsInTheArea) {
    // Before the items state in the chain, it would take the can if it were considered.
    CollectWorld world({{StatesEnum::WaterLootTrash, true},
                        {StatesEnum::LootTrash, true},
                        {StatesEnum::Idle, true}});
    ASSERT_TRUE(world.placed);
    world.Loot<ItemInteractableObjectMarker>("Can", 1.0f, 0.0f, 50.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerItemsCollectState>(0.2))
        << "no water item: the water state passes";

    // An emptied water item is enough for it to be considered, and it takes the can over.
    auto& emptied = world.Loot<WaterItemInteractableObjectMarker>("Emptied", 2.0f, 0.0f, 1.0f);
    emptied.SetInteractabe(false);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
}

TEST(WaterItemsCollectState, AnEmptiedFirstWaterItemLeadsOnToTheNextItemInsteadOfAStop) {
    // The first water item of the list is already emptied when the state starts: the state ends,
    // the chain chooses it again (a can is there to fish), and as it is running it is not
    // restarted; it must go on to the can rather than stand with the rod and do nothing.
    CollectWorld world(WaterChain);
    ASSERT_TRUE(world.placed);
    auto& emptied = world.Loot<WaterItemInteractableObjectMarker>("Emptied", 1.0f, 0.0f, 1.0f);
    emptied.SetInteractabe(false);
    world.Step(2);
    auto& can = world.Loot<ItemInteractableObjectMarker>("Can", 2.0f, 0.0f, 2.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
    EXPECT_EQ(world.RunningAs<PlayerWaterItemsCollectState>()->Target(), &emptied);
    ASSERT_TRUE(world.w.StepUntil([&] { return !can.IsCanInteractable(); }, 6.0))
        << "the can is fished empty";
    world.Step(2);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr);
}

TEST(WaterItemsCollectState, FishesWithTheRodOnClipEventsAndPlaysItsSoundsAtTheHero) {
    CollectWorld world(WaterChain);
    ASSERT_TRUE(world.placed);
    world.Weapons().TakeMelleeWeaponModel();
    ASSERT_NE(world.Weapons().CurWeaponModel(), nullptr) << "the knife is in hand";
    engine::AudioLog::Clear();
    auto& fish = world.Loot<WaterItemInteractableObjectMarker>("Fish", 1.0f, 0.0f, 2.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
    ASSERT_NE(world.Weapons().CurWeaponModel(), nullptr);
    EXPECT_TRUE(world.Weapons().IsTakedCustomWeaponModel()) << "the rod replaced the knife";
    EXPECT_EQ(world.Weapons().CurWeaponModel()->Object().Name(),
              world.prefabs->fishRodModel->Name());

    int casts = 0, catches = 0, ends = 0;
    std::vector<float> left;
    auto start = world.Catcher().OnWaterItemsCollectStartEvent.SubscribeScoped([&] { ++casts; });
    auto caught = world.Catcher().OnWaterItemsCollectEvent.SubscribeScoped([&] {
        ++catches;
        left.push_back(fish.Damagable()->CurHPCount());
    });
    auto end = world.Catcher().OnWaterItemsCollectEndEvent.SubscribeScoped([&] { ++ends; });
    const auto numbers = world.NumbersOf(*fish.Damagable());
    ASSERT_TRUE(world.w.StepUntil([&] { return !fish.IsCanInteractable(); }, 6.0));
    const glm::vec3 hero = world.w.Hero().GetPosition();
    world.Step(3);

    EXPECT_EQ(left, (std::vector<float>{1.0f, 0.0f})) << "1 per catch at the base perk";
    EXPECT_EQ(fish.Damagable()->lastDamagable.Get(), world.w.rig->body.root);
    EXPECT_EQ(numbers->shown, std::vector<bool>(2, true));
    EXPECT_EQ(numbers->critical, std::vector<bool>(2, false)) << "a catch is never critical";
    EXPECT_EQ(world.LightHaptics(), 0u) << "fishing gives no haptic impulse";
    EXPECT_EQ(engine::AudioLog::Count("Weapon_Swoosh_01"), 1u) << "once, as the routine starts";
    EXPECT_EQ(engine::AudioLog::Count("Fishing_Start_01") +
                  engine::AudioLog::Count("Fishing_Start_02"),
              static_cast<std::size_t>(casts));
    EXPECT_GE(casts, 2);
    EXPECT_EQ(engine::AudioLog::Count("Fishing_Pull_Out_Spinning"), static_cast<std::size_t>(ends));
    for (const engine::PlayedSound& played : engine::AudioLog::Played()) {
        EXPECT_LT(glm::distance(played.position, hero), 0.05f) << played.clip << " at the hero";
    }

    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "nothing left to fish";
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the rod is put away";
}

struct CatchCase {
    const char* name;
    float collectSpeed;
    float converter;
    float damagePerCatch;
};

class WaterCollectPerk : public ::testing::TestWithParam<CatchCase> {};

TEST_P(WaterCollectPerk, EachCatchHitsTheItemWithThePerksDamage) {
    const CatchCase& c = GetParam();
    CollectWorld world(WaterChain, c.collectSpeed, c.converter);
    ASSERT_TRUE(world.placed);
    ASSERT_FLOAT_EQ(world.Help().ConvertCollectSpeedToDamage(c.collectSpeed), c.damagePerCatch);
    auto& fish =
        world.Loot<WaterItemInteractableObjectMarker>("Fish", 1.0f, 0.0f, 2.0f * c.damagePerCatch);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
    // After the state's own subscription: what is left once each catch has hit.
    std::vector<float> left;
    auto caught = world.Catcher().OnWaterItemsCollectEvent.SubscribeScoped(
        [&] { left.push_back(fish.Damagable()->CurHPCount()); });
    ASSERT_TRUE(world.w.StepUntil([&] { return !fish.IsCanInteractable(); }, 6.0));
    ASSERT_EQ(left.size(), 2u) << "two catches empty it";
    EXPECT_NEAR(left[0], c.damagePerCatch, 1e-4f);
    EXPECT_EQ(left[1], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(CollectSpeed, WaterCollectPerk,
                         ::testing::Values(CatchCase{"Raised", 3.0f, 0.2f, 1.6f},
                                           CatchCase{"OtherConverter", 2.0f, 0.5f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaterItemsCollectState, CastsDrawTheirSoundAtRandomAndAfterTheEndNoClipEventReachesTheFish) {
    CollectWorld world(WaterChain);
    ASSERT_TRUE(world.placed);
    auto& fish = world.Loot<WaterItemInteractableObjectMarker>("Fish", 1.0f, 0.0f, 1000.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
    int casts = 0;
    auto start = world.Catcher().OnWaterItemsCollectStartEvent.SubscribeScoped([&] { ++casts; });
    ASSERT_TRUE(world.w.StepUntil([&] { return casts >= 12; }, 60.0));
    const std::size_t first = engine::AudioLog::Count("Fishing_Start_01");
    const std::size_t second = engine::AudioLog::Count("Fishing_Start_02");
    EXPECT_EQ(first + second, 12u);
    EXPECT_GT(first, 0u) << "both start sounds are drawn";
    EXPECT_GT(second, 0u) << "both start sounds are drawn";

    // Ended with the fish still there to catch: forced off it for a while.
    world.w.rig->states->SetState(StatesEnum::Idle, 5.0f);
    ASSERT_NE(world.RunningAs<PlayerRunState>(), nullptr);
    const float hp = fish.Damagable()->CurHPCount();
    engine::AudioLog::Clear();
    world.Catcher().OnWaterItemsCollectStartEventInvoke();
    world.Catcher().OnWaterItemsCollectEventInvoke();
    world.Catcher().OnWaterItemsCollectEndEventInvoke();
    EXPECT_EQ(fish.Damagable()->CurHPCount(), hp) << "the ended state catches nothing";
    EXPECT_EQ(engine::AudioLog::Played().size(), 0u) << "and plays no fishing sound";
}

TEST(WaterItemsCollectState, WithoutARodAmongTheSharedTemplatesTheHeroFishesEmptyHandedAndSaysSo) {
    CollectWorld world(WaterChain);
    ASSERT_TRUE(world.placed);
    world.prefabs->fishRodModel = nullptr;
    world.Weapons().TakeMelleeWeaponModel();
    auto& fish = world.Loot<WaterItemInteractableObjectMarker>("Fish", 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerWaterItemsCollectState>(0.2));
    world.Step(1);
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the knife goes all the same";
    ASSERT_TRUE(world.w.StepUntil([&] { return !fish.IsCanInteractable(); }, 4.0));
    EXPECT_EQ(world.w.world.log.Count(engine::LogLevel::Warning, "no fishing rod"), 1u);
    world.w.world.log.Clear();
}

} // namespace
} // namespace game_tests
