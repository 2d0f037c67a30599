// The map button: where it shows and takes touches, the boat hiding it by scale, the wait for
// the perk screen; the attack count-down from 05:00 to 00:01 with one callback (also with the map
// switched off); and the lost-region screen halving the first four stocks into the real store.

#include "tests/support/game/CounterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/opening/MapContentUI.h"
#include "game/map_travel/opening/OpenMapButton.h"
#include "game/map_travel/screen/MapObjectController.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/records/RegionDataController.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

using engine::SceneObject;

// Wires one OpenMapButton to a bare HUD. Locations 2 and 3 are the enabled ones, so the tests use
// those numbers for "may open" and numbers such as 1 or 5 for "may not". The map template is left
// out here; the test that opens the map adds its own.
class MapButton : public ::testing::Test {
protected:
    MapButton() {
        SceneObject& hud = SceneObject::Create("HUD");
        SceneObject& buttonObject = SceneObject::Create("Map Open", &hud.GetTransform());
        button = &buttonObject.Add<engine::Button>();
        timer = &SceneObject::Create("timer", &hud.GetTransform()).Add<engine::TextLabel>();
        panel = &SceneObject::Create("panel", &hud.GetTransform()).GetTransform();
        dot = &SceneObject::Create("dot", &hud.GetTransform()).GetTransform();
        // The HUD stays inactive while the component is added and its references are filled in, so
        // it first becomes active fully wired. The single frame afterwards lets it run once before
        // the test body starts.
        hud.SetActive(false);
        map = &hud.Add<OpenMapButton>();
        map->openMapButton = engine::Ref<engine::Button>(*button);
        map->enableMapLocation = {2, 3};
        map->timerText = engine::Ref<engine::TextLabel>(*timer);
        map->attackRegionContent = engine::Ref<engine::Transform>(*panel);
        map->dot = engine::Ref<engine::Transform>(*dot);
        hud.SetActive(true);
        world.StepFrames(1);
    }

    // The remote settings as the SDK hands them over.
    static void SetMapEnabled(bool on) {
        // Starts from fresh default settings on each call, so two calls in one test differ in this
        // flag alone. The flag is a number, hence 1 or 0 rather than a bool.
        sdk::SdkSettings settings;
        ZellKitGameConfig remote;
        remote.IsMapEnabled = on ? 1 : 0;
        settings.remoteSettings = remote;
        sdk::Configure(settings);
    }
    // Looks at the active state through the parents. A button scaled to zero or not interactable
    // still counts as shown, which is why those two are checked separately.
    bool Shown() const { return button->Object().IsActiveInScene(); }

    // Declared first so that it is built before the constructor body creates scene objects and
    // destroyed after the other members. The pointers below own nothing.
    GameTestWorld world;
    engine::LogCapture log;
    engine::Button* button = nullptr;
    engine::TextLabel* timer = nullptr;
    engine::Transform* panel = nullptr;
    engine::Transform* dot = nullptr;
    OpenMapButton* map = nullptr;
};

TEST_F(MapButton, TheButtonShowsWhereTheMapMayOpenAndLocationZeroChangesNothing) {
    EXPECT_FALSE(Shown()) << "hidden until a location is entered";
    EXPECT_EQ(panel->LocalScale(), glm::vec3(0.0f));
    SetMapEnabled(true);
    struct Step {
        int location;
        bool shown, interactable;
    };
    // The rows run in order on the same button and each builds on the one before. Location 0 is
    // therefore tested after a disabled location (stays not interactable) and after an enabled one
    // (stays interactable). The first row also shows that a hidden button can still have its
    // interactable flag set.
    const std::vector<Step> steps = {
        {0, false, true}, // location 0 before anything: still hidden
        {2, true, true},  // enabled
        {5, true, false}, // another location: shown, not interactable
        {0, true, false}, // location 0: as it was
        {3, true, true},  //
        {0, true, true},  // as it was
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.location);
        UIController::InvokeOnEnterLocation(s.location);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(button->Interactable(), s.interactable);
    }
}

