// The aimed patterns: the volleys' timeline and muzzles, what a bullet flies through and what
// ends it, the flame's ticks and turning, and both at the boss's death.

#include "tests/game/regions/BossWorld.h"
#include "tests/support/game/AudioTestRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/regions/bosses/AimedBossAttacks.h"
#include "game/regions/bosses/RegionBossBullet.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <list>
#include <string>
#include <vector>

namespace boss_tests {
namespace {

// Runs two aimed boss patterns, a volley shooter and a flame, in a stepped world and checks when
// they act, whom they hurt and what is left afterwards. A test takes a boss from Still, attaches a
// pattern with Add, sets its timings, then calls Attack and steps frames while it reads the clock,
// the object pool, the audio log and hit points. Muzzle and BulletPrefab supply what the shooter
// fires, HitTimes notes when a marker is damaged, and RunToEnd waits for the attack's routine. The
// fixture keeps the emitter of the pattern added last, so a flame must take it before another Add.
class AimedAttackWorld : public BossWorld {
protected:
    // A boss at the origin facing +z that chooses nothing and turns only by its pattern.
    Boss Still() {
        Boss b = MakeBoss("Boss");
        b.boss->isCanCalculateState = false;
        b.agent->angularSpeed = 0.0f;
        return b;
    }

    // Builds the pattern on a child of the boss with its impulse source, hit area and emitter, and
    // leaves the timings to the caller.
    template <class Pattern>
    Pattern& Add(Boss& b, float hitRadius = 3.0f) {
        engine::SceneObject& object = Child(*b.root, "Pattern");
        object.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto& pattern = object.Add<Pattern>();
        pattern.impulseSource = &object.Add<engine::CameraImpulseSource>();
        auto& catcher = Child(object, "Hit Area").Add<RegionBossAttackAreaCatcher>();
        catcher.checkRadius = hitRadius;
        // The check point is the boss's root as it stands now, not the pattern's object one metre
        // above it. Victims within `hitRadius` of the root are in reach.
        catcher.SetCheckPoint(0, b.root->GetTransform().WorldPosition());
        pattern.regionBossAttackAreaCatcher = &catcher;
        effect = &Child(object, "Effect").Add<engine::ParticleEmitter>();
        // Called after the impulse source and the hit area are linked, so the pattern is complete
        // when it is initialised.
        pattern.Init(*b.boss);
        b.boss->bossAttackType = &pattern; // the pattern the boss's death switches off
        return pattern;
    }

    // A bullet template: a small trigger sphere with a hit area of `radius` at its centre.
    RegionBossBullet& BulletPrefab(float radius = 1.5f) {
        engine::SceneObject& object = engine::SceneObject::Create("Bullet");
        // The template stays switched off. The pool makes the bullets that fly, and the tests
        // count them by this object.
        object.SetActive(false);
        object.Add<engine::Rigidbody>().SetKinematic(true);
        auto& sphere = object.Add<engine::Collider>();
        sphere.SetRadius(0.2f);
        sphere.SetTrigger(true);
        auto& area = Child(object, "Hit Area").Add<RegionBossAttackAreaCatcher>();
        area.checkRadius = radius;
        area.SetCheckPoint(0, glm::vec3(0.0f));
        return object.Add<RegionBossBullet>();
    }

    // A muzzle on the boss at a local place, facing the boss's forward.
    engine::Transform& Muzzle(Boss& b, const std::string& name, glm::vec3 local) {
        // As a child of the boss, the muzzle moves and turns with it, so shots follow the boss's
        // facing.
        engine::Transform& t = Child(*b.root, name).GetTransform();
        t.SetLocalPosition(local);
        return t;
    }

    // Returns the seconds stepped until the routine stops. One that never stops gives about
    // `limit` instead of hanging the test, and a caller that checks the length then fails.
    double RunToEnd(const engine::RoutineHandle& routine, double limit = 10.0) {
        const double start = Now();
        while (routine.IsRunning() && Now() - start < limit) {
            world.StepFrames(1, Frame);
        }
        return Now() - start;
    }

