// The region panels and result screens on the hub's events: the enemy-region panel's figures,
// counter and celebration, the stock panel's subscriptions and hiding, the capture screen's base
// line and name, the letter wave's length, the large-attack counter and banner, and the defended
// screen letting touches through once its content has shrunk.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/capture/RegionInventoryDataHolder.h"
#include "game/regions/panels/AttackRegionWinUI.h"
#include "game/regions/panels/EnemyRegionInfo.h"
#include "game/regions/panels/LargeRegionAttackUI.h"
#include "game/regions/panels/PlayerRegionResourceInfo.h"
#include "game/regions/panels/RegionCatchUI.h"
#include "game/regions/panels/RegionPanelEffects.h"
#include "game/regions/panels/RegionResourceVisualizePart.h"
#include "game/regions/panels/RegionUICharacterPart.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using engine::SceneObject;

// Returns the group, not the object; callers reach the transform and further components through
// it. Without a parent the object becomes a root.
engine::CanvasGroup& Group(const std::string& name, engine::Transform* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.Add<engine::RectTransform>();
    return object.Add<engine::CanvasGroup>();
}
engine::TextLabel& Label(const std::string& name, engine::Transform* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    object.Add<engine::RectTransform>();
    return object.Add<engine::TextLabel>();
}
// An inactive figure template with its three images.
RegionUICharacterPart& FigureTemplate(const std::string& name = "Figure") {
    // Left inactive because the enemy panel uses it as a template to copy. The large-attack test
    // uses the same builder for real figures and therefore activates each one itself.
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    object.Add<engine::RectTransform>();
    auto& figure = object.Add<RegionUICharacterPart>();
    figure.grayPeopleImage =
        &SceneObject::Create("Gray", &object.GetTransform()).Add<engine::Image>();
    figure.redPeopleImage =
        &SceneObject::Create("Red", &object.GetTransform()).Add<engine::Image>();
    figure.crossImage = &SceneObject::Create("Cross", &object.GetTransform()).Add<engine::Image>();
    return figure;
}
// A missing image counts as not shown. The test reads the image's own active flag, so an inactive
// parent does not change the answer.
bool Shown(const engine::Ref<engine::Image>& image) {
    return image.Get() != nullptr && image->Object().IsActiveSelf();
}

// Counts two separate map events, one on the UI hub and one on the static bus, because a request
// for the map after a kill must reach both.
class RegionPanels : public ::testing::Test {
protected:
    void SetUp() override {
        subs.push_back(UIController::OnShowMap.SubscribeScoped([this] { ++mapShows; }));
        subs.push_back(StaticEventBus::OnMapShow.SubscribeScoped([this] { ++busMapShows; }));
    }
    // Wires the panel while its root is inactive, then steps one frame after activation so the
    // panel has started before a test raises hub events. Events raised earlier could find no
    // listener.
    EnemyRegionInfo& MakeEnemyPanel() {
        SceneObject& root = SceneObject::Create("Enemy Region Info");
        root.SetActive(false);
        auto& panel = root.Add<EnemyRegionInfo>();
        panel.content = &Group("Content", &root.GetTransform());
        panel.winBG = &Group("Win", &root.GetTransform());
        engine::CanvasGroup& row = Group("Info", &root.GetTransform());
        // The row carries a real layout group so that a test can read its rebuild count after the
        // figures are made.
        row.Object().Add<engine::LayoutGroup>().axis = engine::LayoutGroup::Axis::Horizontal;
        panel.infoBG = &row;
        panel.counterBG = &Group("Counter", &row.GetTransform());
        panel.counterText = &Label("Counter Text", &panel.counterBG->GetTransform());
        panel.rayParrent = &Group("Rays", &root.GetTransform());
        panel.regionUICharacterPartPrefab = &FigureTemplate();
        // The first slot takes the dead and the second the total, so 1 dead of 4 reads "1 of 4".
        panel.counterTextFormat = "{0} of {1}";
        corner = &SceneObject::Create("Corner").GetTransform();
        // The corner is placed away from the middle anchor, which keeps its default position. A
        // check of the row's position can then tell which of the two it went to; the scales, 1 and
        // 2, differ as well.
        corner->SetWorldPosition({-300.0f, 800.0f, 0.0f});
        middle = &SceneObject::Create("Middle").GetTransform();
        panel.infoPartInfoUiPos = corner;
        panel.infoPartInfoUiScale = glm::vec3(1.0f);
        panel.infoPartWinUiPos = middle;
        panel.infoPartWinUiScale = glm::vec3(2.0f);
        root.SetActive(true);
        world.StepFrames(1);
        return panel;
    }
    // Returns a snapshot of raw pointers in spawn order. Fetch it again after an event that may
    // rebuild the figures, as the kill test does after its last update.
    static std::vector<RegionUICharacterPart*> Figures(EnemyRegionInfo& panel) {
        std::vector<RegionUICharacterPart*> figures;
        for (auto& figure : panel.spawnedCharacterPart) {
            figures.push_back(figure.Get());
        }
        return figures;
    }

