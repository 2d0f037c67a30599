// The game's localisation: texts with values and line breaks, the stored language and the
// Russian-as-English rule, the change event, the font choice, and the text components filling
// their labels (after the SDK is initialised where they wait for it).

#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/RegisterGame.h"
#include "sdk/Texts.h"

#include "game/foundation/startup/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Stands in each label before its component runs. A label that still holds it afterwards was left
// alone by the component.
constexpr const char* EditorText = "editor text";

// Declared before the world, so it checks after the world (and every component) is gone.
struct NoSubscriptionLeft {
    // Declaring the deleted copy constructor suppresses the implicit default constructor, so it
    // has to be asked for here.
    NoSubscriptionLeft() = default;
    NoSubscriptionLeft(const NoSubscriptionLeft&) = delete;
    NoSubscriptionLeft& operator=(const NoSubscriptionLeft&) = delete;
    // The check sits in a destructor because a test body or TearDown would run while the world and
    // its components still exist. The event is static and outlives them, so a handler left behind
    // would be called later for a component that is gone.
    ~NoSubscriptionLeft() {
        EXPECT_EQ(LocalizationHelper::OnChangeLanguage.HandlerCount(), 0u)
            << "a destroyed component kept its subscription";
    }
};

// Gives the tests a small English and a smaller German table. A test makes a label with MakeText,
// sets the component's codes and steps the world. Tests of components that wait for the SDK also
// call StartSdk; the others do without it.
class Localization : public ::testing::Test {
protected:
    Localization() {
        // The doubled backslashes put a real backslash and an n into the text, two characters,
        // which the helper has to turn into a line break. "gain" and "tip" have no German entry.
        sdk::SetTexts(ZellKitLanguage::English, {{"hello", "Hello"},
                                                 {"gain", "+{0} {1}\\n{2}"},
                                                 {"tip", "One\\ntwo\\\\n"},
                                                 {"tickets", "Reward tickets"},
                                                 {"boss", "Big Rat"},
                                                 {"level", "Level"}});
        sdk::SetTexts(ZellKitLanguage::German, {{"hello", "Hallo"},
                                                {"tickets", "Tickets"},
                                                {"boss", "Grosse Ratte"},
                                                {"level", "Stufe"}});
    }

    // The SDK started, ready after `delay` seconds of real time.
    static void StartSdk(double delay = 0.0, ZellKitLanguage language = ZellKitLanguage::English) {
        sdk::SdkSettings settings;
        settings.initDelaySeconds = delay;
        settings.language = language;
        // The settings have to be in place before the start, since they carry the delay and the
        // language that the start is to use.
        sdk::Configure(settings);
        ZellKit::Start(ZellKitConfig{"testkey"});
    }

    // Puts the label and the component on one object. The label's own SetText counts as its first,
    // so a SetCount of 1 later means that the component wrote nothing. The caller fills in the
    // codes after the return, which is early enough as long as no frame has been stepped.
    template <class T>
    T& MakeText(engine::TextLabel*& label) {
        engine::SceneObject& object = engine::SceneObject::Create("Text");
        label = &object.Add<engine::TextLabel>();
        label->SetText(EditorText);
        return object.Add<T>();
    }

    NoSubscriptionLeft subscriptionCheck;
    GameTestWorld world;
};

TEST_F(Localization, TextsTakeTheirValuesAndTurnBackslashNIntoLineBreaks) {
    // The three values replace {0}, {1} and {2} in order, and the line break comes from the
    // table's text.
    LocalizedMessage gain = LocalizationHelper::GetLocalizedMessage("gain", "5", "wood", "now");
    EXPECT_EQ(gain.text, "+5 wood\nnow");
    EXPECT_TRUE(gain.hasLocalization);
    // Every backslash-n pair, also one after another backslash.
    EXPECT_EQ(LocalizationHelper::GetLocalizedMessage("tip").text, "One\ntwo\\\n");
    // Placeholders without a value stay in the text as they are, and the line break is still
    // converted.
    EXPECT_EQ(LocalizationHelper::GetLocalizedMessage("gain", "1").text, "+1 {1}\n{2}");

    // A missing code comes back as its own text, so the text alone does not show that the
    // translation is missing. Callers have to look at hasLocalization.
    LocalizedMessage missing = LocalizationHelper::GetLocalizedMessage("no_such_code");
    EXPECT_EQ(missing.text, "no_such_code");
    EXPECT_FALSE(missing.hasLocalization);
    EXPECT_FALSE(LocalizationHelper::HasLocalizedMessage("no_such_code"));
    EXPECT_TRUE(LocalizationHelper::HasLocalizedMessage("tip"));
}

