#pragma once
// The game's one entry to the publisher SDK's texts and language: texts by code with up to five
// values, the player's language choice (stored under "languageSaveData" and handed to the SDK),
// and the change event that texts on screen redraw on. And the editor data of the fonts per
// language and of the selectable languages.
//
// A text's two characters backslash and n become a line break here (the SDK keeps them as they
// are stored). Main thread only.
//
// The text components fill a text label of their object from the SDK's texts, at start and again
// on every language change (MultipleLocalizationSetup only once, at start). Without a
// translation a label keeps its text (or, for the ticket label, shows its fixed fallback).
// The text components give their label the current language's font (LocalizationFontData, by the
// style in the name of the label's font) before they fill it.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "sdk/ZellKit.h"

#include <string>
#include <string_view>
#include <vector>

struct LocalizedMessage {
    // The translation, or what the SDK returns for an untranslated code (the code itself).
    std::string text;
    bool hasLocalization = false;
};

class LocalizationHelper {
public:
    // The stored language record.
    struct LanguageData {
        ZellKitLanguage selectedLanguage = ZellKitLanguage::English;
    };

    static constexpr const char* saveKey = "languageSaveData";

    // The SDK's text for the code with the values in its placeholders (absent values leave
    // theirs as they are), every backslash-n turned into a line break; hasLocalization is the
    // SDK's answer for the code.
    static LocalizedMessage GetLocalizedMessage(const std::string& code,
                                                const ZellKitTextValue& val1 = std::nullopt,
                                                const ZellKitTextValue& val2 = std::nullopt,
                                                const ZellKitTextValue& val3 = std::nullopt,
                                                const ZellKitTextValue& val4 = std::nullopt,
                                                const ZellKitTextValue& val5 = std::nullopt);
    static bool HasLocalizedMessage(const std::string& code);

    // Stores the choice under saveKey, tells the SDK to use it instead of the device's language,
    // then raises OnChangeLanguage.
    static void ChangeLanguage(ZellKitLanguage newLanguage);
    // The stored choice when there is one; else the SDK's current language, with Russian
    // reported as English.
    static ZellKitLanguage GetLanguage();

    // Every two-character sequence backslash-n becomes a line break.
    static std::string ReplaceLineBreaks(std::string_view text);

    // Raised after every ChangeLanguage. Listeners subscribe when they start; those that can be
    // destroyed during the run unsubscribe then.
    static inline engine::Event<> OnChangeLanguage;
};
RECORD_FIELDS(LocalizationHelper::LanguageData, selectedLanguage);

// The fonts of one language, by style position: 0 simple, 1 outline, 2 underlay, 3 bak.
struct Fonts {
    std::vector<std::string> fontAssets;
};
RECORD_FIELDS(Fonts, fontAssets);

// One row of the table from language to fonts.
struct LanguageFonts {
    ZellKitLanguage language = ZellKitLanguage::English;
    Fonts fonts;
};
RECORD_FIELDS(LanguageFonts, language, fonts);

// The registered asset that chooses a text's font for the current language. Fonts are named by
// plain strings; a font's name carries its style as its second "_"-separated part (for example
// family_outline_rest).
class LocalizationFontData final : public engine::DataAsset, public ISingletonObject {
public:
    static constexpr const char* simpleKey = "simple";
    static constexpr const char* outlineKey = "outline";
    static constexpr const char* underlayKey = "underlay";
    static constexpr const char* bakbak = "bak";

    // Editor-set: one row per language, English among them.
    std::vector<LanguageFonts> allAssets;

    void OnSingletonCreate() override {}

    // The registered asset (the registry's error when none is registered).
    static LocalizationFontData& Instance();

    // The first font of that language's list (the English list for a language not in the
    // table); "" when that list is missing or empty.
    std::string GetFontAsset(ZellKitLanguage languageKey) const;
    // The font of the SDK's current language (English when the table lacks it) in the style read
    // from the given font's name; a name without "_" gets the first English font. "" when the
    // list has no font at that position.
    std::string GetFontAsset(std::string_view fontAssetName) const;

    // The style position of a font name's second part: bak 3, simple 0, outline 1, underlay 2,
    // anything else 0.
    static int StyleIndex(std::string_view fontAssetName);

private:
    const Fonts* FontsOf(ZellKitLanguage language) const;
};
RECORD_FIELDS(LocalizationFontData, allAssets);

// The editor data of one selectable language for the language settings screen.
class LanguageData final : public engine::DataAsset {
public:
    ZellKitLanguage languageKey = ZellKitLanguage::English;
    // The language's name in its own language.
    std::string languageName;
    // The flag image, by name.
    std::string languageFlag;
};
RECORD_FIELDS(LanguageData, languageKey, languageName, languageFlag);

// One text code per label. The label is filled once the SDK reports that it is initialised: a
// routine on the shared host asks from the next frame on, once per frame, so even with the SDK
// ready the text changes one frame after the start or the language change.
class TextLocalizationSetup final : public engine::Component {
public:
    std::string key;
    // Put before and after the translation.
    std::string prefix;
    std::string additionalSymbols;

    void OnStart() override;
    void OnDestroyed() override;

    void SetupLocalization();

private:
    static engine::Routine FillWhenReady(engine::Ref<TextLocalizationSetup> self);
    void Fill();

    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(TextLocalizationSetup, key, prefix, additionalSymbols);

// Several codes joined in list order, each translation followed by one blank; codes without a
// translation are left out. Filled once, at start, without waiting for the SDK.
class MultipleLocalizationSetup final : public engine::Component {
public:
    std::vector<std::string> keys;

    void OnStart() override;
};
RECORD_FIELDS(MultipleLocalizationSetup, keys);

// The reward-ticket label: countText, a line break, then the translation in a smaller size.
// Does not wait for the SDK.
class RVTicketLocalization final : public engine::Component {
public:
    static constexpr const char* FallbackText = "X30\n<size=-20>Reward  tickets</size> ";

    std::string countText;
    std::string ticket_code;

    void OnStart() override;
    void OnDestroyed() override;

    void SetupLocalization();

private:
    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(RVTicketLocalization, countText, ticket_code);

// A boss's name, a line break, the level word, a blank and the level; changed only when both
// codes have a translation.
class BossTextLocalization final : public engine::Component {
public:
    std::string name_key;
    std::string lvl_key;
    // The level text.
    std::string lvl;

    void OnStart() override;
    void OnDestroyed() override;

    void SetupLocalization();

private:
    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(BossTextLocalization, name_key, lvl_key, lvl);
