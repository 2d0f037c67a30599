// The per-character looks of a text: which characters a rich text has, tweens of one character's
// colour, alpha and offset that leave the others alone, a text change starting the looks over, and
// tweens that outlive the looks' owner or lose their label.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::TextCharacters;

// Follows the looks of single characters, their colour, alpha, offset and scale, as held by a
// TextCharacters view over a label. The split test checks how a text becomes characters, which
// decides what the indices in the other tests mean. Those tests make a view on the fixture's
// label, set looks or start tweens, step the engine by this frame time and read the looks back by
// index. A view's looks are its own: they do not change the label, and a new text clears them.
constexpr double frame = 1.0 / 60.0;

// Splitting is a static call on plain text, so neither an engine nor a label is needed.
TEST(TextCharactersSplit, KeepsVisibleCharactersOnly) {
    struct Case {
        std::string text;
        bool richText;
        // One string per character, holding all its UTF-8 bytes: the accented letter in the table
        // has two bytes and the currency sign three, yet each is a single entry.
        std::vector<std::string> glyphs;
    };
    // With rich text off, tags are ordinary characters. With it on they vanish, and so does a line
    // break. In "a <<b>c" the first '<' is followed by another '<' and stays, while the second
    // opens a tag and goes.
    const std::vector<Case> table = {
        {"No ads", true, {"N", "o", " ", "a", "d", "s"}},
        {"<color=#ff0000>No</color> ad", true, {"N", "o", " ", "a", "d"}},
        {"<b>a</b>", false, {"<", "b", ">", "a", "<", "/", "b", ">"}},
        {"a < b", true, {"a", " ", "<", " ", "b"}},
        {"a <<b>c", true, {"a", " ", "<", "c"}},
        // Only a '<' followed by a letter, '#' or '/' opens a tag; the player sees the others.
        {"I <3 you >:)", true, {"I", " ", "<", "3", " ", "y", "o", "u", " ", ">", ":", ")"}},
        {"<>", true, {"<", ">"}},
        {"< b>x", true, {"<", " ", "b", ">", "x"}},
        {"<#FF0000>hot</color>", true, {"h", "o", "t"}},
        // A broken sequence ends where its continuation bytes end.
        {"\xE2\x82t", true, {"\xE2\x82", "t"}},
        {"x\ny", true, {"x", "y"}},
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
         true,
         {"\xC3\xA9", "t", "\xC3\xA9", " ", "\xE2\x82\xAC"}},
        {"cut \xE2\x82", true, {"c", "u", "t", " ", "\xE2\x82"}},
        {"", true, {}},
    };
    for (const Case& c : table) {
        EXPECT_EQ(TextCharacters::SplitGlyphs(c.text, c.richText), c.glyphs) << c.text;
    }
}

class TextCharactersTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so engine and white are ready here although they
    // are declared further down. The tags are not counted: the label has four characters, H, e, y
    // and ! at 0 to 3.
    TextCharactersTest() {
        label = &engine::SceneObject::Create("Label").Add<engine::TextLabel>();
        label->SetText("<i>Hey</i>!");
        label->SetColor(white);
    }

    engine::Engine engine;
    // Not owned: the label belongs to the engine's scene, and this pointer is left dangling once a
    // test destroys the object.
    engine::TextLabel* label = nullptr;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(TextCharactersTest, EachCharacterStartsInTheLabelsColourWithoutOffset) {
    TextCharacters characters(*label);
    // Stops the test if the count is wrong, since the indices below rely on there being four
    // characters.
    ASSERT_EQ(characters.Count(), 4u);
    EXPECT_EQ(characters.Glyph(3), "!");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(characters.GetColor(i), white);
        EXPECT_EQ(characters.GetOffset(i), glm::vec3(0.0f));
        EXPECT_EQ(characters.GetScale(i), 1.0f);
    }
    // Past the end: nothing is written, the label's colour is read.
    characters.SetColor(9, red);
    characters.SetScale(9, 0.3f);
    EXPECT_EQ(characters.GetColor(9), white);
    EXPECT_EQ(characters.GetScale(9), 1.0f);
    EXPECT_EQ(characters.Glyph(9), "");
}

