// The widgets' moving parts: a text typed out over time with its markup never counted or cut, a
// picture's dissolve factor driven by a tween, and a scroll view's clamped normalised position.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;

// Drives widgets through time: a test starts a tween on a label, image or canvas group, steps the
// engine by chosen amounts and compares what the widget shows with the fraction of the duration
// that has passed. Linear easing is set wherever a value is checked midway, so the expected number
// is simple arithmetic. Counting and cutting marked-up text, on which typing rests, is checked
// first and needs no engine. The scroll view has no tween here; its setters are checked directly.
class UiMotionTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST(RichText, TagsAreNotDrawnButStrayAnglesAndWideLettersCountOnce) {
    struct Case {
        const char* text;
        bool rich;
        std::size_t length;
        // May exceed the visible length, in which case the whole drawn text is expected.
        std::size_t cut; // VisiblePrefix's count
        const char* prefix;
    };
    // For "Level\n<size=-20>Rookie</size>" the line break counts as a letter: 5 + 1 + 6 = 12, and
    // a cut at 8 leaves two letters of the last word. Expected prefixes hold no tags, unless rich
    // text is off, when the angles are plain letters. The literal with the two-byte letter is
    // split because a hex escape would otherwise swallow the "be" that follows it.
    const std::vector<Case> cases = {
        {"Level 5", true, 7, 3, "Lev"},
        {"Level\n<size=-20>Rookie</size>", true, 12, 8, "Level\nRo"},
        {"<color=#FFD040>+</color> 3%", true, 4, 2, "+ "},
        {"<#FF0000>hot</color>", true, 3, 9, "hot"},
        {"a < b", true, 5, 5, "a < b"},
        {"<3 and <", true, 8, 2, "<3"},
        {"<b never closed", true, 15, 3, "<b "},
        {"<b>bold</b>", false, 11, 3, "<b>"},
        {"\xC3\xBC"
         "ber",
         true, 4, 1, "\xC3\xBC"}, // a two-byte letter
        {"", true, 0, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::rich_text::VisibleLength(c.text, c.rich), c.length);
        EXPECT_EQ(engine::rich_text::VisiblePrefix(c.text, c.rich, c.cut), c.prefix);
    }
    EXPECT_EQ(engine::rich_text::VisiblePrefix("abc", true, 0), "");
}

TEST_F(UiMotionTest, TypedTextGrowsWithTheTweenAndEndsFullyDrawn) {
    engine::TextLabel& label = SceneObject::Create("Level Text").Add<engine::TextLabel>();
    label.SetText("<b>Lv</b> 10");
    // Three letters, counting the space, and two digits; the tags add nothing.
    ASSERT_EQ(label.VisibleLength(), 5u);
    engine::Tween typing = engine::TypeText(label, 1.0f).SetEase(engine::Ease::Linear);
    EXPECT_EQ(label.VisibleText(), "") << "nothing is drawn once the typing is asked for";

    std::vector<std::string> shown;
    for (int step = 0; step < 5; ++step) {
        // The share of five letters is 1.25, 2.5, 3.75 and 5, cut to 1, 2, 3 and 5. The fifth step
        // falls after the end and must change nothing.
        engine.Step(0.25);
        shown.push_back(label.VisibleText());
    }
    // A quarter of the five letters per step, rounded down; the tags are never a step.
    EXPECT_EQ(shown, (std::vector<std::string>{"L", "Lv", "Lv ", "Lv 10", "Lv 10"}));
    EXPECT_EQ(label.MaxVisibleCharacters(), -1) << "all of it, also when the text grows later";
    EXPECT_FALSE(typing.IsActive());
    EXPECT_EQ(label.Text(), "<b>Lv</b> 10") << "the markup itself is left as it was";
}

TEST_F(UiMotionTest, TypingFollowsATextChangedHalfWayAndStopsWithItsLabel) {
    engine::TextLabel& label = SceneObject::Create("Rank").Add<engine::TextLabel>();
    label.SetText("abcd");
    engine::TypeText(label, 1.0f).SetEase(engine::Ease::Linear);
    engine.Step(0.1);
    // 0.6 of the second has passed: 0.6 * 4 = 2.4, so two letters.
    engine.Step(0.5);
    EXPECT_EQ(label.VisibleText(), "ab");
    // The length is not fixed when the tween starts. After the next step 0.85 * 8 = 6.8 gives six
    // letters of the new text.
    label.SetText("abcdefgh");
    engine.Step(0.25);
    EXPECT_EQ(label.VisibleText(), "abcdef") << "three quarters of the new text";

    engine::TextLabel& gone = SceneObject::Create("Gone").Add<engine::TextLabel>();
    gone.SetText("bye");
    engine::Tween typing = engine::TypeText(gone, 1.0f);
    // From here on the test goes through the tween handle and no longer through the label.
    engine::Destroy(gone.Object());
    engine.StepFrames(3, 0.5);
    EXPECT_FALSE(typing.IsActive()) << "a tween of a destroyed label stops untouched";
}

