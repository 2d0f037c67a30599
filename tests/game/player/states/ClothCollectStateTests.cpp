// The hero's cloth pick-up on the real chain and the hero's real item area: one hit per clip
// event (never critical), the end at the next frame once the drop is picked up, the end by the
// joystick past its dead zone, no pick-up by a clip event after the end, the start again once the
// stick is let go, and a second drop after the first.

#include "tests/game/player/states/CollectWorld.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using States = std::vector<PlayerStateController::PossibleState>;
// The list order is the order of choice: cloth comes first, and Idle is what is left once no
// pick-up can run. The tests therefore see the end of a pick-up as PlayerRunState becoming the
// running state.
const States ClothChain = {{StatesEnum::LootCloth, true}, {StatesEnum::Idle, true}};

TEST(ClothCollectState, EachPickUpEventTakesOneAndAPickedUpDropEndsTheStateAtTheNextFrame) {
    // The collect speed is raised to 5 so that a hit scaled by the perk would show. The hits below
    // must still take exactly 1.
    CollectWorld world(ClothChain, 5.0f);
    ASSERT_TRUE(world.placed);
    // A weapon is put in hand first, otherwise the check for empty hands would pass without the
    // state doing anything.
    world.Weapons().TakeMelleeWeaponModel();
    auto& drop = world.Loot<DropClothInteractableMarker>("Drop", 0.8f, 0.0f, 2.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerCollectInGroundState>(0.2));
    EXPECT_EQ(world.RunningAs<PlayerCollectInGroundState>()->Target(), &drop);
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "ClothCollect");
    world.Step(1);
    EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the hands are emptied";

    // This listener is added once the state runs and must read the points after the state's own
    // hit: a drop of 2 gives 1, then 0. Served before the hit it would read 2, then 1.
    std::vector<float> left;
    auto hits = world.Catcher().OnMelleeAttackEvent.SubscribeScoped(
        [&] { left.push_back(drop.Damagable()->CurHPCount()); });
    // Must come before the first hit, because it gives the drop an HP bar of its own and records
    // one entry per OnDamage from then on.
    const auto numbers = world.NumbersOf(*drop.Damagable());
    ASSERT_TRUE(world.w.StepUntil([&] { return !drop.IsCanInteractable(); }, 4.0));
    EXPECT_EQ(left, (std::vector<float>{1.0f, 0.0f})) << "1 a hit whatever the collect perk";
    EXPECT_EQ(numbers->shown, std::vector<bool>(2, true));
    EXPECT_EQ(numbers->critical, std::vector<bool>(2, false)) << "a pick-up is never critical";
    EXPECT_EQ(drop.Damagable()->lastDamagable.Get(), world.w.rig->body.root);
    EXPECT_NE(world.RunningAs<PlayerCollectInGroundState>(), nullptr)
        << "picked up during the animation step: the state notices at the next frame";
    world.Step(1);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr);
}

TEST(ClothCollectState, TheJoystickEndsThePickUpAtOnceAndLettingGoStartsItAgainWithinATick) {
    CollectWorld world(ClothChain);
    ASSERT_TRUE(world.placed);
    // With 100 points and hits of 1 the drop cannot run out during the test, so an end of the
    // state can come only from the stick.
    auto& drop = world.Loot<DropClothInteractableMarker>("Drop", 1.0f, 0.0f, 100.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerCollectInGroundState>(0.2));
    world.Step(3);

    engine::Joystick::Set({0.0f, 0.05f});
    world.Step(1);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr) << "ended in the frame of the touch";
    // Read after the state has ended, so hits the clip made earlier do not count. The event is
    // then raised by hand with no frame in between.
    const float hp = drop.Damagable()->CurHPCount();
    world.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_EQ(drop.Damagable()->CurHPCount(), hp) << "a late clip event no longer picks it up";
    int clothFrames = 0;
    // Thirty frames are half a second, about five evaluations at one per 0.1 s, so a wrong restart
    // has several chances to show.
    for (int i = 0; i < 30; ++i) {
        world.Step(1);
        clothFrames += world.RunningAs<PlayerCollectInGroundState>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(clothFrames, 0) << "not chosen again while the stick is held";
    // The drop must still be on offer, or the zero above could be due to a used-up drop instead of
    // the held stick.
    ASSERT_TRUE(drop.IsCanInteractable());

    engine::Joystick::Release();
    const double released = world.w.Now();
    ASSERT_TRUE(world.StepUntilRunning<PlayerCollectInGroundState>(0.5));
    // The bound is one period of 0.1 s plus two frames, about 0.133 s.
    EXPECT_LE(world.w.Now() - released, 0.1 + 2 * world.Frame)
        << "the next periodic evaluation after the stick is let go";
    EXPECT_EQ(world.RunningAs<PlayerCollectInGroundState>()->Target(), &drop);
}

