// The pieces of a scrolling list: the size fitter's extent beside a layout group, the immediate
// rebuild that skips what is switched off and counts what it rebuilt, a group switched back on
// rebuilding, the scroll view's change event, the scroll bar's clamped value and event, and the
// image's touch flag in content.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::LayoutGroup;
using engine::RectTransform;
using engine::SceneObject;
using engine::SizeFitter;

// Checks the parts of a scrolling list one at a time: a list object carrying a layout group and a
// size fitter, then a scroll view and a scroll bar on objects of their own. The group places the
// rows and the fitter sizes the list from the same rows, using the group's spacing and scale
// setting, so the two are tested side by side. Rebuilds are followed through counters and scroll
// positions through change events. The animated parts need engine steps; direct setters and
// rebuild calls take effect at once.
class ListTest : public ::testing::Test {
protected:
    SceneObject& List(float spacing, bool useScale) {
        SceneObject& object = SceneObject::Create("Rows");
        // 200 x 10 is deliberately unlike any expected extent, so an axis that was wrongly
        // resized, or never resized, shows up.
        object.Add<RectTransform>().SetSize({200.0f, 10.0f});
        LayoutGroup& group = object.Add<LayoutGroup>();
        group.spacing = spacing;
        group.useChildScale = useScale;
        // Group and fitter sit on the same object. The fitter has no spacing or scale setting set
        // here; those come from the group.
        object.Add<SizeFitter>();
        return object;
    }
    RectTransform& Row(SceneObject& list, const std::string& name, glm::vec2 size) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetParent(&list.GetTransform());
        RectTransform& rect = object.Add<RectTransform>();
        rect.SetSize(size);
        return rect;
    }

    engine::Engine engine;
};

// The extent is the sum of the counted rows plus one spacing between neighbours, with none before
// the first or after the last.
TEST_F(ListTest, TheFitterSizesTheListToItsCountedRowsAlongItsAxis) {
    struct Case {
        const char* name;
        SizeFitter::Axis axis;
        bool useScale;
        bool thirdOff;
        float expected; // the list's extent along the axis
    };
    // Rows 40 x 20, 60 x 30 (scaled 0.5) and 10 x 50, spacing 5.
    const std::vector<Case> table = {
        {"vertical", SizeFitter::Axis::Vertical, false, false, 20 + 5 + 30 + 5 + 50},
        {"vertical, scaled", SizeFitter::Axis::Vertical, true, false, 20 + 5 + 15 + 5 + 50},
        {"vertical, third off", SizeFitter::Axis::Vertical, false, true, 20 + 5 + 30},
        {"horizontal", SizeFitter::Axis::Horizontal, false, false, 40 + 5 + 60 + 5 + 10},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        SceneObject& list = List(5.0f, c.useScale);
        // Only the fitter's axis is changed, not the group's: the fitter measures along its own.
        list.Find<SizeFitter>()->axis = c.axis;
        Row(list, "a", {40, 20});
        // The half scale is set in every case, but only the scaled one may count it: the height of
        // 30 then becomes 15 and the total 95 instead of 110.
        Row(list, "b", {60, 30}).GetTransform().SetLocalScale(glm::vec3(0.5f));
        // An inactive row takes its spacing with it: 20 + 5 + 30 = 55, not 60.
        Row(list, "c", {10, 50}).Object().SetActive(!c.thirdOff);
        // Fit is called directly, so the size is right without a frame and without the group
        // having placed its rows.
        list.Find<SizeFitter>()->Fit();
        const glm::vec2 size = list.Find<RectTransform>()->Size();
        const bool vertical = c.axis == SizeFitter::Axis::Vertical;
        EXPECT_FLOAT_EQ(vertical ? size.y : size.x, c.expected);
        EXPECT_FLOAT_EQ(vertical ? size.x : size.y, vertical ? 200.0f : 10.0f)
            << "the other axis is left alone";
    }
}

