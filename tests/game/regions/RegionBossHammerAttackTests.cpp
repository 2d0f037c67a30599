// The hammer boss: the smash and the throw by turns, their paths and areas, the hammers going
// back to their hands, the boss's death mid-flight and the loop sound.

#include "tests/game/regions/BossWorld.h"
#include "tests/support/game/AudioTestRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/regions/bosses/HammerBossAttack.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace boss_tests {
namespace {

// Plays a hammer boss pattern through whole attacks and checks its flight paths, damage, sounds
// and clean-up. SetUpBoss builds the boss, a hammer in each hand, the two hit areas and the mark,
// then initialises the pattern. The tests start Attack by hand and step the world with RunToEnd,
// Watch or plain waits. The pattern remembers its last move between calls, so the order of Attack
// calls matters: on a fresh fixture the first is the smash with the left hammer and the second the
// throw with the right one.
class HammerAttackWorld : public BossWorld {
protected:
    void SetUpBoss() {
        b = MakeBoss("Boss");
        // With the choice off, the moves a test starts by hand are meant to be the only ones, so
        // the turn order stays predictable.
        b.boss->isCanCalculateState = false;
        // The hands and hammers are children of the boss, so a turn towards the target would shift
        // the hammers' starting points and spoil the expected paths.
        b.agent->angularSpeed = 0.0f;
        engine::SceneObject& object = Child(*b.root, "Pattern");
        object.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        left = &Child(*b.root, "Left Hand").GetTransform();
        left->SetLocalPosition({-0.8f, 1.5f, 0.0f});
        right = &Child(*b.root, "Right Hand").GetTransform();
        right->SetLocalPosition({0.8f, 1.5f, 0.0f});
        leftHammer = &Child(left->Object(), "Left Hammer").GetTransform();
        // A hammer offset other than zero lets the tests tell a restored grip from a hammer merely
        // parented to the hand at its origin.
        leftHammer->SetLocalPosition({0.0f, 0.2f, 0.3f});
        rightHammer = &Child(right->Object(), "Right Hammer").GetTransform();
        rightHammer->SetLocalPosition({0.0f, 0.2f, 0.3f});
        object.SetActive(false); // wakes with the hammers in place
        hammer = &object.Add<BendHummerRegionBossAttack>();
        hammer->impulseSource = &object.Add<engine::CameraImpulseSource>();
        hammer->leftHummer = leftHammer;
        hammer->rightHummer = rightHammer;
        auto& base = Child(object, "Throw Area").Add<RegionBossAttackAreaCatcher>();
        base.checkRadius = 1.0f;
        base.SetCheckPoint(0, object.GetTransform().WorldPosition());
        hammer->regionBossAttackAreaCatcher = &base;
        auto& smash = Child(object, "Smash Area").Add<RegionBossAttackAreaCatcher>();
        smash.checkRadius = 1.0f;
        smash.SetCheckPoint(0, object.GetTransform().WorldPosition());
        hammer->upAttackAreaCatcher = &smash;
        mark = &Child(object, "Mark").Add<engine::SpriteView>();
        mark->SetTint({0.2f, 0.2f, 0.2f, 0.5f});
        hammer->upAttackVisualizers = mark;
        hammer->upAttackStartTime = 0.2f;
        hammer->upAttackEndTime = 0.2f;
        hammer->bendAttackStartTime = 0.2f;
        hammer->bendAttackEndTime = 0.2f;
        hammer->bendAttackCheckTimeout = 0.05f;
        hammer->hummerSpeed = 10.0f;
        // The order matters: the fields are filled while the object sleeps, then it wakes, and
        // only then does Init read the settings. A test that changes the speed later has to call
        // Init again to get its check of the speed.
        object.SetActive(true);
        hammer->Init(*b.boss);
        b.boss->bossAttackType = hammer;
    }

    // Steps one frame at a time and returns the world time used, so the result is rounded up to a
    // whole frame. A routine that does not stop makes it return about `limit` seconds instead of
    // hanging the test.
    double RunToEnd(const engine::RoutineHandle& routine, double limit = 10.0) {
        const double start = Now();
        while (routine.IsRunning() && Now() - start < limit) {
            world.StepFrames(1, Frame);
        }
        return Now() - start;
    }

