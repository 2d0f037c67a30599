// The layout group: rows stacked top-down or left-right in sibling order with their spacing,
// inactive and rectangle-less children skipped, scale counted only on request, nothing moved
// until a rebuild, and the content form of its fields.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LayoutGroup;
using engine::RectTransform;
using engine::SceneObject;

// Builds small trees of rectangles under a layout group, rebuilds the group and compares the
// children's anchored positions with edges worked out by hand. Group makes the parent and Child
// adds rows to it, and the order of the Child calls is the sibling order the layout follows.
// Positions are measured from the parent's centre, so a row's place follows from the group's edge,
// the extents before it, the spacing and its own pivot. A second fixture loads the same components
// from scene content and lets an engine step start them.
class LayoutGroupTest : public ::testing::Test {
protected:
    // A group with a 200 x 100 rectangle (edges at x = -100 / 100, y = -50 / 50).
    LayoutGroup& Group(LayoutGroup::Axis axis, float spacing) {
        SceneObject& object = SceneObject::Create("Rows");
        // The parent's rectangle is set first because its top or left edge is where the rows
        // begin.
        object.Add<RectTransform>().SetSize({200.0f, 100.0f});
        LayoutGroup& group = object.Add<LayoutGroup>();
        group.axis = axis;
        group.spacing = spacing;
        return group;
    }
    // The default pivot is the centre, so an anchored position is then the middle of the row: a
    // row spanning 50 to 40 stands at 45.
    RectTransform& Child(LayoutGroup& group, const std::string& name, glm::vec2 size,
                         glm::vec2 pivot = {0.5f, 0.5f}) {
        SceneObject& object = SceneObject::Create(name);
        // Parenting is what makes the object a row. It neither lays the row out nor asks for a
        // rebuild.
        object.GetTransform().SetParent(&group.GetTransform());
        RectTransform& rect = object.Add<RectTransform>();
        rect.SetSize(size);
        rect.SetPivot(pivot);
        return rect;
    }

    // Objects are made by static calls that are handed no engine, so one has to exist before the
    // first helper runs.
    engine::Engine engine;
};

// Three rows of different sizes, so that a mistake in order, axis or spacing changes at least one
// expected number.
TEST_F(LayoutGroupTest, PlacesChildrenInSiblingOrderAlongItsAxisWithTheSpacing) {
    struct Case {
        const char* name;
        LayoutGroup::Axis axis;
        glm::vec2 pivot;
        // Anchored positions of the children a (20 x 10), b (40 x 30), c (10 x 20).
        std::vector<glm::vec2> expected;
    };
    const std::vector<Case> table = {
        // Top edge 50, spacing 5: a spans 50..40, b 35..5, c 0..-20.
        {"vertical, centred pivots",
         LayoutGroup::Axis::Vertical,
         {0.5f, 0.5f},
         {{0.0f, 45.0f}, {0.0f, 20.0f}, {0.0f, -10.0f}}},
        // Left edge -100: a spans -100..-80, b -75..-35, c -30..-20.
        {"horizontal, centred pivots",
         LayoutGroup::Axis::Horizontal,
         {0.5f, 0.5f},
         {{-90.0f, 0.0f}, {-55.0f, 0.0f}, {-25.0f, 0.0f}}},
        // Pivot (0, 1): the top-left corner is placed; centred across: x = -0.5 width.
        {"vertical, top-left pivots",
         LayoutGroup::Axis::Vertical,
         {0.0f, 1.0f},
         {{-10.0f, 50.0f}, {-20.0f, 35.0f}, {-5.0f, 0.0f}}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Each case builds its own group in the same engine; groups of earlier cases stay behind
        // but share no rows with this one.
        LayoutGroup& group = Group(c.axis, 5.0f);
        // Elements of a braced list are evaluated from left to right, so a, b and c are created,
        // and become siblings, in that order. Function arguments would not give that guarantee.
        std::vector<RectTransform*> rows = {&Child(group, "a", {20, 10}, c.pivot),
                                            &Child(group, "b", {40, 30}, c.pivot),
                                            &Child(group, "c", {10, 20}, c.pivot)};
        group.Rebuild();
        EXPECT_EQ(group.LaidOutCount(), 3u);
        // Both coordinates are checked, since the group also centres each row across its axis.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(rows[i]->AnchoredPosition().x, c.expected[i].x);
            EXPECT_FLOAT_EQ(rows[i]->AnchoredPosition().y, c.expected[i].y);
        }
    }
}