TEST_F(TextCharactersTest, TweensMoveOneCharacterAndLeaveTheOthers) {
    TextCharacters characters(*label);
    engine::Tween color = characters.ColorTo(1, red, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tween lift =
        characters.OffsetBy(2, {0.0f, 20.0f, 0.0f}, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tween fade = characters.FadeTo(2, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    // ScaleTo starts from the current scale, so this gives the growth a start of 0.3 to rise from.
    characters.SetScale(3, 0.3f);
    engine::Tween grow = characters.ScaleTo(3, 1.0f, 0.5f).SetEase(engine::Ease::Linear);

    // 15 of the 30 frames that half a second takes. The offset tells how far the tweens have come,
    // and the other looks are compared with that, so the exact fraction need not be known.
    engine.StepFrames(15, frame);
    // Half-way, and all three at the same point of their linear way.
    const float played = characters.GetOffset(2).y / 20.0f;
    EXPECT_GT(played, 0.4f);
    EXPECT_LT(played, 0.55f);
    EXPECT_NEAR(characters.GetColor(1).g, 1.0f - played, 1e-4f);
    EXPECT_NEAR(characters.GetAlpha(2), 1.0f - played, 1e-4f);
    // From 0.3 to 1 the scale gains 0.7 over the whole way: 0.65 at exactly half.
    EXPECT_NEAR(characters.GetScale(3), 0.3f + 0.7f * played, 1e-4f);
    EXPECT_EQ(characters.GetScale(2), 1.0f);

    // 35 frames in all, about 0.58 seconds, so the half-second tweens are over and the end values
    // can be compared exactly.
    engine.StepFrames(20, frame);
    EXPECT_TRUE(color.IsCompleted());
    EXPECT_EQ(characters.GetColor(1), red);
    EXPECT_EQ(characters.GetOffset(2), glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(characters.GetAlpha(2), 0.0f);
    EXPECT_EQ(characters.GetColor(2).r, 1.0f) << "the fade touches the alpha only";
    EXPECT_TRUE(grow.IsCompleted());
    EXPECT_EQ(characters.GetScale(3), 1.0f);
    // Character 0 has no tween at all and character 3 only a scale tween, so both must keep their
    // colour and offset.
    for (std::size_t untouched : {0u, 3u}) { // the scale touches nothing else
        EXPECT_EQ(characters.GetColor(untouched), white);
        EXPECT_EQ(characters.GetOffset(untouched), glm::vec3(0.0f));
    }
    EXPECT_EQ(label->GetColor(), white) << "the label's own colour stays";
}

TEST_F(TextCharactersTest, AnOffsetByCountsFromWhereTheCharacterIsWhenItBegins) {
    TextCharacters characters(*label);
    characters.SetOffset(0, {0.0f, 5.0f, 0.0f});
    engine::Tween lift = characters.OffsetBy(0, {0.0f, 20.0f, 0.0f}, 0.2f);
    // The tween exists but has not been stepped, so its start is still open. It begins at 7 and
    // ends at 27; a start taken at creation would end at 25.
    characters.SetOffset(0, {0.0f, 7.0f, 0.0f}); // before its first step
    engine.StepFrames(30, frame);
    EXPECT_EQ(characters.GetOffset(0), glm::vec3(0.0f, 27.0f, 0.0f));
}

TEST_F(TextCharactersTest, ANewTextStartsTheLooksOver) {
    TextCharacters characters(*label);
    characters.SetColor(0, red);
    characters.SetOffset(0, {1.0f, 1.0f, 0.0f});
    characters.SetScale(0, 0.3f);
    // The new text is shorter, and no frame runs before the checks: the view has to notice the
    // change when it is next asked.
    label->SetText("Hi");
    ASSERT_EQ(characters.Count(), 2u);
    EXPECT_EQ(characters.GetColor(0), white);
    EXPECT_EQ(characters.GetOffset(0), glm::vec3(0.0f));
    EXPECT_EQ(characters.GetScale(0), 1.0f);

    characters.SetColor(1, red);
    characters.SetScale(1, 0.5f);
    // Reset clears the looks while the text stays the same, the other way back to the label's
    // colour and normal scale.
    characters.Reset();
    EXPECT_EQ(characters.GetColor(1), white);
    EXPECT_EQ(characters.GetScale(1), 1.0f);
}

TEST_F(TextCharactersTest, TweensOutliveTheOwnerAndStopWithTheLabel) {
    // Held in an optional so that the view can be destroyed in the middle of the test, while its
    // tween is still to run.
    std::optional<TextCharacters> owner(std::in_place, *label);
    TextCharacters reader(*label); // a second view of the same label has looks of its own
    engine::Tween fade = owner->FadeTo(0, 0.0f, 0.5f);
    owner.reset();
    // About 0.67 seconds, past the half second of the fade, all of it played after the view that
    // started it is gone.
    engine.StepFrames(40, frame);
    EXPECT_TRUE(fade.IsCompleted()) << "the tween keeps the looks it changes alive";
    EXPECT_EQ(reader.GetAlpha(0), 1.0f);

    TextCharacters characters(*label);
    engine::Tween late = characters.FadeTo(0, 0.0f, 0.5f);
    // About 0.08 of the 0.5 seconds, so the fade is still running when its label is destroyed.
    engine.StepFrames(5, frame);
    engine::Destroy(label->Object());
    // Two frames because destruction is deferred: the object goes at the end of the first, and the
    // tween finds its target gone in the second.
    engine.StepFrames(2, frame);
    EXPECT_FALSE(late.IsActive()) << "bound to the label";
    EXPECT_FALSE(late.IsCompleted());
    // The view outlives its label here and must answer as an empty one rather than reach for the
    // destroyed object.
    EXPECT_EQ(characters.Count(), 0u);
    EXPECT_EQ(characters.Label(), nullptr);
}

} // namespace
