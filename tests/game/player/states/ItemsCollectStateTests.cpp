// The hero's items state on the real chain and the hero's real item area: the hands emptied and
// the clip a frame later, looting on the clip's collect events with the collect-speed perk (never
// a critical hit), and a second item looted without leaving the state.

#include "tests/game/player/states/CollectWorld.h"

#include "engine/animation/Animator.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;
// LootTrash is the entry that leads to PlayerItemsCollectState. Idle stands behind it, so an
// emptied item area shows as PlayerRunState.
const States ItemsChain = {{StatesEnum::LootTrash, true}, {StatesEnum::Idle, true}};

// One setting of the collect perk and the damage a single hit must then do. For example, speed 3
// with converter 0.2 gives 1.6, and speed 2 with converter 0.5 gives 2.
struct PerkCase {
    const char* name;
    float collectSpeed;
    float converter;
    float damagePerHit;
};

class ItemsCollectPerk : public ::testing::TestWithParam<PerkCase> {};

TEST_P(ItemsCollectPerk, EachCollectEventHitsTheItemWithThePerksDamageUntilItIsEmpty) {
    const PerkCase& c = GetParam();
    CollectWorld world(ItemsChain, c.collectSpeed, c.converter);
    ASSERT_TRUE(world.placed);
    // Checks the table against the game's own conversion first, so a wrong row fails here and is
    // not mistaken for a wrong hit further down.
    EXPECT_FLOAT_EQ(world.Help().ConvertCollectSpeedToDamage(c.collectSpeed), c.damagePerHit)
        << "the case agrees with the conversion rule";
    // Two whole hits and a half: the third takes what is left.
    const float full = 2.5f * c.damagePerHit;
    world.Weapons().TakeMelleeWeaponModel();
    ASSERT_NE(world.Weapons().CurWeaponModel(), nullptr) << "the knife is in hand";
    auto& can = world.Loot<ItemInteractableObjectMarker>("Can", 1.0f, 0.5f, full);
    Damagable& hp = *can.Damagable();
    // Taken before the state starts, so the can already has its own HP bar when the first hit
    // lands and no hit is missed in the lists.
    const auto numbers = world.NumbersOf(hp);

    ASSERT_TRUE(world.StepUntilRunning<PlayerItemsCollectState>(0.2))
        << "the item area reports the can and the chain chooses the items state at once";
    auto* state = world.RunningAs<PlayerItemsCollectState>();
    EXPECT_EQ(state->Target(), &can);
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the hands are emptied at the start";
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "Run")
        << "the collect clip waits a frame";

    // The values are read after the state's hit in the same event. In the Raised case the can
    // holds 2.5 x 1.6 = 4 points, so the list must be 2.4, 0.8 and 0.
    std::vector<float> left;
    auto hits = world.Catcher().OnItemsCollectEvent.SubscribeScoped(
        [&] { left.push_back(hp.CurHPCount()); });
    world.Step(1);
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "TrashCollect");
    world.Step(1);
    engine::Transform* look = world.w.rig->body.animation->BodyLookTarget();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Object().Name(), "Can Look Point") << "the upper body turns to the can";

    ASSERT_TRUE(world.w.StepUntil([&] { return !can.IsCanInteractable(); }, 6.0));
    // An assertion, not an expectation, because the lines below index three elements and would
    // read past the end of a shorter list.
    ASSERT_EQ(left.size(), 3u) << "three hits empty it";
    EXPECT_NEAR(left[0], 1.5f * c.damagePerHit, 1e-4f);
    EXPECT_NEAR(left[1], 0.5f * c.damagePerHit, 1e-4f);
    // The last hit is worth a full damagePerHit but finds only half of it left, so the points must
    // stop at exactly zero and not go below.
    EXPECT_EQ(left[2], 0.0f);
    // The world clears the haptics log at the end of its constructor, so the count covers this
    // looting alone.
    EXPECT_EQ(world.LightHaptics(), 3u) << "one light impulse per collect event";
    EXPECT_EQ(hp.lastDamagable.Get(), world.w.rig->body.root)
        << "the weapon holder's object owns the hits";
    EXPECT_EQ(numbers->shown, std::vector<bool>(3, true)) << "each hit shows its number";
    EXPECT_EQ(numbers->critical, std::vector<bool>(3, false)) << "a collect hit is never critical";

    world.Step(2);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr)
        << "emptied, the can ends the state and the hero runs";
    EXPECT_EQ(world.w.rig->body.animation->BodyLookTarget(), nullptr);
}

