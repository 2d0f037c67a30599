#include "game/progression/levels/LevelTexts.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/progression/levels/PlayerLevelData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace level_texts {

std::string LocalizedFormat(const std::string& code, const std::string& fallback,
                            const std::string& format) {
    std::string word = fallback;
    if (!code.empty()) {
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(code);
        if (message.hasLocalization) {
            word = std::move(message.text);
        }
    }
    return word + format;
}

std::string FormatLevel(const std::string& format, int shownNumber, const std::string& rankName) {
    try {
        return fmt::format(fmt::runtime(format), shownNumber, rankName);
    } catch (const fmt::format_error& error) {
        if (RunOnce::First("levels: format " + format)) {
            engine::Log::Warning("levels: the level text format '{}' cannot be filled ({}); the "
                                 "number and rank are shown without it",
                                 format, error.what());
        }
        return std::to_string(shownNumber) + " " + rankName;
    }
}

std::string RankName(const PlayerLevelData& data, int level) {
    try {
        return data.GetLevelName(level).ShownName();
    } catch (const std::out_of_range&) {
        return {};
    }
}

namespace {

// Skips the tags that start at `at`; an unclosed '<' is a letter like any other.
std::size_t SkipTags(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] == '<') {
        const std::size_t close = text.find('>', at);
        if (close == std::string::npos) {
            break;
        }
        at = close + 1;
    }
    return at;
}

// The end of the letter that starts at `at` (not a tag): UTF-8 continuation bytes belong to it.
std::size_t LetterEnd(const std::string& text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

} // namespace

std::string VisiblePrefix(const std::string& text, int letters) {
    std::size_t end = 0;
    for (int i = 0; i < letters; ++i) {
        const std::size_t letter = SkipTags(text, end);
        if (letter >= text.size()) {
            break;
        }
        end = LetterEnd(text, letter);
    }
    return text.substr(0, end);
}

int VisibleLetters(const std::string& text) {
    int count = 0;
    std::size_t at = SkipTags(text, 0);
    while (at < text.size()) {
        ++count;
        at = SkipTags(text, LetterEnd(text, at));
    }
    return count;
}

engine::Tween TypeText(engine::TextLabel& label, std::string text, float duration,
                       engine::Ease ease, engine::TweenClock clock) {
    engine::Tweens::KillTarget(label);
    const int letters = VisibleLetters(text);
    engine::Ref<engine::TextLabel> target(&label);
    // The whole text at the end, closing tags after the last letter included.
    auto show = [target, text = std::move(text), letters](const float& share) {
        engine::TextLabel* l = target.Get();
        if (l == nullptr) {
            return;
        }
        if (share >= 1.0f) {
            l->SetText(text);
            return;
        }
        const int count = std::clamp(
            static_cast<int>(std::floor(share * static_cast<float>(letters))), 0, letters);
        l->SetText(VisiblePrefix(text, count));
    };
    return engine::Tweens::Between<float>(0.0f, 1.0f, std::move(show), duration)
        .SetEase(ease)
        .SetClock(clock)
        .SetTarget(label);
}

} // namespace level_texts
