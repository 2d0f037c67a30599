// The world map rebuilt from the saved game at each open: the opened tiles (the scene
// controller's merged with the saved list, written back once each), the tiles the current
// location's blockers open next with their full costs (tile 327 without one), the fast-travel
// buttons by the highest location reached, and what a location without a region (no current
// region) leaves alone. Over the real store and a restart.

#include "tests/support/game/CounterRig.h"
#include "tests/support/game/LocationTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touches.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationData.h"
#include "game/interaction/blockers/BlockerOpenCostData.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/map_travel/screen/MapObjectController.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharacterStats.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using engine::SceneObject;

// Location 4 (remote): tile 401 open with three empty blockers on it (two open tile 402, one
// opens tile 327), tiles 402 and 327 closed.
std::string RemoteWithBlockers() {
    std::string scene = location_tests::LocationScene(
        4, "Loc_Remote",
        {{401, true, true, 0.0f}, {402, false, true, 10.0f}, {327, false, true, 20.0f}}, 401, 401);
    std::string blockers;
    // Blockers 1 and 2 both open tile 402 and blocker 3 opens 327, so one tile is named by two
    // blockers and the seat tile by one.
    const int opens[] = {402, 402, 327};
    for (int i = 0; i < 3; ++i) {
        // Each blocker starts with its own comma because it is appended after the last object of
        // an existing JSON list. Literal braces are doubled for fmt; {0} is the blocker's number,
        // 1 to 3, and {1} the tile it opens.
        blockers += fmt::format(R"(,
    {{ "id": "blocker-{0}", "name": "Pile {0}", "parent": "Loc_Remote-401", "components": [
        {{ "type": "EmptyBlocker", "fields": {{ "blockerUniqueKey": {0},
            "uniqueIdentificator": "pile-{0}", "isOpenNewLocation": true,
            "openLocationKey": {1} }} }} ] }})",
                                i + 1, opens[i]);
    }
    // Cuts the last three characters, the closing "] }" of the scene text, and puts it back after
    // the blockers, so they land inside the object list. This holds only while LocationScene ends
    // in exactly those three characters.
    return scene.substr(0, scene.size() - 3) + blockers + "] }";
}

class MapScreen : public ::testing::Test {
protected:
    // Fills the data and publishes the remote scene before anything is loaded; the singletons are
    // registered later, in Start.
    MapScreen() {
        // The blockers in the scene text carry no cost of their own, so each bubble is expected to
        // show these defaults: 12 of type 1 and 5 of type 2.
        costs->defaultOpenCost = {{1, 12}, {2, 5}};
        keys->locationKeys = {{"Loc_A", 2}, {"Loc_B", 3}, {"Loc_Remote", 4}};
        world.PublishRemoteScene(RemoteWithBlockers());
    }

    // A failed ASSERT leaves this function but not the test that called it. If the load does not
    // finish, BuildMap is skipped and map stays null.
    void Start() {
        world.LoadMain();
        // Both data objects are registered before the first step of the load, so whatever starts
        // during those frames can find them. The fixture's shared pointers keep them alive for the
        // whole test.
        Singleton::AddSingleton(*costs);
        Singleton::AddSingleton(*keys);
        ASSERT_TRUE(world.StepUntilLoaded());
        BuildMap();
    }

    // Runs the load to its end and then checks the key, so a test that goes on to open the map
    // knows which location the hero is in.
    void Travel(int key) {
        world.Controller().LoadLocation(key);
        ASSERT_TRUE(world.StepUntilLoaded());
        ASSERT_EQ(world.Controller().curLocationKey, key);
    }

    // The returned reference points to a component owned by the scene object, so it is good for as
    // long as that object exists.
    MapTileController& MakeTile(int key, engine::Transform& parent, float x) {
        SceneObject& object = SceneObject::Create(fmt::format("map-tile-{}", key), &parent);
        object.GetTransform().SetLocalPosition({x, 0, 0});
        object.Add<engine::SpriteView>().SetSprite("tile.png");
        return object.Add<MapTileController>();
    }

