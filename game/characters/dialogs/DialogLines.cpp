/*
 * Turns lists of text codes into speakable lines and draws random ones from a generator seeded by
 * the speaker's name.
 */
#include "game/characters/dialogs/DialogLines.h"

#include "engine/core/Log.h"
#include "game/foundation/localisation/Localization.h"

#include <cstdint>

namespace {

// FNV-1a: the same name gives the same stream on every build.
std::uint64_t NameSeed(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char ch : name) {
        // The cast keeps each byte in 0..255; a signed char holding a byte above 127 would
        // sign-extend and change the hash.
        hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

// speaker is declared before random, so it is already filled when the seed is taken; owner has
// been moved from by then.
DialogLines::DialogLines(std::string owner)
    : speaker(std::move(owner)), random(NameSeed(speaker)) {}

// Example: codes {a, b, c} with defaults {A} and only b translated give {A, text of b}. c is
// warned about once, and positions in the result need not match those in codes.
std::vector<std::string> DialogLines::Resolve(const std::vector<std::string>& codes,
                                              const std::vector<std::string>& defaults) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(codes[i]);
        if (message.hasLocalization) {
            lines.push_back(std::move(message.text));
        } else if (i < defaults.size()) {
            lines.push_back(defaults[i]);
        } else if (reported.insert(codes[i]).second) {
            engine::Log::Warning("lines of '{}': '{}' has no text and no default; it is left out",
                                 speaker, codes[i]);
        }
    }
    return lines;
}

std::optional<std::string> DialogLines::Pick(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::nullopt;
    }
    const int pick = random.Range(0, static_cast<int>(lines.size()));
    return lines[static_cast<std::size_t>(pick)];
}
