#pragma once
// TextCharacters: the look of each visible character of a text label, for effects that colour,
// lift or fade one character at a time. Nothing is drawn; each character keeps its colour (alpha
// included) and offset so that game code and tests can read what a screen would show.
//
// Characters are the label's drawn characters as rich_text (RichText.h) finds them, the same ones
// the typed text counts, in order and without line breaks (they draw no glyph): UTF-8 code
// points and, when the label interprets rich text, no markup. A character starts in the label's
// colour with no offset, at scale 1.
//
// When the label's text changes, the characters are read afresh at the next call and every look
// starts over: an effect written for the old text says nothing about the new one.
//
// Tweens made here are bound to the label (they stop untouched once it is destroyed) and keep the
// looks alive themselves, so they may outlive this object; a tween on a character the text no
// longer has changes nothing.
//
// Main thread only.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct CharacterLook {
    std::string glyph;
    Color color;
    glm::vec3 offset{0.0f};
    // Uniform scale about the character's own centre; 1 is its drawn size.
    float scale = 1.0f;
};

class TextCharacters {
public:
    TextCharacters() = default;
    explicit TextCharacters(TextLabel& label);

    // Null once the label is destroyed; then there are no characters.
    TextLabel* Label() const { return label.Get(); }

    std::size_t Count() const;
    // The character's code point as UTF-8; "" past the end.
    std::string Glyph(std::size_t index) const;

    // Past the end: the label's colour (or transparent black without a label) and no offset;
    // setters past the end change nothing.
    Color GetColor(std::size_t index) const;
    void SetColor(std::size_t index, Color color);
    float GetAlpha(std::size_t index) const { return GetColor(index).a; }
    void SetAlpha(std::size_t index, float alpha);
    glm::vec3 GetOffset(std::size_t index) const;
    void SetOffset(std::size_t index, glm::vec3 offset);
    // Past the end: 1.
    float GetScale(std::size_t index) const;
    void SetScale(std::size_t index, float scale);

    // Every look back to the label's colour, no offset and scale 1.
    void Reset();

    // Tweens of one character from its look when the tween begins.
    Tween ColorTo(std::size_t index, Color color, float duration);
    Tween FadeTo(std::size_t index, float alpha, float duration);
    Tween OffsetTo(std::size_t index, glm::vec3 offset, float duration);
    Tween OffsetBy(std::size_t index, glm::vec3 change, float duration);
    Tween ScaleTo(std::size_t index, float scale, float duration);

    // The visible characters of a text (see the top of this file).
    static std::vector<std::string> SplitGlyphs(const std::string& text, bool richText);

private:
    struct State {
        Ref<TextLabel> label;
        std::string readText;
        bool readRichText = true;
        bool read = false;
        std::vector<CharacterLook> looks;

        // Reads the label's text again when it changed; false without a label.
        bool Sync();
        CharacterLook* At(std::size_t index);
    };

    Tween Bind(Tween tween) const;

    Ref<TextLabel> label;
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace engine
