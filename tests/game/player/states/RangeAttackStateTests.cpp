// The hero's ranged attack on the real chain, the hero's real range area and the demo clip: no
// attack while walking and one within a tick of stopping, shot on the clip's shot moment; the
// bullets of a shot spent on every shot, hit or miss; a level 0 weapon never used; the damage of
// a shot with and without a critical roll; and no shot that the hero cannot pay for, cannot aim
// or fires while walking, also when the state is kept running (scripted control).

#include "tests/game/player/states/RangeWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

// The demo clip's shot moment, 0.3 s into RangeAttack at attack speed 1.
constexpr double ShotMoment = 0.3;

TEST(RangeAttackState, NeverShootsWhileWalkingAndAimsWithinATickOfStoppingThenShootsOnTheClip) {
    RangeWorld world;
    ASSERT_TRUE(world.placed);
    engine::Joystick::Set({-1.0f, 0.0f});
    ASSERT_TRUE(world.w.StepUntil([&] { return world.w.rig->move->IsMove(); }, 0.2));

    // A gangster keeping pace 2 m beside the walking hero: always in range.
    auto& enemy = world.Enemy("Gangster", 2.0f, 0.0f);
    int rangedFrames = 0;
    for (int i = 0; i < 30; ++i) {
        enemy.GetTransform().SetWorldPosition(world.At(2.0f, 0.0f));
        world.Step(1);
        rangedFrames += world.Ranged() != nullptr ? 1 : 0;
    }
    ASSERT_TRUE(world.w.rig->move->IsMove());
    EXPECT_EQ(rangedFrames, 0) << "the attack is passed over while the hero walks";
    EXPECT_EQ(world.Bullets(), 20);
    EXPECT_EQ(world.Flying(), 0);
    EXPECT_NE(dynamic_cast<PlayerRunState*>(world.Running()), nullptr);

    engine::Joystick::Release();
    ASSERT_TRUE(world.w.StepUntil([&] { return !world.w.rig->move->IsMove(); }, 0.2));
    const double stopped = world.Now();
    ASSERT_TRUE(world.StepUntilShooting(0.5));
    EXPECT_LE(world.Now() - stopped, 0.1 + 2 * RangeWorld::Frame)
        << "the next periodic evaluation after the hero stops";
    EXPECT_EQ(world.Ranged()->Target(), &enemy);
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "RangeAttack");
    EXPECT_NE(dynamic_cast<RangeWeaponModel*>(world.Weapons().CurWeaponModel()), nullptr)
        << "the pistol in hand";

    const double aimed = world.Now();
    world.Step(1);
    EXPECT_FALSE(world.w.rig->body.animator->IsInTransition(0))
        << "the aim is taken almost at once, not blended in";
    ASSERT_TRUE(world.w.StepUntil([&] { return world.Bullets() < 20; }, 1.0));
    EXPECT_NEAR(world.Now() - aimed, ShotMoment, 2 * RangeWorld::Frame) << "on the clip's shot";
    EXPECT_EQ(world.Bullets(), 19);
    EXPECT_EQ(world.Flying(), 1) << "one pooled bullet per shot";
    ASSERT_TRUE(world.w.StepUntil([&] { return world.Flying() == 0; }, 0.5));
    EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 97.0f) << "the pistol's 3, no perk";
    EXPECT_EQ(enemy.Damagable()->lastDamagable.Get(), world.w.rig->body.root)
        << "the shot is the weapon holder's";
}

TEST(RangeAttackState, EachShotSpendsTheBulletsOfAShotWhetherItsBulletHitsOrMisses) {
    struct Case {
        const char* name;
        float enemyHeight; // bullets aim 1 m up: a low one is flown over
        float hpLostPerShot;
        int stillFlying;
    };
    const Case cases[] = {{"hit", 2.0f, 3.0f, 0}, {"miss", 0.3f, 0.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeWorld world({.perShot = 2});
        ASSERT_TRUE(world.placed);
        auto& enemy = world.Enemy("Gangster", 2.5f, 0.0f, c.enemyHeight);
        int shots = 0;
        auto counting = world.Catcher().OnRangeAttackEvent.SubscribeScoped([&] { ++shots; });
        ASSERT_TRUE(world.w.StepUntil([&] { return shots == 3; }, 3.0));
        // Short of the next shot (the clip is 0.6 s), long enough for the three to land.
        world.w.world.StepSeconds(0.3, RangeWorld::Frame);
        EXPECT_EQ(shots, 3);
        EXPECT_EQ(world.Bullets(), 20 - 3 * 2);
        EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 100.0f - 3 * c.hpLostPerShot);
        EXPECT_EQ(world.Flying(), c.stillFlying);
    }
}