TEST(LocalizationLineBreaks, OnlyTheTwoCharacterSequenceBecomesALineBreak) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The edge cases are a lone backslash, the two characters in reverse order, and a line break
    // that is already real, all left unchanged. Of two backslashes before an n, the first stays
    // and the second forms the break.
    const Case cases[] = {
        {"", ""},       {"\\n", "\n"},     {"a\\nb\\nc", "a\nb\nc"}, {"\\", "\\"},
        {"n\\", "n\\"}, {"\\\\n", "\\\n"}, {"a\nb", "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LocalizationHelper::ReplaceLineBreaks(c.in), c.out);
    }
}

TEST(LocalizationLanguage, WithNothingStoredRussianIsReportedAsEnglish) {
    struct Case {
        ZellKitLanguage device;
        ZellKitLanguage reported;
    };
    const Case cases[] = {
        {ZellKitLanguage::Russian, ZellKitLanguage::English},
        {ZellKitLanguage::German, ZellKitLanguage::German},
        {ZellKitLanguage::Ukrainian, ZellKitLanguage::Ukrainian},
        {ZellKitLanguage::English, ZellKitLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        // A new world for each case, so no language stored earlier can hide the device's own.
        GameTestWorld world;
        sdk::SdkSettings settings;
        settings.language = c.device;
        sdk::Configure(settings);
        EXPECT_EQ(LocalizationHelper::GetLanguage(), c.reported);
        EXPECT_EQ(ZellKit::currentLanguage(), c.device) << "the SDK itself is not changed";
    }
}

TEST_F(Localization, AChosenLanguageIsStoredToldToTheSdkAndAnnounced) {
    sdk::SdkSettings settings;
    settings.language = ZellKitLanguage::Russian;
    sdk::Configure(settings);
    std::vector<ZellKitLanguage> seen;
    // The scoped subscription ends with the test, before the fixture counts the handlers that are
    // left. It is declared after the vector it writes to, so it also ends before that vector is
    // destroyed.
    engine::ScopedSubscription subscription =
        LocalizationHelper::OnChangeLanguage.SubscribeScoped([&] {
            // Both checks run inside the event. They hold only if ChangeLanguage has stored the
            // language and told the SDK before it raises the event; a handler that redraws a text
            // relies on that order.
            seen.push_back(ZellKit::currentLanguage());
            EXPECT_EQ(LocalizationHelper::GetLanguage(), ZellKit::currentLanguage());
        });

    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    // The language is saved as its number, 15 for German, so renumbering the enum would change the
    // meaning of existing saves.
    EXPECT_EQ(world.Store().GetString("languageSaveData"), "{\"selectedLanguage\":15}");
    EXPECT_EQ(LocalizationHelper::GetLocalizedMessage("hello").text, "Hallo");

    // A stored Russian is the player's choice and is reported as it is.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::Russian);
    EXPECT_EQ(LocalizationHelper::GetLanguage(), ZellKitLanguage::Russian);
    // One announcement for each change, in the order of the calls.
    EXPECT_EQ(seen,
              (std::vector<ZellKitLanguage>{ZellKitLanguage::German, ZellKitLanguage::Russian}));

    // The choice outlives the run; the SDK's override does not (the game applies none at start).
    world.ReopenStore();
    sdk::Reset();
    sdk::Configure(settings);
    // This Russian comes from the settings configured again above, not from an override, since the
    // reset dropped that.
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::Russian);
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::Spanish);
    world.ReopenStore();
    // The device is still set to Russian, so Spanish can only come from the reopened store.
    EXPECT_EQ(LocalizationHelper::GetLanguage(), ZellKitLanguage::Spanish);
}

TEST_F(Localization, ASceneTextIsFilledOnlyOnceTheSdkIsInitialised) {
    StartSdk(0.5);
    engine::TextLabel* label = nullptr;
    auto& setup = MakeText<TextLocalizationSetup>(label);
    setup.key = "hello";
    setup.prefix = "<b>";
    setup.additionalSymbols = "!\\n";
    // 0.45 s is still short of the 0.5 s delay. The next step takes the time to 0.55 s.
    world.StepSeconds(0.45, 0.05);
    EXPECT_EQ(label->Text(), EditorText);
    EXPECT_EQ(label->SetCount(), 1) << "only the test's own SetText";
    world.StepSeconds(0.1, 0.05);
    // The label gets the prefix, the translation and the additional symbols in that order, and the
    // backslash-n in the symbols becomes a line break as well.
    EXPECT_EQ(label->Text(), "<b>Hello!\n");

    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    // This component redraws through a routine, so the new text needs frames after the change. The
    // ticket and boss texts further down redraw inside the event.
    world.StepFrames(2);
    EXPECT_EQ(label->Text(), "<b>Hallo!\n");
    // One set by the test, one at the first fill and one for the new language.
    EXPECT_EQ(label->SetCount(), 3);
}

