// The strip and charge patterns: who each move strikes, how hard and how often, with what push,
// haptics and camera impulses; a charge into a wall; step sounds; the alternating pattern's radii;
// a speed that cannot carry a charge.

#include "tests/game/regions/BossWorld.h"
#include "tests/support/game/AudioTestRig.h"

#include "engine/audio/AudioLog.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/regions/bosses/ChargingBossAttacks.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace boss_tests {
namespace {

// MixedCharge and MixedSlam are two attacks of one pattern that takes them in turn, not two
// patterns.
enum class Move { Line, SomeLine, LineRun, MixedCharge, MixedSlam };

// Still makes a passive boss, Make gives it one configured pattern, RunToEnd plays an attack frame
// by frame and HitTimes records when a marker is damaged.
class ChargeAttackWorld : public BossWorld {
protected:
    // A boss at `at` facing +z that chooses nothing by itself; radius 2 m.
    Boss Still(glm::vec3 at = glm::vec3(0.0f)) {
        BossOptions options;
        options.at = at;
        Boss b = MakeBoss("Boss", options);
        // The boss starts no attack of its own, so each strike comes from an Attack call in the
        // test. Without turning speed it also keeps facing +z, the line the targets are placed
        // along.
        b.boss->isCanCalculateState = false;
        b.agent->angularSpeed = 0.0f;
        return b;
    }

    RegionBossAttackAreaCatcher& Catcher(engine::SceneObject& parent, const char* name,
                                         float radius) {
        auto& catcher = Child(parent, name).Add<RegionBossAttackAreaCatcher>();
        catcher.checkRadius = radius;
        // The point is set at the parent's present position and belongs to the catcher, so it
        // travels with a charging boss and the hit area moves along the run.
        catcher.SetCheckPoint(0, parent.GetTransform().WorldPosition());
        return catcher;
    }

    engine::SpriteView& Strip(engine::SceneObject& parent, const std::string& name) {
        auto& strip = Child(parent, name).Add<engine::SpriteView>();
        strip.SetTint({0.2f, 0.4f, 0.6f, 1.0f});
        return strip;
    }

    // Leaves out Init on purpose: the caller sets timings and speed first, because Init already
    // judges the speed.
    template <class Pattern>
    Pattern& Add(Boss& b, float hitRadius = 3.0f) {
        engine::SceneObject& object = Child(*b.root, "Pattern");
        auto& pattern = object.Add<Pattern>();
        pattern.impulseSource = &object.Add<engine::CameraImpulseSource>();
        pattern.regionBossAttackAreaCatcher = &Catcher(object, "Hit Area", hitRadius);
        b.boss->bossAttackType = &pattern;
        return pattern;
    }

