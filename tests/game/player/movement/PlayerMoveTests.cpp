// Joystick walking on flat ground with a real character controller: the speed and its perk, the
// camera's heading, movement switched off, the walk-speed fraction and the turn.

#include "tests/game/player/movement/MoveRig.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Rounding can push the cosine of two parallel vectors just past 1, where acos gives NaN, hence
// the clamp. A zero vector still yields NaN, and a NaN fails the EXPECT_LT checks, so a hero that
// never moved cannot pass for one with the right heading.
float DegreesBetween(glm::vec3 a, glm::vec3 b) {
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// Both the hero and the camera face along their local +z.
glm::vec3 Forward(const engine::Transform& t) {
    return t.WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

// TearDown covers the log of the member `rig` only, not the rigs that some tests build for each
// case.
class PlayerMove : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u) << "walking logged no error";
    }
    MoveRig rig;
};

TEST_F(PlayerMove, AFullStickWalksAtMoveSpeedAlongTheStickAndTheSpeedPerkMultipliesIt) {
    struct Case {
        const char* what;
        glm::vec2 stick;
        float perkAtInit; // 0: no perk
        float perkLater;  // 0: unchanged
        float speed;
    };
    // The speed is the base of 4 times the perk, so 1.5 gives 6, and the direction must not change
    // it. The corner (1, 1) is 1.414 long and is cut to 1; uncut it would walk at 5.66.
    const std::vector<Case> cases = {
        {"up, no perk", {0.0f, 1.0f}, 0.0f, 0.0f, 4.0f},
        {"right, no perk", {1.0f, 0.0f}, 0.0f, 0.0f, 4.0f},
        {"diagonal, no perk", {-0.6f, 0.8f}, 0.0f, 0.0f, 4.0f},
        // A corner of the square is on the round pad's rim: no faster than straight up.
        {"corner [1, 1], no perk", {1.0f, 1.0f}, 0.0f, 0.0f, 4.0f},
        {"corner [-1, -1], perk of 1.5 at init", {-1.0f, -1.0f}, 1.5f, 0.0f, 6.0f},
        {"perk of 1.5 at init", {0.0f, 1.0f}, 1.5f, 0.0f, 6.0f},
        {"perk raised to 1.5 later", {0.0f, -1.0f}, 1.0f, 1.5f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveRig r;
        Modifier perk(c.perkAtInit, 2.0f);
        r.Init(MoveRig::BaseSpeed, c.perkAtInit > 0.0f ? &perk : nullptr);
        // The perk is changed after Init and nothing is initialised again, so MoveSpeed has to
        // follow the perk's present value: 4 * 1.5 = 6.
        if (c.perkLater > 0.0f) {
            perk.SetValue(c.perkLater);
        }
        EXPECT_FLOAT_EQ(r.move->MoveSpeed(), c.speed);
        engine::Joystick::Set(c.stick);
        // One frame lets the movement read the new stick before the distance is measured;
        // otherwise the start would blur the average speed.
        r.Frames(1);
        EXPECT_TRUE(r.move->IsMove());
        const glm::vec3 pushed(c.stick.x, 0.0f, c.stick.y);
        EXPECT_NEAR(glm::length(r.move->JoystickDelta()), std::min(glm::length(pushed), 1.0f),
                    1e-6f);
        // Read before WalkSpeed, which runs the frames itself, so the direction below comes from
        // the same 30 frames as the speed.
        const glm::vec3 from = r.Position();
        const float speed = r.WalkSpeed(30);
        EXPECT_NEAR(speed, c.speed, c.speed * 0.01f);
        EXPECT_LT(DegreesBetween(r.Position() - from, pushed), 0.5f)
            << "with the camera unturned the stick's up is the world's forward";
        EXPECT_NEAR(r.Position().y, 0.0f, 0.02f)
            << "walks on the ground, neither sinking nor rising";
        EXPECT_TRUE(r.mover->IsGrounded());
    }
}

TEST_F(PlayerMove, WritingTheBaseSpeedKeepsThePerkFactor) {
    Modifier perk(1.0f, 2.0f);
    rig.Init(4.0f, &perk);
    perk.SetValue(1.5f);
    // The write replaces the base and leaves the factor alone, so 2 * 1.5 = 3. The later values, 2
    // * 1.2 = 2.4 and 4 * 1.2 = 4.8, would come out wrong if the product were stored as the base.
    rig.move->SetBaseMoveSpeed(2.0f);
    EXPECT_FLOAT_EQ(rig.move->BaseMoveSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(rig.move->MoveSpeed(), 3.0f);
    engine::Joystick::Set({1.0f, 0.0f});
    rig.Frames(1);
    EXPECT_NEAR(rig.WalkSpeed(30), 3.0f, 0.03f);
    perk.SetValue(1.2f);
    EXPECT_FLOAT_EQ(rig.move->MoveSpeed(), 2.4f) << "the perk multiplies the new base";
    rig.move->SetBaseMoveSpeed(4.0f);
    EXPECT_FLOAT_EQ(rig.move->MoveSpeed(), 4.8f);

    MoveRig plain;
    plain.Init(4.0f, nullptr);
    plain.move->SetBaseMoveSpeed(2.5f);
    EXPECT_FLOAT_EQ(plain.move->MoveSpeed(), 2.5f) << "without a perk the base is used as it is";
}

TEST_F(PlayerMove, PushingUpWalksAlongTheCamerasHeadingOnTheGroundWhateverItsPitch) {
    struct Case {
        float yaw, pitch;
    };
    // Steep pitches are the hard cases: at 80 degrees the camera's forward keeps only 0.17 of its
    // length on the ground, and without being brought back to full length it would walk at about
    // 0.7 instead of 4.
    for (const Case c : {Case{90.0f, 45.0f}, Case{90.0f, 0.0f}, Case{-90.0f, 30.0f},
                         Case{180.0f, 60.0f}, Case{30.0f, 80.0f}}) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch));
        MoveRig r;
        r.view->SetPositionAndRotation({0.0f, 10.0f, -8.0f},
                                       engine::EulerToQuat({c.pitch, c.yaw, 0.0f}));
        r.Init();
        // Taken from the view after Init has run its frames, so the expected heading is the one
        // the camera really has when the walk begins.
        const glm::vec3 heading = Level(r.view->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec3 right = Level(r.view->Rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
        engine::Joystick::Set({0.0f, 1.0f});
        r.Frames(1);
        glm::vec3 from = r.Position();
        EXPECT_NEAR(r.WalkSpeed(30), MoveRig::BaseSpeed, 0.04f) << "the pitch takes no speed";
        EXPECT_LT(DegreesBetween(r.Position() - from, heading), 0.5f);
        engine::Joystick::Set({1.0f, 0.0f});
        // The frame in which the stick changes is left out of the measurement, so none of the
        // earlier walk bends the measured direction.
        r.Frames(1);
        from = r.Position();
        r.Frames(30);
        EXPECT_LT(DegreesBetween(r.Position() - from, right), 0.5f)
            << "right is the camera's right";
    }
}

TEST_F(PlayerMove, SwitchedOffTheHeroHangsWhereItIsAndReportsNoWalk) {
    rig.Init();
    ASSERT_FALSE(rig.smoke->EmissionEnabled()) << "standing";
    engine::Joystick::Set({0.0f, 1.0f});
    rig.Frames(10);
    ASSERT_GT(rig.RunSpeed(), 0.9f);
    ASSERT_TRUE(rig.smoke->EmissionEnabled());

    // The stick stays pushed up throughout, so the lack of a walk below comes from the switch and
    // not from a released stick.
    rig.move->SetIsWork(false);
    // 3 metres up there is no ground underfoot, so a hero still subject to gravity would visibly
    // drop in the half second that follows.
    rig.HeroTransform().SetWorldPosition({2.0f, 3.0f, 1.0f});
    rig.Frames(30);
    EXPECT_EQ(rig.Position(), glm::vec3(2.0f, 3.0f, 1.0f)) << "no walk and no fall";
    EXPECT_FALSE(rig.move->IsMove());
    EXPECT_EQ(rig.move->animationSpeed, 0.0f);
    EXPECT_EQ(rig.RunSpeed(), 0.0f) << "walk speed 0 reaches the animation";
    EXPECT_FALSE(rig.smoke->EmissionEnabled()) << "and the foot dust";

    rig.move->SetIsWork(true);
    rig.Frames(1);
    EXPECT_LT(rig.Position().y, 3.0f) << "switched on again it falls";
    // No new push was made: the stick held all along counts again in the first frame after
    // switching on.
    EXPECT_TRUE(rig.move->IsMove());
}

TEST_F(PlayerMove, TheWalkFractionIsTheHorizontalSpeedOverMoveSpeedAndNeverAboveOne) {
    rig.Init();
    struct Case {
        float stick;
        float fraction;
        bool smoke;
    };
    // A stick of 0.05 still walks, at 0.2 metres per second, but is too slow for foot dust. The
    // cases share one rig, so the last two also check that dust already running is switched off.
    for (const Case c : {Case{0.5f, 0.5f, true}, Case{1.0f, 1.0f, true}, Case{0.05f, 0.05f, false},
                         Case{0.0f, 0.0f, false}}) {
        SCOPED_TRACE("stick " + std::to_string(c.stick));
        engine::Joystick::Set({c.stick, 0.0f});
        rig.Frames(5);
        EXPECT_NEAR(rig.move->animationSpeed, c.fraction, 1e-3f);
        EXPECT_NEAR(rig.RunSpeed(), c.fraction, 1e-3f);
        EXPECT_EQ(rig.smoke->EmissionEnabled(), c.smoke);
    }

    // A hard knock-back while walking: the hero covers far more than MoveSpeed a frame.
    engine::Joystick::Set({1.0f, 0.0f});
    rig.Frames(2);
    // 8000 / 80 is an impact of 100, or 20 metres per second at first. That step is taken inside
    // the call; the first frame measured below still gets about 18 from the knock-back, well over
    // the bound of 2 * 4 = 8.
    rig.move->AddForce({1.0f, 0.0f, 0.0f}, 8000.0f);
    float fastest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 from = rig.Position();
        rig.Frames(1);
        fastest = std::max(fastest, glm::length(Level(rig.Position() - from)) /
                                        static_cast<float>(MoveRig::Frame));
        // The fraction is checked after each frame because the knock-back fades: an overshoot
        // could last just the first few frames and be gone by the end.
        EXPECT_LE(rig.move->animationSpeed, 1.0f);
        EXPECT_LE(rig.RunSpeed(), 1.0f);
    }
    EXPECT_GT(fastest, 2.0f * rig.move->MoveSpeed()) << "the knock-back did move it fast";
}