TEST_F(MapButton, WithTheMapSwitchedOffTheButtonNeverShowsAndClicksDoNothing) {
    SetMapEnabled(false);
    UIController::InvokeOnEnterLocation(2);
    EXPECT_FALSE(Shown());
    map->OnOpenMapButtonClick(-1);
    // Gives a delayed opening time to happen, so the check below does not pass merely because it
    // came too early.
    world.StepSeconds(1.0);
    EXPECT_FALSE(map->IsMapShown());
    EXPECT_TRUE(button->Interactable()) << "untouched";
}

TEST_F(MapButton, ABoatHidesTheButtonByScaleOnly) {
    SetMapEnabled(true);
    UIController::InvokeOnEnterLocation(2);
    // The boat changes the scale and nothing else, so the active state and the interactable flag
    // keep what the location gave them and need no restoring when the boat is left.
    BoatController::OnBoatUse.Raise(true, nullptr);
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(button->Interactable());
    BoatController::OnBoatUse.Raise(false, nullptr);
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MapButton, ALoadTriggerTakesTheTouchesAndLeavingGivesThemBackOnlyWhereEnabled) {
    SetMapEnabled(true);
    UIController::InvokeOnEnterLocation(2);
    UIController::InvokeOnLocationLoadTrigger(true);
    EXPECT_FALSE(button->Interactable());
    // Leaving the trigger asks for the current location again instead of remembering that the
    // button was on before. Having entered location 2 above is not enough to get the touches back.
    UIController::InvokeOnLocationLoadTrigger(false);
    EXPECT_FALSE(button->Interactable()) << "no scene controller: no enabled current location";
    // The argument reads the opposite way to the name: false turns touches on and true turns them
    // off. This direct call also skips the check for an enabled current location that kept the
    // button off just above.
    map->ButtonInteractable(false);
    EXPECT_TRUE(button->Interactable());
    map->ButtonInteractable(true);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(MapButton, OpeningWaitsWhileThePerkScreenIsOpen) {
    SetMapEnabled(true);
    SceneObject& templ = SceneObject::Create("map-template");
    // The template is inactive so that it does not act as a map of its own; SpawnMap makes the
    // instance that is examined.
    templ.SetActive(false);
    map->mapObjectPrefab = engine::Ref<MapObjectController>(templ.Add<MapObjectController>());
    map->SpawnMap(1);
    EXPECT_EQ(map->MapObject(), nullptr) << "not for location 1";
    map->SpawnMap(2);
    ASSERT_NE(map->MapObject(), nullptr);
    // A freshly placed map is parked far to the side until it is opened; after HideMap it is
    // parked far below instead.
    EXPECT_EQ(map->MapObject()->GetTransform().WorldPosition(), glm::vec3(1000, 0, 0));
    MapObjectController* placed = map->MapObject();
    // Location 3 is enabled, so it is the map already placed that stops a second one, not the
    // location check.
    map->SpawnMap(3);
    EXPECT_EQ(map->MapObject(), placed) << "once";

    UIController::InvokeOnModifiersUIShow();
    // The click takes the touches at once although the opening is still pending, so a second click
    // cannot queue up behind the first.
    map->OnOpenMapButtonClick(-1);
    EXPECT_FALSE(button->Interactable());
    world.StepSeconds(2.0);
    EXPECT_FALSE(map->IsMapShown()) << "waits for the perk screen";
    UIController::InvokeOnModifiersUIHide();
    world.StepSeconds(0.1);
    EXPECT_TRUE(map->IsMapShown());
    EXPECT_TRUE(placed->IsInited());
    world.StepSeconds(0.7);
    EXPECT_NEAR(placed->GetTransform().LocalPosition().z, 0.7f, 1e-4f) << "slid in";

    map->HideMap();
    // Touches return in the same call, while the move to the parking place is checked after 0.35
    // s. Code that needs the map gone must wait for that.
    EXPECT_TRUE(button->Interactable());
    world.StepSeconds(0.35);
    EXPECT_EQ(placed->GetTransform().WorldPosition(), glm::vec3(0, -999, 0));
}

// The count-down runs with the map switched off too (no map opens): 05:00 at once, 00:01 one
// second before the loss, the callback once at 300 s.
TEST_F(MapButton, TheCountDownRunsFromFiveMinutesToOneSecondAndCallsBackOnce) {
    SetMapEnabled(false);
    int lost = 0;
    // The first text appears inside this call, before a frame has run. The counter is captured by
    // reference, so a repeated callback would show up as 2.
    UIController::InvokeOnAttackRegion(2, [&lost] { ++lost; });
    EXPECT_EQ(timer->Text(), "05:00");
    EXPECT_TRUE(map->IsCountdownRunning());
    world.StepSeconds(0.6);
    EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(dot->LocalScale().x, 1.0f, 1e-4f);
    // The text drops once per full second: at 1.6 s one second has passed, 300 - 1 = 299, shown as
    // 04:59. At 299.1 s it is 300 - 299 = 1. The sampled times keep clear of whole seconds so that
    // frame rounding cannot change the expected text.
    world.StepSeconds(1.0);
    EXPECT_EQ(timer->Text(), "04:59");
    world.StepSeconds(297.5); // 299.1 s
    EXPECT_EQ(timer->Text(), "00:01");
    EXPECT_EQ(lost, 0);
    world.StepSeconds(1.0); // 300.1 s
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(map->IsCountdownRunning());
    // Long enough for a second callback to appear and for the panel to finish shrinking.
    world.StepSeconds(5.0);
    EXPECT_EQ(lost, 1) << "once";
    EXPECT_NEAR(panel->LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(MapButton, TheHerosArrivalStopsTheCountDownWithoutTheCallback) {
    int lost = 0;
    UIController::InvokeOnAttackRegion(2, [&lost] { ++lost; });
    world.StepSeconds(100.0);
    UIController::InvokeOnStopAttackRegionBG();
    EXPECT_FALSE(map->IsCountdownRunning());
    // Kept as a copy because the exact text at 100 s does not matter here, just that it no longer
    // changes.
    const std::string stopped = timer->Text();
    // 100 s and 250 s make 350 s, past the 300 s limit. A count-down still running unseen would
    // have raised the callback by now.
    world.StepSeconds(250.0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(timer->Text(), stopped) << "the text stays where it stopped";
    EXPECT_NEAR(panel->LocalScale().x, 0.0f, 1e-4f);
}

// The lost-region screen over a real region record.
class LostRegion : public ::testing::Test {
protected:
    LostRegion() {
        SceneObject& services = SceneObject::Create("services");
        attacks = &services.Add<RegionAttackController>();
        Singleton::AddSingleton(*attacks);
        regions = &services.Add<RegionDataController>();
        Singleton::AddSingleton(*regions);
        // Set before the first frame, so the region controller starts on a store already marked as
        // migrated.
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
        SceneObject& frame = SceneObject::Create("map-frame");
        frame.SetActive(false);
        ui = &frame.Add<MapContentUI>();
        main = &SceneObject::Create("main", &frame.GetTransform()).Add<engine::CanvasGroup>();
        lose = &SceneObject::Create("lose", &frame.GetTransform()).Add<engine::CanvasGroup>();
        lose->SetAlpha(0.0f);
        ui->mainContent = engine::Ref<engine::CanvasGroup>(*main);
        ui->loseContent = engine::Ref<engine::CanvasGroup>(*lose);
        // Image and label sit on the same object, so index i means the same cell in both lists;
        // ShownCells depends on this. Four cells also match the four stocks that can lose half.
        for (int i = 0; i < 4; ++i) {
            SceneObject& cell = SceneObject::Create("cell", &frame.GetTransform());
            ui->itemsImages.emplace_back(cell.Add<engine::Image>());
            ui->itemsCount.emplace_back(cell.Add<engine::TextLabel>());
        }
        frame.SetActive(true);
        world.StepFrames(1);
    }

    // Writes a complete save with a single record of type 7, replacing what an earlier call
    // stored. To hit this record, an attack must name type 7 and the same location.
    void StoreRegion(int location, std::vector<std::pair<int, int>> stock) {
        RegionDataController::RegionPartData record;
        record.type = 7;
        record.location = location;
        record.isPlayerRegion = true;
        record.killedRegionDefenceBosses = {1, 2};
        record.uniqueId = "region-7";
        ResourcesHelpData::ResourceTable table;
        for (auto [type, amount] : stock) {
            table.Set(type, amount);
        }
        record.resourceData.SetResource(table);
        RegionDataController::RegionSaveData all;
        all.regionDataList = {record};
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }

    std::vector<std::pair<int, int>> StoredStock() {
        // Reopening makes the check read what was really saved, not a value still held in memory.
        // The pairs come back in the table's own order, which the expected lists follow.
        world.ReopenStore();
        const auto all = SaveLoadSystem::Load<RegionDataController::RegionSaveData>(
            RegionDataController::SaveKey);
        std::vector<std::pair<int, int>> out;
        for (const auto& [type, amount] : all.regionDataList.at(0).resourceData.GetAllResources()) {
            out.emplace_back(type, amount);
        }
        return out;
    }

    // Returns the texts of active cells in cell order; an empty result means that all cells are
    // hidden.
    std::vector<std::string> ShownCells() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < ui->itemsImages.size(); ++i) {
            if (ui->itemsImages[i]->Object().IsActiveInScene()) {
                out.push_back(ui->itemsCount[i]->Text());
            }
        }
        return out;
    }

    GameTestWorld world;
    engine::LogCapture log;
    IconCatalogue icons;
    RegionAttackController* attacks = nullptr;
    RegionDataController* regions = nullptr;
    MapContentUI* ui = nullptr;
    engine::CanvasGroup* main = nullptr;
    engine::CanvasGroup* lose = nullptr;
};

TEST_F(LostRegion, TheFirstFourStocksLoseHalfRoundedDownAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> stock;
        std::vector<std::string> cells;
        std::vector<std::pair<int, int>> saved;
    };
    // The loss is half rounded down: 7 loses 3 and keeps 4, 9 loses 4 and keeps 5. An amount of 1
    // loses 0, yet its cell still appears as "-0". The fifth kind has no cell and keeps its 6. The
    // cases share one screen, so the empty stock must also hide the four cells filled before it.
    const std::vector<Case> cases = {
        {"7 and 1", {{1, 7}, {2, 1}}, {"-3", "-0"}, {{1, 4}, {2, 1}}},
        {"five kinds",
         {{1, 10}, {2, 9}, {3, 8}, {4, 7}, {5, 6}},
         {"-5", "-4", "-4", "-3"},
         {{1, 5}, {2, 5}, {3, 4}, {4, 4}, {5, 6}}},
        {"an empty stock", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRegion(3, c.stock);
        attacks->CurAttackRegion = {7, 3};
        ui->ShowFail();
        EXPECT_EQ(ShownCells(), c.cells);
        EXPECT_EQ(StoredStock(), c.saved) << "written to the store";
    }
    // The last case left this cell hidden, so the sprite is the one from an earlier case, where
    // type 1 came first.
    EXPECT_EQ(ui->itemsImages[0]->Sprite(), icons.bottle);
    world.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(lose->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(main->Alpha(), 0.0f);
    // Touch blocking has to change hands along with the alpha, or the invisible group would still
    // catch touches meant for the visible one.
    EXPECT_TRUE(lose->BlocksTouches());
    EXPECT_FALSE(main->BlocksTouches());

    int closes = 0;
    // The returned subscription must stay in scope; letting it go would end the counting. The
    // close event is raised inside HideLoseUI, before the fade back has run.
    auto subscription = UIController::OnCloseMap.SubscribeScoped([&closes] { ++closes; });
    ui->HideLoseUI();
    EXPECT_EQ(closes, 1);
    world.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(lose->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
}

TEST_F(LostRegion, ALostLocationWithoutARecordIsLoggedAndChangesNothing) {
    StoreRegion(3, {{1, 7}});
    // The type matches the stored record but the location does not, so a lookup by type alone
    // would wrongly halve the stock of location 3.
    attacks->CurAttackRegion = {7, 9};
    ui->ShowFail();
    EXPECT_TRUE(ShownCells().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lost location 9 has no region record"));
    EXPECT_EQ(StoredStock(), (std::vector<std::pair<int, int>>{{1, 7}}));
}

} // namespace
} // namespace game_tests
