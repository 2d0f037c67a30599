// A virtual camera's pose: following with its body offset and damping, looking at a point with its
// aim offset, the shift that moves without turning, and a forced position.

#include "tests/engine/camera/CameraRigSupport.h"

#include <cmath>

namespace camera_tests {
namespace {

using engine::VirtualCamera;

// The direction the camera looks along (its +Z).
glm::vec3 Forward(const VirtualCamera& camera) {
    return camera.State().rotation * glm::vec3(0, 0, 1);
}

TEST_F(RigFixture, ACameraFollowsAtItsBodyOffsetAndLooksAtItsTargetPlusTheAimOffset) {
    engine::Transform& hero = Point("hero", {2, 0, 3});
    VirtualCamera& camera = Camera("follow", {0, 0, 0});
    camera.SetFollow(&hero);
    camera.SetLookAt(&hero);
    camera.SetBodyOffset({0, 10, -10});
    camera.SetAimOffset({0, 1, 0});
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {2, 10, -7}));
    EXPECT_TRUE(Near(Forward(camera), glm::normalize(glm::vec3(0, -9, 10))));
    EXPECT_TRUE(Near(MainPosition(), {2, 10, -7}));
    EXPECT_TRUE(SameRotation(MainRotation(), camera.State().rotation));

    hero.SetWorldPosition({-4, 0, 3});
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {-4, 10, -7})) << "no damping: at once";

    // The shift moves the view after it has aimed: the heading stays that of the unshifted place.
    const glm::vec3 heading = Forward(camera);
    camera.SetShift({3, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {-1, 10, -7}));
    EXPECT_TRUE(Near(camera.GetTransform().WorldPosition(), {-4, 10, -7}))
        << "the transform holds the body position";
    EXPECT_TRUE(Near(Forward(camera), heading, 1e-3f)) << "it turned: the shift re-aimed";

    // Without targets it is where its transform puts it.
    camera.SetFollow(nullptr);
    camera.SetLookAt(nullptr);
    camera.GetTransform().SetWorldPositionAndRotation({5, 5, 5}, engine::EulerToQuat({0, 90, 0}));
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {8, 5, 5}));
    EXPECT_TRUE(SameRotation(camera.State().rotation, engine::EulerToQuat({0, 90, 0})));
}

TEST_F(RigFixture, DampingApproachesTheTargetByTheFrameTimeAndALiveAgainCameraStartsOnIt) {
    engine::Transform& hero = Point("hero", {0, 0, 0});
    VirtualCamera& camera = Camera("follow", {0, 0, 0});
    camera.SetFollow(&hero);
    camera.SetDamping(0.5f);
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {0, 0, 0}));

    hero.SetWorldPosition({10, 0, 0});
    const float share = 1.0f - std::exp(-static_cast<float>(Frame) / 0.5f);
    float expected = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        expected += (10.0f - expected) * share;
        ASSERT_TRUE(Near(camera.State().position, {expected, 0, 0}, 1e-3f)) << frame;
    }
    EXPECT_GT(expected, 5.0f);
    EXPECT_LT(expected, 9.0f);

    // Off, the target moves on; back on, the camera is on its target pose at once.
    camera.Object().SetActive(false);
    hero.SetWorldPosition({-20, 0, 0});
    Frames(2);
    camera.Object().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Near(camera.State().position, {-20, 0, 0}));
}

TEST_F(RigFixture, AForcedPositionKeepsTheRotationAndTheBrainShowingItCutsThereAtOnce) {
    engine::Transform& hero = Point("hero", {0, 0, 0});
    VirtualCamera& first = Camera("first", {0, 20, 0}, 10);
    Frames(1);
    VirtualCamera& follow = Camera("follow", {0, 0, 0}, 20);
    follow.SetFollow(&hero);
    follow.SetBodyOffset({0, 10, -10});
    follow.SetDamping(1.0f);
    const glm::quat turned = engine::EulerToQuat({45, 30, 0});
    follow.GetTransform().SetWorldRotation(turned);
    Frames(4);
    ASSERT_TRUE(brain->IsBlending());

    follow.ForcePosition({50, 10, -10});
    EXPECT_FALSE(brain->IsBlending()) << "a forced camera is never blended to";
    EXPECT_TRUE(Near(follow.State().position, {50, 10, -10}));
    EXPECT_TRUE(SameRotation(follow.State().rotation, turned));
    EXPECT_TRUE(Near(MainPosition(), {50, 10, -10})) << "before any frame";
    EXPECT_TRUE(SameRotation(MainRotation(), turned));

    // The damping goes on from the forced place: it glides back, it does not jump.
    Frames(1);
    EXPECT_GT(follow.State().position.x, 40.0f);
    EXPECT_LT(follow.State().position.x, 50.0f);
    EXPECT_TRUE(SameRotation(follow.State().rotation, turned)) << "it looks at nothing";

    // Forcing a camera that no brain shows leaves the view alone.
    const glm::vec3 shown = MainPosition();
    first.ForcePosition({-30, 0, 0});
    EXPECT_TRUE(Near(MainPosition(), shown));
    EXPECT_EQ(brain->ActiveCamera(), &follow);
}

TEST_F(RigFixture, AForcedCameraThatWouldBeShownNowIsCutToBeforeTheNextFrame) {
    Camera("old", {0, 0, 0}, 10);
    Frames(1);
    VirtualCamera& next = Camera("next", {5, 0, 0}, 20);
    next.ForcePosition({7, 0, 0});
    EXPECT_EQ(brain->ActiveCamera(), &next);
    EXPECT_TRUE(Near(MainPosition(), {7, 0, 0}));
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(MainPosition(), {7, 0, 0}));
}

} // namespace
} // namespace camera_tests
