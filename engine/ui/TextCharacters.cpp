#include "engine/ui/TextCharacters.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

#include <utility>

namespace engine {
namespace {

// The length of the UTF-8 sequence a lead byte starts; 1 for a stray continuation byte, so that
// broken text still splits into something rather than swallowing what follows.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

} // namespace

std::vector<std::string> TextCharacters::SplitGlyphs(const std::string& text, bool richText) {
    std::vector<std::string> glyphs;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (richText && c == '<') {
            const std::size_t close = text.find('>', at + 1);
            const std::size_t nextOpen = text.find('<', at + 1);
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                at = close + 1;
                continue;
            }
        }
        if (c == '\n' || c == '\r') {
            ++at;
            continue;
        }
        std::size_t length = SequenceLength(static_cast<unsigned char>(c));
        if (at + length > text.size()) {
            length = text.size() - at;
        }
        glyphs.push_back(text.substr(at, length));
        at += length;
    }
    return glyphs;
}

TextCharacters::TextCharacters(TextLabel& target) : label(&target) {
    state->label = label;
}

bool TextCharacters::State::Sync() {
    const TextLabel* text = label.Get();
    if (text == nullptr) {
        looks.clear();
        return false;
    }
    if (read && readText == text->Text() && readRichText == text->RichText()) {
        return true;
    }
    read = true;
    readText = text->Text();
    readRichText = text->RichText();
    looks.clear();
    for (std::string& glyph : SplitGlyphs(readText, readRichText)) {
        looks.push_back({std::move(glyph), text->GetColor(), glm::vec3(0.0f)});
    }
    return true;
}

CharacterLook* TextCharacters::State::At(std::size_t index) {
    if (!Sync() || index >= looks.size()) {
        return nullptr;
    }
    return &looks[index];
}

std::size_t TextCharacters::Count() const {
    return state->Sync() ? state->looks.size() : 0;
}

std::string TextCharacters::Glyph(std::size_t index) const {
    const CharacterLook* look = state->At(index);
    return look != nullptr ? look->glyph : std::string();
}

Color TextCharacters::GetColor(std::size_t index) const {
    if (const CharacterLook* look = state->At(index)) {
        return look->color;
    }
    const TextLabel* text = label.Get();
    return text != nullptr ? text->GetColor() : Color{};
}

void TextCharacters::SetColor(std::size_t index, Color color) {
    if (CharacterLook* look = state->At(index)) {
        look->color = color;
    }
}

void TextCharacters::SetAlpha(std::size_t index, float alpha) {
    if (CharacterLook* look = state->At(index)) {
        look->color.a = alpha;
    }
}

glm::vec3 TextCharacters::GetOffset(std::size_t index) const {
    const CharacterLook* look = state->At(index);
    return look != nullptr ? look->offset : glm::vec3(0.0f);
}

void TextCharacters::SetOffset(std::size_t index, glm::vec3 offset) {
    if (CharacterLook* look = state->At(index)) {
        look->offset = offset;
    }
}

void TextCharacters::Reset() {
    // Forgetting the read text makes the next call start every look over.
    state->read = false;
    state->Sync();
}

Tween TextCharacters::Bind(Tween tween) const {
    if (const TextLabel* text = label.Get()) {
        tween.SetTarget(*text);
    }
    return tween;
}

Tween TextCharacters::ColorTo(std::size_t index, Color color, float duration) {
    std::shared_ptr<State> looks = state;
    return Bind(Tweens::Value<Color>(
        [looks, index] {
            const CharacterLook* look = looks->At(index);
            return look != nullptr ? look->color : Color{};
        },
        [looks, index](const Color& value) {
            if (CharacterLook* look = looks->At(index)) {
                look->color = value;
            }
        },
        color, duration));
}

Tween TextCharacters::FadeTo(std::size_t index, float alpha, float duration) {
    std::shared_ptr<State> looks = state;
    return Bind(Tweens::Value<float>(
        [looks, index] {
            const CharacterLook* look = looks->At(index);
            return look != nullptr ? look->color.a : 0.0f;
        },
        [looks, index](const float& value) {
            if (CharacterLook* look = looks->At(index)) {
                look->color.a = value;
            }
        },
        alpha, duration));
}

Tween TextCharacters::OffsetTo(std::size_t index, glm::vec3 offset, float duration) {
    std::shared_ptr<State> looks = state;
    return Bind(Tweens::Value<glm::vec3>(
        [looks, index] {
            const CharacterLook* look = looks->At(index);
            return look != nullptr ? look->offset : glm::vec3(0.0f);
        },
        [looks, index](const glm::vec3& value) {
            if (CharacterLook* look = looks->At(index)) {
                look->offset = value;
            }
        },
        offset, duration));
}

Tween TextCharacters::OffsetBy(std::size_t index, glm::vec3 change, float duration) {
    std::shared_ptr<State> looks = state;
    // Relative to the offset the character has when the tween begins, not when it is made.
    auto core = std::make_shared<tween_detail::ValueCore<glm::vec3>>(
        [looks, index] {
            const CharacterLook* look = looks->At(index);
            return look != nullptr ? look->offset : glm::vec3(0.0f);
        },
        [looks, index](const glm::vec3& value) {
            if (CharacterLook* look = looks->At(index)) {
                look->offset = value;
            }
        },
        change);
    core->relative = true;
    core->duration = duration;
    return Bind(Tweens::Start(std::move(core)));
}

} // namespace engine