    // Builds the object that the tiles clone for each cost. It has just the parts these tests
    // read: a background and a cell with a text.
    MapTileOpenCost& MakeBubbleTemplate() {
        SceneObject& root = SceneObject::Create("cost-bubble");
        MapTileOpenCost& bubble = root.Add<MapTileOpenCost>();
        SceneObject& bg = SceneObject::Create("bg", &root.GetTransform());
        bubble.cellsBG = engine::Ref<engine::RectTransform>(bg.Add<engine::RectTransform>());
        // A height is given for two entries alone, since the default cost used here has two rows.
        bubble.countSizeBG.Set(2, 90.0f);
        SceneObject& cell = SceneObject::Create("cell", &root.GetTransform());
        MapTileOpenCostCell& cellPart = cell.Add<MapTileOpenCostCell>();
        cellPart.text = engine::Ref<engine::TextLabel>(cell.Add<engine::TextLabel>());
        bubble.cellPrefab = engine::Ref<MapTileOpenCostCell>(cellPart);
        // Switched off once it is wired, so the template itself does not count as a shown bubble.
        root.SetActive(false);
        return bubble;
    }

    // The map object stays inactive while its fields are filled and is switched on at the end, so
    // the controller starts with its content, locations, tiles and buttons in place.
    void BuildMap() {
        SceneObject& object = SceneObject::Create("Map");
        object.SetActive(false);
        SceneObject& contentObject = SceneObject::Create("content", &object.GetTransform());
        SceneObject& centre = SceneObject::Create("centre", &object.GetTransform());
        map = &object.Add<MapObjectController>();
        map->capturedZonesUniqueId = "MapZones_test";
        map->content = engine::Ref<engine::Transform>(contentObject.GetTransform());
        map->mapCenter = engine::Ref<engine::Transform>(centre.GetTransform());
        map->tileData.mapTileOpenCostPrefab = engine::Ref<MapTileOpenCost>(MakeBubbleTemplate());
        map->playerMarker =
            engine::Ref<engine::Transform>(SceneObject::Create("hero-marker").GetTransform());
        // x runs on across locations and is not reset. With the default layout tiles 201, 202 and
        // 203 stand at 2, 4 and 6, and tiles 401, 402 and 327 at 8, 10 and 12.
        float x = 0.0f;
        for (const auto& [locationKey, tileKeys] : layout) {
            SceneObject& l = SceneObject::Create(fmt::format("map-location-{}", locationKey),
                                                 &contentObject.GetTransform());
            MapLocation& location = l.Add<MapLocation>();
            // The map's location key doubles as the region type, which is how an attack on region
            // 4 finds location 4.
            location.regionType = locationKey;
            for (int key : tileKeys) {
                location.tiles.Set(key, engine::Ref<MapTileController>(
                                            MakeTile(key, l.GetTransform(), x += 2.0f)));
            }
            // The button is a child of its location and is known to it by reference; the tests
            // read its scale to tell whether it is shown.
            SceneObject& button =
                SceneObject::Create(fmt::format("Teleport {}", locationKey), &l.GetTransform());
            RegionTeleporterButton& teleport = button.Add<RegionTeleporterButton>();
            teleport.locationKey = locationKey;
            location.teleportButton = engine::Ref<RegionTeleporterButton>(teleport);
            map->locations.Set(locationKey, engine::Ref<MapLocation>(location));
        }
        // Activation comes last, and one frame follows so that the new components have run once
        // before a test opens the map.
        object.SetActive(true);
        world.StepFrames(1);
    }

    // Opens on the hero's location and steps past the open sequence.
    void OpenAndSettle() {
        map->Open(-1);
        // One second covers an opening without a region capture; the region tests below need
        // longer and have their own helper.
        world.StepSeconds(1.0);
        ASSERT_FALSE(map->IsOpening());
    }

    // Reads through a new TilesSaver, so the answer comes from the store and not from what the map
    // holds in memory. No saved list reads as an empty one.
    std::vector<int> SavedTiles() {
        TilesSaver saver;
        return saver.GetOpenedTiles().value_or(std::vector<int>{});
    }

