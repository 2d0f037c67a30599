// Texts by code through the SDK, the stored language choice, and the font choice per language.

#include "game/foundation/localisation/Localization.h"

#include "game/foundation/save/SaveLoadSystem.h"

#include <cstddef>

// Line breaks are replaced after the SDK has put the values in, so a backslash-n inside a value
// becomes a break too.
LocalizedMessage LocalizationHelper::GetLocalizedMessage(
    const std::string& code, const ZellKitTextValue& val1, const ZellKitTextValue& val2,
    const ZellKitTextValue& val3, const ZellKitTextValue& val4, const ZellKitTextValue& val5) {
    ZellKitLocalizedMessage message =
        ZellKit::getLocalizedMessage(code, val1, val2, val3, val4, val5);
    return {ReplaceLineBreaks(message.text), message.hasLocalization};
}

bool LocalizationHelper::HasLocalizedMessage(const std::string& code) {
    return ZellKit::hasLocalizedMessage(code);
}

// The order matters: listeners refill their texts during Raise, so by then both the stored choice
// and the SDK must already have the new language.
void LocalizationHelper::ChangeLanguage(ZellKitLanguage newLanguage) {
    SaveLoadSystem::Save(saveKey, LanguageData{newLanguage});
    ZellKit::overrideSystemLanguage(newLanguage);
    OnChangeLanguage.Raise();
}

ZellKitLanguage LocalizationHelper::GetLanguage() {
    // A stored choice is returned unchanged, Russian included; only the SDK's own language goes
    // through the replacement below.
    if (SaveLoadSystem::HasKey(saveKey)) {
        return SaveLoadSystem::Load<LanguageData>(saveKey).selectedLanguage;
    }
    ZellKitLanguage language = ZellKit::currentLanguage();
    return language == ZellKitLanguage::Russian ? ZellKitLanguage::English : language;
}

std::string LocalizationHelper::ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds check keeps a backslash at the very end as it is. The four characters a,
        // backslash, n, b become three: a, line break, b.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

LocalizationFontData& LocalizationFontData::Instance() {
    return Singleton::GetSingleton<LocalizationFontData>();
}

// The first matching row wins if a language is listed twice. The pointer refers into allAssets, so
// it holds only while the table is unchanged.
const Fonts* LocalizationFontData::FontsOf(ZellKitLanguage language) const {
    for (const LanguageFonts& row : allAssets) {
        if (row.language == language) {
            return &row.fonts;
        }
    }
    return nullptr;
}

std::string LocalizationFontData::GetFontAsset(ZellKitLanguage languageKey) const {
    const Fonts* fonts = FontsOf(languageKey);
    // English steps in only for a language without a row; a row with an empty font list gives an
    // empty name.
    if (fonts == nullptr) {
        fonts = FontsOf(ZellKitLanguage::English);
    }
    return fonts != nullptr && !fonts->fontAssets.empty() ? fonts->fontAssets.front()
                                                          : std::string();
}

// For "family_outline_rest" the first "_" is at 6, the rest is "outline_rest" and the style is
// "outline", giving 1. With no second "_" the whole rest is the style. The match is exact,
// including case.
int LocalizationFontData::StyleIndex(std::string_view fontAssetName) {
    std::size_t first = fontAssetName.find('_');
    if (first == std::string_view::npos) {
        return 0;
    }
    std::string_view rest = fontAssetName.substr(first + 1);
    std::string_view style = rest.substr(0, rest.find('_'));
    if (style == bakbak) {
        return 3;
    }
    if (style == outlineKey) {
        return 1;
    }
    if (style == underlayKey) {
        return 2;
    }
    return 0; // simpleKey and anything else
}

std::string LocalizationFontData::GetFontAsset(std::string_view fontAssetName) const {
    const Fonts* fonts = nullptr;
    std::size_t position = 0;
    if (fontAssetName.find('_') == std::string_view::npos) {
        fonts = FontsOf(ZellKitLanguage::English);
    } else {
        fonts = FontsOf(ZellKit::currentLanguage());
        if (fonts == nullptr) {
            fonts = FontsOf(ZellKitLanguage::English);
        }
        position = static_cast<std::size_t>(StyleIndex(fontAssetName));
    }
    // A list too short for the style does not fall back to English: "family_bak" asks for position
    // 3, so a list of three fonts gives an empty name.
    if (fonts == nullptr || position >= fonts->fontAssets.size()) {
        return {};
    }
    return fonts->fontAssets[position];
}
