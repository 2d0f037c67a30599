#include "engine/ui/RichText.h"

namespace engine::rich_text {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the tag that starts at `at`, or 0 when the '<' there is text.
std::size_t TagLength(std::string_view text, std::size_t at) {
    if (text[at] != '<' || at + 1 >= text.size()) {
        return 0;
    }
    const char first = text[at + 1];
    if (!IsLetter(first) && first != '#' && first != '/') {
        return 0;
    }
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '<') {
            return 0;
        }
        if (text[i] == '>') {
            return i - at + 1;
        }
    }
    return 0;
}

// The bytes of the UTF-8 character that starts at `at` (a stray continuation byte counts alone,
// so that broken text still advances).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0u) == 0x80u) {
        ++length;
    }
    return length;
}

// Walks the drawn characters, handing each one's bytes to `visit` until it returns false.
template <class Visit>
void ForEachVisible(std::string_view text, bool rich, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (rich) {
            if (std::size_t tag = TagLength(text, at); tag > 0) {
                at += tag;
                continue;
            }
        }
        const std::size_t length = CharacterLength(text, at);
        if (!visit(text.substr(at, length))) {
            return;
        }
        at += length;
    }
}

} // namespace

std::size_t VisibleLength(std::string_view text, bool rich) {
    std::size_t count = 0;
    ForEachVisible(text, rich, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

std::string VisiblePrefix(std::string_view text, bool rich, std::size_t count) {
    std::string shown;
    std::size_t taken = 0;
    ForEachVisible(text, rich, [&](std::string_view character) {
        if (taken >= count) {
            return false;
        }
        shown += character;
        ++taken;
        return true;
    });
    return shown;
}

std::vector<std::string> VisibleCharacters(std::string_view text, bool rich) {
    std::vector<std::string> characters;
    ForEachVisible(text, rich, [&](std::string_view character) {
        characters.emplace_back(character);
        return true;
    });
    return characters;
}

} // namespace engine::rich_text