    // Opens a new list of times for this marker and adds the current time on each damage event.
    // Subscribe before the attack starts, or the tick at time zero is missed.
    std::vector<double>& HitTimes(CharacterInteractableObjectMarker& marker) {
        auto& times = hitTimes.emplace_back();
        marker.Damagable()->OnDamage.Subscribe([this, &times](float) { times.push_back(Now()); });
        return times;
    }

    // Unsigned angle in degrees on the ground plane. Heights are dropped, so a target higher or
    // lower than the boss gives the same result. Facing +z with a point at (6, 0, 0) gives 90. The
    // point must not lie straight above or below, since the flat direction would have no length.
    static float AngleTo(const engine::Transform& t, glm::vec3 point) {
        glm::vec3 to = point - t.WorldPosition();
        to.y = 0.0f;
        const glm::vec3 f = t.Forward();
        // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
        // that.
        return glm::degrees(std::acos(std::clamp(
            glm::dot(glm::normalize(glm::vec3(f.x, 0.0f, f.z)), glm::normalize(to)), -1.0f, 1.0f)));
    }

    engine::ParticleEmitter* effect = nullptr;
    // A list and not a vector: the damage handlers and the flame test hold references to its
    // elements, which must stay valid while more are added.
    std::list<std::vector<double>> hitTimes;
};

// When a bullet was first seen, in seconds from the attack's start, and the index of the muzzle it
// left.
struct Spawn {
    double time;
    int muzzle;
};

// The first volley leaves after the start time and one delay, 0.3 + 0.5 = 0.8 s, and the next ones
// 0.5 s apart. A muzzle's pause shifts only its own bullet, so 0.2 s turns 0.8 into 1.0. The delay
// after the attack counts once, not per volley: 0.3 + 1.5 + 0.2 + 0.3 = 2.3 s in the first case.
// In the second the routine ends at 0.9 s, yet the other bullet still leaves at 1.2 s.
TEST_F(AimedAttackWorld, VolleysKeepTheirTimelineAndEachMuzzleItsPause) {
    struct Case {
        const char* name;
        int attackCount;
        std::vector<float> pauses;
        float delayAfterAttack;
        float attackEndTime;
        double length;
        // Seconds from the attack's start, per bullet in leaving order, with its muzzle.
        std::vector<std::pair<double, int>> bullets;
    };
    const std::vector<Case> cases = {
        {"three volleys of two",
         3,
         {0.0f, 0.2f},
         0.2f,
         0.3f,
         0.3 + 3 * 0.5 + 0.2 + 0.3,
         {{0.8, 0}, {1.0, 1}, {1.3, 0}, {1.5, 1}, {1.8, 0}, {2.0, 1}}},
        {"a bullet pending at the end leaves later",
         1,
         {0.0f, 0.4f},
         0.0f,
         0.1f,
         0.3 + 0.5 + 0.0 + 0.1,
         {{0.8, 0}, {1.2, 1}}},
        {"no muzzles keep the timings", 2, {}, 0.2f, 0.3f, 0.3 + 2 * 0.5 + 0.2 + 0.3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boss b = Still();
        auto& shoot = Add<ShootRegionBossAttack>(b);
        shoot.attackStartTime = 0.3f;
        shoot.delayBeforeAttack = 0.5f;
        shoot.delayAfterAttack = c.delayAfterAttack;
        shoot.attackEndTime = c.attackEndTime;
        shoot.attackCount = c.attackCount;
        shoot.bulletSpeed = 0.0f; // they stay where they left
        RegionBossBullet& prefab = BulletPrefab();
        shoot.shootBulletPrefab = &prefab;
        std::vector<glm::vec3> muzzles;
        for (std::size_t i = 0; i < c.pauses.size(); ++i) {
            // Puts muzzle 0 at x = -1 and muzzle 1 at x = 1, so the sign of a bullet's x tells
            // which one it left.
            const glm::vec3 local{static_cast<float>(i) * 2.0f - 1.0f, 1.0f, 1.5f};
            shoot.shootPattern.push_back(
                {&Muzzle(b, "Muzzle " + std::to_string(i), local), c.pauses[i]});
            muzzles.push_back(local);
        }
        world.StepFrames(1);

        const double start = Now();
        engine::RoutineHandle routine = shoot.Attack(*b.boss);
        // Checked before any frame is stepped: the call itself must already stop the boss.
        EXPECT_TRUE(b.agent->IsStopped());
        std::vector<Spawn> spawns;
        std::vector<const engine::SceneObject*> seen;
        for (RegionBossBullet* earlier : engine::FindAllOfType<RegionBossBullet>()) {
            seen.push_back(&earlier->Object()); // left by the cases before
        }
        double ended = -1.0;
        const engine::SceneObject& prefabObject = prefab.Object();
        // Watches one second past the expected end, so that a bullet which outlasts the routine is
        // still seen.
        while (Now() - start < c.length + 1.0) {
            for (RegionBossBullet* bullet : engine::FindAllOfType<RegionBossBullet>()) {
                // The template carries the same component as the bullets and must not count as a
                // shot.
                if (&bullet->Object() == &prefabObject ||
                    std::find(seen.begin(), seen.end(), &bullet->Object()) != seen.end()) {
                    continue;
                }
                seen.push_back(&bullet->Object());
                const glm::vec3 at = bullet->GetTransform().WorldPosition();
                spawns.push_back({Now() - start, at.x < 0.0f ? 0 : 1});
            }
            // Notes the first frame on which the routine has stopped. If it never does, the value
            // stays at -1 and the length check fails.
            if (ended < 0.0 && !routine.IsRunning()) {
                ended = Now() - start;
            }
            world.StepFrames(1, Frame);
        }
        // Two frames of tolerance, because waits end on frame steps and not at exact times.
        EXPECT_NEAR(ended, c.length, 2 * Frame);
        EXPECT_EQ(shoot.VolleysFired(), c.attackCount);
        EXPECT_EQ(shoot.impulseSource->FireCount(), c.attackCount) << "one impulse per volley";
        // An ASSERT, because the loop below indexes the expected bullets by the number seen.
        ASSERT_EQ(spawns.size(), c.bullets.size());
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            EXPECT_NEAR(spawns[i].time, c.bullets[i].first, 2 * Frame) << i;
            EXPECT_EQ(spawns[i].muzzle, c.bullets[i].second) << i;
        }
        EXPECT_FALSE(b.agent->IsStopped()) << "resumed";
        Remove(b);
    }
}

TEST_F(AimedAttackWorld, ABulletFliesThroughTriggersAndTheBossesBodyAndEndsOnAWall) {
    struct Case {
        const char* name;
        // What stands 4 m ahead of the muzzle: a trigger box, a wall, or nothing but the boss's
        // own body, which the bullet starts behind.
        enum { Trigger, Wall, BossBody } ahead;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"trigger", Case::Trigger, false},
        {"wall", Case::Wall, true},
        {"the boss's body", Case::BossBody, false},
    };
    audio_tests::AudioTestRig audio;
    // Both clips are registered so that the audio log can tell a shot from an impact.
    audio.Add(AudioKey::Weapon_Shotgun_Impact, 0.2f, false, 1.0f);
    audio.Add(AudioKey::Weapon_Shotgun_Shot, 0.2f, false, 1.0f);
    audio.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boss b = Still();
        auto& shoot = Add<ShootRegionBossAttack>(b);
        shoot.attackStartTime = 0.0f;
        shoot.delayBeforeAttack = 0.1f;
        shoot.delayAfterAttack = 0.1f;
        shoot.attackEndTime = 0.1f;
        // At 0.1 m per frame a bullet needs about 40 frames for the 4 m to the block, far less
        // than the time stepped below.
        shoot.bulletSpeed = 0.1f;
        RegionBossBullet& prefab = BulletPrefab(1.5f);
        shoot.shootBulletPrefab = &prefab;
        // Behind the boss for the body case, in front of it otherwise.
        const float z = c.ahead == Case::BossBody ? -3.0f : 1.5f;
        shoot.shootPattern.push_back({&Muzzle(b, "Muzzle", {0.0f, 1.0f, z}), 0.0f});
        const float wallZ = z + 4.0f;
        engine::SceneObject* block = nullptr;
        if (c.ahead != Case::BossBody) {
            block = &engine::SceneObject::Create("Block");
            // The box is 1 m deep, so its centre lies half a metre behind `wallZ` and its near
            // face exactly on it, at 1.5 + 4 = 5.5.
            block->GetTransform().SetWorldPosition({0.0f, 1.0f, wallZ + 0.5f});
            auto& box = block->Add<engine::Collider>();
            box.SetSize({6.0f, 3.0f, 1.0f});
            box.SetTrigger(c.ahead == Case::Trigger);
        }
        // Both stand half a metre before the wall and 0.8 m to either side of the line of flight.
        // That is about 0.94 m from where the path meets the wall, inside the bullet's 1.5 m hit
        // area.
        auto& hostile = Other("Hostile", HeroBand, {0.8f, 1.0f, wallZ - 0.5f});
        auto& neutral = Other("Neutral", NeutralBand, {-0.8f, 1.0f, wallZ - 0.5f});
        glm::vec3 push{0.0f};
        // Direction times force in one vector lets the test check both the strength and the way of
        // the push.
        hostile.OnAddForceAction = [&push](glm::vec3 d, float f) {
            push = d * f;
        };
        world.StepFrames(1);
        engine::AudioLog::Clear();

