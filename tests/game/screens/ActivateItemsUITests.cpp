// The head-up display's use button: shown at an anchor with an action through the hub, pressed
// with a tap by name; it takes touches only once its fade in has ended, a later show replaces the
// action, and a hide refuses taps at once.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/foundation/hubs/UIController.h"
#include "game/screens/hud/ActivateItemsUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Drives the use button from a small rig: the show and hide calls go through the hub, time passes
// by stepping the world, and a tap goes through the input by the button's name. The actions write
// into the test's own state, so a tap is judged both by what Tap returns and by what was run. A
// test has to step past the fade in before it can expect a tap to land.
constexpr double Frame = 1.0 / 60.0;

struct UseButtonRig {
    UseButtonRig() {
        engine::SceneObject& root = engine::SceneObject::Create("ActivateItemsUI");
        // Kept inactive until the group and the button are assigned, so the component does not
        // wake with empty fields.
        root.SetActive(false);
        ui = &root.Add<ActivateItemsUI>();
        engine::SceneObject& content = engine::SceneObject::Create("Content", &root.GetTransform());
        group = &content.Add<engine::CanvasGroup>();
        button = &engine::SceneObject::Create("Use", &content.GetTransform()).Add<engine::Button>();
        ui->canvasGroup = group;
        ui->useButton = button;
        root.SetActive(true);
        first = &engine::SceneObject::Create("First Anchor").GetTransform();
        second = &engine::SceneObject::Create("Second Anchor").GetTransform();
        world.StepFrames(1, Frame);
    }

    GameTestWorld world;
    ActivateItemsUI* ui = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    engine::Transform* first = nullptr;
    engine::Transform* second = nullptr;
    std::vector<std::string> pressed;
};

TEST(ActivateItemsUI, TakesTapsOnlyOnceShownAndFadedInAndRunsTheLatestAction) {
    UseButtonRig rig;
    engine::LogCapture log;
    EXPECT_FALSE(engine::Input::Tap("Use")) << "hidden at start";

    UIController::InvokeOnShowActivateUI(*rig.first, [&] { rig.pressed.push_back("first"); });
    EXPECT_TRUE(rig.ui->IsShown());
    EXPECT_EQ(rig.ui->UiPosition(), rig.first);
    // Taps are tried at 0.2 s and again at 0.2 + 0.4 = 0.6 s, one inside the fade in and one past
    // its end.
    rig.world.StepSeconds(0.2, Frame);
    EXPECT_FALSE(engine::Input::Tap("Use")) << "still fading in";
    rig.world.StepSeconds(0.4, Frame);
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 1.0f);
    EXPECT_TRUE(engine::Input::Tap("Use"));
    EXPECT_EQ(rig.pressed, std::vector<std::string>{"first"});

    // No hide comes between the two shows, so this one has to replace both the anchor and the
    // action; the list below would hold a second "first" if the old action were still attached.
    UIController::InvokeOnShowActivateUI(*rig.second, [&] { rig.pressed.push_back("second"); });
    rig.world.StepSeconds(0.6, Frame);
    EXPECT_EQ(rig.ui->UiPosition(), rig.second);
    EXPECT_TRUE(engine::Input::Tap("Use"));
    EXPECT_EQ(rig.pressed, (std::vector<std::string>{"first", "second"}));

    UIController::InvokeOnHideActivateUI();
    EXPECT_FALSE(rig.ui->IsShown());
    EXPECT_FALSE(engine::Input::Tap("Use")) << "refused at once, during the fade out";
    rig.world.StepSeconds(0.6, Frame);
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 0.0f);
    EXPECT_FALSE(engine::Input::Tap("Use"));
    // The count is still 2, so neither tap after the hide reached the action.
    EXPECT_EQ(rig.pressed.size(), 2u);
}

TEST(ActivateItemsUI, AnAnchorThatGoesAwayEndsTheFollowingWithoutHarm) {
    UseButtonRig rig;
    int presses = 0;
    UIController::InvokeOnShowActivateUI(*rig.first, [&] { ++presses; });
    rig.world.StepSeconds(0.6, Frame);
    // rig.first must not be used after this, as its transform goes with the object.
    engine::Destroy(rig.first->Object());
    rig.world.StepSeconds(0.5, Frame);
    EXPECT_EQ(rig.ui->UiPosition(), nullptr);
    EXPECT_TRUE(engine::Input::Tap("Use")) << "the action is kept until a hide";
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace game_tests
