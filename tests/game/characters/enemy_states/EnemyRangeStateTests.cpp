// The ranged attack: the nearest hostile re-chosen every frame, pooled bullets from the muzzle
// that hurt only bands the gang table lists as the shooter's enemies, and the weapon put away at
// the end.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/combat/BulletBase.h"
#include "game/progression/weapons/WeaponModels.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace enemy_state_tests {
namespace {

// The attack stands ahead of the chase and the patrol, so a hostile 2.5 m away has the fighter
// shooting within the three frames the tests step, and losing it lets the chain fall through to
// another row.
const Rows ShootRows = {{StatesEnum::AttackRange, true},
                        {StatesEnum::RunToCharacter, true},
                        {StatesEnum::Patrol, true}};

// The tests place a Shooter and a Standing victim, step three frames so that the attack becomes
// the current state, then raise the clip events by hand through the Catcher and look at what left
// the pool. Since time moves only when a test steps it, a count taken before an event and one
// taken straight after differ by that event alone.
class RangeTest : public EnemyStateWorld {
protected:
    void SetUp() override {
        // Must come first: it builds the world whose band table is replaced below, and loads a
        // fresh pistol for each test, so changes to the pistol do not reach the next test.
        EnemyStateWorld::SetUp();
        // Gang 2 fights the hero's band only; every band but 1 and 2 is still a target.
        world.Bands().bandEnemesEditor = {{5, {2, 3}}, {2, {5}}};
        // Called after the new rows are in place, so that it works from them rather than from the
        // ones the base set-up left.
        world.Bands().OnSingletonCreate();
    }

    // A fighter whose clip events come only from the test: its animator is off.
    Fighter Shooter(const std::string& name, glm::vec3 at) {
        Fighter f = MakeFighter(name, {.rows = ShootRows, .at = at});
        // Left on, the animator could raise a shot event of its own between two counts and add a
        // bullet the test did not ask for. The body exists by now because MakeFighter fills it in
        // before returning.
        f.body->animator->SetEnabled(false);
        return f;
    }

    // A victim standing on the floor, 2 m tall, so that a bullet aimed 1 m up meets it.
    CharacterInteractableObjectMarker& Standing(const std::string& name, int band, glm::vec3 at) {
        CharacterInteractableObjectMarker& marker = Victim(name, band, at);
        auto* box = marker.Object().Find<engine::Collider>();
        // With the centre 1 m up, the 2 m box covers heights 0 to 2 above the marker, so a shot at
        // 1 m meets the middle of it. It reaches 0.4 m to each side.
        box->SetSize({0.8f, 2.0f, 0.8f});
        box->SetCenter({0.0f, 1.0f, 0.0f});
        return marker;
    }

    // Null when another state, or none, is current; the tests use that as the sign that the attack
    // is not running.
    EnemyRangeAttackState* Ranged(const Fighter& f) const {
        return dynamic_cast<EnemyRangeAttackState*>(f.Current());
    }
    // Counts by the pistol's own template, so the pistol must have a bullet when this is called.
    // The test that takes the bullet away uses InFlight instead, which does not need the template.
    int Flying() const {
        return engine::ObjectPool::Shared().SpawnedCount(pistol->Bullet()->Object());
    }
    // The bullets out of the pool now.
    static std::vector<BulletBase*> InFlight() {
        std::vector<BulletBase*> flying;
        for (BulletBase* bullet : engine::FindAllOfType<BulletBase>()) {
            // Finding a bullet object is not enough, since one may exist without being spawned;
            // the pool decides which are in use.
            if (engine::ObjectPool::Shared().IsSpawned(bullet->Object())) {
                flying.push_back(bullet);
            }
        }
        return flying;
    }
};

TEST_F(RangeTest, TheShooterTurnsToANearerHostileAtOnce) {
    const glm::vec3 home(0.0f, 0.0f, 40.0f);
    Fighter f = Shooter("gunner", home);
    auto& far = Standing("far", 5, home + glm::vec3(2.5f, 0.0f, 0.0f));
    world.StepFrames(3);
    EnemyRangeAttackState* ranged = Ranged(f);
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->Target(), &far);
    EXPECT_NE(dynamic_cast<RangeWeaponModel*>(f.Weapons().CurWeaponModel()), nullptr)
        << "the pistol is in the hand";

    // About 1.12 m away (1 across, 0.5 along) against 2.5 m for the first, so it must win. Band 3
    // is not in gang 2's table row, which shows that the choice of target does not depend on that
    // row.
    auto& nearer = Standing("nearer", 3, home + glm::vec3(-1.0f, 0.0f, 0.5f));
    world.StepFrames(2);
    // Comparing the pointer shows that the switch happens inside the running state, without
    // leaving and entering it again.
    EXPECT_EQ(f.Current(), ranged) << "the same state goes on";
    EXPECT_EQ(ranged->Target(), &nearer);
    ASSERT_NE(f.body->animation->BodyLookTarget(), nullptr);
    EXPECT_LT(glm::distance(f.body->animation->BodyLookTarget()->WorldPosition(),
                            nearer.GetTransform().WorldPosition()),
              1e-4f)
        << "and looks at it (it has no look points)";