    // Runs the attack, returning the hammer's highest point and its least distance to each point.
    struct Flight {
        // The infinities make the first sample replace them, so a flight that was not sampled at
        // all fails the range checks rather than passing by chance.
        float top = -std::numeric_limits<float>::infinity();
        std::vector<float> nearest;
    };
    // Starts the next move in turn itself, so the caller must pass the hammer which that move
    // uses. Positions are read once a frame: a point passed between two frames is measured up to
    // half a frame's travel too far, which is why the callers allow 0.2 m on points in mid-path.
    // `nearest` keeps the order of `points`.
    Flight Watch(engine::Transform& flying, const std::vector<glm::vec3>& points) {
        Flight f;
        f.nearest.assign(points.size(), std::numeric_limits<float>::infinity());
        engine::RoutineHandle routine = hammer->Attack(*b.boss);
        const double start = Now();
        while (routine.IsRunning() && Now() - start < 10.0) {
            world.StepFrames(1, Frame);
            const glm::vec3 at = flying.WorldPosition();
            f.top = std::max(f.top, at.y);
            for (std::size_t i = 0; i < points.size(); ++i) {
                f.nearest[i] = std::min(f.nearest[i], glm::length(at - points[i]));
            }
        }
        // These frames are not sampled, so `top` and `nearest` describe the attack alone and not
        // the return.
        StepSeconds(0.6); // the way back to the hand
        return f;
    }

    Boss b;
    BendHummerRegionBossAttack* hammer = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* leftHammer = nullptr;
    engine::Transform* rightHammer = nullptr;
    engine::SpriteView* mark = nullptr;
};

TEST_F(HammerAttackWorld, SmashFirstThenThrowByTurnsEachWithItsDamage) {
    SetUpBoss();
    auto& hero = Other("Hero", HeroBand, {4.0f, 0.0f, 0.0f}, 1000.0f);
    // About 0.36 m from the hero, well inside the 1 m radius of the areas, so only its band can
    // spare it.
    auto& own = Other("Own", BossBand, {4.2f, 0.0f, 0.3f}, 1000.0f);
    b.boss->target = &hero;
    world.StepFrames(1);
    engine::LogCapture log;
    struct Step {
        const char* logged;
        int lastAttackAfter;
        float damagePerHit;
    };
    // The third row shows that the turn wraps round: after a throw leaves the last attack at 0,
    // the smash comes up again and sets it to 1.
    const std::vector<Step> steps = {{"smashes with a hammer", 1, 30.0f},
                                     {"throws a hammer", 0, 10.0f},
                                     {"smashes with a hammer", 1, 30.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.logged);
        // The first and third rows look for the same text, so a line left from an earlier move
        // would satisfy the third.
        log.Clear();
        std::vector<float> hits;
        const engine::EventToken token =
            hero.Damagable()->OnDamage.Subscribe([&hits](float amount) { hits.push_back(amount); });
        // The count runs on through the whole test, so only the difference belongs to this move.
        const int impulses = hammer->impulseSource->FireCount();
        RunToEnd(hammer->Attack(*b.boss));
        // The handler holds a reference to this round's `hits`, so it has to go before the round
        // ends, and before the ASSERT below can leave the test.
        hero.Damagable()->OnDamage.Unsubscribe(token);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, s.logged));
        EXPECT_EQ(hammer->LastAttack(), s.lastAttackAfter);
        // An empty list would pass the loop below without checking a single amount.
        ASSERT_FALSE(hits.empty());
        for (float amount : hits) {
            EXPECT_FLOAT_EQ(amount, s.damagePerHit);
        }
        // `hits` holds the hero's hits only, so equal numbers also mean that the boss's neighbour
        // of the same band caused no impulse.
        EXPECT_EQ(hammer->impulseSource->FireCount() - impulses, static_cast<int>(hits.size()))
            << "an impulse for each character hit";
        StepSeconds(0.6);
    }
    EXPECT_FLOAT_EQ(own.Damagable()->CurHPCount(), 1000.0f) << "never the own band";
}

