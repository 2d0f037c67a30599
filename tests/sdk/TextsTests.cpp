// The SDK stand-in's localised texts: lookups with values, the current language and its
// override, the tables read from a content folder and what a missing or broken table does.

#include "tests/sdk/SdkTestSupport.h"

#include "sdk/Texts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sdk_tests {
namespace {

using engine::LogLevel;

class Texts : public SdkTest {
protected:
    Texts() {
        sdk::SetTexts(ZellKitLanguage::English, {{"hello", "Hello"},
                                                 {"gain", "+{0} {1}"},
                                                 {"all", "{0}{1}{2}{3}{4}"},
                                                 {"tip", "Line one\\nline two"}});
        sdk::SetTexts(ZellKitLanguage::German, {{"hello", "Hallo"}});
    }

    test_support::TempFolder folder;
};

TEST_F(Texts, PutsTheValuesIntoTheirPlaceholders) {
    struct Case {
        std::string code;
        std::vector<ZellKitTextValue> values;
        std::string text;
    };
    const Case cases[] = {
        {"hello", {}, "Hello"},
        {"gain", {"5", "wood"}, "+5 wood"},
        {"gain", {"5"}, "+5 {1}"},                     // an absent value keeps its place
        {"gain", {std::nullopt, "wood"}, "+{0} wood"}, // also in the middle
        {"gain", {"{1}", "x"}, "+{1} x"},              // a value is not filled again
        {"all", {"a", "b", "c", "d", "e"}, "abcde"},   // all five
        {"tip", {"unused"}, "Line one\\nline two"},    // stored text, backslash-n kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<ZellKitTextValue> v = c.values;
        v.resize(5);
        ZellKitLocalizedMessage message =
            ZellKit::getLocalizedMessage(c.code, v[0], v[1], v[2], v[3], v[4]);
        EXPECT_EQ(message.text, c.text);
        EXPECT_TRUE(message.hasLocalization);
    }
}

TEST(TextPlaceholders, OnlyTheFiveNumberedBracesAreFilled) {
    const std::vector<ZellKitTextValue> values = {"A", "B", "C", "D", "E"};
    EXPECT_EQ(sdk::FillPlaceholders("{5}{x}{}{0", values), "{5}{x}{}{0");
    EXPECT_EQ(sdk::FillPlaceholders("{{0}}", values), "{A}");
    EXPECT_EQ(sdk::FillPlaceholders("{4}{3}{0}{0}", values), "EDAA");
    EXPECT_EQ(sdk::FillPlaceholders("", values), "");
}

TEST_F(Texts, AnUntranslatedCodeComesBackAsItselfWithoutLocalisation) {
    ZellKitLocalizedMessage message = ZellKit::getLocalizedMessage("missing_code", "1");
    EXPECT_EQ(message.text, "missing_code");
    EXPECT_FALSE(message.hasLocalization);
    EXPECT_FALSE(ZellKit::hasLocalizedMessage("missing_code"));
    EXPECT_TRUE(ZellKit::hasLocalizedMessage("gain"));
}

TEST_F(Texts, TheOverrideReplacesTheDeviceLanguageForEveryLookup) {
    sdk::SdkSettings settings;
    settings.language = ZellKitLanguage::Russian;
    sdk::Configure(settings);
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::Russian);
    EXPECT_FALSE(ZellKit::getLocalizedMessage("hello").hasLocalization) << "no Russian table";

    ZellKit::overrideSystemLanguage(ZellKitLanguage::German);
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::German);
    EXPECT_EQ(ZellKit::getLocalizedMessage("hello").text, "Hallo");
    // No fallback to another language: the German table lacks the code.
    EXPECT_FALSE(ZellKit::hasLocalizedMessage("gain"));

    ZellKit::overrideSystemLanguage(ZellKitLanguage::English);
    EXPECT_EQ(ZellKit::getLocalizedMessage("hello").text, "Hello");

    sdk::Reset();
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::English);
    EXPECT_TRUE(ZellKit::availableLanguages().empty());
    EXPECT_FALSE(ZellKit::hasLocalizedMessage("hello")) << "Reset clears the tables";
}

TEST_F(Texts, LoadsTheListedTablesInListOrder) {
    folder.Write("texts/languages.json", R"({"languages": [
        {"language": "Russian", "file": "ru.json"},
        {"language": "Hugarian", "file": "hu.json"},
        {"language": "English", "file": "en.json"}]})");
    folder.Write("texts/ru.json", R"({"hello": "Привет"})");
    folder.Write("texts/hu.json", R"({"hello": "Szia"})");
    folder.Write("texts/en.json", R"({"hello": "Hi", "tip": "a\\nb"})");
    EXPECT_EQ(sdk::LoadTexts(folder.Path()), 3);
    EXPECT_EQ(ZellKit::availableLanguages(),
              (std::vector<ZellKitLanguage>{ZellKitLanguage::Russian, ZellKitLanguage::Hungarian,
                                            ZellKitLanguage::English}));
    EXPECT_EQ(ZellKit::getLocalizedMessage("hello").text, "Hi") << "the earlier tables replaced";
    EXPECT_EQ(ZellKit::getLocalizedMessage("tip").text, "a\\nb");
    EXPECT_FALSE(ZellKit::hasLocalizedMessage("gain"));
    ZellKit::overrideSystemLanguage(ZellKitLanguage::Russian);
    EXPECT_EQ(ZellKit::getLocalizedMessage("hello").text, "Привет");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Texts, ABrokenTableIsLeftOutWholeWithOneErrorLine) {
    struct Case {
        const char* name;
        const char* table; // nullptr: no file
        const char* mention;
    };
    const Case cases[] = {
        {"missing file", nullptr, "de.json"},
        {"not JSON", R"({"hello": )", "not valid JSON"},
        {"a number past double range", R"({"hello": "Hallo", "n": 1e400})",
         "beyond the range of a double"},
        {"not an object", R"(["Hallo"])", "JSON object"},
        {"a value not a string", R"({"hello": "Hallo", "count": 3})", "\"count\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder content;
        content.Write("texts/languages.json", R"({"languages": [
            {"language": "English", "file": "en.json"},
            {"language": "German", "file": "de.json"}]})");
        content.Write("texts/en.json", R"({"hello": "Hi"})");
        if (c.table != nullptr) {
            content.Write("texts/de.json", c.table);
        }
        log.Clear();
        EXPECT_EQ(sdk::LoadTexts(content.Path()), 1);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string line = log.Messages(LogLevel::Error).front();
        EXPECT_NE(line.find("de.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.mention), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(ZellKit::availableLanguages(),
                  std::vector<ZellKitLanguage>{ZellKitLanguage::English});
        ZellKit::overrideSystemLanguage(ZellKitLanguage::German);
        EXPECT_FALSE(ZellKit::hasLocalizedMessage("hello")) << "no part of the table is used";
        ZellKit::overrideSystemLanguage(ZellKitLanguage::English);
        EXPECT_TRUE(ZellKit::hasLocalizedMessage("hello"));
    }
}

