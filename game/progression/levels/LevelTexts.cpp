/*
 * Builds the level widgets' text in two steps, first the word joined to the editor format, then
 * the number and rank filled in. Failures end in plainer text, so a bad format or a level outside
 * the table does not stop a level-up show.
 */
#include "game/progression/levels/LevelTexts.h"

#include "engine/core/Log.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/progression/levels/PlayerLevelData.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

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
    // The word becomes part of the format string, so a brace in a translation is read by the
    // formatter too.
    return word + format;
}

// With the format "LVL {0}\n{1}", number 5 and rank "Scout" the result is "LVL 5", a line break
// and "Scout"; a refused format gives "5 Scout".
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

} // namespace level_texts