TEST_F(HammerAttackWorld, TheSmashArcsOverTheMidpointAndTheThrowPassesItsFourWaypoints) {
    SetUpBoss();
    auto& hero = Other("Hero", HeroBand, {4.0f, 0.0f, 0.0f}, 1000.0f);
    b.boss->target = &hero;
    world.StepFrames(1);
    const glm::vec3 t = hero.GetTransform().WorldPosition();
    // The pattern stands 1 m above the boss, 4 m from the hero along x: M lies halfway to 1 m
    // above the hero, and d = 1 m above the hero minus M.
    const glm::vec3 a = hammer->GetTransform().WorldPosition();
    // The expected points below are written for exactly 4 m along x; with another distance they
    // would be wrong, so the test stops here.
    ASSERT_NEAR(t.x - a.x, 4.0f, 1e-4f);
    // Worked out: the point 1 m above the hero minus `a` is about (4, 0, 0), so M is `a` + (2, 0,
    // 0) and the top of the smash is `a` + (2, 5, 0).
    const glm::vec3 m = a + 0.5f * (t + glm::vec3(0.0f, 1.0f, 0.0f) - a);
    const glm::vec3 top = hammer->SmashTop(t);
    EXPECT_NEAR(glm::length(top - (m + glm::vec3(0.0f, 5.0f, 0.0f))), 0.0f, 1e-5f);
    // Three points come from the pattern: one side of M, the point above the target, the other
    // side. The fourth is where the hammer started, added further down.
    const std::vector<glm::vec3> waypoints = hammer->ThrowWaypoints(t);
    ASSERT_EQ(waypoints.size(), 3u);
    // d = (2, small, 0): a quarter turn each way about the vertical, at M's height.
    const std::vector<glm::vec3> expected = {m + glm::vec3(0.0f, 0.0f, -2.0f),
                                             t + glm::vec3(0.0f, 1.0f, 0.0f),
                                             m + glm::vec3(0.0f, 0.0f, 2.0f)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(waypoints[i] - expected[i]), 0.0f, 1e-5f) << i;
    }

    {
        SCOPED_TRACE("smash");
        const glm::vec3 homeLocal = leftHammer->LocalPosition();
        // The first attack of a fresh pattern is the smash, hence the left hammer. Index 0 is the
        // top of the arc, index 1 the landing point.
        const Flight f = Watch(*leftHammer, {top, t});
        // The hand holds the hammer at about 1.7 m and the top lies near 6 m, so the highest
        // sample can only come from the arc.
        EXPECT_NEAR(f.top, top.y, 0.2f) << "through M + (0, 5, 0)";
        EXPECT_LT(f.nearest[0], 0.2f);
        // Tighter than the bound for the top: the flight ends here, while the top is passed
        // between frames.
        EXPECT_LT(f.nearest[1], 0.05f) << "lands on the target";
        EXPECT_NEAR(glm::length(hammer->upAttackAreaCatcher->GetTransform().WorldPosition() - t),
                    0.0f, 0.05f)
            << "the smash's area where the hammer landed";
        EXPECT_EQ(leftHammer->Parent(), left) << "back in its hand";
        // Parent and local offset are checked together, since attaching to the hand alone would
        // not bring the grip back.
        EXPECT_NEAR(glm::length(leftHammer->LocalPosition() - homeLocal), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(mark->GetTransform().WorldPosition() -
                                hammer->GetTransform().WorldPosition()),
                    0.0f, 1e-4f)
            << "the mark went back to the pattern";
        const engine::Color idle = hammer->AttackVisualizerDefaultColor();
        EXPECT_NEAR(mark->Tint().r, idle.r, 1e-5f);
        EXPECT_NEAR(mark->Tint().a, idle.a, 1e-5f) << "faded back to its own colour";
    }
    {
        SCOPED_TRACE("throw");
        // Read before the attack, because the hammer leaves its hand during the throw.
        const glm::vec3 start = rightHammer->WorldPosition();
        const glm::vec3 homeLocal = rightHammer->LocalPosition();
        std::vector<glm::vec3> all = expected;
        all.push_back(start);
        const Flight f = Watch(*rightHammer, all);
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_LT(f.nearest[i], 0.2f) << "waypoint " << i;
        }
        EXPECT_EQ(rightHammer->Parent(), right);
        EXPECT_NEAR(glm::length(rightHammer->LocalPosition() - homeLocal), 0.0f, 1e-3f);
    }
}