// A speed of 1.04 must still give the base damage of 1: a small raise has no effect until the
// conversion reaches its next step.
INSTANTIATE_TEST_SUITE_P(CollectSpeed, ItemsCollectPerk,
                         ::testing::Values(PerkCase{"BaseSpeed", 1.0f, 0.2f, 1.0f},
                                           PerkCase{"JustBelowTheStep", 1.04f, 0.2f, 1.0f},
                                           PerkCase{"Raised", 3.0f, 0.2f, 1.6f},
                                           PerkCase{"OtherConverter", 2.0f, 0.5f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemsCollectState, TwoCansAreLootedNearestFirstWithoutLeavingTheState) {
    CollectWorld world(ItemsChain);
    ASSERT_TRUE(world.placed);
    // The far can enters first: the nearer one is still looted first.
    auto& far = world.Loot<ItemInteractableObjectMarker>("Far Can", 2.5f, 0.0f, 2.0f);
    // These frames let the far can enter the area before the near one exists, which makes order of
    // arrival and order of distance disagree.
    world.Step(2);
    auto& nearCan = world.Loot<ItemInteractableObjectMarker>("Near Can", -1.0f, 0.0f, 2.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerItemsCollectState>(0.2));
    // Kept as a plain pointer to compare identity on later frames. Any other running state shows
    // up as a different address.
    StateBase* state = world.Running();

    std::vector<std::string> hitOrder;
    // The returned subscription has to be held by the caller, as farHits and nearHits do, since a
    // scoped subscription ends with its holder. The lambda refers to hitOrder and the can, which
    // both outlive it here.
    auto watch = [&](ItemInteractableObjectMarker& can) {
        return can.Damagable()->OnDamage.SubscribeScoped(
            [&hitOrder, &can](float) { hitOrder.push_back(can.Name()); });
    };
    auto farHits = watch(far);
    auto nearHits = watch(nearCan);
    int framesInOtherStates = 0;
    // The condition is evaluated as the world steps, so it doubles as a probe that counts each
    // look at which another state was running.
    const bool emptied = world.w.StepUntil(
        [&] {
            if (world.Running() != state) {
                ++framesInOtherStates;
            }
            return !far.IsCanInteractable() && !nearCan.IsCanInteractable();
        },
        8.0);
    ASSERT_TRUE(emptied);
    // At the default collect speed of 1 a hit takes 1, so two points mean two hits per can. A
    // second subscription of the state would double the entries for an event.
    EXPECT_EQ(hitOrder, (std::vector<std::string>{"Near Can", "Near Can", "Far Can", "Far Can"}))
        << "one hit per event: the state subscribed once";
    EXPECT_EQ(framesInOtherStates, 0) << "the state never left, nor was it started again";
    world.Step(2);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr);
}

TEST(ItemsCollectState, TheHeroDestroyedWhileLootingLeavesNoRoutineBehindOnTheGlobalHost) {
    CollectWorld world(ItemsChain);
    ASSERT_TRUE(world.placed);
    // Fifty points at 1 a hit cannot run out in the frames stepped here, so the can stays a valid
    // target for a routine that failed to stop.
    auto& can = world.Loot<ItemInteractableObjectMarker>("Can", 1.0f, 0.0f, 50.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerItemsCollectState>(0.2));
    world.Step(3);
    // The loot routine lives on the host kept across loads: it must not go on against the
    // destroyed hero's state (the sanitizer build reports any use of it).
    engine::Destroy(*world.w.rig->body.root);
    world.Step(1);
    // The baseline is read one frame after the destruction, so a hit made before the hero was gone
    // is not held against the routine.
    const float hp = can.Damagable()->CurHPCount();
    world.Step(30);
    EXPECT_EQ(can.Damagable()->CurHPCount(), hp);
    EXPECT_TRUE(can.IsCanInteractable());
}

} // namespace
} // namespace game_tests