TEST_F(Texts, BadListEntriesAreLeftOutAndABadListMeansNoTexts) {
    folder.Write("texts/languages.json", R"({"languages": [
        {"language": "Klingon", "file": "kl.json"},
        {"language": "English"},
        "German",
        {"language": "English", "file": "en.json"},
        {"language": "English", "file": "en2.json"}]})");
    folder.Write("texts/en.json", R"({"hello": "Hi"})");
    folder.Write("texts/en2.json", R"({"hello": "Hello again"})");
    EXPECT_EQ(sdk::LoadTexts(folder.Path()), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Klingon"));
    EXPECT_EQ(ZellKit::getLocalizedMessage("hello").text, "Hi");

    for (const char* list : {R"({"languages": {}})", "[]", "{"}) {
        SCOPED_TRACE(list);
        folder.Write("texts/languages.json", list);
        log.Clear();
        EXPECT_EQ(sdk::LoadTexts(folder.Path()), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(ZellKit::availableLanguages().empty());
    }

    test_support::TempFolder empty;
    log.Clear();
    EXPECT_EQ(sdk::LoadTexts(empty.Path()), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Texts, AListThatLeavesTheTextsFolderIsNotFollowed) {
    // Valid tables outside the texts folder, one inside the content folder and one beyond it:
    // reading either would make its language available.
    folder.Write("secret.json", R"({"hello": "inside the content, outside texts/"})");
    folder.Write("texts/sub/fr.json", R"({"hello": "Salut"})");
    test_support::TempFolder elsewhere;
    elsewhere.Write("de.json", R"({"hello": "from anywhere on the disk"})");
    const std::string absolute = (elsewhere.Path() / "de.json").string();
    folder.Write("texts/en.json", R"({"hello": "Hi"})");
    folder.Write("texts/languages.json", R"({"languages": [
        {"language": "Russian", "file": "../secret.json"},
        {"language": "German", "file": ")" + absolute +
                                             R"("},
        {"language": "French", "file": "sub/../../secret.json"},
        {"language": "English", "file": "en.json"}]})");

    EXPECT_EQ(sdk::LoadTexts(folder.Path()), 1);

    EXPECT_EQ(ZellKit::availableLanguages(),
              std::vector<ZellKitLanguage>{ZellKitLanguage::English});
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& named :
         {std::string("../secret.json"), absolute, std::string("sub/../../secret.json")}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, named)) << named;
    }
    for (const std::string& line : errors) {
        EXPECT_NE(line.find("languages.json"), std::string::npos) << line;
        EXPECT_NE(line.find("not a path inside the texts folder"), std::string::npos) << line;
    }
}

TEST(LanguageNames, EveryLanguageReadsBackFromItsName) {
    for (int i = 0; i <= 43; ++i) {
        auto language = static_cast<ZellKitLanguage>(i);
        SCOPED_TRACE(i);
        ASSERT_FALSE(sdk::LanguageName(language).empty());
        EXPECT_EQ(sdk::LanguageFromName(sdk::LanguageName(language)), language);
    }
    EXPECT_EQ(sdk::LanguageName(ZellKitLanguage::German), "German");
    EXPECT_EQ(sdk::LanguageFromName("Hugarian"), ZellKitLanguage::Hungarian);
    EXPECT_EQ(sdk::LanguageFromName("english"), std::nullopt);
    EXPECT_TRUE(sdk::LanguageName(static_cast<ZellKitLanguage>(44)).empty());
}

// The game's own tables: every one loads, and each has exactly the English codes.
TEST_F(Texts, TheContentTablesAllHoldTheSameCodes) {
    const std::filesystem::path content = std::filesystem::path(DRIFTERS_SOURCE_DIR) / "content";
    ASSERT_GE(sdk::LoadTexts(content), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const sdk::TextTables& texts = sdk::Texts();
    ASSERT_EQ(texts.tables.count(ZellKitLanguage::English), 1u);
    std::set<std::string> english;
    for (const auto& [code, text] : texts.tables.at(ZellKitLanguage::English)) {
        english.insert(code);
    }
    for (const auto& [language, table] : texts.tables) {
        SCOPED_TRACE(std::string(sdk::LanguageName(language)));
        std::set<std::string> codes;
        for (const auto& [code, text] : table) {
            codes.insert(code);
            EXPECT_FALSE(text.empty()) << code;
        }
        EXPECT_EQ(codes, english);
    }
}

} // namespace
} // namespace sdk_tests