    // Sounds of the ranged weapon play at the character.
    pistol->weaponSounds = {AudioKey::Footstep_01};
    // Drops whatever was heard while the fighter was set up, so the count of one belongs to the
    // event below.
    engine::AudioLog::Clear();
    f.Catcher().OnAttackSoundEventInvoke();
    ASSERT_EQ(engine::AudioLog::Count("Footstep_01"), 1u);
    EXPECT_LT(glm::distance(engine::AudioLog::Played().back().position,
                            f.gang.character->GetTransform().WorldPosition()),
              1e-4f);
}

TEST_F(RangeTest, BulletsHurtOnlyBandsTheTableListsAsTheShootersEnemies) {
    struct Case {
        const char* name;
        int band;
        bool hurt;
    };
    const Case cases[] = {
        {"the hero's band, listed", 5, true},
        {"band 4, hostile to the chain but not listed", 4, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases stand 25 m apart, at x = -12 and x = 13, well out of each other's reach.
        const glm::vec3 home(25.0f * static_cast<float>(n++) - 12.0f, 0.0f, 30.0f);
        Fighter f = Shooter(std::string("gunner ") + c.name, home);
        auto& target = Standing("target", c.band, home + glm::vec3(2.5f, 0.0f, 0.0f));
        world.StepFrames(3);
        ASSERT_NE(Ranged(f), nullptr);
        const int before = Flying();
        f.Catcher().OnRangeAttackStartEventInvoke();
        f.Catcher().OnRangeAttackEventInvoke();
        EXPECT_EQ(Flying(), before + 1) << "one bullet from the pool";
        // At 20 m/s the 2.5 m to the target take about 0.125 s, so after 1.5 s a hit is long
        // settled, while a bullet that hurt nobody is still out of the pool.
        StepSeconds(1.5);
        // The victim starts with the default 100 hit points and the fixture's pistol does 3
        // damage, hence 97.
        EXPECT_FLOAT_EQ(target.Damagable()->CurHPCount(), c.hurt ? 97.0f : 100.0f);
        EXPECT_EQ(Flying(), c.hurt ? before : before + 1)
            << (c.hurt ? "back in the pool on the hit" : "flew through, still flying");
        engine::Destroy(target.Object());
        engine::Destroy(*f.gang.root);
        // A leftover bullet returning during the next case would lower the count after that case
        // had taken its starting number.
        StepSeconds(5.5); // every bullet back
    }
}

TEST_F(RangeTest, ALostTargetEndsTheAttackAndPutsTheWeaponAway) {
    const glm::vec3 home(-10.0f, 0.0f, 50.0f);
    Fighter f = Shooter("last shot", home);
    auto& target = Standing("only", 5, home + glm::vec3(2.0f, 0.0f, 0.0f));
    world.StepFrames(3);
    ASSERT_NE(Ranged(f), nullptr);
    // 1000 damage against 100 hit points kills it, and the death handler set by Victim ends its
    // interaction at once, so the state has no candidate left on its next frames.
    target.Damagable()->Damage(1000.0f, false);
    world.StepFrames(2);
    EXPECT_EQ(Ranged(f), nullptr) << "nobody else in reach: the chain moved on";
    EXPECT_EQ(f.Weapons().CurWeaponModel(), nullptr);
    // Taken after the attack has ended, so a handler still subscribed would show up as one bullet
    // more.
    const int before = Flying();
    f.Catcher().OnRangeAttackEventInvoke();
    EXPECT_EQ(Flying(), before) << "its clip handlers went with it";
}

// Pistol bullets fly 20 m/s, so a new bullet, which takes its first step as it leaves, is a third
// of a metre from where it appeared.
TEST_F(RangeTest, AShotLeavesTheMuzzleNamesTheCharacterAsHitterAndAimsAMetreAboveTheTarget) {
    enum class Model { Muzzle, NoMuzzle, NoBullet };
    struct Case {
        const char* name;
        Model model;
        const char* warning; // said once however often it fires; null: nothing said
    };
    const Case cases[] = {
        {"from the muzzle, along it", Model::Muzzle, nullptr},
        {"a model without a muzzle fires from a metre up", Model::NoMuzzle, "no bullet spawn"},
        {"a weapon without a bullet template fires nothing", Model::NoBullet, "bullet template"},
    };
    // Kept because the pistol is shared by the fighters of this test: the last case clears its
    // bullet, and the end of each round puts it back.
    BulletBase* bulletTemplate = pistol->bullet.Get();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning is counted only against the case that caused
        // it.
        engine::LogCapture log;
        const glm::vec3 home(25.0f * static_cast<float>(n++) - 25.0f, 0.0f, 20.0f);
        Fighter f = Shooter(std::string("aimer ") + c.name, home);
        auto& target = Standing("aimed at", 5, home + glm::vec3(2.5f, 0.0f, 0.0f));
        world.StepFrames(3);
        ASSERT_NE(Ranged(f), nullptr);
        auto* model = dynamic_cast<RangeWeaponModel*>(f.Weapons().CurWeaponModel());
        ASSERT_NE(model, nullptr);
        engine::Transform* muzzle = model->BulletSpawnPoint();
        ASSERT_NE(muzzle, nullptr);
        // Away from the chest and turned a quarter, so that neither can pass for the other.
        muzzle->SetWorldPosition(home + glm::vec3(0.0f, 2.5f, -1.0f));
        muzzle->SetLocalRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
        // Read from the turned muzzle rather than written as a constant, because the rotation set
        // above is local and the world direction also depends on the parents.
        const glm::vec3 heading = muzzle->Forward();
        glm::vec3 from = muzzle->WorldPosition();
        if (c.model == Model::NoMuzzle) {
            model->bulletSpawnPoint = nullptr;
            // The moved muzzle is 1.5 m higher and 1 m behind this point when the character stands
            // at home, some 1.8 m off, so the 0.4 m tolerance below cannot confuse the two
            // origins.
            from = f.gang.character->GetTransform().WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f);
        }
        if (c.model == Model::NoBullet) {
            pistol->bullet = nullptr;
        }

        // Two shots, so that a warning repeated with each shot would be counted twice and fail the
        // check after the loop.
        for (int shot = 0; shot < 2; ++shot) {
            const std::vector<BulletBase*> before = InFlight();
            f.Catcher().OnRangeAttackEventInvoke();
            std::vector<BulletBase*> fired;
            for (BulletBase* bullet : InFlight()) {
                // The first shot's bullet may still be flying when the second leaves, so the new
                // one is found by its absence from the earlier list.
                if (std::find(before.begin(), before.end(), bullet) == before.end()) {
                    fired.push_back(bullet);
                }
            }
            if (c.model == Model::NoBullet) {
                EXPECT_TRUE(fired.empty());
                continue;
            }
            ASSERT_EQ(fired.size(), 1u);
            const BulletBase& bullet = *fired[0];
            EXPECT_LT(glm::distance(bullet.GetTransform().WorldPosition(), from), 0.4f);
            EXPECT_EQ(bullet.Target(), &target.GetTransform());
            EXPECT_EQ(bullet.OwnerBand(), 2) << "the shooter's band";
            EXPECT_EQ(bullet.Damage().damageOwner.Get(), f.gang.root) << "the character hits";
            // The target is unset at launch, although the bullet already knows whom it was aimed
            // at.
            EXPECT_EQ(bullet.Damage().damageTarget.Get(), nullptr);
            EXPECT_FLOAT_EQ(bullet.Damage().damageValue, 3.0f);
            EXPECT_FALSE(bullet.Damage().isCriticalDamage);
            if (c.model == Model::Muzzle) {
                const glm::vec3 left = bullet.GetTransform().WorldPosition() - from;
                // Normalising a displacement near zero would give no usable direction, so the
                // bullet must first have moved.
                ASSERT_GT(glm::length(left), 0.1f);
                // A dot product of 0.999 allows about 2.6 degrees between the flight and the
                // muzzle's forward.
                EXPECT_GT(glm::dot(glm::normalize(left), heading), 0.999f) << "the muzzle's way";
            }
        }
        // A case that expects silence searches for the wider text "enemy ranged" and must find
        // none; the others must find their warning exactly once after two shots.
        EXPECT_EQ(
            log.Count(engine::LogLevel::Warning, c.warning != nullptr ? c.warning : "enemy ranged"),
            c.warning != nullptr ? 1u : 0u);
        pistol->bullet = bulletTemplate;
        engine::Destroy(target.Object());
        engine::Destroy(*f.gang.root);
        StepSeconds(5.5); // every bullet back
    }
}

TEST_F(RangeTest, TheClipsStartAndShotEventsPlayTheGunsOwnClips) {
    const glm::vec3 home(10.0f, 0.0f, 20.0f);
    Fighter f = Shooter("clip gunner", home);
    auto& target = Standing("clip target", 5, home + glm::vec3(2.5f, 0.0f, 0.0f));
    world.StepFrames(3);
    ASSERT_NE(Ranged(f), nullptr);
    auto* model = dynamic_cast<RangeWeaponModel*>(f.Weapons().CurWeaponModel());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->animator.Get(), nullptr);
    // The weapon model has an animator of its own, so its clips can change although the body's
    // animator is off. Both names are read without stepping a frame: the events switch the state
    // directly.
    f.Catcher().OnRangeAttackStartEventInvoke();
    EXPECT_EQ(model->animator->CurrentStateName(0), "AttackStart");
    f.Catcher().OnRangeAttackEventInvoke();
    EXPECT_EQ(model->animator->CurrentStateName(0), "OnAttack");
    engine::Destroy(target.Object());
}

} // namespace
} // namespace enemy_state_tests
