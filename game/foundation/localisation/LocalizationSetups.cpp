// The text components of the localisation.

#include "game/foundation/localisation/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "sdk/ZellKit.h"

#include <map>
#include <memory>
#include <string>

namespace {

// The label of the component's object; a missing one is logged each time it is needed.
engine::TextLabel* LabelOf(const engine::Component& component) {
    engine::TextLabel* label = component.Object().Find<engine::TextLabel>();
    if (label == nullptr) {
        engine::Log::Warning("{} on '{}' has no TextLabel to fill", component.TypeName(),
                             component.Object().Name());
    }
    return label;
}

// One shared font asset per name: the language tables name fonts, and a label's font is known by
// its name alone.
engine::AssetRef<engine::FontAsset> FontNamed(const std::string& name) {
    static std::map<std::string, engine::AssetRef<engine::FontAsset>> fonts;
    // Looking up a new name adds an empty entry, which is filled below. Entries are never removed,
    // so a font asset made here stays for the rest of the run.
    auto& font = fonts[name];
    if (!font) {
        font = std::make_shared<engine::FontAsset>(name);
    }
    return font;
}

// Gives the label the current language's font in the style of the font it has, and rebuilds its
// mesh. A label without a font, or a game without the font table, keeps what it has.
void ApplyLanguageFont(engine::TextLabel& label) {
    if (!label.Font()) {
        return;
    }
    std::string font;
    // Instance throws when no table is registered. It is caught here so that the caller can still
    // fill the label's text, and the warning is logged once instead of for each label.
    try {
        font =
            LocalizationFontData::Instance().GetFontAsset(std::string_view(label.Font()->Name()));
    } catch (const SingletonNotFound&) {
        if (RunOnce::First("localisation: no font table")) {
            engine::Log::Warning("no LocalizationFontData is registered: texts keep their fonts");
        }
        return;
    }
    // An empty name means the table has no font for this style, so the label keeps its present
    // font.
    if (font.empty()) {
        return;
    }
    // The next language change reads the style from the font set here, so the names in the table
    // must carry the style part themselves. If an outline label received a font named without "_",
    // the next lookup would give it the first English font.
    label.SetFont(FontNamed(font));
    label.RebuildMesh();
}

} // namespace

// --- TextLocalizationSetup ---

void TextLocalizationSetup::OnStart() {
    SetupLocalization();
    languageSubscription =
        LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { SetupLocalization(); });
}

void TextLocalizationSetup::OnDestroyed() {
    // The subscription's callback captures this, so it must end with the component.
    languageSubscription.Reset();
}

// The routine runs on the shared host, not on this component, so it can outlive the component;
// that is why it gets a Ref. Two language changes before the SDK is ready start two routines, and
// both fill the label from the language current at that time.
void TextLocalizationSetup::SetupLocalization() {
    Coroutines::StartRoutine(FillWhenReady(engine::Ref<TextLocalizationSetup>(*this)));
}

// Static, with the Ref taken by value, so that the routine keeps its own copy and holds no bare
// this across the wait. A component destroyed meanwhile is skipped.
engine::Routine TextLocalizationSetup::FillWhenReady(engine::Ref<TextLocalizationSetup> self) {
    co_await engine::WaitUntil{[] {
        return ZellKit::isInitialized();
    }};
    if (TextLocalizationSetup* live = self.Get()) {
        live->Fill();
    }
}

void TextLocalizationSetup::Fill() {
    engine::TextLabel* label = LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    // Comes before the translation check, so an untranslated label still changes its font.
    ApplyLanguageFont(*label);
    LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(key);
    if (message.hasLocalization) {
        // The translation already has its line breaks; this second pass is for those typed into
        // prefix and additionalSymbols.
        label->SetText(
            LocalizationHelper::ReplaceLineBreaks(prefix + message.text + additionalSymbols));
    }
}

// --- MultipleLocalizationSetup ---

void MultipleLocalizationSetup::OnStart() {
    engine::TextLabel* label = LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    ApplyLanguageFont(*label);
    std::string text;
    for (const std::string& code : keys) {
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(code);
        // For an untranslated code the text is the code itself, which must not reach the screen.
        // Three codes giving "Big", no translation and "Sword" make "Big Sword " with the closing
        // blank.
        if (message.hasLocalization) {
            text += message.text;
            text += ' ';
        }
    }
    label->SetText(std::move(text));
}

// --- RVTicketLocalization ---

void RVTicketLocalization::OnStart() {
    SetupLocalization();
    languageSubscription =
        LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { SetupLocalization(); });
}

void RVTicketLocalization::OnDestroyed() {
    languageSubscription.Reset();
}

void RVTicketLocalization::SetupLocalization() {
    engine::TextLabel* label = LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    ApplyLanguageFont(*label);
    LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(ticket_code);
    if (message.hasLocalization) {
        label->SetText(countText + "\n<size=-20>" + message.text + "</size>");
    } else {
        // The fallback brings its own count, "X30", so countText has no effect in this case.
        label->SetText(FallbackText);
    }
}

// --- BossTextLocalization ---

void BossTextLocalization::OnStart() {
    SetupLocalization();
    languageSubscription =
        LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] { SetupLocalization(); });
}

void BossTextLocalization::OnDestroyed() {
    languageSubscription.Reset();
}

void BossTextLocalization::SetupLocalization() {
    engine::TextLabel* label = LabelOf(*this);
    if (label == nullptr) {
        return;
    }
    LocalizedMessage name = LocalizationHelper::GetLocalizedMessage(name_key);
    LocalizedMessage level = LocalizationHelper::GetLocalizedMessage(lvl_key);
    // Both are required so that a translation is never mixed with a raw code. "Ogre", "Level" and
    // lvl "7" give "Ogre" on the first line and "Level 7" on the second.
    if (name.hasLocalization && level.hasLocalization) {
        label->SetText(name.text + "\n" + level.text + " " + lvl);
    }
}
