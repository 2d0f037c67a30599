// The resource strip on the hero of the hero world: rows made as the inventory's events come,
// at most three shown, the open button once more kinds are held than that, a gaining row jumping
// to the top, the fade when nothing is held, the full list that shuts 10 s after it opened or was
// last scrolled, the order per location (else the catalogue's), the count texts, and the rows'
// compacting past the buttons.

#include "tests/support/game/HeroWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SizeFitter.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/hud/FastResourcePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Builds a whole resource strip by hand and drives it mostly through the hero's inventory, whose
// changes reach the panel while the adding or removing call runs. The fixture supplies a catalogue
// with its own key order and a list for location 2, then MakePanel builds the objects and wakes
// the panel. Order and Shown read the result back from the children of Rows, where resource rows
// and the two buttons stand side by side. Most tests first step two frames, one for the panel's
// start and one for its delayed replay, so that later rows come from the inventory's events.
constexpr int Bottles = 1;
constexpr int Scrap = 2;
constexpr int Tickets = 150;
constexpr int Rags = 300;
constexpr int Bullets = 310;

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& made = engine::SceneObject::Create(name);
    made.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
    return made;
}

class ResourceStrip : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    ResourceStrip() {
        RunOnce::ForgetAll();
        for (int type : {Bottles, Scrap, Tickets, Rags, Bullets}) {
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceSprite = std::make_shared<engine::Texture>();
            catalogue->data.push_back(row);
        }
        // The catalogue's own order, unlike the types' numbers.
        for (int type : {Rags, Bottles, Bullets, Scrap, Tickets}) {
            catalogue->resourcesKeys.push_back({std::to_string(type), type});
        }
        LocationResourceData::LocationResourceRow slums;
        slums.key = 2;
        // Rags and Bullets are left out, so a row order made from this list can be told from one
        // made from the catalogue.
        slums.value = {{Scrap, true}, {Bottles, true}, {Tickets, false}};
        locations->locationResourceData.push_back(slums);
        w.StartAndPlace();
        Singleton::AddSingleton(*catalogue);
        Singleton::AddSingleton(*locations);
        // Made after location 2's load: the tests call the load end themselves.
        MakePanel();
    }
    // An error logged during a test fails it, even when its own checks pass.
    ~ResourceStrip() override { EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u); }

    // The root stays inactive until the panel's references are assigned. The template row sits
    // under the root and not under Rows, so Order and Shown never see it; the buttons do sit under
    // Rows, and their place among the children separates the shown rows from those put away.
    void MakePanel() {
        engine::SceneObject& root = engine::SceneObject::Create("Strip");
        root.SetActive(false);
        engine::SceneObject& content = Child(root, "Content");
        strip = &content.Add<engine::CanvasGroup>();
        engine::SceneObject& scrollObject = Child(content, "Scroll");
        scroll = &scrollObject.Add<engine::ScrollView>();
        background = &Child(scrollObject, "Viewport").Add<engine::Image>();
        background->SetTakesTouches(false);
        engine::SceneObject& rowsObject = Child(scrollObject, "Rows");
        rowsObject.Add<engine::RectTransform>().SetSize({100.0f, 200.0f});
        group = &rowsObject.Add<engine::LayoutGroup>();
        fitter = &rowsObject.Add<engine::SizeFitter>();
        rows = &rowsObject.GetTransform();
        engine::SceneObject& openObject = Child(rowsObject, "Resources Open");
        open = &openObject.Add<engine::Button>();
        openObject.Add<engine::RectTransform>();
        openObject.SetActive(false);
        engine::SceneObject& closeObject = Child(rowsObject, "Resources Close");
        close = &closeObject.Add<engine::Button>();
        closeObject.Add<engine::RectTransform>();
        closeObject.SetActive(false);
        engine::SceneObject& templateObject = Child(root, "Row");
        templateObject.Add<engine::RectTransform>().SetSize({100.0f, 40.0f});
        auto& row = templateObject.Add<FastResourceUIPart>();
        row.resourceImage = &Child(templateObject, "Icon").Add<engine::Image>();
        row.countText = &Child(templateObject, "Count").Add<engine::TextLabel>();
        row.countTextFormat = "x{0}";
        templateObject.GetTransform().SetLocalScale(glm::vec3(0.0f));
        templateObject.SetActive(false);
        panel = &root.Add<FastResourcePanel>();
        panel->fastResourceContent = strip;
        panel->fastResourceUIPart = &row;
        panel->fastResourceUIPartParrent = rows;
        panel->openFullInventoryButton = open;
        panel->closeFullInventoryButton = close;
        panel->scrollRect = scroll;
        panel->viewportBG = background;
        root.SetActive(true);
    }

    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    InventoryDataHolder& Inventory() { return *w.rig->inventory; }
    // The types of the rows in child order, and of those shown.
    std::vector<int> Order() const {
        std::vector<int> types;
        for (engine::Transform* child : rows->Children()) {
            if (const auto* row = child->Object().Find<FastResourceUIPart>()) {
                types.push_back(row->ResourceType());
            }
        }
        return types;
    }
    // A row counts only if its object is active and it calls itself showed; rows put away stay
    // children of Rows and are filtered out here.
    std::vector<int> Shown() const {
        std::vector<int> types;
        for (engine::Transform* child : rows->Children()) {
            const auto* row = child->Object().Find<FastResourceUIPart>();
            if (row != nullptr && child->Object().IsActiveSelf() && row->IsShowed()) {
                types.push_back(row->ResourceType());
            }
        }
        return types;
    }
    bool OpenShown() const { return open->Object().IsActiveSelf(); }
    bool CloseShown() const { return close->Object().IsActiveSelf(); }
    // A missing row gives a text no count can produce, so the comparison fails instead of reading
    // through null.
    std::string TextOf(int type) const {
        const FastResourceUIPart* row = panel->RowOf(type);
        return row != nullptr ? row->countText.Get()->Text() : std::string("no row");
    }

    engine::LogCapture log;
    HeroWorld w;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<LocationResourceData> locations = std::make_shared<LocationResourceData>();
    FastResourcePanel* panel = nullptr;
    engine::CanvasGroup* strip = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::Image* background = nullptr;
    engine::LayoutGroup* group = nullptr;
    engine::SizeFitter* fitter = nullptr;
    engine::Transform* rows = nullptr;
    engine::Button* open = nullptr;
    engine::Button* close = nullptr;
};

