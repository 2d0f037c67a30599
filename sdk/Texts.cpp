// The SDK stand-in's text tables: reading them from the content, and the text calls of ZellKit.

#include "sdk/Texts.h"

#include "engine/core/Log.h"
#include "engine/core/RelativePath.h"
#include "sdk/JsonFile.h"
#include "sdk/SdkState.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <utility>

namespace sdk {

namespace {

using detail::State;
using json = engine::Json;

// By number; 18 is written as Hungarian.
constexpr std::array<std::string_view, 44> LanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
    "Hindi",
};

// Matches the five values getLocalizedMessage passes on. FillPlaceholders uses it as an exclusive
// bound, so the digits 0 to 4 count and "{5}" is ordinary text.
constexpr std::size_t PlaceholderCount = 5;

// The table of one file; throws (ThrowFileError) when it cannot be used whole.
TextTable ReadTable(const std::filesystem::path& file) {
    // The table is filled locally and returned only at the end, so a bad value in the last entry
    // still drops the whole table.
    json root = detail::ReadJsonObjectFile(file, "text table");
    TextTable table;
    for (const auto& [code, text] : root.items()) {
        if (!text.is_string()) {
            detail::ThrowFileError(file, fmt::format("the text of \"{}\" must be a string, found "
                                                     "{}; the table is not used",
                                                     code, detail::DescribeKind(text)));
        }
        table.emplace(code, text.get<std::string>());
    }
    return table;
}

// The listed languages and their files, in list order; bad entries are logged and left out.
std::vector<std::pair<ZellKitLanguage, std::string>>
ReadLanguageList(const std::filesystem::path& file) {
    json root = detail::ReadJsonObjectFile(file, "language list");
    auto list = root.find("languages");
    // Without a list there is nothing to go through, so this throws and ends the loading. Faults
    // in single entries further down are only logged, and the rest of the list is still used.
    if (list == root.end() || !list->is_array()) {
        detail::ThrowFileError(file, "member \"languages\" must be a list of "
                                     "{\"language\", \"file\"} entries");
    }
    std::vector<std::pair<ZellKitLanguage, std::string>> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // Only objects are searched; for anything else both iterators are set to the end. The
        // condition below relies on its order, comparing each iterator with the end before looking
        // at the value behind it.
        auto language = entry.is_object() ? entry.find("language") : entry.end();
        auto table = entry.is_object() ? entry.find("file") : entry.end();
        if (!entry.is_object() || language == entry.end() || table == entry.end() ||
            !language->is_string() || !table->is_string()) {
            engine::Log::Error("{}: entry {} must be {{\"language\": name, \"file\": name}}; it is "
                               "left out",
                               file.string(), i);
            continue;
        }
        const std::string& name = language->get_ref<const std::string&>();
        std::optional<ZellKitLanguage> parsed = LanguageFromName(name);
        if (!parsed) {
            engine::Log::Error("{}: entry {} names an unknown language \"{}\"; it is left out",
                               file.string(), i, name);
            continue;
        }
        // Compares languages, not spellings, so "Hungarian" after "Hugarian" is a repeat and the
        // first one stays. Only accepted entries are searched: if the first entry for a language
        // was left out for a bad file name, a later one can still supply it.
        bool listed = std::any_of(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e.first == *parsed; });
        if (listed) {
            engine::Log::Error("{}: entry {} lists {} again; it is left out", file.string(), i,
                               name);
            continue;
        }
        const std::string& fileName = table->get_ref<const std::string&>();
        // The list is outside input too: a table is read from the texts folder and nowhere else.
        if (!engine::IsPlainRelativePath(fileName)) {
            engine::Log::Error("{}: entry {} names the file \"{}\", which is not a path inside the "
                               "texts folder; it is left out",
                               file.string(), i, fileName);
            continue;
        }
        entries.emplace_back(*parsed, fileName);
    }
    return entries;
}

// Looks the language up on each call, so an override or a new configuration takes effect at once.
// It uses find because operator[] would add an empty table for a language that has none. The
// pointer leads into the shared state and must not be kept across LoadTexts or Reset.
const TextTable* CurrentTable() {
    const TextTables& texts = State().texts;
    auto it = texts.tables.find(ZellKit::currentLanguage());
    return it != texts.tables.end() ? &it->second : nullptr;
}

} // namespace

// The enum number is the index, so the order of LanguageNames must follow ZellKitLanguage. A
// negative number becomes a very large index and gets the empty name too.
std::string_view LanguageName(ZellKitLanguage language) {
    auto index = static_cast<std::size_t>(language);
    return index < LanguageNames.size() ? LanguageNames[index] : std::string_view{};
}

