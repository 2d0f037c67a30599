// The ground attack patterns: the slam's warning and timeline, who the blow hurts and where it
// pushes, the ring of bullets, and the spin with its ticks and its slide.

#include "tests/game/regions/GroundAttackWorld.h"
#include "tests/support/game/AudioTestRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Clone.h"
#include "engine/haptics/Haptics.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/regions/bosses/GroundBossAttacks.h"
#include "game/regions/bosses/RegionBossBullet.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <list>
#include <string>
#include <type_traits>

namespace boss_tests {
namespace {

// Init takes the warning's own colour, sets its alpha to 0 and keeps the result as the colour to
// fade back to. Storing the visible colour instead would leave the marker showing after each
// attack.
TEST_F(GroundAttackWorld, InitMakesTheWarningTransparentAndRemembersThatColour) {
    Boss b = Still();
    auto& slam = Add<CircleRegionBossAttack>(b);
    EXPECT_EQ(slam.attackVisualizer->Tint(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(slam.AttackVisualizerDefaultColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(slam.MyBandType(), BossBand);
    auto& spin = Add<RotateRegionBossAttack>(b);
    EXPECT_EQ(spin.attackVisualizer->Tint().a, 0.0f);
    EXPECT_FALSE(effect->IsPlaying()) << "the spin's trail is stopped at Init";
}

// The three phases follow each other: the blow lands when the 1.0 s wind-up ends, and 0.5 s and
// 0.7 s follow it, 2.2 s in all. The agent is held for the whole of it and released at the end.
TEST_F(GroundAttackWorld, ASlamWarnsStrikesOnceAtTheEndOfTheWindUpAndRecovers) {
    Boss b = Still();
    auto& slam = Add<CircleRegionBossAttack>(b);
    slam.attackStartTime = 1.0f;
    slam.attackTime = 0.5f;
    slam.attackEndTime = 0.7f;
    auto& victim = Other("Victim", HeroBand, {1.0f, 0.0f, 0.0f});
    // The reference is to a list that grows with each hit, so it is taken before the attack and
    // read at several points.
    std::vector<double>& hits = HitTimes(victim);
    world.StepFrames(1);
    // The haptics log is shared by the whole program, so entries from earlier would be counted as
    // this slam's.
    engine::Haptics::Clear();

    const double start = Now();
    engine::RoutineHandle routine = slam.Attack(*b.boss);
    EXPECT_TRUE(b.agent->IsStopped());
    // Half of the wind-up. The bounds on the alpha are wide, so they ask for a marker that is
    // partly filled without fixing the exact curve of the fade.
    StepSeconds(0.5);
    const engine::Color half = slam.attackVisualizer->Tint();
    EXPECT_GT(half.a, 0.1f) << "the warning fills";
    EXPECT_LT(half.a, 0.7f);
    EXPECT_TRUE(hits.empty());
    // RunToEnd returns the time it stepped, which is added to what has already passed: about 0.5 s
    // plus 1.7 s.
    const double length = (Now() - start) + RunToEnd(routine);
    EXPECT_NEAR(length, 2.2, 3 * Frame);
    ASSERT_EQ(hits.size(), 1u) << "one blow";
    EXPECT_NEAR(hits[0] - start, 1.0, 2 * Frame);
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 90.0f);
    EXPECT_EQ(slam.impulseSource->FireCount(), 1);
    EXPECT_TRUE(effect->IsPlaying());
    ASSERT_EQ(engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(engine::Haptics::Played()[0].impulse, engine::HapticImpulse::Heavy);
    // The way back is a fade, so the channels are compared with a small tolerance rather than
    // exactly.
    const engine::Color back = slam.attackVisualizer->Tint();
    EXPECT_NEAR(back.r, 0.2f, 1e-5f);
    EXPECT_NEAR(back.a, 0.0f, 1e-5f) << "faded back";
    EXPECT_FALSE(b.agent->IsStopped()) << "resumed";
}

// Unlike the ring's bullets further down, the slam also hurts neutral bands; just the boss's own
// band is spared. The far hostile would qualify by band but stands outside the reach.
TEST_F(GroundAttackWorld, TheSlamSparesTheBossesOwnBandAndPushesEveryoneElseAwayFromItsCentre) {
    struct Case {
        const char* name;
        int band;
        glm::vec3 at;
        bool hurt;
    };
    const std::vector<Case> cases = {
        {"friend", BossBand, {1.0f, 0.0f, 0.0f}, false},
        {"hero", HeroBand, {0.0f, 0.0f, 2.0f}, true},
        {"neutral", NeutralBand, {-1.5f, 0.0f, 0.0f}, true},
        {"far hostile", HostileBand, {6.0f, 0.0f, 0.0f}, false},
    };
    Boss b = Still();
    auto& slam = Add<CircleRegionBossAttack>(b);
    slam.attackStartTime = 0.2f;
    slam.attackTime = 0.1f;
    slam.attackEndTime = 0.1f;
    std::vector<CharacterInteractableObjectMarker*> placed;
    // Sized before the callbacks are made, because they write into it by index. An entry that
    // stays zero means that its character was not pushed.
    std::vector<glm::vec3> pushes(cases.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& m = Other(cases[i].name, cases[i].band, cases[i].at);
        // The index is copied since the loop variable moves on, while the vector is shared by
        // reference so the test can read what was recorded.
        m.OnAddForceAction = [&pushes, i](glm::vec3 direction, float force) {
            pushes[i] = direction * force;
        };
        placed.push_back(&m);
    }
    world.StepFrames(1);
    RunToEnd(slam.Attack(*b.boss));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const float hp = placed[i]->Damagable()->CurHPCount();
        EXPECT_EQ(hp < 100.0f, cases[i].hurt);
        if (cases[i].hurt) {
            const glm::vec3 centre = slam.GetTransform().WorldPosition();
            // The push has the same strength at any distance: with the centre at the origin, the
            // hero 2 m along z gets (0, 0, 500) and the neutral at 1.5 m is pushed by 500 along
            // -x.
            const glm::vec3 away = glm::normalize(cases[i].at - centre) * 500.0f;
            EXPECT_NEAR(glm::length(pushes[i] - away), 0.0f, 1e-2f);
        } else {
            EXPECT_EQ(pushes[i], glm::vec3(0.0f));
        }
    }
}

// Bullets leave at the blow, fly until they meet a wall and do their damage there through their
// own hit area. The walls form a closed square so that each of the eight comes to an end.
TEST_F(GroundAttackWorld, TheRingSpawnsOneBulletPerPointAndEachHurtsOnlyHostilesWhereItEnds) {
    Boss b = Still();
    auto& ring = Add<CircleBulletRegionBossAttack>(b, 1.0f);
    ring.attackStartTime = 0.2f;
    ring.attackTime = 0.1f;
    ring.attackEndTime = 0.1f;
    ring.bulletSpeed = 0.5f;

    engine::SceneObject& prefabObject = engine::SceneObject::Create("Ring Bullet");
    // The prefab stays switched off so that it takes no part in the scene itself; the pool hands
    // out the copies that fly.
    prefabObject.SetActive(false);
    prefabObject.Add<engine::Rigidbody>().SetKinematic(true);
    auto& sphere = prefabObject.Add<engine::Collider>();
    sphere.SetRadius(0.2f);
    sphere.SetTrigger(true);
    // Each bullet carries a hit area of its own, separate from its small trigger sphere: the
    // sphere finds the wall, the area decides who is in range there.
    auto& hitArea = Child(prefabObject, "Hit Area").Add<RegionBossAttackAreaCatcher>();
    hitArea.checkRadius = 1.5f;
    hitArea.SetCheckPoint(0, glm::vec3(0.0f));
    ring.shootBulletPrefab = &prefabObject.Add<RegionBossBullet>();

    // Eight points at the boss's centre, inside its solid body, one every 45 degrees.
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject& point = Child(*b.root, "Spawn " + std::to_string(i));
        point.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        // The headings run from 0 to 315 degrees, so the bullets start from one point and spread
        // out evenly.
        point.GetTransform().SetLocalEuler({0.0f, 45.0f * static_cast<float>(i), 0.0f});
        ring.bulletSpawnPoints.emplace_back(&point.GetTransform());
    }
    // A closed square of walls 8 m out.
    const glm::vec3 walls[] = {
        {8.5f, 1.0f, 0.0f}, {-8.5f, 1.0f, 0.0f}, {0.0f, 1.0f, 8.5f}, {0.0f, 1.0f, -8.5f}};
    for (const glm::vec3& at : walls) {
        engine::SceneObject& wall = engine::SceneObject::Create("Wall");
        wall.GetTransform().SetWorldPosition(at);
        // A wall is 1 m thick around 8.5, which puts its inner face at 8. The length of 18 reaches
        // to 9 on both sides, the neighbours' outer faces, so no gap is left at the corners for
        // the diagonal bullets.
        wall.Add<engine::Collider>().SetSize(at.x != 0.0f ? glm::vec3(1.0f, 3.0f, 18.0f)
                                                          : glm::vec3(18.0f, 3.0f, 1.0f));
    }
    // Beside the wall that the bullet along +z meets.
    auto& hostile = Other("Hostile", HeroBand, {0.3f, 1.0f, 7.4f});
    auto& neutral = Other("Neutral", NeutralBand, {-0.3f, 1.0f, 7.4f});
    auto& friendly = Other("Friend", BossBand, {0.0f, 1.0f, 7.0f});
    world.StepFrames(1);

    engine::RoutineHandle routine = ring.Attack(*b.boss);
    // After the blow at 0.2 s and before the first bullet has had time to reach a wall, so all
    // eight are still out.
    StepSeconds(0.3);
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(prefabObject), 8) << "at the blow";
    RunToEnd(routine);
    StepSeconds(1.0);
    // A count of zero means that the bullets went back to the pool. One that slipped through a
    // wall would still be counted.
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(prefabObject), 0) << "all ended on walls";
    EXPECT_FLOAT_EQ(hostile.Damagable()->CurHPCount(), 90.0f);
    EXPECT_FLOAT_EQ(neutral.Damagable()->CurHPCount(), 100.0f) << "bullets spare neutral bands";
    EXPECT_FLOAT_EQ(friendly.Damagable()->CurHPCount(), 100.0f);
}

// The victim stands beside the boss to record the ticks and the target stands 8 m off to draw the
// slide. Both have 1000 hp, so neither dies and changes the run.
TEST_F(GroundAttackWorld, ASpinHitsAtOnceAndEveryTickTurnsOneWayAndSlidesTowardTheTarget) {
    Boss b = Still();
    b.agent->angularSpeed = 0.0f; // only the spin turns the boss
    auto& spin = Add<RotateRegionBossAttack>(b, 2.0f);
    spin.attackStartTime = 1.0f;
    spin.attackTime = 2.8f;
    spin.attackEveryTime = 0.5f;
    spin.attackEndTime = 0.5f;
    spin.rotateSpeed = 360.0f;
    spin.moveToPointSpeed = 1.0f;
    auto& victim = Other("Victim", HeroBand, {1.0f, 0.0f, 0.0f}, 1000.0f);
    auto& target = Other("Target", HeroBand, {0.0f, 0.0f, 8.0f}, 1000.0f);
    std::vector<double>& hits = HitTimes(victim);
    // The target is set by hand, since the pattern is called directly and no choice has been made.
    b.boss->target = &target;
    world.StepFrames(1);

    const double start = Now();
    engine::RoutineHandle routine = spin.Attack(*b.boss);
    StepSeconds(0.95);
    EXPECT_TRUE(hits.empty()) << "the wind-up";
    EXPECT_FALSE(spin.RotateCharacterTween());
    float turned = 0.0f;
    float last = Heading(b.root->GetTransform());
    // The pattern should take 1.0 + 2.8 + 0.5 = 4.3 s. The limit of 6 s keeps a routine that does
    // not end from hanging the test.
    while (routine.IsRunning() && Now() - start < 6.0) {
        world.StepFrames(1, Frame);
        const float now = Heading(b.root->GetTransform());
        // The remainder folds each step into the range from -180 to 180, so going from 350 to 5
        // degrees counts as 15 and not as -345. The steps keep their sign, so turning back and
        // forth would cancel out and miss the expected sum.
        turned += std::remainder(now - last, 360.0f);
        last = now;
    }
    // Within reach at first: the slide brings the boss toward the target, out of the victim's
    // reach, so count only the ticks while the victim stood in the hit area.
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits[0] - start, 1.0, 2 * Frame) << "the first tick at the spin's start";
    // The gaps are compared instead of the number of hits, because how many ticks the victim gets
    // depends on when the slide carries the boss away.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i] - hits[i - 1], 0.5, 2 * Frame);
    }
    // 360 degrees per second over 2.8 s is 1008 degrees. The tolerance is four frames of turning.
    EXPECT_NEAR(std::abs(turned), 360.0f * 2.8f, 360.0f * 4 * Frame) << "one way, at 360/s";
    const float left =
        glm::length(target.GetTransform().WorldPosition() - b.root->GetTransform().WorldPosition());
    // The slide must have covered at least 85 percent of the way, leaving less than 1.2 m of the
    // 8.
    EXPECT_LT(left, 8.0f * 0.15f) << "closed in by the slide";
    EXPECT_FALSE(spin.RotateCharacterTween().IsActive()) << "stopped";
    EXPECT_FALSE(effect->IsPlaying()) << "the trail too";
    EXPECT_FALSE(spin.AttackRoutine().IsRunning());
}