TEST_F(ResourceStrip, StartReplaysTheHeldResourcesWithTheLayoutOffForAFrame) {
    // Added before the first frame, thus before the panel has started; only its replay can make
    // these rows.
    Inventory().AddResource(Bottles, 4);
    Inventory().AddResource(Rags, 2);
    Step();
    // Started this frame: the layout is off until the replay one frame later.
    EXPECT_FALSE(group->IsEnabled());
    EXPECT_FALSE(fitter->IsEnabled());
    EXPECT_TRUE(panel->UiParts().empty());
    // Read while the layout is off, so a rise must come after it is switched back on.
    const int rebuildsBefore = group->RebuildCount();
    Step();
    EXPECT_TRUE(group->IsEnabled());
    EXPECT_TRUE(fitter->IsEnabled());
    // The replay frame switches the layout on; this further frame gives it time to rebuild and
    // fit.
    Step();
    EXPECT_GT(group->RebuildCount(), rebuildsBefore) << "switched on again: rebuilt";
    EXPECT_GT(fitter->FitCount(), 0);
    ASSERT_NE(panel->RowOf(Bottles), nullptr);
    ASSERT_NE(panel->RowOf(Rags), nullptr);
    EXPECT_EQ(TextOf(Bottles), "x4");
    EXPECT_TRUE(panel->IsShowed());
    EXPECT_FALSE(OpenShown());
}