// All four on and off combinations of the two components. One of them being on is enough for the
// call to count as a rebuild.
TEST_F(ListTest, TheImmediateRebuildSkipsWhatIsOffAndCountsWhatItRebuilt) {
    SceneObject& list = List(0.0f, false);
    RectTransform& row = Row(list, "a", {10, 20});
    LayoutGroup& group = *list.Find<LayoutGroup>();
    SizeFitter& fitter = *list.Find<SizeFitter>();
    struct Case {
        bool groupOn, fitterOn;
        bool rebuilt;
    };
    // Only the last case, with both switched off, reports that nothing was rebuilt.
    const std::vector<Case> table = {
        {true, true, true}, {false, true, true}, {true, false, true}, {false, false, false}};
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.groupOn) + std::to_string(c.fitterOn));
        group.SetEnabled(c.groupOn);
        fitter.SetEnabled(c.fitterOn);
        // The same list serves all the cases and its counters keep growing, also if switching a
        // component on should rebuild. Taking the readings after the switches leaves only what
        // RebuildNow itself adds.
        const int groupBefore = group.RebuildCount();
        const int fitterBefore = fitter.FitCount();
        // This counter belongs to the class, not to one group, so other tests in the same process
        // may have raised it already. Only the difference means anything.
        const long before = LayoutGroup::ImmediateRebuildCount();
        EXPECT_EQ(LayoutGroup::RebuildNow(list), c.rebuilt);
        // One per call that did something, even when both the group and the fitter ran.
        EXPECT_EQ(LayoutGroup::ImmediateRebuildCount() - before, c.rebuilt ? 1 : 0);
        EXPECT_EQ(group.RebuildCount() - groupBefore, c.groupOn ? 1 : 0);
        EXPECT_EQ(fitter.FitCount() - fitterBefore, c.fitterOn ? 1 : 0);
    }
    EXPECT_FALSE(LayoutGroup::RebuildNow(row.Object())) << "a row has neither";
}

// Switching on has two meanings: before the component has started it does nothing, because the
// start will rebuild anyway; afterwards it rebuilds at once, to catch up with what changed
// meanwhile.
TEST_F(ListTest, AGroupSwitchedBackOnRebuildsOnceStarted) {
    SceneObject& list = List(0.0f, false);
    RectTransform& row = Row(list, "a", {10, 20});
    LayoutGroup& group = *list.Find<LayoutGroup>();
    SizeFitter& fitter = *list.Find<SizeFitter>();
    group.SetEnabled(false);
    // Off and on again before the first step. A rebuild here would be followed by a second one at
    // the start.
    group.SetEnabled(true);
    EXPECT_EQ(group.RebuildCount(), 0) << "not started yet: its start rebuilds";
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(group.RebuildCount(), 1);
    EXPECT_EQ(fitter.FitCount(), 1);
    group.SetEnabled(false);
    fitter.SetEnabled(false);
    // Changes made while both are off. The row's new height and position must stay unnoticed
    // through a whole step.
    row.SetSize({10, 70});
    row.SetAnchoredPosition({9, 9});
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(row.AnchoredPosition(), glm::vec2(9, 9)) << "off: nothing moves";
    // No step follows these two lines: the checks below see what enabling did by itself.
    group.SetEnabled(true);
    fitter.SetEnabled(true);
    EXPECT_EQ(group.RebuildCount(), 2);
    // The single row's new height with no spacing, so the fitter has picked up the change it
    // missed.
    EXPECT_FLOAT_EQ(list.Find<RectTransform>()->Height(), 70.0f);
    EXPECT_NE(row.AnchoredPosition(), glm::vec2(9, 9));
}