// The ticks fall at 0.4, 0.9, 1.4, 1.9, 2.4 and 2.9 s. The spin is over at 3.2 s, before a seventh
// at 3.4 s.
TEST_F(GroundAttackWorld, ASpinTicksSixTimesOverItsTimeAndStopsWithTheBossesDeath) {
    Boss b = Still();
    b.agent->angularSpeed = 0.0f;
    auto& spin = Add<RotateRegionBossAttack>(b, 3.0f);
    b.boss->bossAttackType = &spin; // the pattern the boss's death switches off
    spin.attackStartTime = 0.4f;
    spin.attackTime = 2.8f;
    spin.attackEveryTime = 0.5f;
    // Without a slide the victim stays in reach for the entire spin, so each tick shows up as a
    // hit and can be counted.
    spin.moveToPointSpeed = 0.0f;
    auto& victim = Other("Victim", HeroBand, {1.0f, 0.0f, 0.0f}, 1000.0f);
    std::vector<double>& hits = HitTimes(victim);
    world.StepFrames(1);

    const double start = Now();
    RunToEnd(spin.Attack(*b.boss));
    ASSERT_EQ(hits.size(), 6u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i] - start, 0.4 + 0.5 * static_cast<double>(i), 2 * Frame) << i;
    }

    spin.Attack(*b.boss);
    // 0.2 s into the spin, after the 0.4 s wind-up, so there is a running turn for the death to
    // stop.
    StepSeconds(0.6);
    ASSERT_TRUE(spin.RotateCharacterTween().IsActive());
    b.hp->Damage(&victim.Object(), 10000.0f, false);
    // Read without stepping a frame: the turn and the trail have to stop within the Damage call
    // itself.
    EXPECT_FALSE(spin.RotateCharacterTween().IsActive()) << "the spin stops with the pattern";
    EXPECT_FALSE(effect->IsPlaying());
    const std::size_t dead = hits.size();
    // Two more ticks would fall into this second if the routine had survived.
    StepSeconds(1.0);
    EXPECT_EQ(hits.size(), dead) << "no tick after the death";
}