TEST_F(UiMotionTest, AnImageDissolvesWithinZeroToOneAndTweensDriveIt) {
    engine::Image& image = SceneObject::Create("Icon").Add<engine::Image>();
    EXPECT_EQ(image.Dissolve(), 0.0f) << "a new picture is whole";
    struct Case {
        float set;
        float expected;
    };
    // The smallest and largest values are limits, and NaN falls to 0, a whole picture.
    for (Case c :
         {Case{0.4f, 0.4f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        image.SetDissolve(c.set);
        EXPECT_EQ(image.Dissolve(), c.expected) << c.set;
    }
    image.SetDissolve(0.0f);
    engine::DissolveTo(image, 1.0f, 0.5f).SetEase(engine::Ease::Linear).SetRealTime();
    // Stops game time, so a tween without SetRealTime would stay at 0.
    engine.GetClock().SetTimeScale(0.0f);
    engine.Step(0.1);
    engine.Step(0.25);
    // 0.1 + 0.25 = 0.35 seconds out of 0.5 is 0.7.
    EXPECT_NEAR(image.Dissolve(), 0.7f, 1e-5f) << "a real-time dissolve goes on while paused";
    // Runs past the end, to 0.85 seconds; the value must stop at exactly 1.
    engine.Step(0.5);
    EXPECT_EQ(image.Dissolve(), 1.0f);
}

TEST_F(UiMotionTest, AGroupFadesFromWhereItStandsAndItsFadeEndsWithIt) {
    engine::CanvasGroup& group = SceneObject::Create("Panel").Add<engine::CanvasGroup>();
    group.SetAlpha(0.2f);
    engine::FadeTo(group, 1.0f, 0.4f).SetEase(engine::Ease::Linear);
    // 0.1 of 0.4 seconds is a quarter: 0.2 + 0.25 * (1.0 - 0.2) = 0.4. Starting from 0 would give
    // 0.25.
    engine.Step(0.1);
    EXPECT_NEAR(group.Alpha(), 0.4f, 1e-5f) << "a quarter of the way from 0.2, not from 0";
    engine.Step(0.3);
    EXPECT_EQ(group.Alpha(), 1.0f);

    engine::CanvasGroup& other = SceneObject::Create("Other").Add<engine::CanvasGroup>();
    engine::Tween fade = engine::FadeTo(other, 0.0f, 1.0f);
    engine::Destroy(other.Object());
    // Just 0.2 of the fade's 1.0 seconds pass, so it cannot have ended by running out.
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_FALSE(fade.IsActive()) << "bound to its group: gone with it";
}

TEST_F(UiMotionTest, AScrollViewsPositionIsClampedPerAxis) {
    engine::ScrollView& view = SceneObject::Create("Rows").Add<engine::ScrollView>();
    EXPECT_EQ(view.NormalizedPosition(), glm::vec2(0.0f, 1.0f)) << "a list starts at its top";
    struct Case {
        glm::vec2 set;
        glm::vec2 expected;
    };
    // The axes are limited separately: {-2, 5} becomes {0, 1}, and a NaN on x reads as 0 without
    // spoiling y.
    for (Case c : {Case{{0.25f, 0.75f}, {0.25f, 0.75f}}, Case{{-2.0f, 5.0f}, {0.0f, 1.0f}},
                   Case{{std::nanf(""), 0.0f}, {0.0f, 0.0f}}}) {
        view.SetNormalizedPosition(c.set);
        EXPECT_EQ(view.NormalizedPosition(), c.expected);
    }
    view.SetNormalizedPosition({0.5f, 0.5f});
    // Starts from the middle on both axes, so a setter that also wrote x would show.
    view.SetVerticalNormalizedPosition(-0.1f);
    EXPECT_EQ(view.NormalizedPosition(), glm::vec2(0.5f, 0.0f)) << "one axis leaves the other";
    view.SetHorizontalNormalizedPosition(1.5f);
    EXPECT_EQ(view.HorizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(view.VerticalNormalizedPosition(), 0.0f);
}

} // namespace