// The position runs from 0 at the bottom to 1 at the top, and an event stands for a real change,
// not for a call to the setter.
TEST_F(ListTest, TheScrollViewRaisesItsChangeOnlyWhenItsPositionMoves) {
    SceneObject& object = SceneObject::Create("Scroll");
    engine::ScrollView& view = object.Add<engine::ScrollView>();
    std::vector<glm::vec2> seen;
    view.OnPositionChanged.Subscribe([&seen](glm::vec2 at) { seen.push_back(at); });
    struct Case {
        const char* name;
        float vertical;
        std::size_t raised; // events so far
        float stands;
    };
    // The cases build on each other, since the view keeps its position: raised is a running total.
    // NaN reads as 0, and because the step before already ended at 0 it raises nothing.
    const std::vector<Case> table = {
        {"already at the top", 1.0f, 0, 1.0f},
        {"to the middle", 0.5f, 1, 0.5f},
        {"the same again", 0.5f, 1, 0.5f},
        {"below the bottom: clamped", -3.0f, 2, 0.0f},
        {"NaN: the bottom, where it stands", std::numeric_limits<float>::quiet_NaN(), 2, 0.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        view.SetVerticalNormalizedPosition(c.vertical);
        EXPECT_EQ(seen.size(), c.raised);
        EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), c.stands);
        // The first case raises nothing, so there is no last event to compare yet.
        if (!seen.empty()) {
            EXPECT_FLOAT_EQ(seen.back().y, view.VerticalNormalizedPosition());
        }
    }
    // An animation to the top moves it through the setter: each step raises the event.
    engine::ScrollVerticalTo(view, 1.0f, 0.5f);
    // 40 frames are about 0.67 seconds, enough for the half-second animation to finish.
    for (int i = 0; i < 40; ++i) {
        engine.Step(1.0 / 60.0);
    }
    EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1.0f);
    // About 30 frames of movement come on top of the two earlier events. The loose bound only
    // tells a run of steps from a single jump to the end.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(ListTest, TheScrollBarKeepsItsValueWithinTheUnitRange) {
    SceneObject& object = SceneObject::Create("Bar");
    engine::ScrollBar& bar = object.Add<engine::ScrollBar>();
    int raised = 0;
    bar.OnValueChanged.Subscribe([&raised](float) { ++raised; });
    struct Case {
        float set, reads;
        int raisedSoFar;
    };
    // The bar starts at 0, so setting 0 is no change. 7 is clamped to 1, and NaN becomes 0; that
    // raises an event here because the bar stood at 1 before.
    const std::vector<Case> table = {
        {0.0f, 0.0f, 0}, {0.25f, 0.25f, 1}, {7.0f, 1.0f, 2}, {std::nanf(""), 0.0f, 3}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.set);
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.Value(), c.reads);
        EXPECT_EQ(raised, c.raisedSoFar);
    }
    engine::ScrollBarTo(bar, 0.8f, 0.2f);
    // 20 frames are about 0.33 seconds, longer than the 0.2 of the animation, so the value has
    // arrived at its end.
    for (int i = 0; i < 20; ++i) {
        engine.Step(1.0 / 60.0);
    }
    EXPECT_FLOAT_EQ(bar.Value(), 0.8f);
}

class ListContentTest : public test_support::OneSceneTest {
protected:
    // Registered before the scene is loaded, because the content refers to the components by their
    // type names.
    ListContentTest() { engine::RegisterUiTypes(); }
};

TEST_F(ListContentTest, AFileSetsTheFitterTheBarAndTheImagesTouchFlag) {
    // Nothing is stepped in this test, so the fields have to be in place as soon as the scene is
    // loaded. The second object gives its Image no fields, which leaves the default to be read.
    engine::Scene& scene = LoadMain(R"([
        { "id": "rows", "name": "Rows", "components": [
            { "type": "RectTransform", "fields": { "size": [100, 40] } },
            { "type": "SizeFitter", "fields": { "axis": 1 } },
            { "type": "ScrollBar", "fields": { "value": 4 } },
            { "type": "Image", "fields": { "takesTouches": false } } ] },
        { "id": "plain", "name": "Plain", "components": [ { "type": "Image" } ] }
    ])");
    SceneObject& rows = Named(scene, "Rows");
    ASSERT_NE(rows.Find<SizeFitter>(), nullptr);
    EXPECT_EQ(rows.Find<SizeFitter>()->axis, SizeFitter::Axis::Horizontal);
    // The range also holds for values that come from content and not through a SetValue call in
    // code.
    EXPECT_FLOAT_EQ(rows.Find<engine::ScrollBar>()->Value(), 1.0f) << "a file's 4 reads clamped";
    EXPECT_FALSE(rows.Find<engine::Image>()->TakesTouches());
    EXPECT_TRUE(Named(scene, "Plain").Find<engine::Image>()->TakesTouches()) << "the default";
}

} // namespace