TEST(RangeAttackState, ALevelZeroRangedWeaponIsOwnedButNeverUsedAndShowsNoZone) {
    struct Case {
        float level;
        bool shoots;
        float ring;
    };
    for (const Case& c : {Case{0.0f, false, 0.0f}, Case{1.0f, true, 6.0f}}) {
        SCOPED_TRACE(c.level);
        RangeWorld world({.level = c.level});
        ASSERT_TRUE(world.placed);
        ASSERT_EQ(world.Weapons().CurSelectedWeaponStats(), world.pistol.get());
        auto& enemy = world.Enemy("Gangster", 2.0f, 0.0f);
        int rangedFrames = 0;
        for (int i = 0; i < 60; ++i) {
            world.Step(1);
            rangedFrames += world.Ranged() != nullptr ? 1 : 0;
        }
        EXPECT_EQ(rangedFrames > 0, c.shoots);
        EXPECT_EQ(world.Bullets() < 20, c.shoots);
        EXPECT_EQ(enemy.Damagable()->CurHPCount() < 100.0f, c.shoots);
        EXPECT_FLOAT_EQ(world.Scale(world.ring), c.ring) << "the reach, 6 m, once it has grown";
        EXPECT_FLOAT_EQ(world.SignScale(), 0.0f) << "bullets in hand: no sign";
    }
}

TEST(RangeAttackState, AShotDealsTheWeaponDamageTimesTheRangedPerkAndACriticalOneTimesItsPerk) {
    struct Case {
        const char* name;
        float chance;
        float damage;
        bool critical;
    };
    const Case cases[] = {{"ordinary", 0.0f, 3.0f * 1.5f, false},
                          {"critical", 1.0f, 3.0f * 1.5f * 2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeWorld world;
        ASSERT_TRUE(world.placed);
        // A chance of 1 lies past its perk bound on purpose: a sure critical roll.
        world.perks->data.attackDamageRange.value = 1.5f;
        world.perks->data.criticalDamage.value = 2.0f;
        world.perks->data.criticalChance.value = c.chance;
        auto& enemy = world.Enemy("Gangster", 2.0f, 0.0f);
        ASSERT_TRUE(
            world.w.StepUntil([&] { return enemy.Damagable()->CurHPCount() < 100.0f; }, 2.0));
        EXPECT_FLOAT_EQ(100.0f - enemy.Damagable()->CurHPCount(), c.damage);
        auto* pistol = dynamic_cast<RangeWeaponModel*>(world.Weapons().CurWeaponModel());
        ASSERT_NE(pistol, nullptr);
        EXPECT_EQ(pistol->onCriticalDamageVfx->PlayCount() > 0, c.critical)
            << "the muzzle's critical flash";
        EXPECT_EQ(pistol->onFireParticle->PlayCount(), 1) << "the muzzle flash of the one shot";
    }
}

// The state kept running while a shot cannot be paid for, aimed or fired standing: the driver's
// periodic evaluation is off (scripted control), so nothing swaps the state out, and the clip goes
// on raising its shot moments.
TEST(RangeAttackState, AHeroKeptInTheAttackNeverShootsWithoutTheBulletsOfAWholeShot) {
    RangeWorld world({.perShot = 3, .bullets = 4});
    ASSERT_TRUE(world.placed);
    auto& enemy = world.Enemy("Gangster", 2.0f, 0.0f);
    int shots = 0;
    auto counting = world.Catcher().OnRangeAttackEvent.SubscribeScoped([&] { ++shots; });
    ASSERT_TRUE(world.StepUntilShooting(0.5));
    // A screen opens over the game while the hero aims.
    world.w.Hero().PlayerAIControll(false);
    ASSERT_TRUE(world.w.StepUntil([&] { return world.Bullets() == 1; }, 1.0));
    const int shotsBefore = shots;
    world.w.world.StepSeconds(2.0, RangeWorld::Frame);
    ASSERT_NE(world.Ranged(), nullptr) << "nothing swapped the state out";
    ASSERT_GE(shots - shotsBefore, 3) << "the clip went on raising its shot moments";
    EXPECT_EQ(world.Bullets(), 1) << "1 bullet held, 3 a shot: nothing spent";
    EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 97.0f) << "only the first shot flew";
    EXPECT_GT(world.SignScale(), 0.0f) << "the no-bullets sign instead";
}

