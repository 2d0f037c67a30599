// The head-up display's use button: shown by the hub's show event it fades in and takes touches
// only once the fade ends, follows its anchor's screen point every frame and runs the stored
// action on a press; hidden (by the hub or by a location load starting) it stops taking touches at
// once and stops following when its fade ends; a destroyed anchor ends the follow.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/ActivateItemsUI.h"
#include "tests/support/game/HeroWorld.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

constexpr double Frame = 1.0 / 60.0;

class UseButton : public ::testing::Test {
protected:
    UseButton() {
        w.StartAndPlace();
        engine::SceneObject& root = engine::SceneObject::Create("ActivateItemsUI");
        root.SetActive(false);
        engine::SceneObject& content = engine::SceneObject::Create("Content", &root.GetTransform());
        group = &content.Add<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        rect = &content.Add<engine::RectTransform>();
        button = &engine::SceneObject::Create("Use", &content.GetTransform()).Add<engine::Button>();
        ui = &root.Add<ActivateItemsUI>();
        ui->canvasGroup = group;
        ui->useButton = button;
        root.SetActive(true);
        anchor = &engine::SceneObject::Create("Anchor").GetTransform();
        anchor->SetWorldPosition({1.0f, 1.0f, 2.0f});
        Step(2);
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    void Show() {
        UIController::InvokeOnShowActivateUI(*anchor, [this] { ++presses; });
    }
    glm::vec2 ScreenPointOf(const engine::Transform& at) {
        const auto point = engine::ScreenSpace::WorldToScreenPoint(at.WorldPosition());
        EXPECT_TRUE(point.has_value());
        return point ? glm::vec2(point->x, point->y) : glm::vec2(-1.0f);
    }

    HeroWorld w;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    ActivateItemsUI* ui = nullptr;
    engine::Transform* anchor = nullptr;
    int presses = 0;
};

TEST_F(UseButton, ItTakesTouchesOnlyOnceItsFadeEndsAndAPressRunsTheAction) {
    EXPECT_FALSE(button->Click()) << "hidden";
    ui->OnUseButtonClick();
    EXPECT_EQ(presses, 0) << "no action stored: nothing";
    Show();
    StepSeconds(0.25);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_FALSE(button->Click()) << "still fading in";
    StepSeconds(0.3);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(presses, 1);
}

TEST_F(UseButton, ItFollowsItsAnchorUntilTheAnchorIsGone) {
    Show();
    Step();
    EXPECT_EQ(rect->AnchoredPosition(), ScreenPointOf(*anchor));
    anchor->SetWorldPosition({-1.0f, 0.5f, 3.0f});
    Step();
    const glm::vec2 followed = ScreenPointOf(*anchor);
    EXPECT_EQ(rect->AnchoredPosition(), followed);
    engine::Destroy(anchor->Object());
    Step(3);
    EXPECT_FALSE(ui->IsFollowing());
    EXPECT_EQ(rect->AnchoredPosition(), followed) << "stays where it was";
}

TEST_F(UseButton, HiddenByTheHubOrALoadStartItRefusesTouchesAtOnceAndStopsFollowingAfterItsFade) {
    for (bool byLoad : {false, true}) {
        Show();
        StepSeconds(0.6);
        ASSERT_TRUE(group->Interactable()) << byLoad;
        if (byLoad) {
            w.world.Controller().OnLocationLoadStartEvent.Raise(3);
        } else {
            UIController::InvokeOnHideActivateUI();
        }
        EXPECT_FALSE(group->Interactable()) << byLoad;
        EXPECT_FALSE(button->Click()) << byLoad;
        EXPECT_TRUE(ui->IsFollowing()) << "until the fade ends";
        StepSeconds(0.6);
        EXPECT_EQ(group->Alpha(), 0.0f) << byLoad;
        EXPECT_FALSE(ui->IsFollowing()) << byLoad;
    }
    EXPECT_EQ(presses, 0);
}

} // namespace
} // namespace game_tests
