#pragma once
// What the two level widgets share: the word for level in the current language in front of an
// editor format, that format filled with the shown level number and the rank name, and the text
// typed into a label letter by letter.
//
// Typing counts visible letters: a rich-text tag (from '<' to the next '>') appears whole with
// the letter after it, and a letter of several UTF-8 bytes appears whole, so that a half-typed
// text never shows a broken tag or a broken character.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class TextLabel;
}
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

// The first `letters` visible letters of `text`, with every tag before the cut.
std::string VisiblePrefix(const std::string& text, int letters);
int VisibleLetters(const std::string& text);

// Types `text` into the label over `duration` seconds of `clock` with the easing; the tween is
// bound to the label, so KillTarget on the label stops it.
engine::Tween TypeText(engine::TextLabel& label, std::string text, float duration,
                       engine::Ease ease, engine::TweenClock clock);

} // namespace level_texts