// Pistol bullets fly 20 m/s: the first step of a new bullet, taken as it leaves, goes along the
// muzzle's own heading before the bullet turns to its target.
TEST(RangeAttackState, TheClipsEventsPlayTheModelsOwnClipsAndTheBulletLeavesAlongTheMuzzle) {
    RangeWorld world;
    ASSERT_TRUE(world.placed);
    world.Enemy("Gangster", 2.5f, 0.0f);
    ASSERT_TRUE(world.StepUntilShooting(0.5));
    world.w.rig->states->SetIsWork(false);
    world.Step(2);
    PlayerRangeAttackState* state = world.Ranged();
    ASSERT_NE(state, nullptr);
    RangeWeaponModel* pistol = state->RangeWeaponModelInHand();
    ASSERT_NE(pistol, nullptr);
    engine::Transform* muzzle = pistol->BulletSpawnPoint();
    ASSERT_NE(muzzle, nullptr);
    // Turned a quarter away from where the hero faces.
    muzzle->SetLocalRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
    const glm::vec3 heading = muzzle->Forward();
    ASSERT_LT(glm::dot(heading, world.w.rig->hero->GetTransform().Forward()), 0.1f);

    world.Catcher().OnRangeAttackStartEventInvoke();
    EXPECT_EQ(pistol->animator->CurrentStateName(0), "AttackStart");
    EXPECT_FLOAT_EQ(state->PreparedShot().damageValue, 3.0f) << "prepared at the start";

    const glm::vec3 from = muzzle->WorldPosition();
    world.Catcher().OnRangeAttackEventInvoke();
    EXPECT_EQ(pistol->animator->CurrentStateName(0), "OnAttack");
    EXPECT_EQ(state->PreparedShot().damageValue, 0.0f) << "emptied after the shot";
    EXPECT_EQ(state->PreparedShot().damageTarget.Get(), nullptr);
    std::vector<BulletBase*> flying;
    for (BulletBase* bullet : engine::FindAllOfType<BulletBase>()) {
        if (engine::ObjectPool::Shared().IsSpawned(bullet->Object())) {
            flying.push_back(bullet);
        }
    }
    ASSERT_EQ(flying.size(), 1u);
    const glm::vec3 left = flying[0]->GetTransform().WorldPosition() - from;
    ASSERT_GT(glm::length(left), 0.1f) << "the bullet took its first step";
    EXPECT_GT(glm::dot(glm::normalize(left), heading), 0.999f) << "along the muzzle's heading";
}

TEST(RangeAttackState, AShotMomentFiresNothingWhenTheShotCannotBePaidForOrTheHeroWalks) {
    enum class Then { Nothing, BulletsTakenAway, Walks };
    struct Case {
        const char* name;
        Then then;
        int spent;
        int fired;
    };
    const Case cases[] = {{"standing with bullets", Then::Nothing, 3, 1},
                          {"the bullets spent elsewhere", Then::BulletsTakenAway, 0, 0},
                          {"walking", Then::Walks, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeWorld world({.perShot = 3, .bullets = 9});
        ASSERT_TRUE(world.placed);
        // A low gangster: the bullets fly over it, so every bullet fired stays countable.
        world.Enemy("Gangster", 2.5f, 0.0f, 0.3f);
        ASSERT_TRUE(world.StepUntilShooting(0.5));
        world.w.rig->states->SetIsWork(false); // the state stays whatever happens now
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::BulletsTakenAway:
            world.w.rig->inventory->RemoveResource(RangeWorld::BulletType, 7);
            break;
        case Then::Walks:
            engine::Joystick::Set({-1.0f, 0.0f});
            break;
        }
        world.Step(2);
        ASSERT_NE(world.Ranged(), nullptr);
        const int held = world.Bullets();
        const int flying = world.Flying();
        world.Catcher().OnRangeAttackStartEventInvoke();
        ASSERT_GT(world.Ranged()->PreparedShot().damageValue, 0.0f);
        world.Catcher().OnRangeAttackEventInvoke();
        EXPECT_EQ(held - world.Bullets(), c.spent);
        EXPECT_EQ(world.Flying() - flying, c.fired);
        EXPECT_EQ(world.Ranged()->PreparedShot().damageValue, 0.0f)
            << "no prepared shot is left for the next moment, fired or not";
    }
}