TEST_F(LayoutGroupTest, MovesNothingUntilARebuildAndCountsEachRebuild) {
    LayoutGroup& group = Group(LayoutGroup::Axis::Vertical, 0.0f);
    RectTransform& first = Child(group, "first", {10, 10});
    RectTransform& second = Child(group, "second", {10, 10});
    // A place the layout would never choose, so any move would show.
    first.SetAnchoredPosition({7.0f, 7.0f});
    EXPECT_EQ(group.RebuildCount(), 0);
    EXPECT_EQ(first.AnchoredPosition(), glm::vec2(7.0f, 7.0f)) << "no rebuild was asked for";

    // RebuildOn takes an object and tells whether it found a group there. With no spacing the two
    // rows of 10 span 50 to 40 and 40 to 30, hence 45 and 35.
    EXPECT_TRUE(LayoutGroup::RebuildOn(group.Object()));
    EXPECT_EQ(group.RebuildCount(), 1);
    EXPECT_FLOAT_EQ(first.AnchoredPosition().y, 45.0f);
    EXPECT_FLOAT_EQ(second.AnchoredPosition().y, 35.0f);

    // The sibling order is the layout order: the second row moved to the front goes on top.
    second.GetTransform().MoveToFirst();
    EXPECT_FLOAT_EQ(first.AnchoredPosition().y, 45.0f) << "still nothing until asked";
    group.Rebuild();
    EXPECT_EQ(group.RebuildCount(), 2);
    EXPECT_FLOAT_EQ(second.AnchoredPosition().y, 45.0f);
    EXPECT_FLOAT_EQ(first.AnchoredPosition().y, 35.0f);

    // The row has a rectangle, and its parent has a group, but neither counts: the group has to be
    // on the object itself.
    EXPECT_FALSE(LayoutGroup::RebuildOn(first.Object())) << "a row is no group";
}

// Two kinds of children are left out altogether, while a child scaled to nothing is still laid out
// and still followed by its spacing.
TEST_F(LayoutGroupTest, SkipsInactiveAndPlainChildrenAndCountsScaleOnlyWhenAsked) {
    for (bool useScale : {false, true}) {
        SCOPED_TRACE(useScale);
        LayoutGroup& group = Group(LayoutGroup::Axis::Horizontal, 10.0f);
        group.useChildScale = useScale;
        RectTransform& shrunk = Child(group, "shrunk", {40, 10});
        // Scale 0 is the extreme case: counted, the width of 40 becomes 0; not counted, it stays
        // 40.
        shrunk.GetTransform().SetLocalScale(glm::vec3(0.0f));
        RectTransform& off = Child(group, "off", {40, 10});
        // A marker position: it must survive the rebuild, which shows that a skipped row is not
        // moved either.
        off.SetAnchoredPosition({3.0f, 3.0f});
        off.Object().SetActive(false);
        // A child with a transform but no RectTransform has no size to lay out.
        SceneObject::Create("no rectangle").GetTransform().SetParent(&group.GetTransform());
        // The last row shows what the earlier ones took up. Unscaled it begins at -100 + 40 + 10 =
        // -50 and has its centre at -40; scaled it begins at -100 + 0 + 10 = -90 with its centre
        // at -80.
        RectTransform& last = Child(group, "last", {20, 10});

        group.Rebuild();

        EXPECT_EQ(group.LaidOutCount(), 2u) << "the inactive row and the plain object are skipped";
        EXPECT_EQ(off.AnchoredPosition(), glm::vec2(3.0f, 3.0f));
        // Scaled: the shrunk row takes no room, only the spacing; unscaled: its full 40.
        EXPECT_FLOAT_EQ(last.AnchoredPosition().x, useScale ? -80.0f : -40.0f);
    }
}

class LayoutGroupContentTest : public test_support::OneSceneTest {
protected:
    // The content names its components by type, so the types are registered in the constructor,
    // before any test loads a scene.
    LayoutGroupContentTest() { engine::RegisterUiTypes(); }
};

TEST_F(LayoutGroupContentTest, AFileSetsItsFieldsAndItsStartLaysTheRowsOut) {
    // The axis is written as a number, 1 being Horizontal. A and B name their parent by id, and
    // their order in the list is the order they are laid out in.
    engine::Scene& scene = LoadMain(R"([
        { "id": "rows", "name": "Rows", "components": [
            { "type": "RectTransform", "fields": { "size": [100, 40] } },
            { "type": "LayoutGroup",
              "fields": { "axis": 1, "spacing": 4, "useChildScale": true } } ] },
        { "id": "a", "name": "A", "parent": "rows",
          "components": [ { "type": "RectTransform", "fields": { "size": [10, 10] } } ] },
        { "id": "b", "name": "B", "parent": "rows",
          "components": [ { "type": "RectTransform", "fields": { "size": [10, 10] } } ] }
    ])");
    SceneObject& rows = Named(scene, "Rows");
    LayoutGroup* group = rows.Find<LayoutGroup>();
    // Stops the test here when the component is missing, since the lines below dereference the
    // pointer.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->axis, LayoutGroup::Axis::Horizontal);
    EXPECT_FLOAT_EQ(group->spacing, 4.0f);
    EXPECT_TRUE(group->useChildScale);
    // Loading only fills in the fields. The first step starts the components, and the group's
    // start does the layout without a call from the test.
    engine.Step(1.0 / 60.0);
    // At least one, not exactly one: the test fixes that the start rebuilds, not how many other
    // rebuilds a first frame may bring.
    EXPECT_GE(group->RebuildCount(), 1) << "its start rebuilds";
    engine::Transform* b = rows.GetTransform().FindChild("B");
    ASSERT_NE(b, nullptr);
    // The left edge at -50, row A's width, the spacing and half of B's own width: -31. Both rows
    // keep their normal scale, so useChildScale changes nothing here.
    EXPECT_FLOAT_EQ(b->Object().Find<RectTransform>()->AnchoredPosition().x,
                    -50.0f + 10.0f + 4.0f + 5.0f);
}

} // namespace
