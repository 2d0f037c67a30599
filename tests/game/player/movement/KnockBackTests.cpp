// Knock-backs of the walking hero on flat ground: the impact of a hit, the speed it gives and its
// decay, hits from above, hits that add up, and hits that cannot push.

#include "tests/game/player/movement/MoveRig.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game_tests {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
// The rig steps the world by the double `Frame`, while the expected values are worked out with
// this float copy, so they are compared with a tolerance.
constexpr float Dt = static_cast<float>(MoveRig::Frame);

// TearDown reads the log of the member `rig` alone. A test that builds its own rig for each case
// has to query that rig's log itself.
class KnockBack : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u) << "knock-backs logged no error";
    }
    MoveRig rig;
};

TEST_F(KnockBack, AHitMovesTheHeroAtAFifthOfForceOverMassAndStopsAtAnImpactOfPointThree) {
    struct Case {
        float force, mass, firstSpeed;
    };
    // The impact is force over mass and the speed is a fifth of it: 80 / 80 = 1 gives 0.2, 80 / 40
    // = 2 gives 0.4, and 400 / 80 = 5 gives 1.0 metres per second.
    for (const Case c :
         {Case{80.0f, 80.0f, 0.2f}, Case{80.0f, 40.0f, 0.4f}, Case{400.0f, 80.0f, 1.0f}}) {
        SCOPED_TRACE("force " + std::to_string(c.force) + " mass " + std::to_string(c.mass));
        MoveRig r;
        r.move->mass = c.mass;
        r.Init();
        glm::vec3 from = r.Position();
        r.move->AddForce({1.0f, 0.0f, 0.0f}, c.force);
        // The first step is taken at the hit, with the impact at its full length.
        const glm::vec3 step = r.Position() - from;
        // No frame has run since `from` was read, so this whole distance was covered inside
        // AddForce.
        EXPECT_NEAR(step.x / Dt, c.firstSpeed, c.firstSpeed * 1e-3f);
        EXPECT_NEAR(step.y, 0.0f, 1e-5f);
        EXPECT_NEAR(step.z, 0.0f, 1e-5f);
        // firstSpeed * 5 is the impact again. At 60 frames a second one decay leaves 1 - 5/60 =
        // 0.9167 of it, so an impact of 5 is down to about 4.583 when AddForce returns.
        EXPECT_NEAR(glm::length(r.move->impact), c.firstSpeed * 5.0f * (1.0f - 5.0f * Dt), 1e-4f)
            << "then it decays by five times the frame time";

        // Each later frame moves by a fifth of the impact, while it is longer than 0.3.
        int moves = 0;
        // 120 frames are ample: an impact of 5 needs 33 decays to fall below 0.3, the first of
        // them at the hit. The length is read before the frame because the frame moves by the
        // impact it finds and decays it afterwards.
        for (int frame = 0; frame < 120; ++frame) {
            const float before = glm::length(r.move->impact);
            from = r.Position();
            r.Frames(1);
            const float moved = glm::length(r.Position() - from);
            if (before > PlayerMoveController::ImpactStopLength) {
                ++moves;
                EXPECT_NEAR(moved, before * Dt / 5.0f, 1e-5f) << "frame " << frame;
            } else {
                // Compared exactly, since a stopped impact must take no step at all, not merely a
                // small one.
                EXPECT_EQ(moved, 0.0f) << "frame " << frame << ": stopped at " << before;
            }
        }
        EXPECT_GT(moves, 0);
        EXPECT_LE(glm::length(r.move->impact), PlayerMoveController::ImpactStopLength);
        // The last decay starts above 0.3 and keeps 0.9167 of it, so what remains is more than
        // 0.275. The bound of 0.27 therefore fails if the impact is zeroed or goes on decaying
        // after the stop.
        EXPECT_GT(glm::length(r.move->impact), PlayerMoveController::ImpactStopLength * 0.9f)
            << "the rest is kept, not cleared";
    }
}

TEST_F(KnockBack, AHitFromAboveLiftsTheHeroAndPushesItAwayAlsoWithMovementOff) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        float away; // expected sign of the x motion
    };
    const std::vector<Case> cases = {
        {"down and along x", {1.0f, -1.0f, 0.0f}, 1.0f},
        {"straight down", {0.0f, -1.0f, 0.0f}, 0.0f},
        {"up and back", {-1.0f, 1.0f, 0.0f}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveRig r;
        r.Init();
        // With movement off the hero does not fall, so the height gained stays in the measured
        // motion instead of being taken back by gravity.
        r.move->SetIsWork(false);
        const glm::vec3 from = r.Position();
        r.move->AddForce(c.direction, 400.0f);
        // This holds for the downward directions too: their y part is turned upward, while x keeps
        // its sign.
        EXPECT_GT(r.move->impact.y, 0.0f);
        r.Frames(20);
        const glm::vec3 moved = r.Position() - from;
        EXPECT_GT(moved.y, 0.01f) << "lifted, never pushed into the ground";
        EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
        if (c.away == 0.0f) {
            EXPECT_NEAR(moved.x, 0.0f, 1e-5f);
        } else {
            EXPECT_GT(moved.x * c.away, 0.01f);
            EXPECT_NEAR(moved.x * c.away, moved.y, 1e-4f) << "at 45 degrees, as hit";
        }
    }
}

