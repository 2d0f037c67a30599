// The range visualiser on the hero, driven by the real weapon holder and the real ranged state:
// the ring at the weapon's reach for a ranged selection only, the no-bullets sign's pop-up, hold
// and cool-down however often it is asked for, and the target zone following the target and
// going at once with it.

#include "tests/game/player/states/RangeWorld.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace game_tests {
namespace {

TEST(RangeVizualizer, TheRingShowsTheReachOfARangedSelectionAndGoesForAnyOther) {
    RangeWorld world;
    ASSERT_TRUE(world.placed);
    world.w.world.StepSeconds(0.6, RangeWorld::Frame);
    EXPECT_FLOAT_EQ(world.Scale(world.ring), 6.0f) << "grown to the pistol's reach in 0.5 s";
    EXPECT_FLOAT_EQ(world.Scale(world.ripple), 6.0f);
    EXPECT_TRUE(world.ripple->IsPlaying());

    world.Weapons().TakeMelleeWeapon();
    world.w.world.StepSeconds(0.6, RangeWorld::Frame);
    EXPECT_FLOAT_EQ(world.Scale(world.ring), 0.0f);
    EXPECT_FLOAT_EQ(world.Scale(world.ripple), 0.0f);
}

TEST(RangeVizualizer, TheNoBulletsSignHoldsThenCoolsDownBeforeItShowsAgain) {
    RangeWorld world({.perShot = 3, .bullets = 3});
    ASSERT_TRUE(world.placed);
    ASSERT_FLOAT_EQ(world.SignScale(), 0.0f) << "bullets for a shot: no sign";
    // 2 bullets left, 3 a shot: from now on every evaluation asks for the sign, a gangster in
    // range or not.
    world.w.rig->inventory->RemoveResource(RangeWorld::BulletType, 1);
    world.Enemy("Gangster", 2.0f, 0.0f);
    const double start = world.Now();
    std::vector<double> popUps;
    std::vector<float> scales; // every frame, from the first pop-up on
    float last = world.SignScale();
    int rangedFrames = 0;
    while (world.Now() - start < 14.0) {
        world.Step(1);
        const float scale = world.SignScale();
        if (last == 0.0f && scale != 0.0f) {
            popUps.push_back(world.Now());
        }
        if (!popUps.empty()) {
            scales.push_back(scale);
        }
        last = scale;
        rangedFrames += world.Ranged() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(rangedFrames, 0) << "no attack without the bullets of a shot";
    EXPECT_EQ(world.Bullets(), 2);
    ASSERT_GE(popUps.size(), 2u);
    EXPECT_LE(popUps[0] - start, 0.1 + 3 * RangeWorld::Frame) << "at the first evaluation";

    // Up over 0.7 s, held 2 s, down over 0.4 s.
    auto scaleAt = [&](double seconds) {
        return scales.at(static_cast<std::size_t>(seconds / RangeWorld::Frame + 0.5));
    };
    EXPECT_FLOAT_EQ(scaleAt(0.75), 1.0f);
    EXPECT_FLOAT_EQ(scaleAt(2.65), 1.0f);
    EXPECT_FLOAT_EQ(scaleAt(3.15), 0.0f);
    for (std::size_t i = 1; i < popUps.size(); ++i) {
        const double gap = popUps[i] - popUps[i - 1];
        EXPECT_GE(gap, 0.7 + 2.0 + 0.4 + 1.0) << "the hold and at least 1 s of cool-down";
        EXPECT_LE(gap, 0.7 + 2.0 + 0.4 + 3.0 + 0.1 + 3 * RangeWorld::Frame)
            << "at most 3 s of cool-down, then the next evaluation";
    }
}

// The cool-down after the sign is real time: a paused game (time scale 0) still lets the sign
// come again.
TEST(RangeVizualizer, TheSignsCoolDownRunsInRealTimeWhateverTheTimeScale) {
    RangeWorld world;
    ASSERT_TRUE(world.placed);
    world.vizualizer->ShowBoArrowParticle();
    EXPECT_FALSE(world.vizualizer->IsHideNoArrows());
    world.w.world.StepSeconds(0.7 + 2.0 + 0.4 + 0.05, RangeWorld::Frame);
    ASSERT_FLOAT_EQ(world.SignScale(), 0.0f) << "the sign has gone";
    ASSERT_FALSE(world.vizualizer->IsHideNoArrows()) << "cooling down";
    engine::GameClock().SetTimeScale(0.0f);
    world.Step(183); // 3.05 s of real time; game time stands still
    const bool allowed = world.vizualizer->IsHideNoArrows();
    engine::GameClock().SetTimeScale(1.0f);
    EXPECT_TRUE(allowed) << "at most 3 s of real time, the game paused all along";
}

// The sign pops up first; then the zone is shown again (a ranged weapon taken) or hidden (any
// other weapon taken).
TEST(RangeVizualizer, ShowingTheZoneTakesTheSignAwayAtOnceAndHidingItShrinksTheSignFirst) {
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "shown" : "hidden");
        RangeWorld world;
        ASSERT_TRUE(world.placed);
        world.vizualizer->ShowBoArrowParticle();
        world.w.world.StepSeconds(1.0, RangeWorld::Frame);
        ASSERT_FLOAT_EQ(world.SignScale(), 1.0f);
        ASSERT_FALSE(world.vizualizer->IsHideNoArrows());
        show ? world.Weapons().TakeRangeWeapon() : world.Weapons().TakeMelleeWeapon();
        if (show) {
            EXPECT_FLOAT_EQ(world.SignScale(), 0.0f) << "at once";
            EXPECT_TRUE(world.vizualizer->IsHideNoArrows()) << "and the sign may come again";
        } else {
            EXPECT_FALSE(world.vizualizer->IsHideNoArrows()) << "not while it shrinks";
            world.w.world.StepSeconds(0.2, RangeWorld::Frame);
            EXPECT_GT(world.SignScale(), 1.0f) << "in-back: it swells before it goes";
            EXPECT_FALSE(world.vizualizer->IsHideNoArrows());
            world.w.world.StepSeconds(0.25, RangeWorld::Frame);
            EXPECT_FLOAT_EQ(world.SignScale(), 0.0f) << "gone in 0.4 s";
            EXPECT_TRUE(world.vizualizer->IsHideNoArrows()) << "allowed once it has gone";
        }
        world.w.world.StepSeconds(3.0, RangeWorld::Frame);
        EXPECT_FLOAT_EQ(world.SignScale(), 0.0f) << "the old sequence does not bring it back";
    }
}