// Switching off the pattern's object would stop its routine along with it. Here the pattern shares
// the boss's object, which stays on, so the routine has to be ended when the pattern itself is
// switched off.
TEST_F(GroundAttackWorld, ASpinOnTheBossesOwnObjectStopsStrikingAtTheBossesDeath) {
    Boss b = Still();
    b.agent->angularSpeed = 0.0f;
    // Put on the boss's own object: the death switches the pattern off alone, the object stays.
    auto& spin = b.root->Add<RotateRegionBossAttack>();
    auto& catcher = Child(*b.root, "Own Hit Area").Add<RegionBossAttackAreaCatcher>();
    catcher.checkRadius = 3.0f;
    catcher.SetCheckPoint(0, b.root->GetTransform().WorldPosition());
    // The pattern is put together by hand instead of through the fixture's Add, so its hit area is
    // assigned before Init is called on it.
    spin.regionBossAttackAreaCatcher = &catcher;
    spin.attackStartTime = 0.2f;
    spin.attackTime = 3.0f;
    spin.attackEveryTime = 0.5f;
    spin.moveToPointSpeed = 0.0f;
    spin.Init(*b.boss);
    b.boss->bossAttackType = &spin;
    auto& victim = Other("Victim", HeroBand, {1.0f, 0.0f, 0.0f}, 1000.0f);
    std::vector<double>& hits = HitTimes(victim);
    world.StepFrames(1);

    engine::RoutineHandle routine = spin.Attack(*b.boss);
    // The first tick is due at 0.2 s and the next at 0.7 s, so the boss dies between two ticks.
    StepSeconds(0.5);
    ASSERT_FALSE(hits.empty()) << "the spin has begun to strike";
    b.hp->Damage(&victim.Object(), 10000.0f, false);
    const std::size_t dead = hits.size();
    // Ticks at 0.7, 1.2 and 1.7 s would fall into this wait if the spin went on.
    StepSeconds(1.5);

    EXPECT_EQ(hits.size(), dead) << "no tick after the death";
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(spin.AttackRoutine().IsRunning());
}