// Names are compared exactly, so "english" gives nullopt. The second spelling is tested first
// because the table holds only "Hungarian".
std::optional<ZellKitLanguage> LanguageFromName(std::string_view name) {
    if (name == "Hugarian") {
        return ZellKitLanguage::Hungarian;
    }
    for (std::size_t i = 0; i < LanguageNames.size(); ++i) {
        if (LanguageNames[i] == name) {
            return static_cast<ZellKitLanguage>(i);
        }
    }
    return std::nullopt;
}

// Goes through the text once and never rescans what it inserted: "{0} of {1}" with the values "3"
// and "{0}" gives "3 of {0}".
std::string FillPlaceholders(std::string_view text, const std::vector<ZellKitTextValue>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the reads at i + 1 and i + 2, so a text ending in "{0" is
        // copied unchanged.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] < static_cast<char>('0' + PlaceholderCount)) {
            auto index = static_cast<std::size_t>(text[i + 1] - '0');
            // A placeholder without a value stays in the text as written, which differs from a
            // value that is an empty string and removes it.
            if (index < values.size() && values[index].has_value()) {
                out += *values[index];
                // Skips the digit and the closing brace short of one step; the loop's own
                // increment does the rest, for three characters in all.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

int LoadTexts(const std::filesystem::path& contentFolder) {
    TextTables& texts = State().texts;
    // Emptied before anything is read, so a failed load leaves no texts rather than those of an
    // earlier folder or of SetTexts.
    texts = TextTables{};
    const std::filesystem::path folder = contentFolder / "texts";
    const std::filesystem::path listFile = folder / "languages.json";
    std::error_code error;
    if (!std::filesystem::exists(listFile, error)) {
        engine::Log::Warning("{}: no language list; there are no localised texts",
                             listFile.string());
        return 0;
    }
    std::vector<std::pair<ZellKitLanguage, std::string>> entries;
    try {
        entries = ReadLanguageList(listFile);
    } catch (const std::exception& e) {
        engine::Log::Error("{}; there are no localised texts", e.what());
        return 0;
    }
    for (const auto& [language, fileName] : entries) {
        try {
            // ReadTable runs before emplace, and the language is listed only afterwards. A table
            // that throws therefore appears in neither container, and the loop goes on: three
            // entries with one broken file return 2.
            texts.tables.emplace(language, ReadTable(folder / fileName));
            texts.languages.push_back(language);
        } catch (const std::exception& e) {
            engine::Log::Error("{}; {} has no localised texts", e.what(), LanguageName(language));
        }
    }
    return static_cast<int>(texts.languages.size());
}

// Keeps the list and the map in step. Replacing a table leaves the language at its old position in
// the list.
void SetTexts(ZellKitLanguage language, TextTable table) {
    TextTables& texts = State().texts;
    if (std::find(texts.languages.begin(), texts.languages.end(), language) ==
        texts.languages.end()) {
        texts.languages.push_back(language);
    }
    texts.tables[language] = std::move(table);
}

const TextTables& Texts() {
    return State().texts;
}

} // namespace sdk

// Without a table or an entry the code itself comes back with false, so a caller can tell it from
// a real text. An entry whose text is empty still counts as found.
ZellKitLocalizedMessage
ZellKit::getLocalizedMessage(const std::string& code, const ZellKitTextValue& val1,
                             const ZellKitTextValue& val2, const ZellKitTextValue& val3,
                             const ZellKitTextValue& val4, const ZellKitTextValue& val5) {
    const sdk::TextTable* table = sdk::CurrentTable();
    if (table == nullptr) {
        return {code, false};
    }
    auto it = table->find(code);
    if (it == table->end()) {
        return {code, false};
    }
    return {sdk::FillPlaceholders(it->second, {val1, val2, val3, val4, val5}), true};
}

// Asks about the current language only; another language having the code does not count.
bool ZellKit::hasLocalizedMessage(const std::string& code) {
    const sdk::TextTable* table = sdk::CurrentTable();
    return table != nullptr && table->find(code) != table->end();
}

std::vector<ZellKitLanguage> ZellKit::availableLanguages() {
    return sdk::Texts().languages;
}

// Kept apart from the settings, so Configure does not undo it; Reset does. No table is required:
// until one is set for that language, getLocalizedMessage returns the codes.
void ZellKit::overrideSystemLanguage(ZellKitLanguage language) {
    sdk::detail::State().languageOverride = language;
}