    // The map's locations and their tiles, set before Start.
    std::vector<std::pair<int, std::vector<int>>> layout = {{2, {201, 202, 203}},
                                                            {4, {401, 402, 327}}};
    // Declared ahead of the icons, costs and keys, so it is built before them and destroyed after
    // them.
    location_tests::LocationTestWorld world;
    IconCatalogue icons;
    std::shared_ptr<BlockerOpenCostData> costs = std::make_shared<BlockerOpenCostData>();
    std::shared_ptr<SceneControllerData> keys = std::make_shared<SceneControllerData>();
    // Not owned: the scene object holds the controller. Null until BuildMap has run.
    MapObjectController* map = nullptr;
};

// Tile 401's three blockers give three neighbour entries, one per blocker and not one per tile, so
// 402 appears twice and gets two bubbles.
TEST_F(MapScreen, TheNextTilesShowTheirBlockersFullCostOncePerBlockerAndTheSeatTileNone) {
    Start();
    Travel(4);
    OpenAndSettle();
    EXPECT_EQ(map->NeightbourTiles(), (std::vector<int>{402, 402, 327}));
    MapTileController* next = map->Tile(402);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->CostBubbles().size(), 2u) << "one bubble per blocker";
    // Cells follow the cost's rows: type 1 with 12 first, then type 2 with 5.
    const std::vector<MapTileOpenCostCell*> cells = next->CostBubbles()[0]->Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->text->Text(), "12");
    EXPECT_EQ(cells[1]->text->Text(), "5");
    EXPECT_TRUE(map->Tile(327)->CostBubbles().empty()) << "tile 327: the colour, no bubble";
    EXPECT_TRUE(map->Tile(401)->IsOpened());
    EXPECT_TRUE(map->Tile(401)->CostBubbles().empty());
    // The tile fades in over the opening, hence the tolerance. After Hide the alpha is compared
    // with 0 without stepping a frame, so hiding has to act at once.
    EXPECT_NEAR(map->Tile(401)->Image()->Tint().a, 1.0f, 1e-4f) << "the opened tile shows";

    map->Hide();
    EXPECT_TRUE(next->CostBubbles().empty()) << "the close takes the bubbles away";
    EXPECT_FLOAT_EQ(map->Tile(401)->Image()->Tint().a, 0.0f);
}

TEST_F(MapScreen, APartPaymentLeavesTheBubblesAtTheFullConfiguredCost) {
    // An earlier run paid part of the first pile on the way to tile 402.
    SaveLoadSystem::Save("pile-1_BlockerObject",
                         BlockerBase::SavedBlockerData{false, {{1, 7}, {2, 5}}});
    // The payment is stored before the world loads, so the blocker meets it when its scene comes
    // up in Travel.
    Start();
    Travel(4);
    // Lets the blockers of the new scene run before their loaded payment is read.
    world.StepSeconds(0.5);
    const EmptyBlocker* paid = nullptr;
    for (const EmptyBlocker* blocker : engine::FindAllOfType<EmptyBlocker>(true)) {
        if (blocker->UniqueIdentificator() == "pile-1") {
            paid = blocker;
        }
    }
    // These checks guard the test's meaning: a payment that failed to load would also leave the
    // bubbles at 12 and 5. With it loaded, 12 - 7 = 5 of type 1 and 5 - 5 = 0 of type 2 are still
    // due, so a bubble showing the remainder would differ in both cells.
    ASSERT_NE(paid, nullptr);
    ASSERT_EQ(paid->Paid(1), 7) << "the part payment is loaded";
    ASSERT_EQ(paid->Paid(2), 5);
    ASSERT_FALSE(paid->IsUnlocked());

    OpenAndSettle();
    MapTileController* next = map->Tile(402);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->CostBubbles().size(), 2u);
    // Both bubbles are checked because the test does not know which one belongs to the part-paid
    // pile; neither may show a reduced amount.
    for (const MapTileOpenCost* bubble : next->CostBubbles()) {
        const std::vector<MapTileOpenCostCell*> cells = bubble->Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->text->Text(), "12") << "what is still due is not shown";
        EXPECT_EQ(cells[1]->text->Text(), "5") << "a row paid in full still shows";
    }
}