        shoot.Attack(*b.boss);
        StepSeconds(1.5); // 15 m at 0.1 m per frame
        // A bullet that has ended is back in the pool and no longer counted; one still flying
        // counts as 1.
        const int left = engine::ObjectPool::Shared().SpawnedCount(prefab.Object());
        EXPECT_EQ(left, c.ends ? 0 : 1);
        EXPECT_EQ(engine::AudioLog::PlayedClip("Weapon_Shotgun_Impact").size(), c.ends ? 1u : 0u);
        EXPECT_EQ(engine::AudioLog::PlayedClip("Weapon_Shotgun_Shot").size(), 1u);
        if (c.ends) {
            // The hit takes 10 of 100 hit points.
            EXPECT_FLOAT_EQ(hostile.Damagable()->CurHPCount(), 90.0f);
            EXPECT_FLOAT_EQ(neutral.Damagable()->CurHPCount(), 100.0f) << "not hostile";
            EXPECT_NEAR(glm::length(push), 500.0f, 1e-2f);
            EXPECT_LT(push.z, 0.0f) << "pushed away from where the bullet ended";
        } else {
            // In the trigger case the bullet passes this close to the hostile and still does no
            // harm: the damage comes with the bullet's end, not with its flight.
            EXPECT_FLOAT_EQ(hostile.Damagable()->CurHPCount(), 100.0f);
        }
        Remove(b);
        // A bullet that did not end would fly on into the next case.
        for (RegionBossBullet* flying : engine::FindAllOfType<RegionBossBullet>()) {
            engine::Destroy(flying->Object());
        }
        if (block != nullptr) {
            engine::Destroy(*block);
        }
        engine::Destroy(hostile.Object());
        engine::Destroy(neutral.Object());
        world.StepFrames(1);
    }
}