    GameTestWorld world;
    // Both anchors are null until MakeEnemyPanel has run.
    engine::Transform* corner = nullptr;
    engine::Transform* middle = nullptr;
    int mapShows = 0;
    int busMapShows = 0;
    // Declared after the world and the counters, so it is destroyed first and no handler outlives
    // what it writes to.
    std::vector<engine::ScopedSubscription> subs;
};

// The hub event passes the total first and the dead second. With 4 and 1, the figure at index 0 is
// red and crossed and the other three are gray.
TEST_F(RegionPanels, EnteringARegionShowsItsFiguresAndGrowsTheRowIntoTheCorner) {
    EnemyRegionInfo& panel = MakeEnemyPanel();
    UIController::InvokeOnEnemyRegionEnter(4, 1);
    const auto figures = Figures(panel);
    ASSERT_EQ(figures.size(), 4u);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(figures[i]->IsRed(), i == 0);
        EXPECT_EQ(Shown(figures[i]->crossImage), i == 0);
        EXPECT_EQ(Shown(figures[i]->grayPeopleImage), i != 0);
    }
    EXPECT_EQ(panel.counterText->Text(), "1 of 4");
    world.StepSeconds(0.1);
    EXPECT_GE(panel.infoBG->Object().Find<engine::LayoutGroup>()->RebuildCount(), 1)
        << "the row's layout is rebuilt after the figures are made";
    // The row stays at scale 0 at 0.1 s, which leaves time for the layout rebuild before it
    // becomes visible. It stands in the corner by 0.4 s and has grown to full size by 0.95 s.
    EXPECT_EQ(panel.infoBG->GetTransform().LocalScale(), glm::vec3(0.0f)) << "still waiting";
    world.StepSeconds(0.3);
    EXPECT_EQ(panel.infoBG->GetTransform().WorldPosition(), corner->WorldPosition());
    // The pivot (0, 1) fixes one corner of the row, so it grows out of that point and not from its
    // centre.
    EXPECT_EQ(panel.infoBG->Object().Find<engine::RectTransform>()->Pivot(), glm::vec2(0.0f, 1.0f));
    world.StepSeconds(0.55);
    EXPECT_NEAR(panel.infoBG->GetTransform().LocalScale().x, 1.0f, 1.0e-3f);
    EXPECT_TRUE(panel.isInfoUIShowed);
    EXPECT_NEAR(panel.content->Alpha(), 1.0f, 1.0e-3f);

    UIController::InvokeOnEnemyRegionExit();
    world.StepSeconds(0.6);
    EXPECT_NEAR(panel.content->Alpha(), 0.0f, 1.0e-3f);
    EXPECT_FALSE(panel.content->Interactable());
}

