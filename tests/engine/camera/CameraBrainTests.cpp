// The brain's choice of camera, its blends over stepped frames and its cuts.

#include "tests/engine/camera/CameraRigSupport.h"

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace camera_tests {
namespace {

using engine::VirtualCamera;

// Drives the brain one frame at a time and compares the main camera's pose with the pose worked
// out for that frame. Virtual cameras become candidates when they go live, and the brain picks
// among them on the next stepped frame, so each change to a camera is followed by Frames before
// anything is checked. The tests run from the choice itself through full and interrupted blends to
// cuts, a bad easing name and stopped game time. Positions are mostly multiples of 16, so one
// frame of a one-second linear blend is one unit.
TEST_F(RigFixture, TheBrainShowsTheLiveCameraOfTheHighestPriorityAndTheLatestOfEqualOnes) {
    // Without blend time each change is a cut, so one frame is enough for the view to reach the
    // chosen camera.
    brain->blendTime = 0.0f;
    VirtualCamera& low = Camera("low", {1, 0, 0}, 10);
    VirtualCamera& high = Camera("high", {2, 0, 0}, 20);
    VirtualCamera& later = Camera("later", {3, 0, 0}, 20);
    struct Step {
        const char* what;
        void (*change)(VirtualCamera& low, VirtualCamera& high, VirtualCamera& later);
        VirtualCamera* expected; // null: none is active
    };
    // The steps build on each other. Starting from priorities 10, 20 and 20, "later" wins, then
    // "high" once "later" is off, then "low" once both are off. With both back "high" wins, and
    // finally "low" does with 30.
    const std::vector<Step> steps = {
        {"two of 20: the later one", [](VirtualCamera&, VirtualCamera&, VirtualCamera&) {}, &later},
        {"its object off",
         [](VirtualCamera&, VirtualCamera&, VirtualCamera& c) { c.Object().SetActive(false); },
         &high},
        {"disabled", [](VirtualCamera&, VirtualCamera& b, VirtualCamera&) { b.SetEnabled(false); },
         &low},
        {"back on: live last, so it wins the tie",
         [](VirtualCamera&, VirtualCamera& b, VirtualCamera& c) {
             // The order decides the result: "high" is switched on second, so it is the latest to
             // go live and wins the tie it lost at the start.
             c.Object().SetActive(true);
             b.SetEnabled(true);
         },
         &high},
        {"a raised priority",
         [](VirtualCamera& a, VirtualCamera&, VirtualCamera&) { a.SetPriority(30); }, &low},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(low, high, later);
        Frames(1);
        EXPECT_EQ(brain->ActiveCamera(), step.expected);
        EXPECT_TRUE(Near(MainPosition(), step.expected->State().position));
    }

    // With none live the main camera stays where it was left and shows no camera.
    const glm::vec3 left = MainPosition();
    for (VirtualCamera* camera : {&low, &high, &later}) {
        camera->Object().SetActive(false);
    }
    Frames(3);
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    EXPECT_TRUE(Near(MainPosition(), left));
}

TEST_F(RigFixture, ABlendMovesTheViewFromTheOldCameraToTheNewAlongItsEasingInItsTime) {
    for (const char* easing : {"Linear", "InQuad", "OutCubic"}) {
        SCOPED_TRACE(easing);
        brain->blendEase = easing;
        VirtualCamera& from = Camera(std::string("from ") + easing, {0, 0, 0}, 10);
        engine::CameraLens narrow;
        narrow.fieldOfView = 40.0f;
        from.SetLens(narrow);
        // The first round would cut anyway, but in later rounds a camera has already been shown,
        // and a blend time would put the start of the measured blend somewhere else.
        brain->blendTime = 0.0f; // straight onto the start
        Frames(1);
        ASSERT_EQ(brain->ActiveCamera(), &from);
        brain->blendTime = 1.0f;
        VirtualCamera& to = Camera(std::string("to ") + easing, {16, 0, 0}, 20);
        engine::CameraLens wide;
        wide.fieldOfView = 80.0f;
        to.SetLens(wide);
        const engine::Ease ease = *engine::EaseByName(easing);
        // Sixteen frames of 1/16 s make the full second. At frame 4 the share is 0.25: Linear puts
        // x at 4 and the field of view at 50, while InQuad has a weight of 0.0625 and gives 1 and
        // 42.5.
        for (int frame = 1; frame <= 16; ++frame) {
            Frames(1);
            const float share = static_cast<float>(frame) / 16.0f;
            const float weight = engine::Evaluate(ease, share);
            SCOPED_TRACE(frame);
            EXPECT_EQ(brain->ActiveCamera(), &to) << "the target is active from the switch on";
            EXPECT_TRUE(Near(MainPosition(), {16.0f * weight, 0, 0}));
            EXPECT_NEAR(brain->Pose().lens.fieldOfView, 40.0f + 40.0f * weight, 1e-3f);
            // On frame 16 the blend has already ended, so its state is read only up to frame 15.
            if (frame < 16) {
                ASSERT_TRUE(brain->IsBlending());
                EXPECT_EQ(brain->Blend().from.Get(), &from);
                EXPECT_EQ(brain->Blend().to.Get(), &to);
                EXPECT_FLOAT_EQ(brain->Blend().Progress(), share);
                EXPECT_FLOAT_EQ(brain->BlendWeight(), weight);
            }
        }
        EXPECT_FALSE(brain->IsBlending()) << "ended after exactly its time";
        to.GetTransform().SetWorldPosition({20, 0, 0});
        Frames(1);
        EXPECT_TRUE(Near(MainPosition(), {20, 0, 0})) << "then it shows the camera as it is";
        // Both go off so that this round's target, with priority 20, can't outrank the next
        // round's start camera with 10.
        from.Object().SetActive(false);
        to.Object().SetActive(false);
    }
}

TEST_F(RigFixture, ASwitchDuringABlendCarriesOnFromWhereTheViewIs) {
    Camera("a", {0, 0, 0}, 10);
    Frames(1);
    VirtualCamera& b = Camera("b", {16, 0, 0}, 20);
    Frames(8);
    ASSERT_TRUE(Near(MainPosition(), {8, 0, 0}));
    VirtualCamera& c = Camera("c", {8, 16, 0}, 30);
    Frames(1);
    // The new blend starts from the view as it stood, half way to "b". Starting from the place of
    // "b" itself would give (15.5, 1, 0).
    EXPECT_TRUE(Near(MainPosition(), {8, 1, 0})) << "a sixteenth of the way up from (8, 0, 0)";
    EXPECT_EQ(brain->Blend().to.Get(), &c);
    EXPECT_EQ(brain->Blend().from.Get(), &b) << "the camera shown before, cut short";
    // One frame has passed since the switch, and these 15 complete a whole second: the new blend
    // gets its full time, not what was left of the old one.
    Frames(15);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(MainPosition(), {8, 16, 0}));
}

TEST_F(RigFixture, TheFirstCameraAndAnyChangeWithoutBlendTimeAreCuts) {
    engine::LogCapture log;
    VirtualCamera& first = Camera("first", {1, 2, 3});
    first.GetTransform().SetWorldRotation(engine::EulerToQuat({30, 60, 0}));
    // The fixture's blend time is 1 here, yet the first camera is taken at once, since there is no
    // earlier view to blend from.
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(MainPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(MainRotation(), engine::EulerToQuat({30, 60, 0})));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "camera: cut to 'first'"), 1u);

    brain->blendTime = 0.0f;
    Camera("second", {9, 0, 0}, 20);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(MainPosition(), {9, 0, 0}));

    brain->blendTime = 1.0f;
    Camera("third", {0, 9, 0}, 30);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending()) << "a blend time again: a blend";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "camera: blend to 'third'"), 1u);
}

