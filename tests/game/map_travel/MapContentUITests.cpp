// The world map's held death drops: every step handed over before a close runs at that close, in
// the order given, and only once; a step handed over while they run waits for the next close.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/hubs/UIController.h"
#include "game/map_travel/opening/MapContentUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

TEST(MapContentUITest, HeldDropsRunInOrderOnceEachAtTheNextClose) {
    GameTestWorld world;
    MapContentUI& map = engine::SceneObject::Create("Map").Add<MapContentUI>();
    std::vector<int> ran;
    for (int kill : {1, 2, 3}) {
        UIController::InvokeOnAddDeathDropCallback([&ran, kill] { ran.push_back(kill); });
    }
    EXPECT_TRUE(ran.empty()) << "nothing runs before the map closes";
    map.CloseButtonPressed();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    map.CloseButtonPressed();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "a second close runs nothing again";

    // A step that hands over another (a drop whose loot kills) leaves it for the next close.
    UIController::InvokeOnAddDeathDropCallback([&ran] {
        ran.push_back(4);
        UIController::InvokeOnAddDeathDropCallback([&ran] { ran.push_back(5); });
    });
    map.CloseButtonPressed();
    EXPECT_EQ(ran.back(), 4);
    EXPECT_EQ(map.HeldDropCount(), 1u);
    map.CloseButtonPressed();
    EXPECT_EQ(ran.back(), 5);
}

TEST(MapContentUITest, TheCloseButtonHidesTheMapAndAnInactiveMapHoldsNothing) {
    GameTestWorld world;
    engine::SceneObject& hubObject = engine::SceneObject::Create("UI");
    auto& mapContent = engine::SceneObject::Create("Map Content").Add<engine::CanvasGroup>();
    mapContent.SetAlpha(1.0f);
    UIController& hub = hubObject.Add<UIController>();
    hub.uiMapContent = engine::Ref<engine::CanvasGroup>(mapContent);
    MapContentUI& map = engine::SceneObject::Create("Map").Add<MapContentUI>();
    int hidden = 0;
    auto subscription = UIController::OnHideMap.SubscribeScoped([&] { ++hidden; });
    map.CloseButtonPressed();
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(mapContent.Alpha(), 0.0f);

    map.Object().SetActive(false);
    int ran = 0;
    UIController::InvokeOnAddDeathDropCallback([&ran] { ++ran; });
    EXPECT_EQ(map.HeldDropCount(), 0u);
}

// The map screen going away (a scene change) runs what it holds, in order, once; quitting the
// game does not, and says how many it dropped.
TEST(MapContentUITest, AMapThatGoesAwayRunsItsHeldDropsButAQuitOnlyCountsThem) {
    engine::LogCapture log;
    std::vector<int> ran;
    {
        GameTestWorld world;
        MapContentUI& map = engine::SceneObject::Create("Map").Add<MapContentUI>();
        for (int kill : {1, 2}) {
            UIController::InvokeOnAddDeathDropCallback([&ran, kill] { ran.push_back(kill); });
        }
        engine::Destroy(map.Object());
        world.StepFrames(1);
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));
        world.StepFrames(1);
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));

        engine::SceneObject::Create("Map").Add<MapContentUI>();
        UIController::InvokeOnAddDeathDropCallback([&ran] { ran.push_back(3); });
        log.Clear();
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "nothing drops while the game quits";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 held death drop"));
}

} // namespace
} // namespace game_tests