// The event reports the count including the new kill, yet the panel is first built with one fewer:
// for 4 and 2 it shows one red figure and "1 of 4". The second figure and the counter change only
// when the celebration reaches 0.5 s, so the player sees the step.
TEST_F(RegionPanels, AKillCelebratesThenTurnsTheNewFigureRedAndAsksForTheMap) {
    EnemyRegionInfo& panel = MakeEnemyPanel();
    UIController::InvokeOnEnemyRegionKillDefenceBoss(4, 2);
    auto figures = Figures(panel);
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_TRUE(figures[0]->IsRed()) << "built with one dead";
    EXPECT_FALSE(figures[1]->IsRed());
    EXPECT_EQ(panel.counterText->Text(), "1 of 4");
    world.StepSeconds(0.45);
    EXPECT_FALSE(figures[1]->IsRed()) << "not before 0.5 s";
    // The clock is now at 0.6 s, just past the change. The earlier look at 0.45 s and this one
    // enclose the 0.5 s mark with room for frame rounding.
    world.StepSeconds(0.15);
    EXPECT_TRUE(figures[1]->IsRed());
    EXPECT_FALSE(figures[2]->IsRed());
    EXPECT_EQ(panel.counterText->Text(), "2 of 4");
    // The map may not be asked for yet. The request comes between 0.6 s and 2.6 s, once on each of
    // the two events.
    EXPECT_EQ(mapShows, 0);
    world.StepSeconds(2.0);
    EXPECT_EQ(mapShows, 1);
    EXPECT_EQ(busMapShows, 1);
    // By 3.7 s the row has left the middle and is back at the corner anchor.
    world.StepSeconds(1.1);
    EXPECT_EQ(panel.infoBG->GetTransform().WorldPosition(), corner->WorldPosition())
        << "the row flew back to its corner";

    // An update beyond the figures turns none red but still changes the counter.
    UIController::InvokeOnEnemyRegionUpdate(9);
    EXPECT_EQ(panel.counterText->Text(), "9 of 4");
    figures = Figures(panel);
    EXPECT_FALSE(figures[3]->IsRed());
}

// Inherits the world and map counters, and adds a stock panel with its row template and a plain
// region that raises the resource events.
class StockPanel : public RegionPanels {
protected:
    PlayerRegionResourceInfo& MakePanel() {
        SceneObject& root = SceneObject::Create("Stock Panel");
        root.SetActive(false);
        auto& panel = root.Add<PlayerRegionResourceInfo>();
        panel.content = &Group("Content", &root.GetTransform());
        SceneObject& rows = SceneObject::Create("Rows", &panel.content->GetTransform());
        rows.Add<engine::RectTransform>();
        rows.Add<engine::LayoutGroup>();
        panel.regionResourceVisualizePartParrent = &rows.GetTransform();
        // The title is a child of the same transform that receives the rows, so spawning rows
        // could push it out of first place. The test checks its index for that reason.
        panel.collectedText = &Label("Title", &rows.GetTransform());
        // The row has no parent and stays inactive, because it serves as the template for the rows
        // the panel makes. Its label is its own child, so a copy brings one along.
        SceneObject& row = SceneObject::Create("Row");
        row.SetActive(false);
        row.Add<engine::RectTransform>();
        auto& part = row.Add<RegionResourceVisualizePart>();
        part.resourceText = &Label("Count", &row.GetTransform());
        part.countTextFormat = "x{0}";
        panel.regionResourceVisualizePartPrefab = &part;
        root.SetActive(true);
        world.StepFrames(1);
        return panel;
    }
    // A region with just the inventory holder, wired before activation. It has no territory or
    // hire spots, as the panel tests use only its resource events.
    RegionController& MakeRegion() {
        SceneObject& object = SceneObject::Create("Region");
        object.SetActive(false);
        auto& region = object.Add<RegionController>();
        region.inventoryDataHolder = &object.Add<RegionInventoryDataHolder>();
        object.SetActive(true);
        return region;
    }
    // Created while the fixture is constructed. Base members are initialised before those of a
    // derived class, so the world already exists here.
    engine::Transform& anchor = SceneObject::Create("Anchor").GetTransform();
};