    // The one pattern that makes the move, Init'ed with short timings.
    RegionBossAttackBase& Make(Boss& b, Move move) {
        // Each slam lasts 0.2 + 0.1 + 0.1 = 0.4 s. A charge has no strike time to set: its run
        // lasts distance over speed, so it takes 0.2 + 0.5 + 0.1 = 0.8 s.
        switch (move) {
        case Move::Line: {
            auto& p = Add<LineRegionBossAttack>(b);
            p.attackVisualizer = &Strip(p.Object(), "Strip");
            p.attackStartTime = 0.2f;
            p.attackTime = 0.1f;
            p.attackEndTime = 0.1f;
            p.Init(*b.boss);
            return p;
        }
        case Move::SomeLine: {
            auto& p = Add<SomeLineRegionBossAttack>(b);
            p.attackVisualizers = {&Strip(p.Object(), "A"), &Strip(p.Object(), "B")};
            p.attackStartTime = 0.2f;
            p.attackTime = 0.1f;
            p.attackEndTime = 0.1f;
            p.Init(*b.boss);
            return p;
        }
        case Move::LineRun: {
            auto& p = Add<LineRunRegionBossAttack>(b);
            p.attackVisualizer = &Strip(p.Object(), "Strip");
            p.attackVisualizerParrent = &Child(p.Object(), "Stretch").GetTransform();
            p.attackStartTime = 0.2f;
            p.attackEndTime = 0.1f;
            p.attackRunSpeed = 4.0f; // 2 m in 0.5 s
            p.Init(*b.boss);
            return p;
        }
        case Move::MixedCharge:
        case Move::MixedSlam: {
            auto& p = Add<LineRun_SomeLine_RegionBossAttack>(b);
            p.lineTunAttackVisualizer = &Strip(p.Object(), "Charge Strip");
            p.lineRunAttackVisualizerParrent = &Child(p.Object(), "Stretch").GetTransform();
            p.lineAttackVisualizers = {&Strip(p.Object(), "A"), &Strip(p.Object(), "B")};
            p.lineAttackCatcher = &Catcher(p.Object(), "Slam Area", 3.0f);
            p.lineRunAttackStartTime = 0.2f;
            p.lineRunAttackEndTime = 0.1f;
            p.lineRunAttackRunSpeed = 4.0f;
            p.lineAttackStartTime = 0.2f;
            p.lineAttackTime = 0.1f;
            p.lineAttackEndTime = 0.1f;
            p.Init(*b.boss);
            // The pattern charges on its first attack, so one is played here to make the next a
            // slam. That charge moves the boss and strikes whoever stands in the area, so callers
            // must take their starting values after Make.
            if (move == Move::MixedSlam) {
                RunToEnd(p.Attack(*b.boss)); // the charge comes first
            }
            return p;
        }
        }
        // Reached only by a value outside the enum, since each case returns.
        throw std::logic_error("unknown move");
    }

    // Gives the time spent in whole frames, so callers compare it with a few frames of tolerance.
    // The limit ends the loop for a routine that never finishes, and the time returned is then
    // about the limit.
    double RunToEnd(const engine::RoutineHandle& routine, double limit = 10.0) {
        const double start = Now();
        while (routine.IsRunning() && Now() - start < limit) {
            world.StepFrames(1, Frame);
        }
        return Now() - start;
    }

    // The handler and the caller share one vector, which the fixture owns, so hits keep arriving
    // in it after this returns.
    std::vector<double>& HitTimes(CharacterInteractableObjectMarker& marker) {
        auto& times = hitTimes.emplace_back();
        marker.Damagable()->OnDamage.Subscribe([this, &times](float) { times.push_back(Now()); });
        return times;
    }

