// The map's drawing pieces: a tile's colour states and cost bubbles, the bubble's corners and
// background, the seat of the hero's marker, the skull marker, the location label at 4 and 5
// kills, and the off-screen arrow (behind the camera, at a zero direction).

#include "tests/support/game/CounterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/map_travel/tiles/BossMarker.h"
#include "game/map_travel/tiles/MapLocationInfo.h"
#include "game/map_travel/tiles/MapTileController.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"
#include "game/map_travel/tiles/OffscreenPlayerMarker.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using engine::Color;
using engine::SceneObject;

// The four colours differ clearly from each other, so a tint tells which state the tile is in. All
// have alpha 1; a hidden tile has alpha 0.
constexpr Color Grey{0.4f, 0.4f, 0.4f, 1.0f};
constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color Gold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr Color TileColor{0.2f, 0.6f, 0.3f, 1.0f};

// A cost bubble template: a background at (30, 20) whose height depends on the entry count, a
// line from the bubble to a point under it, and a cell template.
MapTileOpenCost& MakeBubbleTemplate() {
    SceneObject& root = SceneObject::Create("cost-bubble");
    MapTileOpenCost& bubble = root.Add<MapTileOpenCost>();
    SceneObject& cells = SceneObject::Create("cells", &root.GetTransform());
    SceneObject& bg = SceneObject::Create("bg", &root.GetTransform());
    // Neither coordinate is zero, so a flip on either axis can be seen.
    bg.GetTransform().SetLocalPosition({30, 20, 0});
    engine::RectTransform& rect = bg.Add<engine::RectTransform>();
    // The height of 10 matches none of the configured heights, so a background that was left alone
    // can be told from one that was sized.
    rect.SetSize({120, 10});
    SceneObject& line = SceneObject::Create("line", &root.GetTransform());
    // Both points start equal; the second is expected to be moved to the line-end object when a
    // bubble is shown.
    line.Add<engine::LineView>().SetPoints({{0, 0, 0}, {0, 0, 0}});
    SceneObject& lineEnd = SceneObject::Create("line-end", &root.GetTransform());
    lineEnd.GetTransform().SetLocalPosition({-5, -7, 0});
    SceneObject& cell = SceneObject::Create("cell", &root.GetTransform());
    MapTileOpenCostCell& cellPart = cell.Add<MapTileOpenCostCell>();
    cellPart.text = engine::Ref<engine::TextLabel>(cell.Add<engine::TextLabel>());
    cellPart.icon = engine::Ref<engine::Image>(cell.Add<engine::Image>());
    // The cell template is off as well, so its clones have to be switched on to be seen.
    cell.SetActive(false);

    bubble.cellPrefab = engine::Ref<MapTileOpenCostCell>(cellPart);
    bubble.cellssParent = engine::Ref<engine::Transform>(cells.GetTransform());
    bubble.cellsBG = engine::Ref<engine::RectTransform>(rect);
    // Heights for one and two entries; three is left out, and a test below relies on that.
    bubble.countSizeBG.Set(1, 60.0f);
    bubble.countSizeBG.Set(2, 90.0f);
    bubble.line = engine::Ref<engine::LineView>(*line.Find<engine::LineView>());
    bubble.lineSecondPointPos = engine::Ref<engine::Transform>(lineEnd.GetTransform());
    root.SetActive(false);
    return bubble;
}

class Tiles : public ::testing::Test {
protected:
    Tiles() {
        data.hideColor = Grey;
        data.regionAttackColor = Red;
        data.regionCaptureColor = Gold;
        data.mapTileOpenCostPrefab = engine::Ref<MapTileOpenCost>(MakeBubbleTemplate());
    }

    // Returns a tile that has started and been initialised but is still hidden. An empty sprite
    // name gives a tile without a picture.
    MapTileController& MakeTile(int key, CostCorner corner = CostCorner::L_UP,
                                const char* sprite = "tile.png") {
        SceneObject& object = SceneObject::Create("tile-" + std::to_string(key));
        engine::SpriteView& view = object.Add<engine::SpriteView>();
        view.SetSprite(sprite);
        view.SetTint(TileColor);
        SceneObject& marker = SceneObject::Create("dungeon", &object.GetTransform());
        MapTileController& tile = object.Add<MapTileController>();
        tile.costCorner = corner;
        tile.dungeonMarker = engine::Ref<engine::Transform>(marker.GetTransform());
        world.StepFrames(1); // starts
        // A copy takes the key, so the shared colours and bubble template stay the same for each
        // tile made.
        MapTileData handed = data;
        handed.tileKey = key;
        tile.Init(handed);
        return tile;
    }