TEST_F(ResourceStrip, OneKindShowsOneRowAndAFourthKindShowsTheOpenButton) {
    // Start on the first frame, replay on the second; with nothing held, the rows checked below
    // come from the adds.
    Step(2);
    Inventory().AddResource(Bottles, 3);
    EXPECT_EQ(Shown(), std::vector<int>({Bottles}));
    EXPECT_FALSE(OpenShown());
    Inventory().AddResource(Scrap, 1);
    Inventory().AddResource(Rags, 1);
    EXPECT_FALSE(OpenShown()) << "three kinds: no more than miniUIShowResourceCount";
    Inventory().AddResource(Bullets, 5);
    EXPECT_TRUE(OpenShown());
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Shown().size(), 3u) << "never more than three rows in the strip";
    // The buttons stay behind the visible rows.
    const auto& children = rows->Children();
    // Three shown rows take places 0 to 2, so the open button is at 3 or later, and the close
    // button is the very last child.
    EXPECT_GE(open->GetTransform().IndexInParent(), 3u);
    EXPECT_EQ(children.back(), &close->GetTransform());
}

TEST_F(ResourceStrip, ARowGainingInFourthPlaceOrLowerJumpsToTheTop) {
    Step(2);
    for (int type : {Bottles, Scrap, Rags, Bullets}) {
        Inventory().AddResource(type, 1);
    }
    // Each gaining row that stood below the third place went to the top.
    const std::vector<int> before = Order();
    ASSERT_EQ(before.size(), 4u);
    const int fourth = before[3];
    Inventory().AddResource(fourth, 2);
    EXPECT_EQ(Order().front(), fourth);
    const int second = Order()[1];
    Inventory().AddResource(second, 1);
    EXPECT_EQ(Order()[1], second) << "a row in the top three stays where it is";
}

TEST_F(ResourceStrip, SpendingTheLastResourceFadesTheStripOutOverOneSecond) {
    Step(2);
    Inventory().AddResource(Bottles, 2);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(strip->Alpha(), 1.0f);
    Inventory().RemoveResource(Bottles, 2);
    EXPECT_FALSE(panel->IsShowed());
    StepSeconds(0.5);
    EXPECT_GT(strip->Alpha(), 0.0f);
    EXPECT_LT(strip->Alpha(), 1.0f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(strip->Alpha(), 0.0f);
    // A remove for a type that never had a row changes nothing.
    const auto partsBefore = panel->UiParts().size();
    // The handler is called directly because the inventory holds no Tickets to take away.
    panel->OnResourceRemove(Tickets, 0);
    EXPECT_EQ(panel->UiParts().size(), partsBefore);
    EXPECT_EQ(panel->RowOf(Tickets), nullptr);
}

TEST_F(ResourceStrip, TheFullListShutsTenSecondsAfterItOpenedOrWasLastScrolled) {
    struct Case {
        const char* name;
        double scrollAt; // < 0: no scroll
        double openFor;  // still open just before this
    };
    const std::vector<Case> table = {{"no scroll", -1.0, 10.0}, {"a scroll at 6 s", 6.0, 16.0}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Step(2);
        for (int type : {Bottles, Scrap, Rags, Bullets}) {
            Inventory().AddResource(type, 1);
        }
        ASSERT_TRUE(open->Click());
        EXPECT_TRUE(panel->IsOpenFullInventory());
        EXPECT_TRUE(CloseShown());
        EXPECT_FALSE(OpenShown());
        EXPECT_TRUE(scroll->vertical);
        EXPECT_TRUE(background->TakesTouches());
        EXPECT_EQ(Shown().size(), 4u) << "every held row in the open list";
        const double opened = w.Now();
        if (c.scrollAt >= 0.0) {
            StepSeconds(c.scrollAt);
            // Moves the list as a scroll would; it is now off the top, which gives the later
            // return to 1 something to do.
            scroll->SetVerticalNormalizedPosition(0.4f);
        }
        // Stops 0.2 s short of the closing time: 10 - 0.2 = 9.8 s without a scroll, and 16 - 0.2 -
        // 6 = 9.8 s after one. The 0.4 s that follow end 0.2 s beyond it.
        StepSeconds(opened + c.openFor - 0.2 - w.Now());
        EXPECT_TRUE(panel->IsOpenFullInventory());
        StepSeconds(0.4);
        EXPECT_FALSE(panel->IsOpenFullInventory());
        EXPECT_TRUE(OpenShown());
        EXPECT_FALSE(CloseShown());
        EXPECT_FALSE(scroll->vertical);
        EXPECT_FALSE(background->TakesTouches());
        // By now the list has been shut for about 0.2 s, so this reaches 1.4 s, past the
        // compacting at 1 s.
        StepSeconds(1.2);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "scrolled back to the top";
        EXPECT_EQ(Shown().size(), 3u) << "compacted 1 s after shutting";
        // Spend everything for the next case.
        for (int type : {Bottles, Scrap, Rags, Bullets}) {
            Inventory().RemoveResource(type, 1);
        }
        // Lets the strip's 1 s fade out finish before the next row fills it again.
        StepSeconds(1.2);
    }
}

TEST_F(ResourceStrip, CountsUseTheShortFormInsideTheRowsFormat) {
    Step(2);
    struct Case {
        int count;
        const char* text;
    };
    // 999 stays whole; 1500 / 1000 gives 1.5k and 2000000 / 1000000 gives 2.0m, with the decimal
    // kept even when it is 0.
    const std::vector<Case> table = {
        {999, "x999"}, {1500, "x1.5k"}, {2000000, "x2.0m"}, {-5, "x-5"}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.count);
        FastResourceUIPart* row = panel->RowOf(Bottles);
        // Only the first round has to make the row; after that UpdateCount is called on it
        // directly and the inventory keeps its single bottle.
        if (row == nullptr) {
            Inventory().AddResource(Bottles, 1);
            row = panel->RowOf(Bottles);
        }
        ASSERT_NE(row, nullptr);
        row->UpdateCount(c.count);
        EXPECT_EQ(TextOf(Bottles), c.text);
        EXPECT_EQ(row->IsShowed(), c.count > 0) << "0 or below hides the row";
    }
}