    // A list, because adding an entry leaves the earlier ones in place. A vector could move them
    // and break the references held by handlers and tests.
    std::list<std::vector<double>> hitTimes;
};

TEST_F(ChargeAttackWorld, EachMoveStrikesOtherBandsWithItsDamagePushHapticsAndImpulses) {
    struct Case {
        const char* name;
        Move move;
        // A charge strikes at the start of its 0.5 s run and every 0.1 s after. That gives five
        // strikes, and a sixth if a tick still falls on the last frame.
        int minStrikes, maxStrikes; // on a character in the area from the start
        float push;                 // 0: none
        engine::HapticImpulse haptic;
        bool hapticEveryStrike;
    };
    const std::vector<Case> cases = {
        {"line slam", Move::Line, 1, 1, 500.0f, engine::HapticImpulse::Light, false},
        {"some-line slam", Move::SomeLine, 1, 1, 500.0f, engine::HapticImpulse::Heavy, false},
        {"charge", Move::LineRun, 5, 6, 0.0f, engine::HapticImpulse::Light, true},
        {"mixed charge", Move::MixedCharge, 5, 6, 0.0f, engine::HapticImpulse::Light, true},
        {"mixed slam", Move::MixedSlam, 1, 1, 3000.0f, engine::HapticImpulse::Heavy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boss b = Still();
        // Along the charge's path and within 3 m of the pattern all the way (it moves 2 m).
        auto& hero = Other("Hero", HeroBand, {0.0f, 0.0f, 1.5f}, 1000.0f);
        // With 1000 health, six strikes of 10 take 60, so nobody dies partway and stops being hit.
        auto& neutral = Other("Neutral", NeutralBand, {-1.0f, 0.0f, 1.0f}, 1000.0f);
        auto& own = Other("Own", BossBand, {1.0f, 0.0f, 1.0f}, 1000.0f);
        // Not characters: an item and a cart stand in the area and are passed over.
        engine::SceneObject& item = engine::SceneObject::Create("Item");
        item.GetTransform().SetWorldPosition({0.5f, 0.0f, 0.5f});
        item.Add<engine::Collider>().SetTrigger(true);
        item.Add<ItemInteractableObjectMarker>();
        engine::SceneObject& cart = engine::SceneObject::Create("Cart");
        cart.GetTransform().SetWorldPosition({-0.5f, 0.0f, 0.5f});
        cart.Add<engine::Collider>().SetTrigger(true);
        cart.Add<CartInteractableObjectMarker>();
        // Subscribed before Make, so for the mixed slam it also records the charge that Make
        // plays; those hits are cleared below.
        std::vector<double>& hits = HitTimes(hero);
        glm::vec3 push{0.0f};
        // Stores direction times force, so with a direction of unit length the length of the
        // vector is the force. It stays zero when nothing pushes.
        hero.OnAddForceAction = [&push](glm::vec3 d, float f) {
            push = d * f;
        };
        RegionBossAttackBase& pattern = Make(b, c.move);
        world.StepFrames(1);
        // From here on only the attack under test counts. The hits are emptied, and the impulse
        // count and health are noted, because Make may already have played a charge.
        hits.clear();
        const int impulsesBefore = pattern.impulseSource->FireCount();
        const float neutralBefore = neutral.Damagable()->CurHPCount();
        const float heroBefore = hero.Damagable()->CurHPCount();
        engine::Haptics::Clear();

        RunToEnd(pattern.Attack(*b.boss));
        const int strikes = static_cast<int>(hits.size());
        EXPECT_GE(strikes, c.minStrikes);
        EXPECT_LE(strikes, c.maxStrikes);
        // Five strikes must cost exactly 50, so no hit is doubled or lost between the event and
        // the health.
        EXPECT_FLOAT_EQ(heroBefore - hero.Damagable()->CurHPCount(),
                        10.0f * static_cast<float>(strikes))
            << "the boss's damage per strike";
        EXPECT_LT(neutral.Damagable()->CurHPCount(), neutralBefore) << "other bands are hit too";
        EXPECT_FLOAT_EQ(own.Damagable()->CurHPCount(), 1000.0f) << "never the own band";
        EXPECT_NEAR(glm::length(push), c.push, 1e-2f);
        const auto& played = engine::Haptics::Played();
        ASSERT_FALSE(played.empty());
        for (const auto& p : played) {
            EXPECT_EQ(p.impulse, c.haptic);
        }
        const int ticks = static_cast<int>(played.size());
        // Compared as a difference, since the source keeps the impulses of the charge that Make
        // may have played.
        EXPECT_EQ(pattern.impulseSource->FireCount() - impulsesBefore, ticks)
            << "an impulse with every haptic";
        // A haptic belongs to a strike tick, not to a victim: the hero and the neutral are both
        // hit, yet a slam plays one and a charge plays as many as the hero's hits.
        if (c.hapticEveryStrike) {
            EXPECT_EQ(ticks, strikes);
        } else {
            EXPECT_EQ(ticks, 1);
        }
        // An attack must not leave the agent stopped when it ends.
        EXPECT_FALSE(b.agent->IsStopped());
        // Everything is removed before the next case, whose boss and targets stand in the same
        // places and would otherwise share the hit area.
        Remove(b);
        engine::Destroy(hero.Object());
        engine::Destroy(neutral.Object());
        engine::Destroy(own.Object());
        engine::Destroy(item);
        engine::Destroy(cart);
        world.StepFrames(1);
    }
}

// The run is timed and not measured by distance covered: a boss held at the edge goes through the
// same phases and the same strikes as one in the open.
TEST_F(ChargeAttackWorld, AChargeIntoAWallLastsAsLongAndStrikesEveryTick) {
    struct Case {
        const char* name;
        glm::vec3 at; // the floor ends at z = 30: the boss 0.5 m from its edge runs into it
    };
    const std::vector<Case> cases = {{"open ground", {0.0f, 0.0f, 0.0f}},
                                     {"into the edge", {0.0f, 0.0f, 29.5f}}};
    // Kept across the cases so that the two durations can be compared with each other at the end.
    std::vector<double> lengths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boss b = Still(c.at);
        auto& charge = static_cast<LineRunRegionBossAttack&>(Make(b, Move::LineRun));
        // At 0.3 m ahead the hero stays within the 3 m area for the whole run: after 2 m the boss
        // is 1.7 m past it.
        auto& hero = Other("Hero", HeroBand, c.at + glm::vec3(0.0f, 0.0f, 0.3f), 1000.0f);
        std::vector<double>& hits = HitTimes(hero);
        world.StepFrames(1);
        const double start = Now();
        lengths.push_back(RunToEnd(charge.Attack(*b.boss)));
        EXPECT_NEAR(lengths.back(), 0.2 + 0.5 + 0.1, 3 * Frame);
        const float moved = glm::length(b.root->GetTransform().WorldPosition() - c.at);
        // Only the edge case starts at a z above zero. It has 0.5 m of floor left, so it may move
        // less than 0.6 m, while the open run covers 4 m/s for 0.5 s, which is 2 m.
        if (c.at.z > 0.0f) {
            EXPECT_LT(moved, 0.6f) << "held at the edge";
        } else {
            EXPECT_NEAR(moved, 2.0f, 0.1f);
        }
        ASSERT_GE(hits.size(), 5u);
        for (std::size_t i = 0; i < hits.size(); ++i) {
            // The first strike falls at the end of the wind-up and the rest follow every 0.1 s, so
            // the hit with index 3 is due at 0.5 s.
            EXPECT_NEAR(hits[i] - start, 0.2 + 0.1 * static_cast<double>(i), 2 * Frame) << i;
        }
        Remove(b);
        engine::Destroy(hero.Object());
    }
    EXPECT_NEAR(lengths[0], lengths[1], Frame);
}

TEST_F(ChargeAttackWorld, StepSoundsPlayOnlyFromTheWindUpToTheRecovery) {
    audio_tests::AudioTestRig audio;
    audio.Add(AudioKey::Boss_Run_Attack_Step_01, 0.1f, false, 1.0f);
    audio.Start();
    Boss b = Still();
    engine::SceneObject& rig = Child(*b.root, "Animation");
    auto& catcher = Child(rig, "Catcher").Add<AnimCatcher>();
    auto& animation = rig.Add<CharacterAnimationController>();
    animation.animCatcher = &catcher;
    b.boss->characterAnimationController = &animation;
    auto& charge = static_cast<LineRunRegionBossAttack&>(Make(b, Move::LineRun));
    charge.stepSounds = {AudioKey::Boss_Run_Attack_Step_01};
    // Counts the plays since the log was last cleared, so the expectations below are running
    // totals.
    auto steps = [] {
        return engine::AudioLog::PlayedClip("Boss_Run_Attack_Step_01").size();
    };
    engine::AudioLog::Clear();

    catcher.OnLeftFootInGroundEventInvoke();
    EXPECT_EQ(steps(), 0u) << "before the charge";
    // No frame has passed when the subscription is checked, so Attack must subscribe at once for a
    // step early in the wind-up to be heard.
    engine::RoutineHandle routine = charge.Attack(*b.boss);
    EXPECT_TRUE(charge.StepSoundsSubscribed());
    catcher.OnLeftFootInGroundEventInvoke();
    // After 0.4 s the wind-up of 0.2 s is over and the run is 0.2 s into its 0.5 s, so the second
    // step falls in the run.
    StepSeconds(0.4);
    catcher.OnRightFootInGroundEventInvoke();
    EXPECT_EQ(steps(), 2u) << "both feet, wind-up and run";
    RunToEnd(routine);
    EXPECT_FALSE(charge.StepSoundsSubscribed());
    // The foot event still fires after the charge, but the total must stay at two.
    catcher.OnRightFootInGroundEventInvoke();
    EXPECT_EQ(steps(), 2u) << "after the charge";
}

TEST_F(ChargeAttackWorld, TheMixedPatternChargesFirstThenSlamsAndSetsEachApproachRadius) {
    Boss b = Still();
    auto& p = static_cast<LineRun_SomeLine_RegionBossAttack&>(Make(b, Move::MixedCharge));
    // A copy of the value, because each attack changes the radius in the boss's stats.
    const float radius = b.boss->Stats()->attackRadius;
    EXPECT_FLOAT_EQ(radius, 4.0f) << "2 m held squared";
    EXPECT_FLOAT_EQ(p.DefaultAttackRadius(), 4.0f);
    EXPECT_FLOAT_EQ(p.AttackRunDistance(), 2.0f);
    engine::LogCapture log;
    struct Step {
        const char* logged;
        float radiusAfter; // squared: sqrt(0.5) of the radius for the slam, the full radius after
    };
    // Each radius is the one left for the attack that comes next. After a charge it is 2, about
    // 1.41 m, for the slam; after the slam it is back to 4, or 2 m, for the charge.
    const std::vector<Step> steps = {
        {"charges", 0.5f * 4.0f}, {"slams 2 strips", 4.0f}, {"charges", 2.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.logged);
        // Without this the "charges" line of the first step would satisfy the third.
        log.Clear();
        RunToEnd(p.Attack(*b.boss));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, s.logged));
        EXPECT_FLOAT_EQ(b.boss->Stats()->attackRadius, s.radiusAfter);
    }
    EXPECT_NEAR(std::sqrt(0.5f * 4.0f), std::sqrt(0.5f) * 2.0f, 1e-6f);
}