// Follows the stock through two complete cycles: shown, emptied and hidden, then shown, emptied
// and refilled before the hide could finish.
TEST_F(StockPanel, ShowingTwiceKeepsOneSubscriptionAndTheLastBatchHidesThePanel) {
    PlayerRegionResourceInfo& panel = MakePanel();
    RegionController& region = MakeRegion();
    UIController::ResourceTable counts;
    // Type 3 has 6 and type 1 has 2, so the panel makes two rows and the first of them reads "x6".
    counts.Set(3, 6);
    counts.Set(1, 2);
    // Taken before the first show because the region may have handlers of its own. The check is
    // relative: two shows may add one handler, not two.
    const std::size_t addsBefore = region.OnResourceAdd.HandlerCount();
    UIController::InvokeRegionShowResources(anchor, counts, region);
    UIController::InvokeRegionShowResources(anchor, counts, region);
    EXPECT_EQ(region.OnResourceAdd.HandlerCount(), addsBefore + 1);
    EXPECT_EQ(panel.RegionSubscriptionCount(), 2) << "one add and one remove";
    ASSERT_EQ(panel.uiParts.Size(), 2u);
    EXPECT_EQ(panel.collectedText->GetTransform().IndexInParent(), 0u) << "the title first";
    EXPECT_EQ(panel.uiParts.Find(3)->Get()->Count(), 6);
    EXPECT_EQ(panel.uiParts.Find(3)->Get()->resourceText->Text(), "x6");
    EXPECT_TRUE(panel.IsFollowing());
    world.StepSeconds(0.6);
    EXPECT_NEAR(panel.content->Alpha(), 1.0f, 1.0e-3f);
    EXPECT_TRUE(panel.content->BlocksTouches());

    // A delivery of a new type makes its row; the batches take the stock to 0.
    region.OnResourceAdd.Raise(7, 1);
    EXPECT_EQ(panel.uiParts.Size(), 3u);
    // The second argument is the amount left, not the amount taken. After types 3 and 1 reach 0,
    // type 7 still has 1, so the panel stays until the third batch.
    region.OnResourceRemove.Raise(3, 0);
    region.OnResourceRemove.Raise(1, 0);
    EXPECT_TRUE(panel.showed) << "type 7 still counts";
    region.OnResourceRemove.Raise(7, 0);
    EXPECT_FALSE(panel.showed);
    // Touches are released in the same call that clears showed, while the content object is
    // switched off later at the end of the fade. Input below the panel does not have to wait for
    // it.
    EXPECT_FALSE(panel.content->BlocksTouches()) << "touch-transparent at once";
    world.StepSeconds(0.6);
    EXPECT_FALSE(panel.content->Object().IsActiveSelf());
    EXPECT_FALSE(panel.IsFollowing());
    EXPECT_EQ(panel.uiParts.Find(3)->Get()->GetTransform().LocalScale(), glm::vec3(0.0f))
        << "a row at 0 is hidden";

    // Emptied and at once delivered to again while the hero still stands there: shown again.
    UIController::InvokeRegionShowResources(anchor, counts, region);
    region.OnResourceRemove.Raise(3, 0);
    region.OnResourceRemove.Raise(1, 0);
    EXPECT_FALSE(panel.showed);
    // No time passes between the emptying and this delivery, so the hide is still under way.
    // Showing again must cancel it, or its end would switch the content off; the check 0.6 s later
    // would then fail.
    region.OnResourceAdd.Raise(1, 4);
    EXPECT_TRUE(panel.showed);
    world.StepSeconds(0.6);
    EXPECT_TRUE(panel.content->Object().IsActiveSelf());
    EXPECT_NEAR(panel.content->Alpha(), 1.0f, 1.0e-3f);
}

// Adds a current scene and two named locations to the panel fixture, for screens that turn a
// location key into a name.
class Screens : public RegionPanels {
protected:
    void SetUp() override {
        // The base set-up must run as well, since it subscribes the map counters that the capture
        // screen test reads.
        RegionPanels::SetUp();
        SceneObject& holder = SceneObject::Create("SceneController");
        // The holder is never activated here; tests just write the current location key on the
        // controller.
        holder.SetActive(false);
        scene = &holder.Add<SceneController>();
        Singleton::AddSingleton(*scene);
        // The two entries differ in both respects the screens care about. Location 2 has no main
        // base and no text, so its default name "Slums" is used. Location 3 has a main base, and
        // its text "Harbour" differs from the default "Docks", which makes a successful lookup
        // visible.
        locations->locationSettings = {
            {2, {nullptr, "loc_slums", "Slums", false}},
            {3, {nullptr, "loc_docks", "Docks", true}},
        };
        Singleton::AddSingleton(*locations);
        sdk::SetTexts(ZellKitLanguage::English, {{"loc_docks", "Harbour"}});
    }
    SceneController* scene = nullptr;
    std::shared_ptr<LocationData> locations = std::make_shared<LocationData>();
};

