#pragma once
// What the two level widgets share: the word for level in the current language in front of an
// editor format, and that format filled with the shown level number and the rank name. Both type
// their text with the engine's engine::TypeText (engine/ui/UiTweens.h), which keeps tags and
// letters of several bytes whole.

#include <string>

class PlayerLevelData;

namespace level_texts {

// The translation of `code` (or `fallback` when it has none, or when `code` is empty) followed by
// `format`.
std::string LocalizedFormat(const std::string& code, const std::string& fallback,
                            const std::string& format);

// The format filled with {0} the shown number and {1} the rank name. A format the formatter
// refuses gives "number name", said once per format.
std::string FormatLevel(const std::string& format, int shownNumber, const std::string& rankName);

// The rank name of a level as shown (LevelUpData::ShownName); "" for a level the table lacks.
std::string RankName(const PlayerLevelData& data, int level);

} // namespace level_texts