TEST_F(ChargeAttackWorld, ASpeedThatCannotCarryAChargeIsLoggedAtInitAndTheChargeTakesNoTime) {
    // None of these gives a usable run time for the 2 m distance, and each must end as a charge
    // without a run, not as one that never finishes.
    for (float speed : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(speed);
        // Opened before Init, which writes the warning, and new for each speed, so the count of
        // one holds every time.
        engine::LogCapture log;
        Boss b = Still();
        // Built with Add because Make would set a speed of 4 and call Init with it.
        auto& p = Add<LineRunRegionBossAttack>(b);
        p.attackRunSpeed = speed;
        p.attackStartTime = 0.2f;
        p.attackEndTime = 0.1f;
        p.Init(*b.boss);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "cannot carry a charge"), 1u);
        auto& hero = Other("Hero", HeroBand, {0.0f, 0.0f, 1.0f}, 1000.0f);
        std::vector<double>& hits = HitTimes(hero);
        world.StepFrames(1);
        const glm::vec3 before = b.root->GetTransform().WorldPosition();
        // Only the wind-up of 0.2 s and the recovery of 0.1 s remain.
        EXPECT_NEAR(RunToEnd(p.Attack(*b.boss)), 0.3, 3 * Frame);
        EXPECT_EQ(hits.size(), 1u) << "the strike at the start only";
        // The boss must stay put. A position turned into NaN by the speed would fail here too, as
        // NaN is near nothing.
        EXPECT_NEAR(glm::length(b.root->GetTransform().WorldPosition() - before), 0.0f, 1e-3f);
        Remove(b);
        engine::Destroy(hero.Object());
    }
}

} // namespace
} // namespace boss_tests