// The driver swaps the state out while its target is still there: nothing of the attack may stay
// behind (the weapon in hand, the zone under the target, a shot on the clip's next moment).
TEST(RangeAttackState, ASwapWithTheTargetStillThereEmptiesTheHandTheZoneAndTheClipsEvents) {
    enum class Swap { Walks, BulletsRunOut, IdleForced };
    struct Case {
        const char* name;
        Swap swap;
    };
    const Case cases[] = {{"the hero walks", Swap::Walks},
                          {"the bullets run out", Swap::BulletsRunOut},
                          {"Idle is forced", Swap::IdleForced}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeWorld world;
        ASSERT_TRUE(world.placed);
        auto& enemy = world.Enemy("Gangster", 2.5f, 0.0f);
        ASSERT_TRUE(world.StepUntilShooting(0.5));
        world.Step(3);
        ASSERT_EQ(world.vizualizer->Target(), &enemy.GetTransform());
        ASSERT_NE(world.Weapons().CurWeaponModel(), nullptr);
        switch (c.swap) {
        case Swap::Walks:
            engine::Joystick::Set({-1.0f, 0.0f});
            ASSERT_TRUE(world.w.StepUntil([&] { return world.Ranged() == nullptr; }, 0.3));
            break;
        case Swap::BulletsRunOut:
            world.w.rig->inventory->RemoveResource(RangeWorld::BulletType, world.Bullets());
            ASSERT_TRUE(world.w.StepUntil([&] { return world.Ranged() == nullptr; }, 0.3));
            break;
        case Swap::IdleForced:
            // Checked before any frame: the next evaluation would pick the attack again.
            world.w.rig->states->SetState(StatesEnum::Idle, 0.0f);
            break;
        }
        ASSERT_EQ(world.Ranged(), nullptr);
        EXPECT_EQ(world.Weapons().CurWeaponModel(), nullptr) << "the pistol left the hand";
        EXPECT_EQ(world.vizualizer->Target(), nullptr) << "the zone no longer follows anyone";
        EXPECT_FLOAT_EQ(world.Scale(world.targetZone), 0.0f);

        const int held = world.Bullets();
        const int flying = world.Flying();
        world.Catcher().OnRangeAttackStartEventInvoke();
        world.Catcher().OnRangeAttackEventInvoke();
        EXPECT_EQ(world.Bullets(), held) << "the ended state hears no shot";
        EXPECT_EQ(world.Flying(), flying);
        engine::Joystick::Release();
    }
}

// Short of bullets while the driver's evaluation is off (scripted control): the targeting routine
// itself asks for the sign, before any shot moment of the clip could.
TEST(RangeAttackState, TheRoutineShowsTheNoBulletsSignAsSoonAsTheBulletsRunShort) {
    RangeWorld world({.perShot = 3, .bullets = 5});
    ASSERT_TRUE(world.placed);
    world.Enemy("Gangster", 2.0f, 0.0f);
    ASSERT_TRUE(world.StepUntilShooting(0.5));
    world.w.rig->states->SetIsWork(false);
    ASSERT_TRUE(world.w.StepUntil([&] { return world.Bullets() == 2; }, 1.0)) << "one shot";
    ASSERT_TRUE(world.vizualizer->IsHideNoArrows()) << "bullets for a shot were held until now";
    world.Step(2);
    ASSERT_NE(world.Ranged(), nullptr);
    EXPECT_FALSE(world.vizualizer->IsHideNoArrows()) << "the sign was asked for";
    EXPECT_GT(world.SignScale(), 0.0f);
}

} // namespace
} // namespace game_tests
