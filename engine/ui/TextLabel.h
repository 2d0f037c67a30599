#pragma once
// TextLabel: a line or block of text on screen. Nothing is drawn; the text is kept so that game
// code and tests can read what a screen would show.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <string>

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

    FIELDS_FRIEND(TextLabel);

private:
    std::string text;
    bool richText = true;
    int setCount = 0;
};
RECORD_FIELDS(TextLabel, text, richText);

} // namespace engine
