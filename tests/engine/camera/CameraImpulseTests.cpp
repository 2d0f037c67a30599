// Impulses from their sources to the listeners that hear them, the shakes they play, and what the
// brain and a plain camera make of them.

#include "tests/engine/camera/CameraRigSupport.h"

#include "engine/camera/CameraImpulse.h"

#include <algorithm>
#include <vector>

namespace camera_tests {
namespace {

using engine::CameraImpulseListener;
using engine::CameraImpulseSource;
using engine::SceneObject;

// Follows an impulse from a source's Fire, or handed straight to Receive, into a listener's record
// and on to the shake it plays. Stepping the engine advances the shakes, and Displacement gives
// the current offset. With a brain on the same object that offset is added to the shown pose, and
// without one the listener moves its own transform. Most tests need just an engine, while the one
// with a brain uses RigFixture. Shakes last half a second, which is eight frames of 1/16 s.
class ImpulseTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
};

TEST_F(ImpulseTest, FireSendsStrengthDirectionTimeAndSourceToEveryLiveListener) {
    auto& heard = SceneObject::Create("Main Camera").Add<CameraImpulseListener>();
    auto& also = SceneObject::Create("Other Camera").Add<CameraImpulseListener>();
    auto& deaf = SceneObject::Create("Off").Add<CameraImpulseListener>();
    deaf.SetEnabled(false);
    CameraImpulseSource& source = SceneObject::Create("FirstShaker").Add<CameraImpulseSource>();
    EXPECT_EQ(source.Strength(), 1.0f);

    engine.StepFrames(3, 0.5);
    // Read from the clock instead of being assumed, so the expected times below are relative to
    // the first shot.
    const double firstTime = engine::GameClock().Time();
    EXPECT_TRUE(source.Fire());
    source.SetStrength(2.5f);
    source.SetDirection({1, 0, 0});
    engine.StepFrames(1, 0.5);
    EXPECT_TRUE(source.Fire());
    // The argument replaces the set strength of 2.5 for this shot, while the direction set above
    // still applies. No frame passes between the two shots, so they carry the same time.
    EXPECT_TRUE(source.Fire(0.25f));

    struct Expected {
        float strength;
        glm::vec3 direction;
        double time;
    };
    // Rows are in firing order, the order in which a listener keeps its impulses. The first row
    // shows the source's defaults, strength 1 and straight down.
    const std::vector<Expected> table = {
        {1.0f, {0, -1, 0}, firstTime},
        {2.5f, {1, 0, 0}, firstTime + 0.5},
        {0.25f, {1, 0, 0}, firstTime + 0.5},
    };
    for (const CameraImpulseListener* listener : {&heard, &also}) {
        SCOPED_TRACE(listener->Object().Name());
        ASSERT_EQ(listener->Impulses().size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(i);
            const engine::CameraImpulse& got = listener->Impulses()[i];
            EXPECT_EQ(got.strength, table[i].strength);
            EXPECT_EQ(got.direction, table[i].direction);
            EXPECT_DOUBLE_EQ(got.time, table[i].time);
            EXPECT_EQ(got.source, "FirstShaker");
        }
    }
    EXPECT_TRUE(deaf.Impulses().empty());
    // Counts the shots and not the deliveries: three, although two listeners together received six
    // impulses.
    EXPECT_EQ(source.FireCount(), 3);
    heard.ClearImpulses();
    EXPECT_TRUE(heard.Impulses().empty());
}

TEST_F(ImpulseTest, WithoutALiveListenerNothingIsRecorded) {
    auto& listener = SceneObject::Create("Main Camera").Add<CameraImpulseListener>();
    listener.SetEnabled(false);
    CameraImpulseSource& source = SceneObject::Create("Shaker").Add<CameraImpulseSource>();
    EXPECT_FALSE(source.Fire());
    // A shot that nobody hears returns false but is still counted.
    EXPECT_EQ(source.FireCount(), 1);
    listener.SetEnabled(true);
    // The missed impulse is not delivered later, when the listener comes on.
    EXPECT_TRUE(listener.Impulses().empty());
    EXPECT_TRUE(source.Fire());
    EXPECT_EQ(listener.Impulses().size(), 1u);
}

TEST_F(ImpulseTest, AnImpulseShakesAlongItsDirectionWithinItsStrengthForItsDuration) {
    auto& listener = SceneObject::Create("Main Camera").Add<CameraImpulseListener>();
    engine::CameraImpulse impulse;
    impulse.strength = 0.5f;
    // Deliberately not of unit length. The direction gives only the axis: with a strength of 0.5
    // the shake stays within 0.5 and not within 1.
    impulse.direction = {0, -2, 0};
    impulse.duration = 0.5f;
    engine::Tween shake = listener.Receive(impulse);
    ASSERT_TRUE(shake.IsActive());
    // A listener that never moved would pass every bound in the loop, so the largest offset is
    // kept to show that there was a shake.
    float farthest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        engine.StepFrames(1, Frame);
        const glm::vec3 d = listener.Displacement();
        EXPECT_EQ(d.x, 0.0f);
        EXPECT_EQ(d.z, 0.0f);
        EXPECT_LE(std::abs(d.y), 0.5f + 1e-5f);
        farthest = std::max(farthest, std::abs(d.y));
    }
    EXPECT_GT(farthest, 0.1f) << "it shook";
    EXPECT_TRUE(shake.IsCompleted()) << "after its half second";
    EXPECT_EQ(listener.Displacement(), glm::vec3(0.0f));
    EXPECT_EQ(listener.PlayingCount(), 0u);