TEST_F(ResourceStrip, ALocationLoadOrdersTheRowsByItsListElseByTheCatalogue) {
    Step(2);
    // Bullets are not in location 2's list, so their row exists before the load and keeps its
    // place ahead of the list's rows in UiParts.
    Inventory().AddResource(Bullets, 2);
    panel->OnLocationLoadEnd(2);
    // Scrap, Bottles, Tickets (held 0) are made in the list's order and placed first; the strip
    // is compacted at once and again 1 s after the list is shut: the unheld rows go behind the
    // buttons and the held bullets' row comes to the top.
    std::vector<int> made;
    // UiParts is walked in the order the rows were made, which need not be their order under Rows.
    for (const auto& [type, row] : panel->UiParts()) {
        made.push_back(type);
    }
    EXPECT_EQ(made, std::vector<int>({Bullets, Scrap, Bottles, Tickets}));
    EXPECT_TRUE(OpenShown()) << "after a load the open button shows until the next change";
    StepSeconds(1.1);
    EXPECT_EQ(Order().front(), Bullets);
    EXPECT_EQ(Shown(), std::vector<int>({Bullets}));
    // One held row, three unheld and two buttons make six children, so the close button must stand
    // between index 0 and index 5.
    EXPECT_GT(close->GetTransform().IndexInParent(), 0u);
    EXPECT_LT(close->GetTransform().IndexInParent(), rows->ChildCount() - 1)
        << "compacting moves the unheld rows behind the buttons";
    EXPECT_TRUE(OpenShown());
    Inventory().AddResource(Bullets, 1);
    EXPECT_FALSE(OpenShown()) << "one kind held: re-evaluated";
    // A location without a list takes the catalogue's keys: the Rags row is made by it.
    Inventory().AddResource(Scrap, 1);
    // Now three kinds are held and Rags still has no row, so a Rags row after the next load can
    // only come from the catalogue.
    Inventory().AddResource(Bottles, 1);
    ASSERT_EQ(panel->RowOf(Rags), nullptr);
    panel->OnLocationLoadEnd(99);
    EXPECT_NE(panel->RowOf(Rags), nullptr);
    StepSeconds(1.1);
    std::vector<int> shown = Shown();
    // Sorted since the check is on which rows are shown, not on their order; Rags and Tickets have
    // rows but are not held.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, std::vector<int>({Bottles, Scrap, Bullets}));
}

} // namespace
} // namespace game_tests
