// The widgets beside the canvas group and the text label: the image's clamped fill and tint, when
// a button press counts, the rectangle's corners, the world-to-screen projection, and the content
// form of the three new components.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/OneSceneContent.h"
#include "tests/support/TempFolder.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::ScreenSpace;

// Checks the widgets one by one, mostly with tables of inputs and expected results run against a
// real engine. Button presses depend on the object, its parents and their canvas groups, so that
// test builds a small hierarchy anew for each row. The projection tests work on the screen size
// and field of view in ScreenSpace, which is shared by the whole process and not owned by the
// engine. The last test reads the widgets from a content file, for which their types must be
// registered first.
class WidgetTest : public ::testing::Test {
protected:
    // Resets on both sides: before, so a test starts from the default screen whatever ran earlier,
    // and after, so a size set here does not reach tests in other suites.
    WidgetTest() { ScreenSpace::Reset(); }
    ~WidgetTest() override { ScreenSpace::Reset(); }

    engine::Engine engine;
};

TEST_F(WidgetTest, ImageClampsItsFillAndKeepsItsTintAsSet) {
    struct Case {
        float set;
        float expected;
    };
    const std::vector<Case> table = {
        {0.3f, 0.3f},  {0.0f, 0.0f}, {1.0f, 1.0f},
        {-0.2f, 0.0f}, {4.0f, 1.0f}, {std::nanf(""), 0.0f},
    };
    Image& image = SceneObject::Create("Bar").Add<Image>();
    EXPECT_EQ(image.FillAmount(), 1.0f) << "a new image is full";
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 1, 1, 1})) << "and white";
    for (const Case& c : table) {
        SCOPED_TRACE(c.set);
        // Moves the fill away from the expected value first, so a setter that drops out-of-range
        // input fails: for 4.0 the fill goes from 0.25 to 1.0, and for NaN from 0.75 to 0.0.
        image.SetFillAmount(c.expected > 0.5f ? 0.25f : 0.75f);
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.expected);
    }
    // Four different channel values, so a mix-up between them would be seen when alpha alone is
    // replaced.
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    image.SetAlpha(0.1f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.1f})) << "alpha alone changes";
}