// Death in the middle of the wind-up skips the phase that fades the warning out. The colour, and
// for the spin also the marker's scale, must then be reset some other way before the boss is seen
// again.
TEST_F(GroundAttackWorld, AWarningCutShortByTheBossesDeathIsClearAgainAtItsRespawn) {
    // Generic over the pattern, so that the slam and the spin go through exactly the same steps.
    const auto check = [this](auto& pattern, Boss& b) {
        b.boss->bossAttackType = &pattern;
        pattern.attackStartTime = 1.0f;
        auto& victim = Other("Victim", HeroBand, {8.0f, 0.0f, 8.0f});
        world.StepFrames(1);
        // Taken before the attack, because the spin's punch changes the scale while the marker
        // fills.
        const glm::vec3 scale = pattern.attackVisualizer->GetTransform().LocalScale();
        pattern.Attack(*b.boss);
        StepSeconds(0.7); // the marker is filling (and the spin's marker punching)
        ASSERT_GT(pattern.attackVisualizer->Tint().a, 0.2f);
        b.hp->Damage(&victim.Object(), 10000.0f, false);
        // Longer than the 0.3 s left of the wind-up, so a fade still running after the death would
        // have finished by now and left the marker filled.
        StepSeconds(2.0);

        b.boss->Respawn(glm::vec3(0.0f));
        // Keeps the respawned boss from choosing an attack, whose own warning would tint the
        // marker again before it is checked.
        b.boss->isCanCalculateState = false;
        StepSeconds(1.0);

        EXPECT_EQ(pattern.attackVisualizer->Tint(), pattern.AttackVisualizerDefaultColor())
            << "transparent while idle";
        EXPECT_EQ(pattern.attackVisualizer->GetTransform().LocalScale(), scale);
    };
    {
        SCOPED_TRACE("slam");
        Boss b = Still();
        check(Add<CircleRegionBossAttack>(b), b);
        Remove(b);
    }
    {
        SCOPED_TRACE("spin");
        Boss b = Still();
        check(Add<RotateRegionBossAttack>(b), b);
    }
}

