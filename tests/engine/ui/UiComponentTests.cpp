// The user-interface stand-ins' own state: the canvas group's clamped fade and flags, the text
// label's text, set counter, font and mesh-rebuild counter.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::CanvasGroup;
using engine::TextLabel;

// Checks the in-memory state of a canvas group and a text label through their setters and getters,
// with no content file loaded and no frame stepped. A test gets its own engine and one panel, adds
// the component it needs to that panel and reads the result straight back. Members are built in
// declaration order, so the engine exists before the panel is created; keep that order. Both suite
// names used below are aliases of this one fixture.
class UiComponentTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject& panel = engine::SceneObject::Create("Panel");
};

using CanvasGroupTest = UiComponentTest;

TEST_F(CanvasGroupTest, StartsOpaqueInteractableAndBlocking) {
    const CanvasGroup& group = panel.Add<CanvasGroup>();
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksTouches());
}

TEST_F(CanvasGroupTest, ClampsAlphaIntoZeroToOne) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set;
        float expected;
    };
    // The ends of the range must come back exactly, and 1e-7 must survive without being rounded to
    // 0. NaN has to read as 0: it compares false with both bounds, so a plain pair of comparisons
    // would let it through.
    const std::vector<Case> table = {
        {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f},          {-0.5f, 0.0f},  {1.5f, 1.0f},
        {-inf, 0.0f},   {inf, 1.0f},  {std::nanf(""), 0.0f}, {1e-7f, 1e-7f}, {0.999f, 0.999f},
    };
    CanvasGroup& group = panel.Add<CanvasGroup>();
    for (const Case& c : table) {
        SCOPED_TRACE(c.set);
        // From a value away from the expected one, so a setter that ignores out-of-range input
        // (keeping the old value) fails.
        group.SetAlpha(c.expected > 0.5f ? 0.5f : 0.75f);
        // For 1.5 the group goes from 0.5 to 1.0; for -0.5 it goes from 0.75 to 0.0.
        group.SetAlpha(c.set);
        EXPECT_EQ(group.Alpha(), c.expected);
    }
}

TEST_F(CanvasGroupTest, FlagsAreIndependent) {
    CanvasGroup& group = panel.Add<CanvasGroup>();
    // The two flags are moved in opposite directions, so a setter that writes both of them, or the
    // wrong one, shows up.
    group.SetInteractable(false);
    EXPECT_FALSE(group.Interactable());
    EXPECT_TRUE(group.BlocksTouches());
    group.SetBlocksTouches(false);
    group.SetInteractable(true);
    EXPECT_TRUE(group.Interactable());
    EXPECT_FALSE(group.BlocksTouches());
    // Fading to 0 must leave the flags alone; they still hold the true and false set above.
    group.SetAlpha(0.0f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_FALSE(group.BlocksTouches());
}

using TextLabelTest = UiComponentTest;

TEST_F(TextLabelTest, CountsEverySetIncludingTheSameText) {
    TextLabel& label = panel.Add<TextLabel>();
    EXPECT_EQ(label.Text(), "");
    EXPECT_EQ(label.SetCount(), 0);

    // The repeats would go uncounted if the setter returned early on an unchanged text. The count
    // has to reach 5.
    const std::vector<std::string> sequence = {"Level 3", "Level 3", "", "Level 4", "Level 4"};
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE(i);
        label.SetText(sequence[i]);
        EXPECT_EQ(label.Text(), sequence[i]);
        EXPECT_EQ(label.SetCount(), static_cast<int>(i + 1));
    }
}

TEST_F(TextLabelTest, RichTextIsOnByDefaultAndSettable) {
    TextLabel& label = panel.Add<TextLabel>();
    EXPECT_TRUE(label.RichText());
    label.SetRichText(false);
    EXPECT_FALSE(label.RichText());
    // Not a text change.
    EXPECT_EQ(label.SetCount(), 0);
}

TEST_F(TextLabelTest, FontSwapsAndMeshRebuildsAreKeptApartFromTextSets) {
    TextLabel& label = panel.Add<TextLabel>();
    EXPECT_EQ(label.Font(), nullptr);
    EXPECT_EQ(label.MeshRebuildCount(), 0);

    auto latin = std::make_shared<engine::FontAsset>("Roboto SDF");
    auto cyrillic = std::make_shared<engine::FontAsset>("Roboto Cyrillic SDF");
    struct Step {
        std::shared_ptr<engine::FontAsset> font; // set before the step's action
        bool rebuild;
        bool setText;
        // Both counts are running totals after the step, not the change the step makes.
        int rebuilds;
        int sets;
    };
    const std::vector<Step> steps = {
        {latin, false, false, 0, 0},   {latin, true, false, 1, 0},   {cyrillic, true, true, 2, 1},
        {cyrillic, false, true, 2, 2}, {nullptr, true, false, 3, 2},
    };
    // Step 2 swaps the font, sets the text and rebuilds, giving 2 rebuilds and 1 set. Step 3 sets
    // the same text without a rebuild, so the set count alone moves, to 2. The last step clears
    // the font with null, and its rebuild still counts, to 3.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        label.SetFont(step.font);
        if (step.setText) {
            label.SetText("Tickets: 3");
        }
        if (step.rebuild) {
            label.RebuildMesh();
        }
        EXPECT_EQ(label.Font(), step.font);
        EXPECT_EQ(label.MeshRebuildCount(), step.rebuilds);
        EXPECT_EQ(label.SetCount(), step.sets);
    }
    EXPECT_EQ(cyrillic->Name(), "Roboto Cyrillic SDF");
}

} // namespace