    // Builds a cost from type and amount pairs. Tests compare the cells with the order in which
    // the resulting map is walked.
    static MapTileController::OpenCost Cost(std::initializer_list<std::pair<int, int>> rows) {
        MapTileController::OpenCost cost;
        for (const auto& [type, amount] : rows) {
            cost.Set(type, amount);
        }
        return cost;
    }

    Color TintOf(const MapTileController& tile) const { return tile.Image()->Tint(); }

    GameTestWorld world;
    engine::LogCapture log;
    IconCatalogue icons;
    MapTileData data;
};

// Checks each channel alone, so a failure names the one that is off. A wider tolerance is for
// colours sampled in the middle of an animation.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(Tiles, AStartedTileSetsUpItsShaderAndStaysInvisibleUntilShown) {
    MapTileController& tile = MakeTile(201);
    // The shader's values live in a property block, apart from the sprite's tint: the shader tint
    // is transparent black here while the sprite keeps its own colour at alpha 0.
    engine::PropertyBlock block;
    tile.Image()->GetPropertyBlock(block);
    ASSERT_NE(block.GetTexture(MapTileController::textureKey), nullptr);
    EXPECT_EQ(block.GetTexture(MapTileController::textureKey)->Name(), "tile.png");
    EXPECT_FLOAT_EQ(block.GetFloat(MapTileController::dissolveKey), -0.5f);
    ExpectColor(block.GetColor(MapTileController::tintKey), {0, 0, 0, 0});
    EXPECT_EQ(tile.TileKey(), 201);
    ExpectColor(TintOf(tile), {TileColor.r, TileColor.g, TileColor.b, 0}); // hidden after Init
    EXPECT_EQ(tile.dungeonMarker->LocalScale(), glm::vec3(0.0f));

    MapTileController& bare = MakeTile(202, CostCorner::L_UP, "");
    engine::PropertyBlock none;
    bare.Image()->GetPropertyBlock(none);
    EXPECT_TRUE(none.IsEmpty()) << "no sprite: no shader set-up";
    // OpenTile alone marks the tile as opened; OpenVizualTile is what starts to show it, and the
    // wait lets the fade finish.
    bare.OpenTile();
    bare.OpenVizualTile();
    world.StepSeconds(0.55);
    ExpectColor(TintOf(bare), TileColor); // it still takes colours
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Tiles, OnlyOpenedTilesShowOpenedAndOnlyUnopenedOnesShowTheirCost) {
    MapTileController& opened = MakeTile(201);
    // Marked as opened first, so the offer of a cost that follows has to be ignored.
    opened.OpenTile();
    opened.OpenAvailableVizual(Cost({{1, 12}}));
    opened.OpenVizualTile();
    world.StepSeconds(0.55);
    EXPECT_TRUE(opened.CostBubbles().empty()) << "an opened tile takes no bubble";
    ExpectColor(TintOf(opened), TileColor);
    // The dungeon marker appears with an opened tile and goes back to zero scale when a tile is
    // hidden.
    EXPECT_EQ(opened.dungeonMarker->LocalScale(), glm::vec3(1.0f));

    MapTileController& next = MakeTile(203);
    next.OpenVizualTile(); // not opened: no reaction
    world.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(TintOf(next).a, 0.0f);
    // Three calls in a row: two with a cost add a bubble each, and the one without a cost adds
    // none. The colour still ends at the available grey.
    next.OpenAvailableVizual(Cost({{1, 12}}));
    next.OpenAvailableVizual(Cost({{1, 12}, {2, 3}}));
    next.OpenAvailableVizual(std::nullopt); // the seat tile's way: the colour, no bubble
    world.StepSeconds(0.35);
    ExpectColor(TintOf(next), Grey);
    ASSERT_EQ(next.CostBubbles().size(), 2u) << "one bubble per call with a cost";

    // The list is emptied and the tile hidden at once, but the clones are looked for one frame
    // later, when they have been destroyed. The inactive template still exists and is not counted
    // by this search.
    next.HideTile();
    EXPECT_TRUE(next.CostBubbles().empty());
    EXPECT_FLOAT_EQ(TintOf(next).a, 0.0f);
    EXPECT_EQ(next.dungeonMarker->LocalScale(), glm::vec3(0.0f));
    world.StepFrames(1);
    EXPECT_EQ(engine::FindAllOfType<MapTileOpenCost>().size(), 0u) << "the clones are destroyed";
}