TEST_F(MapScreen, OpenedTilesMergeTheSavedListAndAreWrittenBackOnceEach) {
    // An earlier run saved 201 twice and a tile of a location not on this map.
    SaveLoadSystem::Save(TilesSaver::saveKey, TilesSaver::TilesData{{201, 999, 201}});
    Start();
    OpenAndSettle();
    // The merged list is the saved 201 and 999 together with the tiles the scene controller
    // reports as open. 201 was saved twice and must come out once.
    const std::vector<int> first = map->AllOpenedTiles();
    EXPECT_EQ(std::count(first.begin(), first.end(), 201), 1);
    EXPECT_NE(std::find(first.begin(), first.end(), 999), first.end()) << "kept, though not drawn";
    // Compares whole lists, order included: what the open wrote back is exactly what the map works
    // with.
    EXPECT_EQ(SavedTiles(), first);
    map->Hide();

    // The second location brings in 401, which is open in its scene. The earlier tiles must
    // survive this write, since the scene controller now reports on another location.
    Travel(4);
    OpenAndSettle();
    const std::vector<int> second = SavedTiles();
    EXPECT_NE(std::find(second.begin(), second.end(), 401), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), 201), second.end()) << "still there";
    EXPECT_EQ(std::count(second.begin(), second.end(), 201), 1);

    // Reopening the store stands for a restart: the list must be read back from disk and not from
    // memory.
    world.ReopenStore();
    EXPECT_EQ(SavedTiles(), second) << "on disk";
}

TEST_F(MapScreen, TravelButtonsShowOnlyOnceTheHighestLocationIsThreeOrMore) {
    Start();
    OpenAndSettle();
    EXPECT_TRUE(map->ShownTeleports().empty()) << "highest location 2";
    // A hidden button is scaled to zero, so its scale is what tells shown from hidden.
    for (int key : {2, 4}) {
        EXPECT_EQ(map->locations.Find(key)->Get()->teleportButton->GetTransform().LocalScale(),
                  glm::vec3(0.0f));
    }
    map->Hide();

    // Travelling to 4 raises the highest location reached to 4. Location 3 has a scene key but no
    // entry in this map's layout, so the shown keys are 2 and 4.
    Travel(4);
    OpenAndSettle();
    EXPECT_EQ(map->ShownTeleports(), (std::vector<int>{2, 4})) << "every configured key up to 4";
    EXPECT_NEAR(map->locations.Find(4)->Get()->teleportButton->GetTransform().LocalScale().x, 1.0f,
                1e-4f);
    map->Hide();
    // No frame runs after Hide, so the button has to drop to zero at once and not shrink over
    // time.
    EXPECT_EQ(map->locations.Find(4)->Get()->teleportButton->GetTransform().LocalScale(),
              glm::vec3(0.0f));
}

TEST_F(MapScreen, ReachingLocationThreeIsEnoughForTheTravelButtons) {
    // The layout is replaced before Start because BuildMap reads it once, there.
    layout = {{2, {201, 202, 203}}, {3, {301}}};
    Start();
    Travel(3);
    // Pins the limit from below: at 2 the previous test sees no buttons, and here exactly 3 shows
    // them.
    ASSERT_EQ(world.Controller().GetMaximumLocation(), 3);
    OpenAndSettle();
    EXPECT_EQ(map->ShownTeleports(), (std::vector<int>{2, 3}));
    for (int key : {2, 3}) {
        EXPECT_NEAR(map->locations.Find(key)->Get()->teleportButton->GetTransform().LocalScale().x,
                    1.0f, 1e-4f)
            << key;
    }
}

TEST_F(MapScreen, WithoutACurrentRegionTheOpenWritesNoCapturedZones) {
    Start();
    OpenAndSettle();
    // The id is the one BuildMap gave the controller. An absent entry reads as an empty string.
    EXPECT_EQ(world.Stored("MapZones_test"), "") << "no region: nothing to record";
    EXPECT_EQ(map->CentredLocation(), 2);
    // The missing region must also pass without an error from the map in the log.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error, "map:"), 0u);
}