// The boss starts at 180 degrees, the heading the spin turns toward. A turn measured as the
// difference between start and goal would be zero here, and the boss would stand still while it
// strikes.
TEST_F(GroundAttackWorld, ABossAlreadyFacingTheSpinsHeadingStillSpins) {
    Boss b = Still();
    b.agent->angularSpeed = 0.0f;
    b.root->GetTransform().SetWorldEuler({0.0f, 180.0f, 0.0f});
    auto& spin = Add<RotateRegionBossAttack>(b);
    spin.attackStartTime = 0.1f;
    spin.attackTime = 1.0f;
    spin.moveToPointSpeed = 0.0f;
    engine::RoutineHandle routine = spin.Attack(*b.boss);
    float turned = 0.0f;
    float last = Heading(b.root->GetTransform());
    const double start = Now();
    while (routine.IsRunning() && Now() - start < 3.0) {
        world.StepFrames(1, Frame);
        const float now = Heading(b.root->GetTransform());
        turned += std::remainder(now - last, 360.0f);
        last = now;
    }
    // One second at 360 degrees per second is one full turn. Start and end headings are then
    // nearly equal, which is why the loop above adds up the steps instead of comparing the two.
    EXPECT_NEAR(std::abs(turned), 360.0f, 360.0f * 4 * Frame);
}

