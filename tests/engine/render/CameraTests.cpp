// The main camera's choice, placement and culling mask.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using engine::CameraView;
using engine::SceneObject;

// Each test gets an engine of its own, alive before the test body starts. SceneObject::Create is
// given no engine, so the one it works with has to exist by then.
class CameraViewTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
};

TEST_F(CameraViewTest, MainIsTheFirstActiveEnabledCameraMarkedMain) {
    EXPECT_EQ(CameraView::Main(), nullptr);

    CameraView& minimap = SceneObject::Create("Minimap").Add<CameraView>();
    // The minimap stays active and enabled for the whole test, so only its missing main mark keeps
    // it from being the answer.
    minimap.SetMain(false);
    EXPECT_EQ(CameraView::Main(), nullptr);

    CameraView& first = SceneObject::Create("First").Add<CameraView>();
    CameraView& second = SceneObject::Create("Second").Add<CameraView>();
    // The steps build on each other: each changes the state left by the one before, so they cannot
    // be reordered or run alone. "second's object off" expects none only because the first camera
    // is still disabled from the step above it.
    struct Step {
        const char* what;
        void (*apply)(CameraView&, CameraView&);
        int expected; // 0 none, 1 first, 2 second
    };
    const std::vector<Step> steps = {
        {"both main", [](CameraView&, CameraView&) {}, 1},
        {"first disabled", [](CameraView& a, CameraView&) { a.SetEnabled(false); }, 2},
        {"second's object off", [](CameraView&, CameraView& b) { b.Object().SetActive(false); }, 0},
        {"first enabled", [](CameraView& a, CameraView&) { a.SetEnabled(true); }, 1},
        {"first not main, second on",
         [](CameraView& a, CameraView& b) {
             a.SetMain(false);
             b.Object().SetActive(true);
         },
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(first, second);
        CameraView* expected = step.expected == 0 ? nullptr : step.expected == 1 ? &first : &second;
        EXPECT_EQ(CameraView::Main(), expected);
    }
}

// Main keeps a list of the live cameras: what leaves the world must leave the answer too, and
// with several main cameras the answer is by scene order, not by the order they came on.
TEST_F(CameraViewTest, MainFollowsCamerasThatGoAndSceneOrder) {
    CameraView& late = SceneObject::Create("Late").Add<CameraView>();
    late.SetEnabled(false);
    CameraView& early = SceneObject::Create("Early").Add<CameraView>();
    late.SetEnabled(true); // on after `early`, but first in the scene
    EXPECT_EQ(CameraView::Main(), &late);

    engine::Destroy(late.Object());
    // Main is asked again only after a step has run, so the test says nothing about the answer
    // between Destroy and the next step.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(CameraView::Main(), &early);

    // Here only the camera component is destroyed. Its object is not, unlike with the late camera
    // above.
    engine::Destroy(early);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(CameraView::Main(), nullptr);
}

// This test does without the fixture, whose engine would be alive beside the two that must follow
// one another here.
TEST(CameraViewEngines, ACameraOfAnEngineThatIsGoneIsNeverMain) {
    {
        engine::Engine first{1};
        SceneObject::Create("Old Camera").Add<CameraView>();
        ASSERT_NE(CameraView::Main(), nullptr);
    }
    engine::Engine second{2};
    EXPECT_EQ(CameraView::Main(), nullptr);
    CameraView& camera = SceneObject::Create("New Camera").Add<CameraView>();
    EXPECT_EQ(CameraView::Main(), &camera);
}

TEST_F(CameraViewTest, PlacementIsItsTransformsAndTheMaskSeesEveryLayerByDefault) {
    CameraView& camera = SceneObject::Create("Main Camera").Add<CameraView>();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    camera.SetPositionAndRotation({1, 10, -5}, turned);
    EXPECT_EQ(camera.Position(), glm::vec3(1, 10, -5));
    EXPECT_EQ(camera.GetTransform().WorldPosition(), glm::vec3(1, 10, -5));
    // For unit quaternions the dot product is 1 when they are equal, which leaves room for
    // rounding where an exact comparison would not.
    EXPECT_NEAR(glm::dot(camera.Rotation(), turned), 1.0f, 1e-6f);

    // Layers 0 and 31 are the ends of a 32-bit mask.
    for (int layer : {0, 8, 31}) {
        EXPECT_TRUE(camera.Sees(layer)) << layer;
    }
    // The mask becomes bit 8 and bit 0, 256 + 1 = 257, so layers 1 and 31 are no longer seen.
    camera.SetCullingMask(engine::LayerMask::OfIndex(8).With(0));
    struct Row {
        int layer;
        bool seen;
    };
    for (const Row& row : std::vector<Row>{{0, true}, {8, true}, {1, false}, {31, false}}) {
        EXPECT_EQ(camera.Sees(row.layer), row.seen) << row.layer;
    }
    EXPECT_EQ(camera.CullingMask().bits, (1u << 8) | 1u);
}

} // namespace
