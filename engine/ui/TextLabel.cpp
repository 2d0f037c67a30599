/*
 * Stores the label's text and leaves counting and cutting of drawn characters to rich_text.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/RichText.h"

#include <utility>

namespace engine {

void TextLabel::SetText(std::string value) {
    text = std::move(value);
    ++setCount;
}

std::string TextLabel::VisibleText() const {
    if (maxVisibleCharacters < 0) {
        // No text has more characters than bytes, so size() cuts nothing.
        return rich_text::VisiblePrefix(text, richText, text.size());
    }
    return rich_text::VisiblePrefix(text, richText, static_cast<std::size_t>(maxVisibleCharacters));
}

std::size_t TextLabel::VisibleLength() const {
    return rich_text::VisibleLength(text, richText);
}

} // namespace engine
