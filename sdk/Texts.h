#pragma once
// The SDK stand-in's text tables: one JSON table per language in the content's texts folder,
// read by the runner (LoadTexts) or set by tests (SetTexts). The ZellKit calls that read them are
// in sdk/ZellKit.h. Main thread only.
//
// Files, under <contentFolder>/texts:
//   languages.json  {"languages": [{"language": "English", "file": "en.json"}, ...]}
//                   the languages in the order availableLanguages reports them; a language is
//                   named as in ZellKitLanguage ("Hungarian" or "Hugarian" for 18)
//   <file>          {"<code>": "<text>", ...}: every value a string, kept exactly as written
//                   (a backslash followed by n in a text is those two characters, turned into
//                   a line break by the game, not by the SDK)
//
// Failures never throw and never stop the run; each is one log line naming the file:
// - no languages.json: a warning, and there are no texts;
// - a languages.json that is not JSON, not an object or has no list of languages: an error, no
//   texts;
// - a list entry that is not {language, file} strings, names an unknown language or a language
//   listed before, or a file that is not a plain relative path inside the texts folder (absolute,
//   or with a ".." part): an error for that entry, which is left out;
// - a table that is missing, not JSON, not an object, or holds a value that is not a string: an
//   error, and that language has no table at all (not a part of one). Its codes then have no
//   localisation, so callers show their own default texts.

#include "sdk/ZellKit.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

using TextTable = std::map<std::string, std::string, std::less<>>;

struct TextTables {
    // The loaded languages, in list order.
    std::vector<ZellKitLanguage> languages;
    std::map<ZellKitLanguage, TextTable> tables;
};

// Replaces the held tables with those of <contentFolder>/texts (see above). Returns how many
// tables were loaded.
int LoadTexts(const std::filesystem::path& contentFolder);

// Sets (or replaces) one language's table; a language set for the first time goes last in
// availableLanguages. For tests and tools.
void SetTexts(ZellKitLanguage language, TextTable table);

// The held tables.
const TextTables& Texts();

// "English", "German", ...; "Hungarian" for 18; "" for a number that names no language.
std::string_view LanguageName(ZellKitLanguage language);
// The language of a name as LanguageName writes it (and "Hugarian"); nullopt for any other.
std::optional<ZellKitLanguage> LanguageFromName(std::string_view name);

// Puts the values into the placeholders "{0}" to "{4}" as getLocalizedMessage does.
std::string FillPlaceholders(std::string_view text, const std::vector<ZellKitTextValue>& values);

} // namespace sdk
