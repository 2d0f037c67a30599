/*
 * Gives each drawn character of a label its own colour, offset and scale, held in a state object
 * that the accessors and the tweens share. Nothing watches the label: reading or writing a look
 * goes through State::Sync, which rebuilds the looks when the text or its rich-text flag differs
 * from what was last read. An index past the end reads a fallback and writes nothing. Tween
 * callbacks hold the state by shared pointer, not this object, so they can outlive it.
 */
#include "engine/ui/TextCharacters.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RichText.h"

#include <utility>

namespace engine {

std::vector<std::string> TextCharacters::SplitGlyphs(const std::string& text, bool richText) {
    // The typed text's rules, so that an effect and the typing agree on what is drawn; a line
    // break is drawn as no glyph, so it gets no look of its own.
    std::vector<std::string> glyphs = rich_text::VisibleCharacters(text, richText);
    // Indexes therefore skip line breaks: in "ab\ncd" the c has index 2. front() needs a non-empty
    // glyph, which holds because VisibleCharacters gives each one at least one byte.
    std::erase_if(glyphs, [](const std::string& glyph) {
        return glyph.front() == '\n' || glyph.front() == '\r';
    });
    return glyphs;
}

TextCharacters::TextCharacters(TextLabel& target) : label(&target) {
    // The state needs its own reference to the label, because tween callbacks reach the label
    // through the state alone.
    state->label = label;
}

bool TextCharacters::State::Sync() {
    const TextLabel* text = label.Get();
    if (text == nullptr) {
        looks.clear();
        return false;
    }
    // `read` tells a state that was never read from one that read an empty text. The label's
    // colour is not compared, so existing looks keep the colour they were built with.
    if (read && readText == text->Text() && readRichText == text->RichText()) {
        return true;
    }
    read = true;
    readText = text->Text();
    readRichText = text->RichText();
    // A change starts all looks over, even for characters that stayed: going from "AB" to "ABC"
    // loses A's offset. A running tween keeps its index and writes to whichever character now
    // stands there.
    looks.clear();
    for (std::string& glyph : SplitGlyphs(readText, readRichText)) {
        looks.push_back({std::move(glyph), text->GetColor(), glm::vec3(0.0f), 1.0f});
    }
    return true;
}

// The pointer leads into the `looks` vector, so use it at once: a later Sync that rebuilds the
// looks leaves it dangling.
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

float TextCharacters::GetScale(std::size_t index) const {
    const CharacterLook* look = state->At(index);
    return look != nullptr ? look->scale : 1.0f;
}

void TextCharacters::SetScale(std::size_t index, float scale) {
    if (CharacterLook* look = state->At(index)) {
        look->scale = scale;
    }
}

void TextCharacters::Reset() {
    // Forgetting the read text makes the next call start every look over.
    state->read = false;
    // Syncing here gives the fresh looks the label's present colour, not the one it has at the
    // next access.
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
    // Both callbacks look the character up again at each call, so when the text shrinks below the
    // index mid-tween, the writes simply stop having an effect.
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
                // Writes alpha alone, whereas ColorTo writes the whole colour with its alpha, so
                // the two overwrite each other when run together on one index.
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
    // Makes `change` an amount to add: from an offset of y = 5, a change of y = 10 ends at y = 15.
    // Both fields are set before Start takes the core.
    core->relative = true;
    core->duration = duration;
    return Bind(Tweens::Start(std::move(core)));
}

Tween TextCharacters::ScaleTo(std::size_t index, float scale, float duration) {
    std::shared_ptr<State> looks = state;
    return Bind(Tweens::Value<float>(
        [looks, index] {
            const CharacterLook* look = looks->At(index);
            // A lost character reads as unscaled, the same fallback as in GetScale.
            return look != nullptr ? look->scale : 1.0f;
        },
        [looks, index](const float& value) {
            if (CharacterLook* look = looks->At(index)) {
                look->scale = value;
            }
        },
        scale, duration));
}

} // namespace engine