TEST_F(GroundAttackWorld, TheSlamAndTheSpinPlayTheirSoundsAtTheirMoments) {
    audio_tests::AudioTestRig audio;
    for (AudioKey key : {AudioKey::Boss_Hammer_Attack_Start, AudioKey::Boss_Line_Attack_01,
                         AudioKey::Boss_Hammer_Attack_Ground, AudioKey::Boss_Rotate_Attack_Start,
                         AudioKey::Boss_Rotate_Attack_End}) {
        audio.Add(key, 0.2f, false, 1.0f);
    }
    // The loop clip is set up as a looping one, unlike the five others, and that is what the check
    // on the played sound reads back.
    audio.Add(AudioKey::Boss_Rotate_Attack_Loop, 1.0f, true, 1.0f);
    audio.Start();
    Boss b = Still();
    auto& slam = Add<CircleRegionBossAttack>(b);
    slam.attackStartTime = 1.0f;
    slam.prepareSounds = {AudioKey::Boss_Hammer_Attack_Start};
    slam.jumpSounds = {AudioKey::Boss_Line_Attack_01};
    slam.groundHitSounds = {AudioKey::Boss_Hammer_Attack_Ground};
    // Times are measured from this attack's start, so the log must not hold anything that was
    // played before it.
    engine::AudioLog::Clear();
    const double start = Now();
    RunToEnd(slam.Attack(*b.boss));
    // Gives the time of a clip that was played exactly once. Silence or a repeat gives -1, which
    // is outside the tolerance of each check below, so both cases fail.
    auto at = [&](const char* clip) {
        const std::vector<engine::PlayedSound> plays = engine::AudioLog::PlayedClip(clip);
        return plays.size() == 1 ? plays[0].time - start : -1.0;
    };
    EXPECT_NEAR(at("Boss_Hammer_Attack_Start"), 0.0, Frame);
    EXPECT_NEAR(at("Boss_Line_Attack_01"), 0.6, 2 * Frame) << "the jump, 0.6 s later";
    EXPECT_NEAR(at("Boss_Hammer_Attack_Ground"), 1.0, 2 * Frame) << "at the blow";

    auto& spin = Add<RotateRegionBossAttack>(b);
    spin.attackStartTime = 0.5f;
    spin.attackTime = 1.0f;
    spin.moveToPointSpeed = 0.0f;
    spin.attackStartSounds = {AudioKey::Boss_Rotate_Attack_Start};
    spin.attackEndSounds = {AudioKey::Boss_Rotate_Attack_End};
    engine::AudioLog::Clear();
    const double spun = Now();
    engine::RoutineHandle routine = spin.Attack(*b.boss);
    // 0.3 s into the spin and before its end at 1.5 s, so the loop should be playing at this
    // moment.
    StepSeconds(0.8);
    const std::vector<engine::PlayedSound> loops =
        engine::AudioLog::PlayedClip("Boss_Rotate_Attack_Loop");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(loops[0].time - spun, 0.5, 2 * Frame);
    EXPECT_TRUE(loops[0].loop);
    // Counts sources that are looping and sounding right now. The log alone would not do, as it
    // tells when a sound began but not whether it has stopped.
    auto loopsPlaying = [] {
        int count = 0;
        for (AudioPlayer* player : engine::FindAllOfType<AudioPlayer>()) {
            const engine::AudioSource* source = player->Source();
            count += source != nullptr && source->loop && source->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(loopsPlaying(), 1);
    RunToEnd(routine);
    EXPECT_EQ(loopsPlaying(), 0) << "the loop's player went back to the pool";
    EXPECT_EQ(engine::AudioLog::PlayedClip("Boss_Rotate_Attack_Start").size(), 1u);
    EXPECT_EQ(engine::AudioLog::PlayedClip("Boss_Rotate_Attack_End").size(), 1u);
}

// The other tests assemble their boss in code; this one loads the demo prefab and lets the boss
// choose, walk and strike by itself, so the prefab's own data and wiring are tested too.
TEST_F(GroundAttackWorld, TheDemoBossWalksUpToAHeroAndSlamsItOnce) {
    // The prefab refers to components of all these modules, so their types are registered before
    // it is loaded.
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
    engine::ContentFolder content(DRIFTERS_SOURCE_DIR "/content");
    const engine::SceneObject& prefab = content.LoadPrefab("prefabs/RegionBoss.prefab.json");
    // The boss under test is a clone, placed at the origin without rotation; the loaded prefab
    // itself is left unchanged.
    engine::SceneObject& copy = engine::Clone(prefab, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    auto* boss = copy.Find<RegionBossControllerBase>();
    ASSERT_NE(boss, nullptr);
    world.StepFrames(1);
    // Builds the character's parts at once, before the boss is given time to start and its stats
    // are read.
    boss->characterAnimationBuilderPart->BuildPartsImmediatly();
    StepSeconds(0.6);
    ASSERT_NE(boss->Stats(), nullptr);
    EXPECT_FLOAT_EQ(boss->Stats()->damage, 25.0f);
    EXPECT_FLOAT_EQ(boss->Damagable()->MaxHP(), 600.0f);

    auto& hero = Other("Hero", HeroBand, {6.0f, 0.0f, 0.0f}, 1000.0f);
    std::vector<double>& hits = HitTimes(hero);
    const double start = Now();
    StepSeconds(4.0);
    ASSERT_FALSE(hits.empty()) << "walked within 3 m and slammed";
    // The hero stands 6 m off and the reach is 3 m, so an earlier hit would mean that the walk or
    // the warning had been skipped.
    EXPECT_GT(hits[0] - start, 1.0) << "after the approach and the wind-up";
    // Ties the health to the recorded hits instead of a fixed number: one hit leaves 975 and two
    // leave 950. Damage from any other source would break the equation.
    EXPECT_FLOAT_EQ(hero.Damagable()->CurHPCount(),
                    1000.0f - 25.0f * static_cast<float>(hits.size()));
}

} // namespace
} // namespace boss_tests