TEST_F(PlayerMove, TheHeroEasesTowardItsWalkingDirectionOneTurnAtATime) {
    rig.Init();
    engine::Transform& hero = rig.HeroTransform();
    // Starting along +z with the stick pushed to +x makes this a turn of 90 degrees, which the
    // angle bounds below rely on.
    ASSERT_LT(DegreesBetween(Forward(hero), {0.0f, 0.0f, 1.0f}), 0.01f);
    engine::Joystick::Set({1.0f, 0.0f});
    rig.Frames(1);
    const float afterOneFrame = DegreesBetween(Forward(hero), {1.0f, 0.0f, 0.0f});
    EXPECT_LT(afterOneFrame, 89.0f) << "it has begun to turn";
    EXPECT_GT(afterOneFrame, 70.0f) << "it does not snap round";
    // While the stick is held, each frame replaces the running turn with a new one from the
    // heading reached so far. The remaining angle keeps shrinking, but no turn gets to its end, so
    // some is still left after half a second.
    rig.Frames(29);
    const float afterHalfASecond = DegreesBetween(Forward(hero), {1.0f, 0.0f, 0.0f});
    EXPECT_LT(afterHalfASecond, 20.0f);
    EXPECT_GT(afterHalfASecond, 1.0f) << "each frame's turn starts afresh, so it eases in";
    rig.Frames(30);
    EXPECT_LT(DegreesBetween(Forward(hero), {1.0f, 0.0f, 0.0f}), 2.0f);
    EXPECT_LT(
        DegreesBetween(hero.WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, 1.0f, 0.0f}),
        0.01f)
        << "it turns about the vertical only";
    // If the replaced turns were not killed, several would be active at once and would all write
    // the hero's rotation.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1u) << "one turn runs, the older ones were killed";

    // Released, the last turn runs out and the hero keeps that heading.
    engine::Joystick::Release();
    // With the stick released no new turn replaces the last one, and 40 frames, two thirds of a
    // second, are enough for it to finish.
    rig.Frames(40);
    const glm::vec3 facing = Forward(hero);
    EXPECT_LT(DegreesBetween(facing, {1.0f, 0.0f, 0.0f}), 0.5f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
    // These frames run with no turn active, so any change of heading now would come from the
    // movement itself turning a standing hero.
    rig.Frames(10);
    EXPECT_LT(DegreesBetween(Forward(hero), facing), 0.01f);
    EXPECT_FALSE(rig.move->IsMove());
}

} // namespace
} // namespace game_tests