    // Real time shakes through a pause; game time ones wait for it.
    engine.GetClock().SetTimeScale(0.0f);
    impulse.direction = glm::vec3(0.0f);
    // This shake keeps the settings it was received with. Setting realTime on the same impulse
    // afterwards affects only the next Receive.
    engine::Tween scaled = listener.Receive(impulse);
    impulse.realTime = true;
    engine::Tween real = listener.Receive(impulse);
    // Four frames are 0.25 s, half the duration, so the real-time shake is still running and both
    // count as playing.
    engine.StepFrames(4, Frame);
    EXPECT_FLOAT_EQ(scaled.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(real.Elapsed(), 0.25f);
    EXPECT_EQ(listener.PlayingCount(), 2u);
}

TEST_F(RigFixture, TheBrainAddsTheShakeToThePoseItShowsAndEndsOnThePose) {
    auto& listener = brain->Object().Add<CameraImpulseListener>();
    Camera("view", {3, 4, 5});
    // Lets the brain cut to the view first, so any later distance from (3, 4, 5) can come only
    // from the shake.
    Frames(1);
    engine::CameraImpulse impulse;
    impulse.duration = 0.5f;
    listener.Receive(impulse);
    bool moved = false;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        EXPECT_TRUE(Near(MainPosition(), glm::vec3(3, 4, 5) + listener.Displacement(), 1e-5f));
        EXPECT_TRUE(Near(brain->Pose().position, {3, 4, 5})) << "the pose itself is unshaken";
        moved = moved || glm::distance(MainPosition(), glm::vec3(3, 4, 5)) > 0.05f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(MainPosition(), glm::vec3(3, 4, 5));
}

TEST_F(ImpulseTest, OnACameraWithoutABrainTheListenerMovesItsTransformAndPutsItBack) {
    SceneObject& camera = SceneObject::Create("Plain Camera");
    camera.GetTransform().SetWorldPosition({0, 10, -5});
    auto& listener = camera.Add<CameraImpulseListener>();
    engine::CameraImpulse impulse;
    impulse.duration = 0.5f;
    listener.Receive(impulse);
    engine.StepFrames(3, Frame);
    EXPECT_TRUE(Near(camera.GetTransform().WorldPosition(),
                     glm::vec3(0, 10, -5) + listener.Displacement(), 1e-5f));
    EXPECT_GT(glm::length(listener.Displacement()), 0.0f);
    // Three frames and these five make up the half second. The comparison after it is exact, so
    // adding and removing the offset each frame must leave no rounding error behind.
    engine.StepFrames(5, Frame);
    EXPECT_EQ(camera.GetTransform().WorldPosition(), glm::vec3(0, 10, -5)) << "exactly back";

    // Moved by someone else during a shake, it shakes about the new place and ends there.
    listener.Receive(impulse);
    engine.StepFrames(2, Frame);
    camera.GetTransform().SetWorldPosition({4, 0, 0});
    // Two frames before the move and six after it end the shake. Going back to a place remembered
    // from its start would undo the move.
    engine.StepFrames(6, Frame);
    EXPECT_EQ(camera.GetTransform().WorldPosition(), glm::vec3(4, 0, 0));
}

} // namespace
} // namespace camera_tests