// One screen serves both cases, so the second also proves that it can be shown again after hiding.
// Each pass runs 6.2 s: visible by 1.1 s, map asked for by 5.1 s, faded out by the end.
TEST_F(Screens, TheCaptureScreenShowsTheBaseLineOnlyWithAMainBaseAndTheDefaultNameWithoutText) {
    SceneObject& root = SceneObject::Create("Region Catch");
    root.SetActive(false);
    auto& screen = root.Add<RegionCatchUI>();
    screen.content = &Group("Content", &root.GetTransform());
    screen.rayParrent = &Group("Rays", &root.GetTransform());
    screen.locationNameText = &Label("Name", &root.GetTransform());
    screen.baseUnlockText = &Label("Base", &root.GetTransform());
    root.SetActive(true);
    world.StepFrames(1);
    struct Case {
        int location;
        bool baseLine;
        std::string name;
    };
    for (const Case& c : {Case{2, false, "Slums"}, Case{3, true, "Harbour"}}) {
        SCOPED_TRACE(c.location);
        // Reset per case because the counter keeps the request of the previous pass.
        mapShows = 0;
        scene->curLocationKey = c.location;
        UIController::InvokeOnRegionCatched();
        // The base line is settled within the event call, before a frame has run, while the name
        // is read after 1.1 s.
        EXPECT_EQ(screen.baseUnlockText->Object().IsActiveSelf(), c.baseLine);
        world.StepSeconds(1.1);
        EXPECT_EQ(screen.locationNameText->Text(), c.name);
        EXPECT_NEAR(screen.content->Alpha(), 1.0f, 1.0e-3f);
        EXPECT_EQ(mapShows, 0);
        world.StepSeconds(4.0);
        EXPECT_EQ(mapShows, 1) << "5 s on it hides and asks for the map";
        world.StepSeconds(1.1);
        EXPECT_NEAR(screen.content->Alpha(), 0.0f, 1.0e-3f);
    }
}

// Checks the formula and then the routine itself: still running at 2.6 s and done at 2.75 s, which
// encloses the computed 2.7 s. The label holds the whole word before a single frame has passed.
TEST_F(Screens, ASixLetterNameWavesFor2Point7Seconds) {
    EXPECT_NEAR(LetterWave::Seconds(6), 2.7f, 1.0e-5f);
    SceneObject& holder = SceneObject::Create("Wave");
    engine::TextLabel& label = holder.Add<engine::TextLabel>();
    engine::RoutineHandle wave =
        holder.Add<engine::RectTransform>().StartRoutine(LetterWave::Run(&label, "Harbor"));
    EXPECT_EQ(label.Text(), "Harbor");
    world.StepSeconds(2.6);
    EXPECT_TRUE(wave.IsRunning());
    world.StepSeconds(0.15);
    EXPECT_FALSE(wave.IsRunning());
}

