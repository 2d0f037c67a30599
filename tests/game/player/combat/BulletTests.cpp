// Bullets from the demo content's template: steering for their first 0.1 s (homing ones all the
// way), at most one unit per frame, 5 s of life, hits only on live hostile characters (one per
// bullet; none, said once, without the gang table), and back from the pool clean whatever ended
// the flight (with no end effects when the target went).

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderTypes.h"
#include "game/characters/BandData.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/Damagable.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace game_tests {
namespace {

// The two numbers matter only through the enemy table built in the fixture, which lists band 2 as
// an enemy of band 5. Bullets here are fired by band 5, so a GangBand character is hostile and a
// HeroBand one is not.
constexpr int HeroBand = 5;
constexpr int GangBand = 2;

class BulletTest : public ::testing::Test {
protected:
    BulletTest() : BulletTest(true) {}
    // The flag decides whether the gang table is registered as a singleton. The table is built
    // either way, so a derived fixture can run the same scene with nothing registered.
    explicit BulletTest(bool withBands) {
        // Types are registered before the prefab is loaded, because the template is made of
        // render, physics and game components.
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        content = std::make_unique<engine::ContentFolder>(DemoContentPath());
        bands = std::make_shared<BandData>();
        bands->bandEnemesEditor = {{HeroBand, {GangBand}}};
        if (withBands) {
            Singleton::AddSingleton(*bands);
        }
        prefab = &content->LoadPrefab("prefabs/weapons/Bullet.prefab.json");
    }

    // A character of the band with 10 hit points and a box of 1 x 2 x 1 around it.
    CharacterInteractableObjectMarker& Character(const char* name, glm::vec3 at, int band,
                                                 float hp = 10.0f) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        engine::Collider& box = object.Add<engine::Collider>();
        box.SetSize({1.0f, 2.0f, 1.0f});
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        // The Damagable is attached before Initialization, which is given the hit points.
        marker.damagable = &object.Add<Damagable>();
        marker.Initialization(band, hp, std::numeric_limits<float>::infinity());
        return marker;
    }

    // A bullet from the pool at `at`, facing +z, fired by the hero's band at `target`.
    BulletBase& Fire(glm::vec3 at, engine::Transform& target, bool critical = false) {
        // glm's quaternion takes w first, so (1, 0, 0, 0) is no rotation and the bullet faces +z.
        auto& bullet = engine::ObjectPool::Shared().Spawn(*prefab->Find<BulletBase>(), at,
                                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The shooter reference is left empty, so the launch is logged as fired by 'nobody'. A
        // test that needs a named shooter has to spawn and Init its own bullet.
        DamageData hit(3.0f, engine::Ref<engine::SceneObject>(), critical,
                       engine::Ref<engine::SceneObject>(&target.Object()));
        bullet.Init(HeroBand, hit, target, glm::vec3(0.0f));
        return bullet;
    }
    void Frames(int count, double seconds = 1.0 / 60.0) { world.StepFrames(count, seconds); }
    // A finished bullet goes back to the pool instead of being destroyed, so a reference from Fire
    // can still be asked about after the flight.
    bool InPool(const BulletBase& bullet) const {
        return !engine::ObjectPool::Shared().IsSpawned(bullet.Object());
    }

    // Declared first, so the world exists before the constructor body creates anything in it, and
    // it is destroyed after the content and the gang table.
    GameTestWorld world;
    std::unique_ptr<engine::ContentFolder> content;
    std::shared_ptr<BandData> bands;
    engine::SceneObject* prefab = nullptr;
};

TEST_F(BulletTest, AHostileCharacterIsHitOnceAndTheBulletGoesBackToThePool) {
    auto& enemy = Character("Gangster", {0, 0, 3}, GangBand);
    BulletBase& bullet = Fire({0, 1, 0}, enemy.GetTransform());
    // At 20 units a second a 1/60 s frame covers a third of a unit, so three units take about nine
    // frames. The 60 is a cap: a bullet that never ends fails the check below instead of looping
    // forever.
    for (int i = 0; i < 60 && !InPool(bullet); ++i) {
        Frames(1);
    }
    EXPECT_TRUE(InPool(bullet));
    EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 7.0f);
}