TEST(RangeVizualizer, TheTargetZoneFollowsTheTargetAndGoesAtOnceWithTheLastOne) {
    RangeWorld world;
    ASSERT_TRUE(world.placed);
    auto& first = world.Enemy("Gangster A", 2.0f, 0.0f);
    auto& second = world.Enemy("Gangster B", -2.8f, 0.0f);
    ASSERT_TRUE(world.StepUntilShooting(0.5));
    ASSERT_TRUE(world.w.StepUntil([&] { return world.vizualizer->Target() != nullptr; }, 0.1));
    world.w.world.StepSeconds(0.3, RangeWorld::Frame);
    EXPECT_GT(world.Scale(world.targetZone), 1.0f) << "out-back: it overshoots on its way up";
    world.w.world.StepSeconds(0.3, RangeWorld::Frame);
    auto zoneAt = [&] {
        return world.targetZone->GetTransform().WorldPosition();
    };
    auto near = [](glm::vec3 a, glm::vec3 b) {
        return glm::length(a - b) < 1e-4f;
    };
    EXPECT_EQ(world.vizualizer->Target(), &first.GetTransform()) << "the nearest";
    EXPECT_FLOAT_EQ(world.Scale(world.targetZone), 1.0f);
    EXPECT_TRUE(near(zoneAt(), first.GetTransform().WorldPosition()));
    EXPECT_EQ(world.targetZone->GetTransform().Parent(), nullptr) << "at the scene root";

    first.GetTransform().SetWorldPosition(world.At(2.0f, 1.0f));
    world.Step(2);
    EXPECT_TRUE(near(zoneAt(), first.GetTransform().WorldPosition())) << "it follows";

    second.GetTransform().SetWorldPosition(world.At(-1.0f, 0.0f));
    world.Step(3);
    EXPECT_EQ(world.vizualizer->Target(), &second.GetTransform()) << "now the nearest";
    EXPECT_TRUE(near(zoneAt(), second.GetTransform().WorldPosition()));
    EXPECT_TRUE(
        world.w.world.log.Contains(engine::LogLevel::Debug, "Change target to range - Gangster B"));

    second.SetInteractabe(false);
    world.Step(2);
    EXPECT_EQ(world.vizualizer->Target(), &first.GetTransform()) << "back to the one left";
    first.SetInteractabe(false);
    world.Step(1);
    EXPECT_EQ(world.vizualizer->Target(), nullptr);
    EXPECT_FLOAT_EQ(world.Scale(world.targetZone), 0.0f) << "gone at once, no shrinking";
    EXPECT_EQ(world.Ranged(), nullptr) << "nothing left to shoot at";
}

} // namespace
} // namespace game_tests
