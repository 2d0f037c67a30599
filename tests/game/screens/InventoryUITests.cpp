// The inventory screen's two buttons: the preview switched on and off, each content faded over
// 0.5 s, touches taken only once a fade in has ended and given up at once on the way out.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/hud/InventoryUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A content counts as taking touches when both flags are set, so false tells that at least one is
// off but not which.
bool Takes(const engine::CanvasGroup& group) {
    return group.Interactable() && group.BlocksTouches();
}

class InventoryScreen : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    InventoryScreen() {
        engine::SceneObject& root = engine::SceneObject::Create("Inventory");
        auto child = [&root](const char* name) -> engine::SceneObject& {
            engine::SceneObject& made = engine::SceneObject::Create(name);
            made.GetTransform().SetParent(&root.GetTransform(), engine::ParentMode::KeepLocal);
            return made;
        };
        engine::SceneObject& opener = child("Opener");
        openContent = &opener.Add<engine::CanvasGroup>();
        engine::SceneObject& main = child("Main");
        mainContent = &main.Add<engine::CanvasGroup>();
        mainContent->SetAlpha(0.0f);
        mainContent->SetInteractable(false);
        mainContent->SetBlocksTouches(false);
        // Both buttons hang from the root, beside the two contents and not below them, so the test
        // reads the touch flags from the groups instead of concluding them from a click.
        open = &child("Inventory Open").Add<engine::Button>();
        close = &child("Inventory Close").Add<engine::Button>();
        preview = &child("Cloth Preview");
        preview->SetActive(false);
        screen = &root.Add<InventoryUI>();
        screen->characterRender = preview;
        screen->openInventoryButton = open;
        screen->closeInventoryButton = close;
        screen->mainContent = mainContent;
        screen->openContent = openContent;
        // One frame is stepped after all the references are set, so the screen is never stepped
        // half wired and each test begins with it already running.
        world.StepFrames(1, Frame);
    }

    void StepSeconds(double seconds) { world.StepSeconds(seconds, Frame); }

    game_tests::GameTestWorld world;
    InventoryUI* screen = nullptr;
    engine::CanvasGroup* openContent = nullptr;
    engine::CanvasGroup* mainContent = nullptr;
    engine::Button* open = nullptr;
    engine::Button* close = nullptr;
    engine::SceneObject* preview = nullptr;
};

TEST_F(InventoryScreen, OpenAndCloseFadeTheContentsAndMoveTheTouches) {
    struct Step {
        const char* name;
        engine::Button* press; // null: no press, time only
        double seconds;
        bool previewOn, mainTakes, openerTakes;
        float mainAlpha, openerAlpha;
    };
    // The rows run in order on one screen, each going on from the state the last one left. The
    // fade in gets 0.25 + 0.3 = 0.55 s, about three frames more than its 0.5 s, so rounding in the
    // frame times can't leave it unfinished. In the row "close pressed" the preview and the
    // touches are gone at 0 s while the alphas still read 1 and 0.
    const std::vector<Step> table = {
        {"open pressed", open, 0.0, true, false, false, 0.0f, 1.0f},
        {"halfway", nullptr, 0.25, true, false, false, -1.0f, -1.0f},
        {"faded in", nullptr, 0.3, true, true, false, 1.0f, 0.0f},
        {"close pressed", close, 0.0, false, false, false, 1.0f, 0.0f},
        {"faded out", nullptr, 0.55, false, false, true, 0.0f, 1.0f},
    };
    for (const Step& s : table) {
        SCOPED_TRACE(s.name);
        if (s.press != nullptr) {
            EXPECT_TRUE(s.press->Click());
        }
        StepSeconds(s.seconds);
        EXPECT_EQ(preview->IsActiveSelf(), s.previewOn);
        EXPECT_EQ(Takes(*mainContent), s.mainTakes);
        EXPECT_EQ(Takes(*openContent), s.openerTakes);
        // A negative mainAlpha marks a row in the middle of a fade: the main content is then
        // checked to lie strictly between 0 and 1, and the row's openerAlpha isn't read.
        if (s.mainAlpha >= 0.0f) {
            EXPECT_FLOAT_EQ(mainContent->Alpha(), s.mainAlpha);
            EXPECT_FLOAT_EQ(openContent->Alpha(), s.openerAlpha);
        } else {
            EXPECT_GT(mainContent->Alpha(), 0.0f);
            EXPECT_LT(mainContent->Alpha(), 1.0f);
        }
    }
    EXPECT_FALSE(screen->IsOpen());
}

} // namespace