TEST_F(BulletTest, EveryLaunchIsAShotOfTheRunNamingItsShooterAndTarget) {
    engine::LogCapture log;
    // The shot count is static and carries over from earlier launches, so it is zeroed before
    // counting.
    BulletBase::ResetShotCount();
    auto& enemy = Character("Gangster", {0, 0, 3}, GangBand);
    engine::SceneObject& shooter = engine::SceneObject::Create("Shooter");
    auto& bullet = engine::ObjectPool::Shared().Spawn(*prefab->Find<BulletBase>(), {0, 1, 0},
                                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The damage data names no target here, yet the log line says 'Gangster': that name comes from
    // the transform passed to Init.
    bullet.Init(HeroBand, DamageData(3.0f, engine::Ref<engine::SceneObject>(&shooter), true, {}),
                enemy.GetTransform(), glm::vec3(0.0f));
    // Read before any frame is stepped: the launch itself counts, not the flight or the hit.
    EXPECT_EQ(BulletBase::ShotsThisRun(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "'Shooter' fires a bullet at 'Gangster' (3 damage, critical)"),
              1u);
    for (int i = 0; i < 60 && !InPool(bullet); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(InPool(bullet));
    // The same pooled bullet fired again is another shot; a hit or a miss changes nothing.
    Fire({0, 1, 0}, enemy.GetTransform());
    EXPECT_EQ(BulletBase::ShotsThisRun(), 2);
    // The closing bracket right after "damage" keeps this text from matching the critical shot's
    // line, which goes on with ", critical".
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "'nobody' fires a bullet at 'Gangster' (3 damage)"),
              1u);
    Frames(60);
    EXPECT_EQ(BulletBase::ShotsThisRun(), 2);
    ResetGameRunState();
    EXPECT_EQ(BulletBase::ShotsThisRun(), 0) << "the next run counts from 0";
}

TEST_F(BulletTest, OfTwoOverlappingEnemiesOnlyOneIsHit) {
    auto& first = Character("First", {0, 0, 3}, GangBand);
    auto& second = Character("Second", {0.1f, 0, 3}, GangBand);
    BulletBase& bullet = Fire({0, 1, 0}, second.GetTransform());
    for (int i = 0; i < 60 && !InPool(bullet); ++i) {
        Frames(1);
    }
    // A few more frames after the bullet has ended, so that a late second hit would show in the
    // sum below.
    Frames(5);
    ASSERT_TRUE(InPool(bullet));
    // Which of the two is struck is left open, so the loss is summed over both: 10 and 7 left give
    // 20 - 17 = 3, while a hit on each would give 6.
    const float lost = 20.0f - first.Damagable()->CurHPCount() - second.Damagable()->CurHPCount();
    EXPECT_FLOAT_EQ(lost, 3.0f) << "one hit of 3, on one of them";
}

TEST_F(BulletTest, FriendsCorpsesAndSwitchedOffMarkersAreFlownThrough) {
    struct Case {
        const char* name;
        int band;
        float hp;
        bool switchedOff;
    };
    const Case cases[] = {
        {"a hired drifter", BandData::HiredDrifterBand, 10.0f, false},
        {"the hero's own band", HeroBand, 10.0f, false},
        {"a corpse", GangBand, 0.0f, false},
        {"a switched-off marker", GangBand, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero hit points in the table only marks the corpse case. That character starts with 10
        // like the others and is then killed by 100 damage, so it is a real death.
        auto& inTheWay = Character(c.name, {0, 0, 2}, c.band, c.hp > 0.0f ? c.hp : 10.0f);
        if (c.hp <= 0.0f) {
            inTheWay.Damagable()->Damage(100.0f, false);
        }
        inTheWay.SetIsWork(!c.switchedOff);
        auto& enemy = Character("Behind", {0, 0, 6}, GangBand);
        BulletBase& bullet = Fire({0, 1, 0}, enemy.GetTransform());
        // Taken after the killing blow, so the corpse is compared with what it had left and not
        // with its starting 10.
        const float before = inTheWay.Damagable()->CurHPCount();
        for (int i = 0; i < 90 && !InPool(bullet); ++i) {
            Frames(1);
        }
        EXPECT_FLOAT_EQ(inTheWay.Damagable()->CurHPCount(), before);
        EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 7.0f) << "it flew on to the enemy";
        // Both characters go before the next case, and the frame after lets the destruction take
        // effect. Otherwise the old enemy would stand in the next bullet's path.
        engine::Destroy(inTheWay.Object());
        engine::Destroy(enemy.Object());
        Frames(1);
    }
}

