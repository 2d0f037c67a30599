// Transform tweens: moves, scale, rotations, turning, paths, shakes and punches.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/tween/TransformTweens.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::testing {
namespace {

// Runs the transform tweens on real scene objects and compares position, scale and facing at
// chosen times. Most tests create transforms through Make, start tweens that take their starting
// values from the transform, and advance time with Frames. Facing is tested by the dot product of
// Forward() with a unit vector: 1 means the same direction, whichever of the two equivalent
// quaternions stores the rotation. The shake recordings instead build an Engine per run, so that
// the seed can be chosen.
class TransformTweens : public TweenFixture {
protected:
    Transform& Make(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
        Transform& t = SceneObject::Create(name).GetTransform();
        t.SetWorldPosition(position);
        return t;
    }
};

// A failed check is reported at the line inside this helper, so the label and the printed position
// are what identify the caller's check. The expectation is not fatal, and the test carries on.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(TransformTweens, MovesInWorldOrLocalSpaceAndOnOneAxis) {
    Transform& parent = Make("parent", {10.0f, 0.0f, 0.0f});
    Transform& world = SceneObject::Create("w", &parent).GetTransform();
    Transform& local = SceneObject::Create("l", &parent).GetTransform();
    Transform& axis = Make("a", {1.0f, 2.0f, 3.0f});
    // Both children start at the parent's place, x = 10 in the world, and receive the same goal.
    // In world space the halfway point is (5, 2, 0); in local space the start is the origin, so
    // halfway is (0, 2, 0) and the end lies at (10, 4, 0) in the world.
    MoveTo(world, {0.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    MoveTo(local, {0.0f, 4.0f, 0.0f}, 1.0f, Space::Local).SetEase(Ease::Linear);
    // Y goes from 2 to 6 and is 4 at half time, while X and Z must keep the values they had.
    MoveAxisTo(axis, Axis::Y, 6.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2, 0.25);
    ExpectNear(world.WorldPosition(), {5.0f, 2.0f, 0.0f}, 1e-4f, "world halfway");
    ExpectNear(local.LocalPosition(), {0.0f, 2.0f, 0.0f}, 1e-4f, "local halfway");
    ExpectNear(axis.LocalPosition(), {1.0f, 4.0f, 3.0f}, 1e-4f, "one axis");
    Frames(2, 0.25);
    ExpectNear(world.WorldPosition(), {0.0f, 4.0f, 0.0f}, 1e-4f, "world end");
    ExpectNear(local.WorldPosition(), {10.0f, 4.0f, 0.0f}, 1e-4f, "local end");
}

TEST_F(TransformTweens, ScaleBacksOutAndLands) {
    Transform& t = Make("s");
    ScaleTo(t, 2.0f, 1.0f).SetEase(Ease::OutBack);
    // At three quarters of the time OutBack is beyond its goal; the next frame ends the tween,
    // which must then sit exactly on it.
    Frames(3, 0.25);
    EXPECT_GT(t.LocalScale().x, 2.0f) << "overshoots";
    Frames(1, 0.25);
    ExpectNear(t.LocalScale(), glm::vec3(2.0f), 1e-5f, "lands");
}

TEST_F(TransformTweens, RotationModes) {
    Transform& fast = Make("fast");
    Transform& beyond = Make("beyond");
    Transform& added = Make("added");
    added.SetLocalEuler({0.0f, 30.0f, 0.0f});
    // The same kind of call turns three ways. The default mode takes 270 as the shorter -90,
    // Beyond360 keeps both full turns of 720, and Add counts its 90 from the 30 already set.
    RotateTo(fast, glm::vec3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    RotateTo(beyond, glm::vec3(0.0f, 720.0f, 0.0f), 1.0f, RotateMode::Beyond360)
        .SetEase(Ease::Linear);
    RotateTo(added, glm::vec3(0.0f, 90.0f, 0.0f), 1.0f, RotateMode::Add).SetEase(Ease::Linear);
    Frames(2, 0.25);
    // Fast turns the short way: -45 at half of a -90 turn.
    EXPECT_NEAR(glm::dot(fast.Forward(), EulerToQuat({0, -45, 0}) * glm::vec3(0, 0, 1)), 1.0f,
                1e-4f);
    // Beyond 360 at half of two turns is one whole turn: facing forward again.
    EXPECT_NEAR(glm::dot(beyond.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    // Three quarters of 720 is 540, one and a half turns, which leaves the object facing
    // backwards.
    Frames(1, 0.25);
    EXPECT_NEAR(glm::dot(beyond.Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f) << "540 degrees";
    Frames(1, 0.25);
    EXPECT_NEAR(glm::dot(added.Forward(), EulerToQuat({0, 120, 0}) * glm::vec3(0, 0, 1)), 1.0f,
                1e-4f)
        << "30 plus 90";
}

TEST_F(TransformTweens, SpeedBasedEndlessSpinKeepsTurning) {
    Transform& t = Make("spin");
    // SetSpeed replaces the 99 seconds: 360 degrees at 720 per second take 0.5 s per loop.
    // Incremental loops carry on from where the last one ended, and -1 repeats without end.
    Tween spin = RotateTo(t, glm::vec3(0.0f, 360.0f, 0.0f), 99.0f, RotateMode::Add)
                     .SetEase(Ease::Linear)
                     .SetSpeed(720.0f)
                     .SetLoops(-1, LoopMode::Incremental);
    // An eighth of a second is a quarter of the loop, so the object has turned 90 degrees and
    // faces +X.
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(spin.Duration(), 0.5f);
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f) << "90 degrees";
    Frames(21, 0.125); // 2.75 s: five and a half turns
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TransformTweens, TurnTowardsEndsFacingThePoint) {
    Transform& t = Make("eye", {1.0f, 0.0f, 1.0f});
    glm::vec3 point{4.0f, 4.0f, 1.0f};
    TurnTowards(t, point, 0.5f);
    Frames(1, 0.25);
    // Halfway through the turn the object must not face the point yet, which rules out a tween
    // that snaps there on its first frame.
    EXPECT_LT(glm::dot(t.Forward(), glm::normalize(point - t.WorldPosition())), 0.999f);
    Frames(1, 0.25);
    EXPECT_NEAR(glm::dot(t.Forward(), glm::normalize(point - t.WorldPosition())), 1.0f, 1e-4f);
}

TEST_F(TransformTweens, PathPassesThroughEveryPoint) {
    const PathShape shapes[] = {PathShape::Linear, PathShape::CatmullRom};
    const std::vector<glm::vec3> points{{2, 0, 0}, {2, 3, 1}, {-1, 3, 4}, {0, 0, 6}};
    for (PathShape shape : shapes) {
        Transform& t = Make("walker", {0.0f, 0.0f, 0.0f});
        // Holds the closest approach to each point so far. The large start value lets the first
        // update replace it.
        std::vector<float> nearest(points.size(), 1e9f);
        PathOptions options;
        options.shape = shape;
        // The callback refers to locals of this loop pass, so the tween has to end inside the
        // pass; 480 frames of 1/240 s cover its 2 seconds.
        FollowPath(t, points, 2.0f, options).SetEase(Ease::Linear).OnUpdate([&] {
            for (std::size_t i = 0; i < points.size(); ++i) {
                nearest[i] = std::min(nearest[i], glm::length(t.WorldPosition() - points[i]));
            }
        });
        Frames(480, 1.0 / 240.0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A frame seldom lands exactly on a point, so the limit allows for the gap between
            // frames. The straight path is about 13.15 units long, roughly 0.027 per frame.
            EXPECT_LT(nearest[i], 0.06f) << "point " << i << " shape " << static_cast<int>(shape);
        }
        ExpectNear(t.WorldPosition(), points.back(), 1e-5f, "ends on the last point");
    }
}

TEST_F(TransformTweens, LinearPathRunsAtConstantSpeedAndSpeedSetsItsDuration) {
    Transform& t = Make("runner");
    PathOptions options;
    options.shape = PathShape::Linear;
    // The path starts at the transform's own position, so its length is 3 + 4 = 7 and a speed of 2
    // gives 3.5 s in place of the 99.
    Tween run =
        FollowPath(t, {{3, 0, 0}, {3, 4, 0}}, 99.0f, options).SetEase(Ease::Linear).SetSpeed(2.0f);
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(run.Duration(), 3.5f);
    ExpectNear(t.WorldPosition(), {1, 0, 0}, 1e-4f, "one unit along");
    // After 2 s the runner has covered 4 units: 3 along the first leg and 1 up the second. Equal
    // time per leg would put it elsewhere.
    Frames(3, 0.5);
    ExpectNear(t.WorldPosition(), {3, 1, 0}, 1e-4f, "past the corner");
    Frames(3, 0.5);
    ExpectNear(t.WorldPosition(), {3, 4, 0}, 1e-5f, "the end");
    EXPECT_FALSE(run.IsActive());
}

TEST_F(TransformTweens, LookAheadFacesAlongThePath) {
    Transform& t = Make("car");
    PathOptions options;
    options.shape = PathShape::Linear;
    options.lookAhead = 0.01f;
    // The two legs are 5 units each, walked in 2 s. The check at 0.5 s falls in the middle of the
    // first leg and the one at 1.5 s in the middle of the second.
    FollowPath(t, {{0, 0, 5}, {5, 0, 5}}, 2.0f, options).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    Frames(4, 0.25);
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    // At the end no path is left to look ahead to, and the facing of the last leg has to stay.
    Frames(2, 0.25);
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f) << "at the very end";
}

// Each call builds its own engine from the seed and returns the position after each update, so two
// recordings share no random state and can be compared frame by frame.
std::vector<glm::vec3> RecordShake(std::uint64_t seed) {
    Engine engine(seed);
    Transform& t = SceneObject::Create("shaken").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    std::vector<glm::vec3> track;
    ShakePosition(t, 1.0f, Strength(0.5f, 10.0f, 90.0f, true)).OnUpdate([&] {
        track.push_back(t.LocalPosition());
    });
    // 70 frames of 1/60 s outlast the one-second shake, so the last recorded position is the one
    // it ends on.
    engine.StepFrames(70, 1.0 / 60.0);
    return track;
}

TEST(TweenShakes, ReturnToTheStartAndRepeatWithTheSameSeed) {
    std::vector<glm::vec3> first = RecordShake(42);
    std::vector<glm::vec3> again = RecordShake(42);
    std::vector<glm::vec3> other = RecordShake(43);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_FALSE(first.empty());
    float furthest = 0.0f;
    float furthestLate = 0.0f;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The comparison is exact, since the same seed must give the same numbers and not merely
        // similar ones.
        EXPECT_EQ(first[i], again[i]) << "frame " << i;
        float away = glm::length(first[i] - glm::vec3(1, 2, 3));
        furthest = std::max(furthest, away);
        // Looks at the last tenth of the recording, where the shake must have almost died down.
        if (i > first.size() * 9 / 10) {
            furthestLate = std::max(furthestLate, away);
        }
        // Each axis may stray by at most the strength of 0.5, so the furthest corner is 0.5 *
        // sqrt(3), about 0.866, from the start.
        EXPECT_LE(away, 0.5f * std::sqrt(3.0f) + 1e-4f);
    }
    EXPECT_GT(furthest, 0.2f) << "it shakes";
    EXPECT_LT(furthestLate, 0.15f) << "fading out";
    ExpectNear(first.back(), {1, 2, 3}, 1e-6f, "back at the start");
    EXPECT_NE(first, other) << "another seed shakes differently";
}

TEST_F(TransformTweens, PerAxisStrengthLimitsTheAxesAndRotationShakeReturns) {
    Transform& t = Make("flat");
    Transform& r = Make("turned");
    float maxY = 0.0f;
    float maxX = 0.0f;
    ShakeOptions options;
    options.strength = {1.0f, 0.0f, 0.0f};
    ShakePosition(t, 0.5f, options).OnUpdate([&] {
        maxX = std::max(maxX, std::fabs(t.LocalPosition().x));
        maxY = std::max(maxY, std::fabs(t.LocalPosition().y));
    });
    ShakeRotation(r, 0.5f, Strength(20.0f));
    // This stops at 0.25 s, the middle of both shakes, where the offsets are still large enough to
    // see. The 20 frames further down run well past their end at 0.5 s.
    Frames(10, 0.025);
    EXPECT_GT(maxX, 0.1f);
    // An axis of zero strength must not move at all, so no tolerance is given.
    EXPECT_EQ(maxY, 0.0f);
    EXPECT_LT(glm::dot(r.Forward(), glm::vec3(0, 0, 1)), 0.99999f);
    Frames(20, 0.025);
    EXPECT_NEAR(glm::dot(r.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-6f);
    ExpectNear(t.LocalPosition(), glm::vec3(0.0f), 1e-6f, "position back");
}

TEST_F(TransformTweens, PunchSwingsAndSettles) {
    struct Case {
        float elasticity;
        bool swingsBack;
    };
    // With elasticity 1 the scale also swings below its resting value; with 0 it moves to the
    // punched side and back without passing below by more than 0.1.
    const Case cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        Transform& t = Make("punched");
        float most = 0.0f;
        float least = 0.0f;
        PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 10, c.elasticity).OnUpdate([&] {
            // Scale rests at 1, so 1 is subtracted to record the offset on either side of rest.
            most = std::max(most, t.LocalScale().x - 1.0f);
            least = std::min(least, t.LocalScale().x - 1.0f);
        });
        Frames(100, 0.01);
        EXPECT_GT(most, 0.3f);
        EXPECT_EQ(least < -0.1f, c.swingsBack) << "elasticity " << c.elasticity;
        ExpectNear(t.LocalScale(), glm::vec3(1.0f), 1e-6f, "settles");
    }
}

TEST_F(TransformTweens, KillTargetStopsATransformsTweensAndDestroyStopsThem) {
    Transform& t = Make("busy");
    MoveTo(t, {5, 0, 0}, 1.0f);
    ScaleTo(t, 3.0f, 1.0f);
    Tween shake = ShakeRotation(t, 1.0f);
    Frames(1, 0.25);
    // The count covers the move, the scale and the shake. Passing true finishes them first, so the
    // first two land on their goals, while the shake's end is the rotation it started from.
    EXPECT_EQ(Tweens::KillTarget(t, true), 3);
    ExpectNear(t.WorldPosition(), {5, 0, 0}, 1e-5f, "completed");
    ExpectNear(t.LocalScale(), glm::vec3(3.0f), 1e-5f, "completed");
    EXPECT_NEAR(glm::dot(t.Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-6f);

    SceneObject& holder = SceneObject::Create("holder");
    MoveTo(holder.GetTransform(), {1, 0, 0}, 1.0f);
    Probe probe;
    // A tween on a plain value has no object of its own; SetTarget ties it to the holder so that
    // KillTarget can find it.
    Linear(probe, 1.0f, 1.0f).SetTarget(holder);
    EXPECT_EQ(Tweens::KillTarget(holder), 2) << "an object's own and its transform's";

    Transform& doomed = Make("doomed");
    Tween move = MoveTo(doomed, {5, 0, 0}, 1.0f);
    Frames(1, 0.25);
    // Destroying the object must end its tween without completing it, which is why both flags are
    // checked. The transform reference is not used after this point; the questions go to the tween
    // handle.
    Destroy(doomed.Object());
    Frames(2, 0.25);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsCompleted());
}

} // namespace
} // namespace engine::testing