TEST_F(MapScreen, OneFingerPansWithinTheBoundsAndTwoSpreadingFingersBringTheMapCloser) {
    Start();
    // Small factors and tight bounds keep the sums short: 100 pixels pan by 1.0, and the content
    // may move from -1 to 1 on both axes.
    map->movingFactor = 0.01f;
    map->movingBounds = {-1.0f, 1.0f, -1.0f, 1.0f};
    map->scaleFactor = 0.00001f;
    map->scaleBounds = {-1.0f, 2.0f};
    OpenAndSettle();
    engine::Transform& content = *map->content;
    engine::Transform& self = map->GetTransform();
    const glm::vec3 start = content.LocalPosition();
    // The pan checks below are absolute positions, so the content has to begin at zero.
    ASSERT_EQ(start, glm::vec3(0.0f));

    engine::Touches::Press(0, {100, 100});
    world.StepFrames(1);
    EXPECT_EQ(content.LocalPosition(), start) << "a new press starts with a zero step";
    // The step is measured from the last frame's position: (50, 30) pixels times 0.01 gives (0.5,
    // 0.3).
    engine::Touches::MoveTo(0, {150, 130});
    world.StepFrames(1);
    EXPECT_NEAR(content.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(content.LocalPosition().y, 0.3f, 1e-5f);
    // 250 pixels right would add 2.5 and take x to 3.0, so it is held at 1. 100 pixels down takes
    // y from 0.3 to -0.7, which is inside the bounds; each axis is clamped alone.
    engine::Touches::MoveTo(0, {400, 30});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(content.LocalPosition().x, 1.0f) << "held at the bound";
    EXPECT_NEAR(content.LocalPosition().y, -0.7f, 1e-5f);

    // A second finger 300 to the right of the first: from now on a pinch, starting at 0.
    const float before = self.LocalPosition().z;
    engine::Touches::Press(1, {700, 30});
    world.StepFrames(1);
    EXPECT_NEAR(self.LocalPosition().z, before, 1e-5f);
    engine::Touches::MoveTo(1, {800, 30}); // 300 -> 400 apart: squared 90000 -> 160000
    // The step is the change of the squared distance: 160000 - 90000 = 70000, times 0.00001 = 0.7.
    // The map's own z falls by that much, while panning moves the content instead.
    world.StepFrames(1);
    EXPECT_NEAR(self.LocalPosition().z, before - 0.7f, 1e-4f) << "spreading comes closer";
    // Now 1000 apart: 1000000 - 160000 = 840000, a step of 8.4, far past the near bound of -1.
    engine::Touches::MoveTo(1, {1400, 30});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(self.LocalPosition().z, -1.0f) << "held at the near bound";
    EXPECT_NEAR(content.LocalPosition().x, 1.0f, 1e-5f) << "no pan while pinching";

    map->Hide();
    // Lifting the second finger leaves one pressed, which is the panning case. On an open map the
    // move from y 30 to y 100 would add 0.7 and bring the content to 0.
    engine::Touches::Release(1);
    world.StepFrames(1);
    engine::Touches::MoveTo(0, {100, 100});
    world.StepFrames(1);
    EXPECT_NEAR(content.LocalPosition().y, -0.7f, 1e-5f) << "a hidden map does not pan";
}

TEST_F(MapScreen, UnderAttackTheMapCentresOnTheAttackedLocationAndPulsesItsButton) {
    Start();
    // The hero stays in location 2, so the attack is the sole reason for the map to centre on
    // location 4.
    world.Attack().isAttacking = true;
    world.Attack().CurAttackRegion = {4, 4}; // region type 4 is map location 4 here
    int attackViews = 0;
    // The lambda holds a reference to attackViews, which is declared first and so outlives the
    // scoped subscription.
    auto subscription =
        UIController::OnMapRegionAttack.SubscribeScoped([&attackViews] { ++attackViews; });
    map->Open(-1);
    world.StepSeconds(1.5);
    EXPECT_EQ(map->CentredLocation(), 4) << "not the hero's location 2";
    // 401 and 327 are the outer tiles of the location, at 8 and 12 in the layout, so their middle
    // is the centre of its row of tiles.
    const float middle = (map->Tile(401)->GetTransform().WorldPosition().x +
                          map->Tile(327)->GetTransform().WorldPosition().x) /
                         2.0f;
    EXPECT_NEAR(middle, map->mapCenter->WorldPosition().x, 1e-4f);
    EXPECT_EQ(attackViews, 1);
    // The highest location is still 2, which shows no travel buttons, so the attacked location's
    // button does not depend on that limit.
    EXPECT_EQ(map->ShownTeleports(), (std::vector<int>{4})) << "only the attacked one, pulsing";
    RegionTeleporterButton& button = *map->locations.Find(4)->Get()->teleportButton;
    // The pulse keeps changing the scale, so this asks for a lower limit and not for an exact
    // value.
    world.StepSeconds(0.35);
    EXPECT_GT(button.GetTransform().LocalScale().x, 0.5f);
    map->Hide();
    // The extra second would expose a pulse that outlived Hide, as it would write the scale again.
    world.StepSeconds(1.0);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(0.0f)) << "the pulse ends with the map";
}