TEST_F(HammerAttackWorld, ADeathMidFlightEndsTheAnimationsAndLeavesTheHammersDetached) {
    audio_tests::AudioTestRig audio;
    audio.Add(AudioKey::Boss_Hammer_Attack_Loop, 1.0f, true, 1.0f);
    audio.Start();
    SetUpBoss();
    // Even the straight way from hand to target is about 5 m, so at 2 m/s a flight lasts over two
    // seconds and the boss can die in the middle of it.
    hammer->hummerSpeed = 2.0f; // slow flights
    hammer->onBendAttackSounds = {AudioKey::Boss_Hammer_Attack_Loop};
    auto& hero = Other("Hero", HeroBand, {4.0f, 0.0f, 0.0f}, 1000.0f);
    b.boss->target = &hero;
    world.StepFrames(1);
    const glm::vec3 t = hero.GetTransform().WorldPosition();
    engine::SceneObject& killer = engine::SceneObject::Create("Killer");

    // The handle is dropped on purpose of the test: the move runs on without it, as the detached
    // hammer shows below.
    hammer->Attack(*b.boss);
    StepSeconds(0.8);
    // Without a hammer in the air the jump to the end would prove nothing. A flying hammer has no
    // parent.
    ASSERT_EQ(leftHammer->Parent(), nullptr) << "in flight";
    b.hp->Damage(&killer, 10000.0f, false);
    // No frame is stepped after the blow, so the jump has to happen inside the Damage call itself.
    EXPECT_NEAR(glm::length(leftHammer->WorldPosition() - t), 0.0f, 1e-3f)
        << "the flight jumped to its end";
    // Longer than the 0.6 s that the other tests allow for the way back, so a return still under
    // way would show.
    StepSeconds(1.5);
    EXPECT_EQ(leftHammer->Parent(), nullptr) << "not re-attached at the death";

    // Alive again: the next move (the throw) takes the right hammer out, the boss dies again.
    b.boss->Respawn(glm::vec3(0.0f));
    b.boss->isCanCalculateState = false;
    StepSeconds(0.1);
    hammer->Attack(*b.boss);
    // 0.2 s of start time, then 0.4 s at 2 m/s: about 0.8 m of a first leg of some 2.7 m, so the
    // throw is well short of its end.
    StepSeconds(0.6);
    ASSERT_EQ(rightHammer->Parent(), nullptr);
    ASSERT_NE(hammer->LoopSoundPlayer(), nullptr);
    // Kept in a local because the pattern lets go of its player at the death, and the player is
    // still to be checked.
    AudioPlayer* loop = hammer->LoopSoundPlayer();
    b.hp->Damage(&killer, 10000.0f, false);
    EXPECT_EQ(hammer->LoopSoundPlayer(), nullptr);
    // Either outcome will do: the player has no source any more, or it has one that is not
    // playing.
    EXPECT_FALSE(loop->Source() != nullptr && loop->Source()->IsPlaying())
        << "the throw's loop went back to the pool";
    EXPECT_EQ(rightHammer->Parent(), nullptr);
}

TEST_F(HammerAttackWorld, EmptySoundListsRunSilentlyAndKeepNoLoop) {
    audio_tests::AudioTestRig audio;
    audio.Start();
    SetUpBoss();
    auto& hero = Other("Hero", HeroBand, {4.0f, 0.0f, 0.0f}, 1000.0f);
    b.boss->target = &hero;
    world.StepFrames(1);
    // Cleared after the set-up, so that only sounds of the two moves count.
    engine::AudioLog::Clear();
    RunToEnd(hammer->Attack(*b.boss));
    engine::RoutineHandle throwing = hammer->Attack(*b.boss);
    // Past the 0.2 s start and still in flight: the path is about 10 m, a second at 10 m/s. This
    // is the moment at which a loop would be held.
    StepSeconds(0.4);
    EXPECT_EQ(hammer->LoopSoundPlayer(), nullptr);
    RunToEnd(throwing);
    EXPECT_TRUE(engine::AudioLog::Played().empty());
    EXPECT_LT(hero.Damagable()->CurHPCount(), 1000.0f) << "both moves still struck";
}

TEST_F(HammerAttackWorld, WithoutATargetTheHammerAimsAtThePatternAndAZeroSpeedEndsTheMove) {
    SetUpBoss();
    engine::LogCapture log;
    hammer->hummerSpeed = 0.0f;
    // The speed is judged in Init, so it has to run again after the change; the capture began
    // after the first Init and sees only this one.
    hammer->Init(*b.boss);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot carry a flight"), 1u);
    world.StepFrames(1);
    const double length = RunToEnd(hammer->Attack(*b.boss));
    // 0.9 s in all. Start and end time still pass at zero speed, and a move that hung would give
    // RunToEnd's 10 s instead.
    EXPECT_NEAR(length, 0.2 + 0.5 + 0.2, 3 * Frame) << "a flight of no time";
    EXPECT_NEAR(glm::length(hammer->upAttackAreaCatcher->GetTransform().WorldPosition() -
                            hammer->GetTransform().WorldPosition()),
                0.0f, 1e-4f)
        << "aimed at the pattern's own position";
}

} // namespace
} // namespace boss_tests