// Covers two independent things on one overlay: the kill counter, and a banner whose text is
// looked up again when the language changes.
TEST_F(Screens, TheLargeAttackCounterReachesFiveOfFiveAndTheBannerFollowsTheLanguage) {
    SceneObject& root = SceneObject::Create("Large Attack");
    root.SetActive(false);
    auto& overlay = root.Add<LargeRegionAttackUI>();
    overlay.infoTransform = &Group("Counter Panel", &root.GetTransform());
    overlay.counterText = &Label("Counter", &root.GetTransform());
    engine::TextLabel& banner = Label("Banner", &root.GetTransform());
    banner.SetText("Kill them");
    overlay.killEnemiesText = {&banner};
    overlay.killEnemiesText_code = "large_attack_kill";
    overlay.killEmAllParent = &banner.GetTransform();
    // Five active figures stand in for the cells, and the counter's second number is 5 to match.
    for (int i = 0; i < 5; ++i) {
        RegionUICharacterPart& figure = FigureTemplate("Cell " + std::to_string(i));
        figure.Object().SetActive(true);
        overlay.characterPart.emplace_back(figure);
    }
    root.SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(banner.Text(), "Kill them") << "no localisation: the text stays";

    UIController::InvokeOnLargeAttackStart();
    EXPECT_EQ(overlay.counterText->Text(), "0/5");
    // The texts are set before the switch, because the banner is rewritten during ChangeLanguage.
    // The slot in the German text takes the number of enemies, giving "Erledige 5!".
    sdk::SetTexts(ZellKitLanguage::German, {{"large_attack_kill", "Erledige {0}!"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(banner.Text(), "Erledige 5!");
    world.StepSeconds(3.7);
    EXPECT_NEAR(overlay.infoTransform->GetTransform().LocalScale().x, 1.0f, 1.0e-3f);
    // The five kills arrive with no frame between them, so overlapping figure effects must still
    // leave each figure red after 0.6 s.
    for (int kill = 1; kill <= 5; ++kill) {
        UIController::InvokeOnLargeEnemyKilled(kill);
    }
    world.StepSeconds(0.6);
    EXPECT_EQ(overlay.counterText->Text(), "5/5");
    for (auto& figure : overlay.characterPart) {
        EXPECT_TRUE(figure->IsRed());
    }
    UIController::InvokeOnLargeEnemyKilled(6); // beyond the figures: only the counter
    EXPECT_EQ(overlay.counterText->Text(), "6/5");
    UIController::InvokeOnLargeAttackEnd();
    world.StepSeconds(0.6);
    EXPECT_NEAR(overlay.infoTransform->GetTransform().LocalScale().x, 0.0f, 1.0e-3f);
    EXPECT_EQ(overlay.infoTransform->Alpha(), 0.0f);
    // The language is switched through a static helper and not through the fixture, so it is put
    // back to the one the fixture's texts are set in.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::English);
}

// The name must come from the attacked region, not from where the hero is, so the scene's current
// location is left unset.
TEST_F(Screens, TheDefendedScreenNamesTheAttackedLocationAndLetsTouchesThroughOnceShrunk) {
    SceneObject& attacksObject = SceneObject::Create("RegionAttackController");
    attacksObject.SetActive(false);
    auto& attacks = attacksObject.Add<RegionAttackController>();
    Singleton::AddSingleton(attacks);
    // The second number is the location key; 3 leads to the text "Harbour".
    attacks.CurAttackRegion = {0, 3};
    SceneObject& root = SceneObject::Create("Attack Win");
    root.SetActive(false);
    // The group sits on the screen's own object while the content is a child. Shrinking the
    // content therefore leaves the group as it was, and its touch blocking has to be switched off
    // separately.
    engine::CanvasGroup& own = root.Add<engine::CanvasGroup>();
    auto& screen = root.Add<AttackRegionWinUI>();
    screen.contentWin = &SceneObject::Create("Content", &root.GetTransform()).GetTransform();
    screen.locationNameText = &Label("Name", &root.GetTransform());
    screen.tint = &SceneObject::Create("Tint", &root.GetTransform()).Add<engine::Image>();
    root.SetActive(true);
    world.StepFrames(1);
    EXPECT_FALSE(own.BlocksTouches());
    EXPECT_EQ(screen.tint->GetColor().a, 0.0f);

    UIController::InvokeOnAttackRegionWin();
    EXPECT_TRUE(own.BlocksTouches());
    world.StepSeconds(0.6);
    EXPECT_EQ(screen.locationNameText->Text(), "Harbour");
    EXPECT_NEAR(screen.contentWin->LocalScale().x, 1.0f, 1.0e-3f);
    // At 3.7 s after the event the content is back at scale 0. The group's alpha is still 1, so
    // the touches were released by the blocking flag and not by a fade.
    world.StepSeconds(3.1);
    EXPECT_NEAR(screen.contentWin->LocalScale().x, 0.0f, 1.0e-3f);
    EXPECT_FALSE(own.BlocksTouches()) << "the shrunk screen keeps no touches";
    EXPECT_EQ(own.Alpha(), 1.0f);
}

} // namespace
} // namespace game_tests