// The slums' region (type 2, the player's) with its hire spots: a hired spot's working drifter
// stands by the world's tiles of location 2 (201 at x 0, 202 at x 10, 203 at x 20).
class MapDrifterMarkers : public MapScreen {
protected:
    // Two views of one drifter: the spot where it is hired and the character that works elsewhere.
    // Both point into scene objects and own nothing.
    struct Drifter {
        HireDrifterCharacterController* spot = nullptr;
        AICharacterController* worker = nullptr;
    };

    void StartInRegion() {
        Start();
        SceneObject& regionObject = SceneObject::Create("Region Slums");
        // The region object stays off for the whole test; the records learn of it through the
        // explicit RegisterRegion call below.
        regionObject.SetActive(false);
        RegionController& region = regionObject.Add<RegionController>();
        region.regionType = 2;
        region.SetIsPlayerRegion(true);
        Records().RegisterRegion(region);
        // The marker template is set after BuildMap has activated the map but before the first
        // open.
        SceneObject& templ = SceneObject::Create("drifter-marker", &map->GetTransform());
        map->hireDrifterSprite = engine::Ref<engine::SpriteView>(templ.Add<engine::SpriteView>());
        map->hireDrifterSprite->SetSprite("drifter.png");
    }

    // The first open of a region of the player's plays its 1.5 s capture as well.
    void OpenAndSettleInRegion() {
        map->Open(-1);
        // The usual second plus the 1.5 s capture. Later opens use the same wait, which is then
        // longer than they need.
        world.StepSeconds(2.5);
        ASSERT_FALSE(map->IsOpening());
    }

    static RegionDataController& Records() {
        return Singleton::GetSingleton<RegionDataController>();
    }

    // A spot of the region, its drifter hired or not; a hired drifter works at `x` when on.
    Drifter MakeDrifter(int key, bool hired, bool workerOn, float x) {
        // Both objects are off while their parts are wired and are switched on, if at all, at the
        // end.
        Drifter d;
        SceneObject& spotObject = SceneObject::Create(fmt::format("Spot {}", key));
        spotObject.SetActive(false);
        // Away from every tile but 201: a marker taken from the spot lands on the wrong tile.
        spotObject.GetTransform().SetWorldPosition({-30.0f, 0.0f, 0.0f});
        SceneObject& workerObject = SceneObject::Create(fmt::format("Worker {}", key));
        workerObject.SetActive(false);
        workerObject.GetTransform().SetWorldPosition({x, 0.0f, 0.0f});
        d.worker = &workerObject.Add<AICharacterController>();
        auto stats = std::make_shared<CharacterStats>();
        stats->hp = 10.0f;
        d.worker->characterStats = stats;
        d.worker->myInteractableObject = &workerObject.Add<CharacterInteractableObjectMarker>();
        d.spot = &spotObject.Add<HireDrifterCharacterController>();
        d.spot->regionType = 2;
        d.spot->drifterType = key;
        d.spot->workedCharacter = engine::Ref<AICharacterController>(*d.worker);
        // Registered under region 2 and this key before hiring; the same key later names the
        // drifter's marker.
        Records().RegisterHireDrifter(2, key, *d.spot);
        if (hired) {
            d.spot->HireImmediate();
        }
        // A spot switches itself off once its drifter is hired; a seated one stays on.
        spotObject.SetActive(!hired);
        // A worker is on only if its drifter is hired and the test wants it working, so an unhired
        // drifter has no active worker whatever workerOn says.
        workerObject.SetActive(hired && workerOn);
        return d;
    }