// The long start time leaves a full second of turning before a shot. The volleys are due at about
// 1.3 s and 1.6 s, both after the target has been removed.
TEST_F(AimedAttackWorld, TheShooterTurnsToItsTargetAndFiresWhereItFacesOnceTheTargetIsGone) {
    Boss b = Still();
    auto& shoot = Add<ShootRegionBossAttack>(b);
    shoot.attackStartTime = 1.0f;
    shoot.delayBeforeAttack = 0.3f;
    shoot.attackCount = 2;
    auto& target = Other("Target", HeroBand, {6.0f, 0.0f, 0.0f}); // 90 degrees to the right
    b.boss->target = &target;
    world.StepFrames(1);

    engine::RoutineHandle routine = shoot.Attack(*b.boss);
    StepSeconds(1.0);
    const float after = AngleTo(b.root->GetTransform(), target.GetTransform().WorldPosition());
    // 5 x frame time of the way each frame: 90 x (1 - 5/60)^60, under half a degree.
    EXPECT_LT(after, 1.0f);
    // Turned back to face +z, with the scalar part of the quaternion first, so that any later
    // turning would show.
    b.root->GetTransform().SetWorldRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Cleared before the object is destroyed, so the boss is not left pointing at a marker that is
    // gone.
    b.boss->target = nullptr;
    engine::Destroy(target.Object());
    RunToEnd(routine);
    EXPECT_EQ(shoot.VolleysFired(), 2) << "fires on without a target";
    // A dot product of 1 means no turn at all; the tolerance allows less than one degree.
    EXPECT_NEAR(glm::dot(b.root->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "no turning without a target";
}

TEST_F(AimedAttackWorld, ABossesDeathStopsPendingBulletsAndTheFlame) {
    {
        SCOPED_TRACE("shoot");
        Boss b = Still();
        auto& shoot = Add<ShootRegionBossAttack>(b);
        shoot.attackStartTime = 0.0f;
        shoot.delayBeforeAttack = 0.1f;
        // A bullet that does not move cannot hit anything and end, so the count changes only if
        // another one leaves.
        shoot.bulletSpeed = 0.0f;
        RegionBossBullet& prefab = BulletPrefab();
        shoot.shootBulletPrefab = &prefab;
        shoot.shootPattern.push_back({&Muzzle(b, "A", {-1.0f, 1.0f, 1.5f}), 0.0f});
        // The volley fires at 0.1 s, so this muzzle's bullet is due at 0.6 s. The boss dies at
        // 0.25 s, with one bullet out and this one pending.
        shoot.shootPattern.push_back({&Muzzle(b, "B", {1.0f, 1.0f, 1.5f}), 0.5f});
        shoot.Attack(*b.boss);
        StepSeconds(0.25);
        ASSERT_EQ(engine::ObjectPool::Shared().SpawnedCount(prefab.Object()), 1);
        b.hp->Damage(&engine::SceneObject::Create("Killer"), 10000.0f, false);
        // Runs to 1.25 s, well past the moment the second bullet was due.
        StepSeconds(1.0);
        EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(prefab.Object()), 1)
            << "the second muzzle's bullet never leaves";
        Remove(b);
    }
    {
        SCOPED_TRACE("flame");
        audio_tests::AudioTestRig audio;
        audio.Add(AudioKey::Boss_Flame_Attack_Start, 0.2f, false, 1.0f);
        audio.Add(AudioKey::Boss_Flame_Attack_Loop, 1.0f, true, 1.0f);
        audio.Start();
        Boss b = Still();
        auto& flame = Add<FiremanShootRegionBossAttack>(b);
        flame.onFireParticle = effect;
        flame.attackTime = 3.0f;
        flame.damageDelay = 0.5f;
        // With 1000 hit points the victim outlives the flame's ticks of 10, so an end to the hits
        // cannot come from its own death.
        auto& victim = Other("Victim", HeroBand, {1.0f, 0.0f, 0.0f}, 1000.0f);
        std::vector<double>& hits = HitTimes(victim);
        world.StepFrames(1);
        flame.Attack(*b.boss);
        StepSeconds(0.7);
        ASSERT_NE(flame.LoopSoundPlayer(), nullptr);
        // Kept because the pattern gives null after the death, while the player itself must still
        // be checked for silence.
        AudioPlayer* loop = flame.LoopSoundPlayer();
        ASSERT_TRUE(effect->IsPlaying());
        b.hp->Damage(&victim.Object(), 10000.0f, false);
        // Taken straight after the killing blow with no frame between, so a single later tick
        // would change the count.
        const std::size_t dead = hits.size();
        // The flame was set to burn for 3 s with a tick each 0.5 s, so ticks would have fallen due
        // in this time had it gone on.
        StepSeconds(1.5);
        EXPECT_EQ(hits.size(), dead) << "no tick after the death";
        EXPECT_FALSE(effect->IsPlaying());
        EXPECT_EQ(flame.LoopSoundPlayer(), nullptr);
        EXPECT_FALSE(loop->Source() != nullptr && loop->Source()->IsPlaying())
            << "the loop's player went back to the pool";
    }
}

// Ticks fall at 0, 0.5, 1.0 and 1.5 s. The next would come at 2.0 s, after the 1.8 s of flame, so
// each hostile is hit four times and keeps 1000 - 40 = 960 hit points.
TEST_F(AimedAttackWorld, TheFlameTicksAtItsDelayHurtingHostilesWithoutAPush) {
    audio_tests::AudioTestRig audio;
    audio.Add(AudioKey::Boss_Flame_Attack_Start, 0.2f, false, 1.0f);
    audio.Add(AudioKey::Boss_Flame_Attack_Loop, 1.0f, true, 1.0f);
    audio.Start();
    Boss b = Still();
    auto& flame = Add<FiremanShootRegionBossAttack>(b);
    flame.onFireParticle = effect;
    // Not part of the flame's expected length, which is 1.8 + 0.4 s: the fire and the first tick
    // come at once when the attack is called.
    flame.attackStartTime = 0.5f;
    flame.attackTime = 1.8f;
    flame.attackEndTime = 0.4f;
    flame.damageDelay = 0.5f;
    struct Who {
        const char* name;
        int band;
        bool hurt;
    };
    const std::vector<Who> who = {{"hero", HeroBand, true},
                                  {"hostile", HostileBand, true},
                                  {"neutral", NeutralBand, false},
                                  {"friend", BossBand, false}};
    std::vector<CharacterInteractableObjectMarker*> placed;
    std::vector<std::vector<double>*> hits;
    int pushes = 0;
    for (std::size_t i = 0; i < who.size(); ++i) {
        // The four stand in a row at x = 1, 0.5, 0 and -0.5, at most about 1.4 m from the boss and
        // so all within the 3 m hit area. Only the band decides who is hurt.
        auto& m = Other(who[i].name, who[i].band, {1.0f - 0.5f * static_cast<float>(i), 0.0f, 1.0f},
                        1000.0f);
        m.OnAddForceAction = [&pushes](glm::vec3, float) {
            ++pushes;
        };
        hits.push_back(&HitTimes(m));
        placed.push_back(&m);
    }
    // 90 degrees to the right: the turning starts from far off.
    auto& target = Other("Target", HeroBand, {10.0f, 1.0f, 0.0f});
    // At 10 m the target is outside the hit area and serves only to steer the turn.
    b.boss->target = &target;
    world.StepFrames(1);
    engine::AudioLog::Clear();

    const double start = Now();
    engine::RoutineHandle routine = flame.Attack(*b.boss);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NE(flame.LoopSoundPlayer(), nullptr);
    world.StepFrames(6, Frame);
    // Both turning routines step at the start and in each of these frames: 14 steps of 5/60 of
    // the way, where one routine alone would have taken 7.
    const float left = AngleTo(b.root->GetTransform(), target.GetTransform().WorldPosition());
    const float k = 1.0f - 5.0f / 60.0f;
    // Fourteen steps leave about 26.6 of the 90 degrees, and the bounds of 13 and 15 steps give
    // 29.0 and 24.4. Seven steps would leave about 49, so a lost turning routine fails here.
    EXPECT_LT(left, 90.0f * std::pow(k, 13.0f));
    EXPECT_GT(left, 90.0f * std::pow(k, 15.0f));
    const double length = (Now() - start) + RunToEnd(routine);
    EXPECT_NEAR(length, 1.8 + 0.4, 2 * Frame);

    for (std::size_t i = 0; i < who.size(); ++i) {
        SCOPED_TRACE(who[i].name);
        if (!who[i].hurt) {
            EXPECT_TRUE(hits[i]->empty());
            continue;
        }
        // An ASSERT, because the loop below reads four entries.
        ASSERT_EQ(hits[i]->size(), 4u);
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_NEAR((*hits[i])[t] - start, 0.5 * static_cast<double>(t), 2 * Frame) << t;
        }
        EXPECT_FLOAT_EQ(placed[i]->Damagable()->CurHPCount(), 1000.0f - 4 * 10.0f);
    }
    EXPECT_EQ(pushes, 0) << "the flame does not push";
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(flame.LoopSoundPlayer(), nullptr) << "the loop went back to the pool";
    // The start sound plays once per attack, not once per tick.
    EXPECT_EQ(engine::AudioLog::PlayedClip("Boss_Flame_Attack_Start").size(), 1u);
    // The boss may walk again once the routine has ended.
    EXPECT_FALSE(b.agent->IsStopped());
}

} // namespace
} // namespace boss_tests