TEST_F(RigFixture, AnUnknownEasingIsSaidOnceAndBlendsLinearly) {
    engine::LogCapture log;
    brain->blendEase = "Wobbly";
    Camera("a", {0, 0, 0}, 10);
    Frames(1);
    Camera("b", {16, 0, 0}, 20);
    // Four of sixteen frames at linear weight cover a quarter of the way, x = 4. The name is in
    // use for all of them and is still reported only once.
    Frames(4);
    EXPECT_TRUE(Near(MainPosition(), {4, 0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no easing is named 'Wobbly'"), 1u);
}

TEST_F(RigFixture, OnRealTimeTheBrainBlendsThroughAPause) {
    Camera("a", {0, 0, 0}, 10);
    Frames(1);
    engine.GetClock().SetTimeScale(0.0f);
    Camera("b", {16, 0, 0}, 20);
    Frames(4);
    EXPECT_TRUE(Near(MainPosition(), {0, 0, 0})) << "game time stands still";
    // Switched over in the middle of a blend. It goes on from where game time left it: four
    // real-time frames give x = 4, and the four frames stepped during the pause are not made up
    // for.
    brain->realTime = true;
    Frames(4);
    EXPECT_TRUE(Near(MainPosition(), {4, 0, 0}));
}

} // namespace
} // namespace camera_tests