// The two small deflections bracket the dead zone: 0.015 ends the pick-up and 0.008 does not, so
// the threshold lies between them.
struct StickCase {
    const char* name;
    float deflection;
    bool ends;
};

class ClothStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(ClothStick, AStickDeflectedPastTheDeadZoneEndsThePickUp) {
    CollectWorld world(ClothChain);
    ASSERT_TRUE(world.placed);
    world.Loot<DropClothInteractableMarker>("Drop", 1.0f, 0.0f, 100.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerCollectInGroundState>(0.2));
    world.Step(3);
    engine::Joystick::Set({GetParam().deflection, 0.0f});
    world.Step(2);
    EXPECT_EQ(world.RunningAs<PlayerCollectInGroundState>() == nullptr, GetParam().ends);
    // Twelve more frames are 0.2 s, long enough for a periodic evaluation to fall inside. In the
    // Inside case the same line checks that the pick-up is still running.
    world.Step(12);
    EXPECT_EQ(world.RunningAs<PlayerCollectInGroundState>() == nullptr, GetParam().ends)
        << "nor do the periodic evaluations choose it again while the stick is held";
}

INSTANTIATE_TEST_SUITE_P(Deflection, ClothStick,
                         ::testing::Values(StickCase{"WellPast", 0.3f, true},
                                           StickCase{"JustPast", 0.015f, true},
                                           StickCase{"Inside", 0.008f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClothCollectState, KeepsItsDropThenStartsAfreshOnTheNextOne) {
    CollectWorld world(ClothChain);
    ASSERT_TRUE(world.placed);
    auto& first = world.Loot<DropClothInteractableMarker>("First", 0.8f, 0.0f, 2.0f);
    // Both drops lie within the 3 m the item area reaches to each side, so the choice between them
    // rests on distance, 0.8 m against 2 m.
    auto& second = world.Loot<DropClothInteractableMarker>("Second", -2.0f, 0.0f, 2.0f);
    ASSERT_TRUE(world.StepUntilRunning<PlayerCollectInGroundState>(0.2));
    auto* state = world.RunningAs<PlayerCollectInGroundState>();
    ASSERT_EQ(state->Target(), &first) << "the nearest drop";

    // Now the second lies nearer: a pick-up never changes its drop.
    second.GetTransform().SetWorldPosition(world.At(-0.3f, 0.0f));
    // The wait stops in the very frame the first drop runs out, before a new pick-up can touch the
    // second, which must still have its full 2 points.
    ASSERT_TRUE(world.w.StepUntil([&] { return !first.IsCanInteractable(); }, 4.0));
    EXPECT_EQ(second.Damagable()->CurHPCount(), 2.0f) << "untouched while the first is picked up";

    ASSERT_TRUE(world.w.StepUntil([&] { return !second.IsCanInteractable(); }, 4.0))
        << "the hero stands on: the pick-up starts again on the second drop";
    world.Step(2);
    EXPECT_NE(world.RunningAs<PlayerRunState>(), nullptr);
}

} // namespace
} // namespace game_tests