TEST_F(BulletTest, AnOrdinaryBulletSteersForATenthOfASecondAndAHomingOneAllTheWay) {
    for (bool homing : {false, true}) {
        SCOPED_TRACE(homing ? "homing" : "ordinary");
        engine::SceneObject& target = engine::SceneObject::Create("Target");
        target.GetTransform().SetWorldPosition({0, 1, 40});
        BulletBase& bullet = Fire({0, 1, 0}, target.GetTransform());
        // Set for both cases, not just the homing one, since the pool may hand out a bullet used
        // before. It is set after Init but before the first frame, so it holds for the whole
        // flight.
        bullet.isCorrectedBullet = homing;
        Frames(12, 0.01); // 0.12 s
        // The target moves only once the 0.1 s of steering is over. The bullet is then about 2.4
        // units out, and the straight line to the new place has an x share of about 0.73, well
        // over the 0.5 asked of the homing bullet.
        target.GetTransform().SetWorldPosition({40, 1, 40});
        // With these frames the flight lasts 0.42 s, about 8.4 units, so neither bullet gets near
        // the target before its heading is read.
        Frames(30, 0.01);
        const glm::vec3 heading = bullet.GetTransform().Forward();
        if (homing) {
            EXPECT_GT(heading.x, 0.5f) << "turned after the moving target";
        } else {
            EXPECT_NEAR(heading.x, 0.0f, 1e-5f) << "kept the heading of its first 0.1 s";
        }
        // Losing its target ends the bullet, so this also sends it back to the pool before the
        // next round.
        engine::Destroy(target);
        Frames(2, 0.01);
    }
}

TEST_F(BulletTest, AtALowFrameRateABulletMovesAtMostOneUnitPerFrame) {
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    target.GetTransform().SetWorldPosition({0, 1, 100});
    BulletBase& bullet = Fire({0, 1, 0}, target.GetTransform());
    Frames(1, 0.01);
    const glm::vec3 before = bullet.GetTransform().WorldPosition();
    Frames(1, 0.5); // 0.5 s at 20 units a second would be 10 units
    // The limit starts to matter for frames longer than 0.05 s, as 20 x 0.05 = 1. The 0.01 s and
    // 0.02 s frames used elsewhere move 0.2 and 0.4 units and are not cut.
    EXPECT_NEAR(glm::distance(bullet.GetTransform().WorldPosition(), before), 1.0f, 1e-4f);
}

TEST_F(BulletTest, EveryEndResetsTheFlightSoTheNextUseStartsClean) {
    struct Case {
        const char* name;
        int end; // 0: a hit, 1: five seconds, 2: the target destroyed
    };
    for (const Case& c :
         {Case{"a hit", 0}, Case{"its life ran out", 1}, Case{"the target went", 2}}) {
        SCOPED_TRACE(c.name);
        // In five seconds a bullet covers about 100 units, so a target at 500 cannot be hit and
        // the flight ends for the reason under test.
        auto& enemy = Character("Aim", {0, 0, c.end == 0 ? 3.0f : 500.0f}, GangBand);
        // The cast is unchecked: it relies on the template's bullet being a FlyBullet, whose trail
        // and particle list are read below.
        auto& bullet = static_cast<FlyBullet&>(Fire({0, 1, 0}, enemy.GetTransform(), true));
        Frames(1);
        ASSERT_TRUE(bullet.criticalDamageTrail->IsActiveSelf()) << "a critical shot shows it";
        ASSERT_EQ(bullet.UsedFlyParticles().size(), 1u);
        // Both are kept now: the list is empty once the flight ends, and the clear count keeps
        // growing over the bullet's uses, so only its difference tells anything.
        engine::SceneObject* flight = bullet.UsedFlyParticles()[0].Get();
        const int clears = bullet.trail->ClearCount();
        if (c.end == 2) {
            engine::Destroy(enemy.Object());
        }
        // Up to 400 x 0.02 = 8 s, enough to outlast the five seconds of life.
        for (int i = 0; i < 400 && !InPool(bullet); ++i) {
            Frames(1, 0.02);
        }
        ASSERT_TRUE(InPool(bullet));
        EXPECT_FALSE(bullet.criticalDamageTrail->IsActiveSelf());
        EXPECT_TRUE(bullet.UsedFlyParticles().empty());
        EXPECT_FALSE(engine::ObjectPool::Shared().IsSpawned(*flight))
            << "the flight effect went back";
        EXPECT_EQ(bullet.trail->ClearCount(), clears + 1);

        // Fired again without a critical hit: no critical trail.
        engine::SceneObject& next = engine::SceneObject::Create("Next");
        next.GetTransform().SetWorldPosition({0, 1, 500});
        BulletBase& again = Fire({0, 1, 0}, next.GetTransform(), false);
        EXPECT_EQ(&again, &bullet) << "the pool hands the same bullet out";
        EXPECT_FALSE(again.criticalDamageTrail->IsActiveSelf());
        // Ended by hand so the bullet is back in the pool for the next case, which expects to get
        // a used one.
        again.Destroy();
        engine::Destroy(next);
        // In the third case the enemy was already destroyed in mid-flight and must not be touched
        // again.
        if (c.end != 2) {
            engine::Destroy(enemy.Object());
        }
        Frames(1);
    }
}