TEST_F(WidgetTest, APressCountsOnlyOnALiveInteractableButtonUnderInteractableGroups) {
    struct Case {
        const char* name;
        // Changes one thing in an otherwise clickable set-up, so a row shows the effect of that
        // one change.
        std::function<void(Button&, SceneObject& pane, SceneObject& popup)> setUp;
        bool counts;
    };
    // One blocking condition anywhere on the way up is enough to refuse the press, and a group on
    // the button's own object cannot be overruled by an outer one that is on. A disabled group has
    // no say, even when it is set to not interactable. Blocking touches is a separate matter and
    // does not stop a direct Click.
    const std::vector<Case> table = {
        {"plain", [](Button&, SceneObject&, SceneObject&) {}, true},
        {"not interactable",
         [](Button& b, SceneObject&, SceneObject&) { b.SetInteractable(false); }, false},
        {"disabled", [](Button& b, SceneObject&, SceneObject&) { b.SetEnabled(false); }, false},
        {"object inactive",
         [](Button& b, SceneObject&, SceneObject&) { b.Object().SetActive(false); }, false},
        {"parent inactive", [](Button&, SceneObject& pane, SceneObject&) { pane.SetActive(false); },
         false},
        {"outer group off",
         [](Button&, SceneObject&, SceneObject& popup) {
             popup.Find<CanvasGroup>()->SetInteractable(false);
         },
         false},
        {"own group off, outer on",
         [](Button& b, SceneObject&, SceneObject&) {
             b.Object().Add<CanvasGroup>().SetInteractable(false);
         },
         false},
        {"outer group off but disabled",
         [](Button&, SceneObject&, SceneObject& popup) {
             auto* group = popup.Find<CanvasGroup>();
             group->SetInteractable(false);
             group->SetEnabled(false);
         },
         true},
        {"group only blocks no touches",
         [](Button&, SceneObject&, SceneObject& popup) {
             popup.Find<CanvasGroup>()->SetBlocksTouches(false);
         },
         true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Builds Popup, then Pane below it, then Close with the button. The only group at the
        // start sits two levels above the button, so the group rows show that the search goes
        // beyond the direct parent.
        SceneObject& popup = SceneObject::Create("Popup");
        popup.Add<CanvasGroup>();
        SceneObject& pane = SceneObject::Create("Pane");
        pane.GetTransform().SetParent(&popup.GetTransform());
        SceneObject& object = SceneObject::Create("Close");
        object.GetTransform().SetParent(&pane.GetTransform());
        Button& button = object.Add<Button>();
        // Declared inside the loop, so the count starts at zero for each row.
        int calls = 0;
        button.OnClick.Subscribe([&calls] { ++calls; });
        c.setUp(button, pane, popup);

        // The return value, the subscribers' calls and the button's own count have to agree; a
        // refused press must leave no trace in any of them.
        EXPECT_EQ(button.Click(), c.counts);
        EXPECT_EQ(calls, c.counts ? 1 : 0);
        EXPECT_EQ(button.ClickCount(), c.counts ? 1 : 0);
        // Removes the whole hierarchy through its root and runs a frame before the next row builds
        // objects with the same names.
        engine::Destroy(popup);
        engine.StepFrames(1, 1.0 / 60.0);
    }
}

TEST_F(WidgetTest, RectangleCornersFollowPivotAndSize) {
    struct Case {
        glm::vec2 position, size, pivot, min, max;
    };
    // The lower corner is position - size * pivot, and the upper one is that plus the size. In the
    // last row 40 * 0.25 = 10 and 40 * 0.75 = 30, so the corners are (-10, -30) and (-10 + 40, -30
    // + 40) = (30, 10).
    const std::vector<Case> table = {
        {{0, 0}, {100, 50}, {0.5f, 0.5f}, {-50, -25}, {50, 25}},
        {{10, 20}, {100, 50}, {0, 0}, {10, 20}, {110, 70}},
        {{10, 20}, {100, 50}, {1, 1}, {-90, -30}, {10, 20}},
        {{0, 0}, {40, 40}, {0.25f, 0.75f}, {-10, -30}, {30, 10}},
    };
    // One rectangle serves all rows, so the corners must follow the latest setters and not keep
    // values from an earlier row.
    RectTransform& rect = SceneObject::Create("Panel").Add<RectTransform>();
    for (const Case& c : table) {
        rect.SetAnchoredPosition(c.position);
        rect.SetSize(c.size);
        rect.SetPivot(c.pivot);
        EXPECT_EQ(rect.Min(), c.min);
        EXPECT_EQ(rect.Max(), c.max);
        // The lower corner belongs to the rectangle. Whether the upper one does is not fixed here;
        // the points half a unit outside must be refused.
        EXPECT_TRUE(rect.Contains(c.min));
        EXPECT_TRUE(rect.Contains((c.min + c.max) * 0.5f));
        EXPECT_FALSE(rect.Contains(c.max + glm::vec2(0.5f, 0.0f)));
        EXPECT_FALSE(rect.Contains(c.min - glm::vec2(0.0f, 0.5f)));
    }
}

TEST_F(WidgetTest, WorldPointsProjectThroughAPinholeCamera) {
    // The width is twice the height, which gives the aspect of 2 used in the numbers below.
    ScreenSpace::SetSize(1000.0f, 500.0f);
    ScreenSpace::SetVerticalFieldOfView(90.0f); // half-height at depth d is d
    engine::CameraView& camera = SceneObject::Create("Camera").Add<engine::CameraView>();
    // glm's quaternion constructor takes w first, so this is no rotation. The camera looks along
    // +Z, and a point at z = 0 is 10 in front of it.
    camera.SetPositionAndRotation({0, 0, -10}, glm::quat(1, 0, 0, 0));

    struct Case {
        const char* name;
        glm::vec3 world;
        // x and y are pixels from the bottom left corner; z is the distance along the camera's
        // view.
        glm::vec3 screen;
    };
    // At depth 10 the screen spans y in [-10, 10] and x in [-20, 20] (aspect 2).
    const std::vector<Case> table = {
        {"centre", {0, 0, 0}, {500, 250, 10}},
        {"top right corner", {20, 10, 0}, {1000, 500, 10}},
        {"bottom left corner", {-20, -10, 0}, {0, 0, 10}},
        {"twice as deep, half as far out", {20, 10, 10}, {750, 375, 20}},
        {"behind: mirrored, negative depth", {20, 10, -20}, {0, 0, -10}},
    };
    // For {20, 10, 10} the depth is 20, so the half-width is 40 and the half-height 20. The point
    // lies half way out on both axes: 500 + 0.5 * 500 = 750 and 250 + 0.5 * 250 = 375. Behind the
    // camera the division by a depth of -10 flips both signs, which puts the point at the opposite
    // corner.
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const glm::vec3 point = ScreenSpace::WorldToScreenPoint(camera, c.world);
        EXPECT_NEAR(point.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(point.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(point.z, c.screen.z, 1e-4f);
        // The viewport form is the same point divided by the screen size, so 750 of 1000 becomes
        // 0.75.
        const glm::vec3 viewport = ScreenSpace::WorldToViewportPoint(camera, c.world);
        EXPECT_NEAR(viewport.x, c.screen.x / 1000.0f, 1e-5f);
        EXPECT_NEAR(viewport.y, c.screen.y / 500.0f, 1e-5f);
    }

    // Turned to look along +X: a point ahead on X lands in the centre, one on +Z (the camera's
    // left) left of it.
    camera.SetPositionAndRotation({0, 0, 0},
                                  glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 ahead = ScreenSpace::WorldToScreenPoint(camera, {10, 0, 0});
    EXPECT_NEAR(ahead.x, 500.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Depth 10 gives a half-width of 20, so 5 to the left is a quarter of the way out, near x =
    // 375.
    EXPECT_LT(ScreenSpace::WorldToScreenPoint(camera, {10, 0, 5}).x, 500.0f);
}

TEST_F(WidgetTest, MainCameraProjectionNeedsAMainCameraAndSettingsRefuseNonsense) {
    // No camera exists yet, so the overload without a camera argument has nothing to project with
    // and returns an empty optional.
    EXPECT_FALSE(ScreenSpace::WorldToScreenPoint(glm::vec3(0)).has_value());
    engine::CameraView& camera = SceneObject::Create("Camera").Add<engine::CameraView>();
    // A camera that was just added serves as the main one without being told to. This must end the
    // test on failure, because the next check dereferences the optional.
    ASSERT_TRUE(ScreenSpace::WorldToScreenPoint(glm::vec3(0, 0, 5)).has_value());
    EXPECT_NEAR(ScreenSpace::WorldToScreenPoint(glm::vec3(0, 0, 5))->x,
                ScreenSpace::DefaultWidth / 2.0f, 1e-3f);
    // Giving up the main role is enough to lose the projection, although the camera still exists.
    camera.SetMain(false);
    EXPECT_FALSE(ScreenSpace::WorldToScreenPoint(glm::vec3(0)).has_value());

    engine::LogCapture log;
    // Each of these four calls must be refused whole and logged. One bad side is enough to refuse
    // a size, so the valid 100 beside it must not be kept either. A field of view has to lie
    // strictly between 0 and 180 degrees: the half-angle's tangent is 0 at one end and has no
    // finite value at the other.
    ScreenSpace::SetSize(0.0f, 100.0f);
    ScreenSpace::SetSize(100.0f, std::nanf(""));
    ScreenSpace::SetVerticalFieldOfView(180.0f);
    ScreenSpace::SetVerticalFieldOfView(0.0f);
    // The fixture put the defaults in place and nothing valid was set since, so unchanged values
    // are the defaults.
    EXPECT_EQ(ScreenSpace::Width(), ScreenSpace::DefaultWidth);
    EXPECT_EQ(ScreenSpace::Height(), ScreenSpace::DefaultHeight);
    EXPECT_EQ(ScreenSpace::VerticalFieldOfView(), ScreenSpace::DefaultVerticalFieldOfView);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(WidgetTest, ContentFilesSetTheNewWidgetsByName) {
    // Has to come before the load, which looks the components up by their type names.
    engine::RegisterUiTypes();
    test_support::TempFolder temp;
    engine::Scene& scene = test_support::LoadOneScene(engine, temp, R"([
        { "name": "Close", "components": [
            { "type": "Button", "fields": { "interactable": false } },
            { "type": "Image", "fields": { "fillAmount": 0.5,
                                           "color": { "r": 1, "g": 0, "b": 0, "a": 0.5 } } },
            { "type": "RectTransform", "fields": { "anchoredPosition": [3, 4], "size": [20, 10],
                                                   "pivot": [0, 1] } } ] }
    ])");
    SceneObject& object = test_support::RootNamed(scene, "Close");
    // Found before it is dereferenced; a component missing from the object ends the test here
    // instead of crashing it.
    ASSERT_NE(object.Find<Button>(), nullptr);
    EXPECT_FALSE(object.Find<Button>()->Interactable());
    ASSERT_NE(object.Find<Image>(), nullptr);
    EXPECT_EQ(object.Find<Image>()->FillAmount(), 0.5f);
    // A colour is written as an object with named channels, while the rectangle's vectors are
    // plain arrays of two numbers.
    EXPECT_EQ(object.Find<Image>()->GetColor(), (engine::Color{1, 0, 0, 0.5f}));
    ASSERT_NE(object.Find<RectTransform>(), nullptr);
    EXPECT_EQ(object.Find<RectTransform>()->AnchoredPosition(), glm::vec2(3, 4));
    EXPECT_EQ(object.Find<RectTransform>()->Size(), glm::vec2(20, 10));
    EXPECT_EQ(object.Find<RectTransform>()->Pivot(), glm::vec2(0, 1));
}

} // namespace