TEST_F(Localization, AFilledTextTakesTheLanguagesFontInTheStyleOfItsOwnFont) {
    auto fonts = std::make_shared<LocalizationFontData>();
    // The position in a list is the style: the simple font first, the outline font second. Both
    // languages have to keep the same order for a style to carry over.
    fonts->allAssets = {
        {ZellKitLanguage::English, {{"Lat_simple", "Lat_outline"}}},
        {ZellKitLanguage::German, {{"Ger_simple", "Ger_outline"}}},
    };
    // Registered before any frame runs, so the table can be found when the labels are filled.
    Singleton::AddSingleton(*fonts);
    StartSdk(0.0, ZellKitLanguage::German);
    engine::TextLabel* label = nullptr;
    auto& setup = MakeText<TextLocalizationSetup>(label);
    setup.key = "hello";
    // The part after the first underscore, "outline", names the style. In the German list that
    // leads to "Ger_outline".
    label->SetFont(std::make_shared<engine::FontAsset>("Lat_outline_SDF"));
    engine::TextLabel* bare = nullptr;
    MakeText<TextLocalizationSetup>(bare).key = "hello";
    world.StepFrames(3);
    ASSERT_TRUE(label->Font());
    EXPECT_EQ(label->Font()->Name(), "Ger_outline");
    // The font changes once, so the mesh is rebuilt once. The bare label below is filled without
    // any rebuild.
    EXPECT_EQ(label->MeshRebuildCount(), 1);
    EXPECT_EQ(label->Text(), "Hallo");
    EXPECT_FALSE(bare->Font()) << "a label without a font keeps none";
    EXPECT_EQ(bare->MeshRebuildCount(), 0);
}

TEST_F(Localization, ASceneTextWithoutTranslationKeepsItsEditorText) {
    StartSdk();
    engine::TextLabel* label = nullptr;
    MakeText<TextLocalizationSetup>(label).key = "no_such_code";
    world.StepFrames(5);
    // The code is missing in German too, so the change must not write the code itself into the
    // label. The set count of 1 also rules out a rewrite with the same text.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    world.StepFrames(5);
    EXPECT_EQ(label->Text(), EditorText);
    EXPECT_EQ(label->SetCount(), 1);
}

TEST_F(Localization, ADestroyedTextNoLongerRedraws) {
    StartSdk();
    engine::TextLabel* label = nullptr;
    auto& setup = MakeText<TextLocalizationSetup>(label);
    setup.key = "hello";
    world.StepFrames(3);
    // The one handler is the component's own, so the count of 0 further down shows that destroying
    // the object ended the subscription.
    ASSERT_EQ(LocalizationHelper::OnChangeLanguage.HandlerCount(), 1u);
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German); // a routine is now waiting
    engine::Destroy(setup.Object());
    // The waiting routine ends without touching the destroyed component (the address sanitizer
    // reports it if it does).
    world.StepFrames(3);
    EXPECT_EQ(LocalizationHelper::OnChangeLanguage.HandlerCount(), 0u);
    // A second change after the destruction checks that the event no longer reaches the component
    // either.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::English);
    world.StepFrames(3);
}

TEST_F(Localization, SeveralCodesAreJoinedOnceAtStart) {
    engine::TextLabel* label = nullptr;
    // The code without a translation is skipped. Each translated one is followed by a space, which
    // gives "Level " and "Hello " and so the space at the end.
    MakeText<MultipleLocalizationSetup>(label).keys = {"level", "no_such_code", "hello"};
    world.StepFrames(1); // no SDK start needed: it does not wait
    EXPECT_EQ(label->Text(), "Level Hello ");
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    world.StepFrames(3);
    EXPECT_EQ(label->Text(), "Level Hello ") << "set once";
    EXPECT_EQ(label->SetCount(), 2);
}