TEST_F(BulletTest, ABulletThatReachesNobodyEndsAfterFiveSecondsWithItsEndEffects) {
    engine::SceneObject& target = engine::SceneObject::Create("Far");
    target.GetTransform().SetWorldPosition({0, 1, 1000});
    // Launch, flight and end effects all come from this one template, so the tests tell them apart
    // only by how many are out at a given time.
    const engine::SceneObject& puff = content->LoadPrefab("prefabs/weapons/BulletPuff.prefab.json");
    BulletBase& bullet = Fire({0, 1, 0}, target.GetTransform());
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(puff), 2)
        << "the launch and flight effects";
    Frames(245, 0.02); // 4.9 s
    EXPECT_FALSE(InPool(bullet));
    Frames(10, 0.02);
    ASSERT_TRUE(InPool(bullet));
    // The launch effect's 5 s are over and the flight effect went back with the bullet: what is
    // out is the end effect, itself back 5 s later.
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(puff), 1);
    // Another 5.2 s, just past the end effect's own five.
    Frames(260, 0.02);
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(puff), 0);
}

TEST_F(BulletTest, ABulletThatLosesItsTargetGoesBackWithoutEndEffects) {
    engine::SceneObject& target = engine::SceneObject::Create("Vanishing");
    target.GetTransform().SetWorldPosition({0, 1, 1000});
    const engine::SceneObject& puff = content->LoadPrefab("prefabs/weapons/BulletPuff.prefab.json");
    BulletBase& bullet = Fire({0, 1, 0}, target.GetTransform());
    // Only 0.2 s in, so the launch effect still has most of its five seconds left and must be
    // counted below. An end effect would make that count 2.
    Frames(10, 0.02);
    ASSERT_EQ(engine::ObjectPool::Shared().SpawnedCount(puff), 2) << "launch and flight effects";
    engine::Destroy(target);
    Frames(3, 0.02);
    ASSERT_TRUE(InPool(bullet));
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(puff), 1)
        << "the launch effect is still out, the flight effect went back, no end effect came";
}

class BulletWithoutBandsTest : public BulletTest {
protected:
    // The once-a-run mark outlives a single test. Forgetting it first lets the error be logged
    // here even if it was said before, and forgetting it afterwards keeps this test from silencing
    // a later one.
    BulletWithoutBandsTest() : BulletTest(false) { RunOnce::Forget(NoBandsKey); }
    ~BulletWithoutBandsTest() override { RunOnce::Forget(NoBandsKey); }
    static constexpr const char* NoBandsKey = "bullet: no band data";
};

TEST_F(BulletWithoutBandsTest, BulletsFlyThroughEveryoneAndSaySoOnceARun) {
    auto& enemy = Character("Gangster", {0, 0, 3}, GangBand);
    engine::LogCapture log;
    BulletBase& first = Fire({0, 1, 0}, enemy.GetTransform());
    // No early exit, unlike the other flights: the full second carries the bullet about 20 units,
    // far past the enemy at 3, while its life still has four seconds to go.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
    }
    EXPECT_FALSE(InPool(first)) << "it flew through";
    EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 10.0f);
    first.Destroy();
    // The second launch is what proves "once": two bullets pass the enemy, yet the error is
    // counted a single time.
    Fire({0, 1, 0}, enemy.GetTransform());
    Frames(60);
    EXPECT_FLOAT_EQ(enemy.Damagable()->CurHPCount(), 10.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no BandData is registered"), 1u);
}

} // namespace
} // namespace game_tests