    // The tiles holding a drawn drifter marker, by drifter key.
    std::map<int, int> MarkedTiles() {
        // A key that is absent means no drawn marker; the value 0 means a marker is drawn but sits
        // on none of the three tiles.
        std::map<int, int> marked;
        const auto found = map->HireDrifterMarkers().find(2);
        if (found == map->HireDrifterMarkers().end()) {
            return marked;
        }
        for (const auto& [key, marker] : found->second) {
            const engine::SpriteView* view = marker.Get();
            // A marker may still be listed while it is hidden, so it counts as drawn only with a
            // positive scale and nearly full alpha.
            if (view == nullptr || view->GetTransform().LocalScale().x <= 0.0f ||
                view->Tint().a < 0.99f) {
                continue;
            }
            marked[key] = 0;
            for (int tile : {201, 202, 203}) {
                // The tile is known by the marker's parent, which must be that tile's seat, and
                // not by comparing positions.
                if (view->GetTransform().Parent() == &map->Tile(tile)->GetParentFoPlayer()) {
                    marked[key] = tile;
                }
            }
        }
        return marked;
    }
};

TEST_F(MapDrifterMarkers, EachHiredDrifterIsMarkedAtTheTileWhereItWorksNeverAtItsSpot) {
    StartInRegion();
    // x 11 is 1 from tile 202 and 9 from tile 203, so the nearest tile is clear.
    MakeDrifter(10, true, true, 11.0f);  // by tile 202
    // x 19 is next to tile 203: were the switched-off worker counted, the result would hold 11 at
    // 203 as well.
    MakeDrifter(11, true, false, 19.0f); // hired, its worker switched off
    MakeDrifter(12, false, false, 0.0f); // seated at its spot: not a hired drifter
    OpenAndSettleInRegion();
    EXPECT_EQ(MarkedTiles(), (std::map<int, int>{{10, 202}}));
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error, "map: hired drifter"), 0u);
    map->Hide();
    EXPECT_TRUE(MarkedTiles().empty()) << "the close hides the markers";
}

TEST_F(MapDrifterMarkers, AMarkerFollowsItsDrifterFromOpenToOpenAndGoesWhenItIsSwitchedOff) {
    StartInRegion();
    Drifter looter = MakeDrifter(10, true, true, 11.0f);
    OpenAndSettleInRegion();
    ASSERT_EQ(MarkedTiles(), (std::map<int, int>{{10, 202}}));
    map->Hide();

    // Moves from beside tile 202 to 1 short of tile 203, so the second open has to place the
    // marker anew and not reuse its old tile.
    looter.worker->GetTransform().SetWorldPosition({19.0f, 0.0f, 0.0f});
    Drifter late = MakeDrifter(11, true, true, 1.0f); // hired after the first open
    OpenAndSettleInRegion();
    EXPECT_EQ(MarkedTiles(), (std::map<int, int>{{10, 203}, {11, 201}}));
    map->Hide();

    late.worker->Object().SetActive(false);
    OpenAndSettleInRegion();
    EXPECT_EQ(MarkedTiles(), (std::map<int, int>{{10, 203}}));
    // MarkedTiles cannot tell a hidden marker from a removed one, so this looks at the map's own
    // list. Region 2 is still listed because drifter 10 is.
    EXPECT_EQ(map->HireDrifterMarkers().at(2).count(11), 0u) << "forgotten";
}

} // namespace
} // namespace game_tests