TEST_F(Tiles, ForceCaptureTintsWhiteAndKeepsTheCurrentAlpha) {
    MapTileController& hidden = MakeTile(201);
    // The tile is hidden, so its alpha must remain 0: a forced capture turns the shader's tint
    // white but does not reveal the tile.
    hidden.ForceCapture();
    EXPECT_TRUE(hidden.ZoneCaptured());
    ExpectColor(TintOf(hidden), {TileColor.r, TileColor.g, TileColor.b, 0});
    engine::PropertyBlock block;
    hidden.Image()->GetPropertyBlock(block);
    ExpectColor(block.GetColor(MapTileController::tintKey), {1, 1, 1, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Force capture tile-201"));

    MapTileController& shown = MakeTile(202);
    shown.OpenAvailableVizual(std::nullopt);
    world.StepSeconds(0.15); // half way to the available colour
    const float alpha = TintOf(shown).a;
    // Strictly between 0 and 1, so a capture that reset the alpha to either end would be noticed.
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    // The fade is stopped first, and no frame runs before the check, so the sampled alpha can be
    // compared closely.
    shown.StopFlicking();
    shown.ForceCapture();
    ExpectColor(TintOf(shown), {TileColor.r, TileColor.g, TileColor.b, alpha});
}

TEST_F(Tiles, TheAttackFlashRunsUntilStoppedOnOpenedTilesOnly) {
    MapTileController& opened = MakeTile(201);
    // One opened and one closed tile get the same call, so the closed one shows that the flash
    // does not start there.
    opened.OpenTile();
    MapTileController& closed = MakeTile(202);
    opened.AttackTileRegion_Stroke(0.7f);
    closed.AttackTileRegion_Stroke(0.7f);
    // Checked before any frame: the hidden tile jumps to its own colour at full alpha when the
    // flash begins.
    ExpectColor(TintOf(opened), TileColor); // starts from its own colour
    // One way takes 0.7 s. At 0.72 s the colour is about 3% into the way back, which the wider
    // tolerance of 0.05 allows; at 1.42 s it is near its own colour again.
    world.StepSeconds(0.72);
    ExpectColor(TintOf(opened), Red, 0.05f);
    world.StepSeconds(0.7);
    ExpectColor(TintOf(opened), TileColor, 0.05f); // and back, without end
    EXPECT_FLOAT_EQ(TintOf(closed).a, 0.0f);

    // Stopping freezes the colour where it is and does not restore one, so it is sampled and
    // compared half a second later.
    opened.StopFlicking();
    const Color stopped = TintOf(opened);
    world.StepSeconds(0.5);
    ExpectColor(TintOf(opened), stopped);

    // This change runs once and ends on the capture colour.
    opened.CatchAllRegion();
    world.StepSeconds(1.05);
    ExpectColor(TintOf(opened), Gold);
}

TEST_F(Tiles, TheBubbleMirrorsItsBackgroundByCornerAndSizesItByItsEntries) {
    struct Case {
        CostCorner corner;
        MapTileController::OpenCost cost;
        glm::vec3 bgAt;
        float height;
    };
    // From the template's (30, 20), a right-hand corner negates x and a lower corner negates y, so
    // R_DOWN gives (-30, -20). One entry makes the height 60 and two make it 90.
    const std::vector<Case> cases = {
        {CostCorner::L_UP, Cost({{1, 12}}), {30, 20, 0}, 60},
        {CostCorner::L_DOWN, Cost({{1, 12}, {2, 7}}), {30, -20, 0}, 90},
        {CostCorner::R_UP, Cost({{2, 7}}), {-30, 20, 0}, 60},
        {CostCorner::R_DOWN, Cost({{2, 7}, {1, 12}}), {-30, -20, 0}, 90},
    };
    int key = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner));
        // A new tile for each case, so that each has exactly one bubble.
        MapTileController& tile = MakeTile(++key, c.corner);
        // Away from the origin, so that local and world positions differ: a line end taken in
        // world space would read (-1, -5) and not (-5, -7).
        tile.GetTransform().SetWorldPosition({4, 2, 0});
        tile.OpenAvailableVizual(c.cost);
        ASSERT_EQ(tile.CostBubbles().size(), 1u);
        MapTileOpenCost& bubble = *tile.CostBubbles()[0];
        EXPECT_EQ(bubble.GetTransform().Parent(), &tile.GetTransform());
        EXPECT_EQ(bubble.GetTransform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(bubble.cellsBG->GetTransform().LocalPosition(), c.bgAt);
        EXPECT_FLOAT_EQ(bubble.cellsBG->Height(), c.height);
        EXPECT_FLOAT_EQ(bubble.cellsBG->Width(), 120.0f) << "width kept";
        EXPECT_EQ(bubble.SortingOrderNow(), 99);
        // The line's end is the same for all four corners: the background is mirrored, the line is
        // not.
        const glm::vec3 lineEnd = bubble.line->Point(1);
        EXPECT_NEAR(lineEnd.x, -5.0f, 1e-4f);
        EXPECT_NEAR(lineEnd.y, -7.0f, 1e-4f);

        const std::vector<MapTileOpenCostCell*> cells = bubble.Cells();
        ASSERT_EQ(cells.size(), c.cost.Size());
        // Cells are matched to the cost by position, so they must be created in the order in which
        // the cost is walked.
        std::size_t i = 0;
        for (const auto& [type, amount] : c.cost) {
            SCOPED_TRACE(type);
            EXPECT_EQ(cells[i]->text->Text(), std::to_string(amount));
            // The cases use types 1 and 2 alone, so anything other than type 1 is expected to have
            // the scrap icon.
            EXPECT_EQ(cells[i]->icon->Sprite(), type == 1 ? icons.bottle : icons.scrap);
            EXPECT_TRUE(cells[i]->Object().IsActiveInScene());
            ++i;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Tiles, ACountMissingFromTheBackgroundSizesIsOneErrorAndKeepsTheHeight) {
    MapTileController& tile = MakeTile(201);
    // Three entries, while the template has heights for one and two: the background keeps the 10
    // it was built with.
    tile.OpenAvailableVizual(Cost({{1, 12}, {2, 7}, {3, 1}}));
    ASSERT_EQ(tile.CostBubbles().size(), 1u);
    MapTileOpenCost& bubble = *tile.CostBubbles()[0];
    EXPECT_FLOAT_EQ(bubble.cellsBG->Height(), 10.0f);
    EXPECT_EQ(bubble.Cells().size(), 3u) << "the cells still show, a blank icon for type 3";
    EXPECT_EQ(bubble.Cells()[2]->icon->Sprite(), nullptr);
    // Exactly one error: the missing height is reported, the missing icon of type 3 is not.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no background height for 3"));
}

TEST_F(Tiles, TheMarkersSeatIsItsPlaceElseTheTileItself) {
    MapTileController& plain = MakeTile(201);
    EXPECT_EQ(&plain.GetParentFoPlayer(), &plain.GetTransform());
    SceneObject& seat = SceneObject::Create("seat", &plain.GetTransform());
    // Set after the first call, so the seat has to be looked up at each call and not remembered.
    plain.playerPos = engine::Ref<engine::Transform>(seat.GetTransform());
    EXPECT_EQ(&plain.GetParentFoPlayer(), &seat.GetTransform());

    // Tile 327's other place needs a current region with at most 3 kills; there is none here
    // (as on the beach), so the tile itself.
    MapTileController& special = MakeTile(MapTileController::SeatTileKey);
    SceneObject& other = SceneObject::Create("other", &special.GetTransform());
    // This place is wired so that the expectation below means something: without a region it must
    // be passed over.
    special.kostilPlayerPos = engine::Ref<engine::Transform>(other.GetTransform());
    EXPECT_EQ(&special.GetParentFoPlayer(), &special.GetTransform());
}

TEST(BossMarkers, ShowHideAndCaptureMoveTheSkullFromAndToItsStartScale) {
    GameTestWorld world;
    SceneObject& root = SceneObject::Create("boss");
    SceneObject& skull = SceneObject::Create("skull", &root.GetTransform());
    // A scale other than 1, so that growing back to the start scale can be told from growing to
    // full size.
    skull.GetTransform().SetLocalScale(glm::vec3(0.8f));
    engine::SpriteView& skullView = skull.Add<engine::SpriteView>();
    skullView.SetTint({1, 1, 1, 0});
    SceneObject& label = SceneObject::Create("text", &root.GetTransform());
    engine::TextLabel& text = label.Add<engine::TextLabel>();
    label.SetActive(false);
    // The marker is added while its root is off. Switching the root on, with both references set,
    // makes it record 0.8 as the start scale and then shrink the skull to zero.
    root.SetActive(false);
    BossMarker& marker = root.Add<BossMarker>();
    marker.sprite = engine::Ref<engine::SpriteView>(skullView);
    marker.text = engine::Ref<engine::TextLabel>(text);
    root.SetActive(true);
    EXPECT_FLOAT_EQ(marker.StartSpriteScale(), 0.8f);
    EXPECT_EQ(skull.GetTransform().LocalScale(), glm::vec3(0.0f));

    // The text object and the skull's alpha switch at once; only the scales take time.
    marker.Show();
    EXPECT_TRUE(label.IsActiveInScene());
    EXPECT_FLOAT_EQ(skullView.Tint().a, 1.0f);
    world.StepSeconds(0.55);
    EXPECT_NEAR(skull.GetTransform().LocalScale().x, 0.8f, 1e-4f);
    // The text grows to the skull's start scale, not to a scale of its own.
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 0.8f, 1e-4f);

    marker.Hide();
    EXPECT_EQ(skull.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(label.GetTransform().LocalScale(), glm::vec3(0.0f));

    marker.Show();
    world.StepSeconds(0.1);
    // Were the growth still running, the half second that follows would bring the skull back to
    // 0.8.
    marker.Hide(); // mid-growth: the growth stops too
    world.StepSeconds(0.5);
    EXPECT_EQ(skull.GetTransform().LocalScale(), glm::vec3(0.0f));

    // The skull is hidden at this point, so preparing has to bring it back to its start scale
    // before the capture enlarges it.
    marker.PrepareToCapture();
    world.StepSeconds(0.2);
    EXPECT_NEAR(skull.GetTransform().LocalScale().x, 0.8f, 1e-4f);
    // A straight curve from (0, 0) to (1, 1), so the curve bends nothing.
    marker.Capture(engine::EaseCurve::Lines({{0, 0}, {1, 1}}));
    // The text has faded by now, and half a second later the skull has too, at twice its start
    // scale: 2 x 0.8 = 1.6.
    world.StepSeconds(0.55);
    EXPECT_NEAR(text.Alpha(), 0.0f, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(skull.GetTransform().LocalScale().x, 1.6f, 1e-3f);
    EXPECT_NEAR(skullView.Tint().a, 0.0f, 1e-4f);
}

class Labels : public ::testing::Test {
protected:
    Labels() {
        // The texts are in place before the label is created and started.
        sdk::SetTexts(ZellKitLanguage::English, {{"loc_slums", "Slums"},
                                                 {"boss_slums", "Big Jim"},
                                                 {"map_leader", "Leader"},
                                                 {"map_you", "You"},
                                                 {"map_bosses_eliminate", "Bosses"}});
        SceneObject& root = SceneObject::Create("label");
        group = &root.Add<engine::CanvasGroup>();
        info = &root.Add<MapLocationInfo>();
        info->locationNameText = MakeText("name", root);
        info->leaderText = MakeText("leader", root);
        info->eliminateText = MakeText("eliminate", root);
        info->loc_code = "loc_slums";
        info->mainBoss_code = "boss_slums";
        // One frame starts the label after its fields and codes are set.
        world.StepFrames(1);
    }
    // Makes a child object with a text and returns a reference to that text; the scene keeps the
    // object.
    engine::Ref<engine::TextLabel> MakeText(const char* name, SceneObject& parent) {
        return engine::Ref<engine::TextLabel>(
            SceneObject::Create(name, &parent.GetTransform()).Add<engine::TextLabel>());
    }

    GameTestWorld world;
    engine::CanvasGroup* group = nullptr;
    MapLocationInfo* info = nullptr;
};

TEST_F(Labels, FourKillsCountTheBossesAndFiveNameThePlayerTheLeader) {
    struct Case {
        int kills;
        std::string leader;
        bool eliminateShown;
        std::string eliminate;
    };
    // The cases run on one label, so their order matters: 2 after 5 checks that the hidden line is
    // switched on again. At 5 the leader is the player and no longer the boss.
    const std::vector<Case> cases = {
        {0, "Leader: Big Jim", true, "Bosses: 0/5"},
        {4, "Leader: Big Jim", true, "Bosses: 4/5"},
        {5, "Leader: You", false, ""},
        {2, "Leader: Big Jim", true, "Bosses: 2/5"}, // the line comes back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        // Set to 0 before each case, so an alpha of 1 can come only from SetupInfo.
        group->SetAlpha(0.0f);
        info->SetupInfo(c.kills);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        EXPECT_EQ(info->locationNameText->Text(), "Slums");
        EXPECT_EQ(info->leaderText->Text(), c.leader);
        EXPECT_EQ(info->eliminateText->Object().IsActiveInScene(), c.eliminateShown);
        // A hidden line's text is not checked, as what it holds then does not matter.
        if (c.eliminateShown) {
            EXPECT_EQ(info->eliminateText->Text(), c.eliminate);
        }
    }
    info->Hide();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    // The last case had 2 kills, so the leader is still the boss. The label is hidden by its alpha
    // alone and must still rewrite its text. The German texts are set first, so they are there
    // when the change is announced.
    sdk::SetTexts(ZellKitLanguage::German, {{"map_leader", "Anführer"}, {"boss_slums", "Jim"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(info->leaderText->Text(), "Anführer: Jim") << "rewritten on a language change";
}

// A camera at the origin looking along +Z; the arrow on a 1080 x 1920 screen.
class Arrow : public ::testing::Test {
protected:
    Arrow() {
        engine::CameraView& camera = SceneObject::Create("MainCamera").Add<engine::CameraView>();
        // glm takes w first, so this is the identity rotation.
        camera.SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
        SceneObject& arrowObject = SceneObject::Create("arrow");
        // Two transforms share the work: the arrow object moves and scales, and the pivot under it
        // turns.
        pivot = &SceneObject::Create("pivot", &arrowObject.GetTransform()).GetTransform();
        arrow = &arrowObject.Add<OffscreenPlayerMarker>();
        arrow->triangleParent = engine::Ref<engine::Transform>(*pivot);
        marker = &SceneObject::Create("hero-marker").GetTransform();
        world.StepFrames(1);
    }

    // Puts the marker where the camera shows it at this screen point and depth.
    void MarkerAtScreen(float x, float y, float depth) {
        // Reverses the projection of a camera with a 60 degree vertical view. At depth 10 half the
        // height is about 5.77 and half the width 3.25; screen x 1500 is 1.78 half widths from the
        // middle, so world x is about 5.77.
        const float halfHeight = std::tan(glm::radians(30.0f)) * std::abs(depth);
        const float halfWidth = halfHeight * (1080.0f / 1920.0f);
        // Dividing by a negative depth flips both axes. Flipping them here first makes the plain
        // projection land on the requested point even behind the camera.
        const float sign = depth < 0 ? -1.0f : 1.0f;
        marker->SetWorldPosition({sign * (x / 1080.0f * 2 - 1) * halfWidth,
                                  sign * (y / 1920.0f * 2 - 1) * halfHeight, depth});
    }

    GameTestWorld world;
    OffscreenPlayerMarker* arrow = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* marker = nullptr;
};

TEST_F(Arrow, TheArrowStandsAtTheEdgeAndPointsToTheMarker) {
    // Before tracking starts the arrow is scaled to zero.
    EXPECT_EQ(arrow->GetTransform().LocalScale(), glm::vec3(0.0f));
    UIController::InvokeOnPlayerOffscreenTrackStart(*marker);
    EXPECT_TRUE(arrow->IsTracking());
    // The margin is 13% of the screen's width, 140.4, and is used for the vertical edges too. The
    // bottom edge has 150 more, so the lowest position is 290.4.
    const float m = 0.13f * 1080.0f;
    struct Case {
        const char* what;
        glm::vec3 screen; // x, y, depth
        glm::vec2 arrowAt;
        float angle;
    };
    // The angle is 0 for down and goes through 90 for right and 180 for up to 270 for left. Each
    // row leaves the other axis in the middle of the screen, so a single edge holds the arrow.
    const std::vector<Case> cases = {
        {"right of the screen", {1500, 960, 10}, {1080 - m, 960}, 90},
        {"left of the screen", {-400, 960, 10}, {m, 960}, 270},
        {"below the screen", {540, -300, 10}, {540, m + 150}, 0},
        {"above the screen", {540, 2400, 10}, {540, 1920 - m}, 180},
        // Behind the camera: the mirrored point (-1500, -960) is left and below.
        {"behind the camera", {1500, 960, -10}, {m, m + 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkerAtScreen(c.screen.x, c.screen.y, c.screen.z);
        world.StepFrames(1);
        const glm::vec3 at = arrow->GetTransform().WorldPosition();
        EXPECT_NEAR(at.x, c.arrowAt.x, 0.05f);
        EXPECT_NEAR(at.y, c.arrowAt.y, 0.05f);
        EXPECT_FLOAT_EQ(at.z, 0.0f);
        // The angle in that row is not compared; it is worked out after the loop, while the marker
        // still stands where the last case put it.
        if (std::string(c.what) != "behind the camera") {
            EXPECT_NEAR(arrow->Angle(), c.angle, 0.05f);
        }
        // An invalid direction would make the rotation NaN.
        EXPECT_FALSE(std::isnan(glm::eulerAngles(pivot->LocalRotation()).z));
    }
    // Behind the camera, the arrow points from the corner to the mirrored point (-1500, -960).
    const glm::vec2 d = glm::vec2(m, m + 150) - glm::vec2(-1500, -960);
    // Here d = (1640.4, 1250.4), so the arccosine is about 37.3 degrees. Minus 90 that is -52.7,
    // and plus 360 it is 307.3, between left and down. The formula fits an arrow above its target;
    // the arccosine alone cannot tell up from down.
    float expected = std::acos(d.x / glm::length(d)) * 57.29578f - 90.0f;
    expected += expected < 0 ? 360.0f : 0.0f;
    EXPECT_NEAR(arrow->Angle(), expected, 0.05f);
}

TEST_F(Arrow, AZeroDirectionKeepsTheTurnAndStoppingShrinksTheArrow) {
    UIController::InvokeOnPlayerOffscreenTrackStart(*marker);
    // First gives the arrow a known turn of 90 degrees, which the zero direction must then leave
    // alone.
    MarkerAtScreen(1500, 960, 10);
    world.StepFrames(1);
    ASSERT_NEAR(arrow->Angle(), 90.0f, 0.05f);
    const glm::quat turned = pivot->LocalRotation();

    // The screen grows (same shape) after the arrow started: a marker off the stored screen but
    // inside the clamp range of the current one puts the arrow on its own point: no direction.
    engine::ScreenSpace::SetSize(2160, 3840);
    // x 1500 is beyond the stored width of 1080 but well inside the grown width of 2160, so the
    // arrow is placed without being held at an edge.
    MarkerAtScreen(750, 500, 10); // (1500, 1000) on the grown screen
    world.StepFrames(1);
    const glm::vec3 at = arrow->GetTransform().WorldPosition();
    // Reset before the ASSERTs, so that a failure which leaves the test early does not pass the
    // grown screen on to other tests.
    engine::ScreenSpace::Reset();
    ASSERT_NEAR(at.x, 1500.0f, 0.05f);
    ASSERT_NEAR(at.y, 1000.0f, 0.05f);
    EXPECT_FLOAT_EQ(arrow->Angle(), 90.0f);
    EXPECT_EQ(pivot->LocalRotation(), turned);

    // On the reset screen the marker is in view at (750, 500), yet the arrow grows to full scale:
    // it stays until tracking is stopped.
    world.StepSeconds(0.25);
    EXPECT_NEAR(arrow->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    UIController::InvokeOnPlayerOffscreenTrackStop();
    EXPECT_FALSE(arrow->IsTracking());
    // Stopping ends the tracking at once, but the arrow needs this time to shrink.
    world.StepSeconds(0.15);
    EXPECT_NEAR(arrow->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    UIController::InvokeOnPlayerOffscreenTrackStop(); // not tracking: nothing
    EXPECT_FALSE(arrow->IsTracking());
}

} // namespace
} // namespace game_tests