TEST_F(Localization, TheTicketLabelShowsTheCountAndTheSmallerTranslationOrItsFallback) {
    engine::TextLabel* label = nullptr;
    auto& ticket = MakeText<RVTicketLocalization>(label);
    ticket.countText = "X5";
    ticket.ticket_code = "tickets";
    world.StepFrames(1);
    EXPECT_EQ(label->Text(), "X5\n<size=-20>Reward tickets</size>");
    // No frame is stepped between the change and the check, so the redraw has to happen inside the
    // event.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(label->Text(), "X5\n<size=-20>Tickets</size>") << "redrawn at once";

    engine::TextLabel* other = nullptr;
    auto& untranslated = MakeText<RVTicketLocalization>(other);
    untranslated.countText = "X5";
    untranslated.ticket_code = "no_such_code";
    world.StepFrames(1);
    // The fallback is one fixed text. It brings its own count, X30 in place of the X5 set above,
    // and its double space and final space belong to it and are compared exactly.
    EXPECT_EQ(other->Text(), "X30\n<size=-20>Reward  tickets</size> ");
}

TEST_F(Localization, TheBossTextNeedsBothCodesTranslated) {
    struct Case {
        const char* nameKey;
        const char* levelKey;
        const char* text;
    };
    // With either code missing the label keeps its editor text whole; a half-translated name and
    // level is never shown.
    const Case cases[] = {
        {"boss", "level", "Big Rat\nLevel 7"},
        {"boss", "no_such_code", EditorText},
        {"no_such_code", "level", EditorText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextLabel* label = nullptr;
        auto& boss = MakeText<BossTextLocalization>(label);
        boss.name_key = c.nameKey;
        boss.lvl_key = c.levelKey;
        boss.lvl = "7";
        world.StepFrames(1);
        EXPECT_EQ(label->Text(), c.text);
        // Removes the round's component and gives the removal a frame, so that the next round
        // starts without it.
        engine::Destroy(boss.Object());
        world.StepFrames(1);
    }
    engine::TextLabel* label = nullptr;
    auto& boss = MakeText<BossTextLocalization>(label);
    boss.name_key = "boss";
    boss.lvl_key = "level";
    boss.lvl = "12";
    world.StepFrames(1);
    // Both parts follow the new language at once, while the level number 12 is kept.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(label->Text(), "Grosse Ratte\nStufe 12");
}

TEST(LocalizationFonts, TheStyleComesFromTheNameAndTheListFromTheLanguage) {
    GameTestWorld world;
    LocalizationFontData fonts;
    // Four styles by position: simple 0, outline 1, underlay 2, bak 3.
    fonts.allAssets = {
        {ZellKitLanguage::English, {{"Lat_simple", "Lat_outline", "Lat_underlay", "Lat_bak"}}},
        {ZellKitLanguage::Russian, {{"Cyr_simple", "Cyr_outline", "Cyr_underlay", "Cyr_bak"}}},
    };
    struct Case {
        ZellKitLanguage current;
        const char* name;
        const char* font;
    };
    // The name is split at the underscores. An unknown second part such as "bold" gives the simple
    // font of the current language, whereas a name with no second part gives the simple font of
    // the English list even under Russian. A language without a list uses the English list but
    // keeps the style.
    const Case cases[] = {
        {ZellKitLanguage::Russian, "Any_outline_SDF", "Cyr_outline"},
        {ZellKitLanguage::Russian, "Any_bak", "Cyr_bak"},
        {ZellKitLanguage::Russian, "Any_underlay", "Cyr_underlay"},
        {ZellKitLanguage::Russian, "Any_simple", "Cyr_simple"},
        {ZellKitLanguage::Russian, "Any_bold_outline", "Cyr_simple"}, // only the second part
        {ZellKitLanguage::Russian, "NoUnderscore", "Lat_simple"},
        {ZellKitLanguage::German, "Any_outline", "Lat_outline"}, // no German list
        {ZellKitLanguage::English, "Any_", "Lat_simple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookup by name takes the language from the SDK, so each case sets it first.
        ZellKit::overrideSystemLanguage(c.current);
        EXPECT_EQ(fonts.GetFontAsset(std::string_view(c.name)), c.font);
    }
    // The lookup by language has no name to take a style from and returns the simple font, from
    // the English list when the language has none of its own.
    EXPECT_EQ(fonts.GetFontAsset(ZellKitLanguage::Russian), "Cyr_simple");
    EXPECT_EQ(fonts.GetFontAsset(ZellKitLanguage::Thai), "Lat_simple");
    // The Russian list now ends at position 0, while "bak" asks for position 3. The result is an
    // empty name and not the simple font or the English one.
    fonts.allAssets[1].fonts.fontAssets.resize(1);
    ZellKit::overrideSystemLanguage(ZellKitLanguage::Russian);
    EXPECT_EQ(fonts.GetFontAsset(std::string_view("Any_bak")), "") << "no font at position 3";
}

// The content's own tables and the registered types, as the runner will use them.
TEST_F(Localization, AContentSceneFillsItsTextsFromTheContentTables) {
    // The scene file names its components by type, so both registrations have to come before the
    // load.
    RegisterGameTypes();
    engine::RegisterUiTypes();
    // The expected texts below come from these tables, so the test stops here if they were not
    // read.
    ASSERT_EQ(sdk::LoadTexts(std::filesystem::path(DRIFTERS_SOURCE_DIR) / "content"), 3);
    const auto& folder = world.Folder();
    // The scene at index 0 is the one that Load(0) opens further down.
    folder.Write("content/build.json", R"({ "scenes": [
        { "index": 0, "name": "MainScene", "path": "scenes/Main.json" } ] })");
    // The font table holds a single list and none for German (15), so the German lookup at the end
    // has to fall back.
    folder.Write("content/data/Fonts.json", R"({ "type": "LocalizationFontData", "fields": {
        "allAssets": [ { "language": 10, "fonts": { "fontAssets": ["Lat_simple"] } } ] } })");
    folder.Write("content/data/German.json", R"({ "type": "LanguageData", "fields": {
        "languageKey": 15, "languageName": "Deutsch", "languageFlag": "flag_de" } })");
    // The registry object lists the font table in its queue, which is how
    // LocalizationFontData::Instance() comes to find it. The four texts use one component type
    // each.
    folder.Write("content/scenes/Main.json", R"({ "objects": [
        { "id": "registry", "name": "registry", "components": [ { "type": "Singleton", "fields": {
            "initializationQueue": [ { "asset": "data/Fonts.json" } ] } } ] },
        { "id": "title", "name": "title", "components": [ { "type": "TextLabel", "fields": { "text": "Lang" } },
            { "type": "TextLocalizationSetup", "fields": {
                "key": "settings_language", "prefix": "", "additionalSymbols": ":" } } ] },
        { "id": "tip", "name": "tip", "components": [ { "type": "TextLabel" },
            { "type": "MultipleLocalizationSetup", "fields": {
                "keys": ["loading_tip", "location_2"] } } ] },
        { "id": "ticket", "name": "ticket", "components": [ { "type": "TextLabel" },
            { "type": "RVTicketLocalization", "fields": {
                "countText": "X5", "ticket_code": "reward_tickets" } } ] },
        { "id": "boss", "name": "boss", "components": [ { "type": "TextLabel" },
            { "type": "BossTextLocalization", "fields": {
                "name_key": "location_2", "lvl_key": "boss_level", "lvl": "3" } } ] } ] })");
    auto content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
    // The SDK starts with German before the scene loads, so the first fill is already in that
    // language.
    StartSdk(0.0, ZellKitLanguage::German);
    world.Engine().Scenes().SetSource(content);
    world.Engine().Scenes().Load(0);
    world.StepFrames(3);

    // Finds a label by the name of its object. A missing one gives a readable text, so the
    // comparison fails with that text in its message. The explicit std::string gives both returns
    // the same type, which the deduced return type requires.
    auto text = [](const char* name) {
        for (engine::TextLabel* label : engine::FindAllOfType<engine::TextLabel>()) {
            if (label->Object().Name() == name) {
                return label->Text();
            }
        }
        return std::string("(no label)");
    };
    EXPECT_EQ(text("title"), "Sprache:");
    EXPECT_EQ(text("tip"), "Baue deine Basis aus,\num mehr Ressourcen zu lagern Alter Hafen ");
    EXPECT_EQ(text("ticket"), "X5\n<size=-20>Belohnungstickets</size>");
    EXPECT_EQ(text("boss"), "Alter Hafen\nStufe 3");
    EXPECT_EQ(LocalizationFontData::Instance().GetFontAsset(ZellKitLanguage::German), "Lat_simple");
    auto german = content->LoadAssetOf<LanguageData>("data/German.json");
    EXPECT_EQ(german->languageKey, ZellKitLanguage::German);
    EXPECT_EQ(german->languageName, "Deutsch");

    LocalizationHelper::ChangeLanguage(ZellKitLanguage::Russian);
    // The title redraws through its routine and needs these frames, while the ticket has already
    // changed inside the event.
    world.StepFrames(2);
    EXPECT_EQ(text("title"), "Язык:");
    EXPECT_EQ(text("ticket"), "X5\n<size=-20>Билеты награды</size>");
    // The joined codes are set once at the start, so this label stays German after the change to
    // Russian.
    EXPECT_EQ(text("tip"), "Baue deine Basis aus,\num mehr Ressourcen zu lagern Alter Hafen ");
}

} // namespace
} // namespace game_tests
