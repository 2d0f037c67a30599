#pragma once
// TextLabel: a line or block of text on screen. Nothing is drawn; the text is kept so that game
// code and tests can read what a screen would show, with the font it is set in and how many times
// its mesh was rebuilt.

#include "engine/content/ContentFolder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "engine/ui/FontAsset.h"

#include <cstddef>
#include <string>
#include <utility>

namespace engine {

class TextLabel final : public Component {
public:
    const std::string& Text() const { return text; }
    // Counts every call, also one that sets the text it already has: callers refresh labels every
    // frame, and tests use the count to see that they did (or that they stopped).
    void SetText(std::string value);
    // How many times SetText was called. The text a content file sets is the label's starting
    // text and is not counted; a clone starts at 0.
    int SetCount() const { return setCount; }

    // Whether markup in the text is interpreted; stored only, since nothing renders yet.
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }

    // The font asset; null when none is set (the default font). Setting it does not rebuild the
    // mesh: callers that swap fonts rebuild it themselves.
    const AssetRef<FontAsset>& Font() const { return font; }
    void SetFont(AssetRef<FontAsset> value) { font = std::move(value); }

    // The text's colour; white unless set. Fades write the alpha directly.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // How many characters are drawn: -1 (the default) draws them all; n >= 0 the first n drawn
    // characters, tags not counted when rich text is on. The typing effect (UiTweens.h) drives
    // it; a content file or clone starts with all of them.
    int MaxVisibleCharacters() const { return maxVisibleCharacters; }
    // Anything below -1 counts as -1.
    void SetMaxVisibleCharacters(int value) { maxVisibleCharacters = value < -1 ? -1 : value; }
    // The characters a player would read now: the text without its tags (when rich text is on),
    // cut to MaxVisibleCharacters.
    std::string VisibleText() const;
    // The number of drawn characters of the whole text (tags left out when rich text is on).
    std::size_t VisibleLength() const;

    // Rebuilds the text's mesh at once (after a font swap or a text change within the frame).
    // Counted; a clone starts at 0.
    void RebuildMesh() { ++meshRebuildCount; }
    int MeshRebuildCount() const { return meshRebuildCount; }

    FIELDS_FRIEND(TextLabel);

private:
    std::string text;
    bool richText = true;
    AssetRef<FontAsset> font;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int setCount = 0;
    int meshRebuildCount = 0;
    int maxVisibleCharacters = -1;
};
RECORD_FIELDS(TextLabel, text, richText, font, color);

} // namespace engine