TEST_F(KnockBack, ASecondHitAddsToWhatIsLeftOfTheFirst) {
    rig.Init();
    rig.move->AddForce({1.0f, 0.0f, 0.0f}, 400.0f);
    rig.Frames(3);
    const glm::vec3 left = rig.move->impact;
    rig.move->AddForce({0.0f, 0.0f, 1.0f}, 400.0f);
    // 400 / 80 adds 5 along z to what is left along x, then the hit's own step decays the sum
    // once. After the first hit and three frames about 3.53 is left, so the result is near (3.24,
    // 0, 4.58).
    const glm::vec3 expected = (left + glm::vec3(0.0f, 0.0f, 5.0f)) * (1.0f - 5.0f * Dt);
    EXPECT_LT(glm::distance(rig.move->impact, expected), 1e-4f);
}

// The bad mass is set before Init and stays in place for both hits, so the fallback has to hold
// for the second hit as well as the first.
TEST_F(KnockBack, AMassThatCannotDivideFallsBackToTheDefaultAndLaterHitsStillPush) {
    for (float mass : {0.0f, -80.0f, NaN, Inf}) {
        SCOPED_TRACE("mass " + std::to_string(mass));
        MoveRig r;
        r.move->mass = mass;
        r.Init();
        for (int hit = 0; hit < 2; ++hit) {
            const glm::vec3 from = r.Position();
            const float left = r.move->impact.x; // what the first hit left
            r.move->AddForce({1.0f, 0.0f, 0.0f}, 80.0f);
            // With the fallback mass a force of 80 adds an impact of 1. The first hit gives 0.2
            // metres per second; the second finds about 0.296 left over and gives (0.296 + 1) / 5
            // = 0.259.
            EXPECT_NEAR((r.Position().x - from.x) / Dt, (left + 1.0f) / 5.0f, 1e-3f)
                << "hit " << hit << ": as with a mass of 80";
            r.Frames(60);
            EXPECT_LE(glm::length(r.move->impact), PlayerMoveController::ImpactStopLength);
        }
        // Init clears the log at its end, so the one warning counted here was logged after it, and
        // the second hit did not repeat it.
        EXPECT_EQ(r.log.Count(engine::LogLevel::Warning, "mass"), 1u) << "said once";
        EXPECT_EQ(r.log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(KnockBack, AHitWithNoWayToPushDoesNothingAtAll) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        float force;
    };
    const std::vector<Case> cases = {
        {"zero direction", {0.0f, 0.0f, 0.0f}, 400.0f},
        {"NaN direction", {NaN, 0.0f, 1.0f}, 400.0f},
        {"infinite direction", {Inf, 0.0f, 0.0f}, 400.0f},
        {"zero force", {1.0f, 0.0f, 0.0f}, 0.0f},
        {"NaN force", {1.0f, 0.0f, 0.0f}, NaN},
        {"infinite force", {1.0f, 0.0f, 0.0f}, Inf},
        {"minus infinite force", {1.0f, 0.0f, 0.0f}, -Inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveRig r;
        r.Init();
        // Standing still: nothing moves, nothing is logged.
        glm::vec3 from = r.Position();
        r.move->AddForce(c.direction, c.force);
        // A valid hit would already have moved the hero inside AddForce; the extra frames also
        // show an impact that was stored and would act later.
        r.Frames(3);
        EXPECT_EQ(r.Position(), from);
        EXPECT_EQ(r.move->impact, glm::vec3(0.0f));

        // During a knock-back it neither adds, nor restarts it, nor takes a step of its own.
        r.move->AddForce({0.0f, 0.0f, 1.0f}, 400.0f);
        r.Frames(2);
        const glm::vec3 impact = r.move->impact;
        from = r.Position();
        r.move->AddForce(c.direction, c.force);
        // A working hit steps and decays inside the call, so an unchanged impact and position,
        // both compared exactly, show that AddForce left before doing either.
        EXPECT_EQ(r.move->impact, impact);
        EXPECT_EQ(r.Position(), from);
        r.Frames(1);
        // The next step still follows from the impact read before the useless hit: 5 after three
        // decays is about 3.85, which moves the hero 3.85 / 5 / 60 = 0.0128 along z.
        EXPECT_NEAR(r.Position().z - from.z, glm::length(impact) * Dt / 5.0f, 1e-5f)
            << "the running knock-back goes on as it was";
        EXPECT_EQ(r.log.Count(engine::LogLevel::Error), 0u);
        // Unlike a mass that cannot divide, a hit that cannot push is dropped without a warning.
        EXPECT_EQ(r.log.Count(engine::LogLevel::Warning), 0u);
    }
}

} // namespace
} // namespace game_tests
