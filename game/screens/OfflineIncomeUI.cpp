/*
 * Init fills the cells and the texts and may be called again; Show and Hide then drive one shared
 * fade tween, whose completion callback finishes each change of state. Starting a fade kills the
 * one before it along with its callback, so a Hide during the fade-in keeps the screen from
 * becoming pressable afterwards. The gameSoundsOff flag pairs switching the sounds off in Show
 * with switching them on again, in Hide or, if that never came, in OnDestroyed.
 */
#include "game/screens/OfflineIncomeUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/ResourceItemUI.h"

#include <utility>

namespace {

// Every "{0}" of the editor's format becomes the value; the rest stays as written.
std::string FormatMultiplier(const std::string& format, int value) {
    const std::string placeholder = "{0}";
    std::string out;
    std::size_t from = 0;
    // Scanning resumes after the placeholder just replaced, so inserted digits are not searched
    // again. With "x{0}" and 3 the placeholder is found at 1, out becomes "x3" and from becomes 4,
    // the length of the format, so the final substr adds an empty string.
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, from)) {
        out += format.substr(from, at - from) + std::to_string(value);
        from = at + placeholder.size();
    }
    return out + format.substr(from);
}

void ShowLabel(const engine::Ref<engine::TextLabel>& label, bool shown) {
    if (engine::TextLabel* text = label.Get()) {
        text->Object().SetActive(shown);
    }
}

} // namespace

void OfflineIncomeUI::Init(const engine::OrderedMap<int, int>& resources, int rvMultiplier,
                           bool isRvTicketsAvailable) {
    if (!buttonsBound) {
        // Once: a second Init must not make one press count twice.
        buttonsBound = true;
        if (engine::Button* button = rvButton.Get()) {
            button->OnClick.Subscribe(*this, [this] { OnRvButtonClick(); });
        }
        if (engine::Button* button = continueButton.Get()) {
            button->OnClick.Subscribe(*this, [this] { OnContinueButtonClick(); });
        }
    }
    InitResourceBar(resources);
    InitRvButton(rvMultiplier, isRvTicketsAvailable);
}

void OfflineIncomeUI::InitResourceBar(const engine::OrderedMap<int, int>& resources) {
    // The old cells' objects are destroyed before the list is cleared, since the list holds the
    // references used to reach them; a cell already gone is skipped.
    for (const engine::Ref<ResourceItemUI>& cell : cells) {
        if (cell.Get() != nullptr) {
            engine::Destroy(cell.Get()->Object());
        }
    }
    cells.clear();
    if (engine::Transform* bar = scrollBar.Get(); bar != nullptr && resources.Contains(0)) {
        bar->Object().SetActive(false);
    }
    // By now the old cells are gone, so a missing template leaves an empty list rather than
    // amounts from an earlier Init.
    const ResourceItemUI* prefab = resourceItemUIPrefab.Get();
    if (prefab == nullptr) {
        engine::Log::Error("offline income screen '{}' has no resource cell template; the "
                           "amounts are not listed",
                           Object().Name());
        return;
    }
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    if (catalogue == nullptr) {
        engine::Log::Warning("offline income screen '{}': no resource catalogue is registered; "
                             "the cells show no icons",
                             Object().Name());
    }
    for (const auto& [type, amount] : resources) {
        ResourceItemUI& cell = engine::Clone(*prefab, scrollRect.Get());
        cell.Object().SetActive(true);
        cell.Init(amount, catalogue != nullptr ? catalogue->GetResourceData(type).resourceSprite
                                               : engine::AssetRef<engine::Texture>());
        cells.emplace_back(&cell);
    }
}

void OfflineIncomeUI::InitRvButton(int rvMultiplier, bool isRvTicketsAvailable) {
    if (engine::TextLabel* text = rvText.Get()) {
        text->SetText(FormatMultiplier(rvTextFormat, rvMultiplier));
    }
    // The two labels get opposite states, so exactly one of the texts is switched on when both are
    // set.
    ShowLabel(adsText, !isRvTicketsAvailable);
    ShowLabel(ticketsText, isRvTicketsAvailable);
}

// Leaves the new tween in fade, so a caller attaches its completion callback right after this
// call. Other tweens targeting the group are stopped too, so that none of them works against this
// one.
void OfflineIncomeUI::FadeTo(float alpha, float seconds) {
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    engine::Tweens::KillTarget(*group);
    fade = engine::FadeTo(*group, alpha, seconds);
}

void OfflineIncomeUI::Show() {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        // Checked first: a screen that never shows reports no offer and leaves the game sounds on.
        engine::Log::Error("offline income screen '{}' has no content group; it cannot show",
                           Object().Name());
        return;
    }
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->OnRewardedOfferShow(RvPlace, "");
    }
    AudioService::GameSoundsOff();
    gameSoundsOff = true;
    // The group is made transparent and closed to input before it is activated, so it does not
    // appear at a leftover alpha or take a press during the fade.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksTouches(false);
    group->Object().SetActive(true);
    FadeTo(1.0f, ShowFadeSeconds);
    // The callback reaches the screen through a reference, not a bare this, so a destroyed screen
    // reads as null there.
    engine::Ref<OfflineIncomeUI> self(this);
    fade.OnComplete([self] {
        OfflineIncomeUI* screen = self.Get();
        if (screen == nullptr) {
            return;
        }
        if (engine::CanvasGroup* shown = screen->content.Get()) {
            shown->SetInteractable(true);
            shown->SetBlocksTouches(true);
        }
        screen->ShowParticles();
        AudioService::PlaySound(AudioKey::UI_Reveal);
    });
}

void OfflineIncomeUI::ShowParticles() {
    for (const engine::Ref<engine::ParticleEmitter>& emitter : particles) {
        if (engine::ParticleEmitter* particle = emitter.Get()) {
            particle->Object().SetActive(true);
        }
    }
}

void OfflineIncomeUI::Hide() {
    engine::CanvasGroup* group = content.Get();
    if (group != nullptr) {
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
        FadeTo(0.0f, HideFadeSeconds);
        engine::Ref<engine::CanvasGroup> ref(group);
        fade.OnComplete([ref] {
            if (engine::CanvasGroup* hidden = ref.Get()) {
                hidden->Object().SetActive(false);
            }
        });
    }
    engine::Haptics::Play(engine::HapticImpulse::Light);
    // Only a Show that switched the sounds off is undone, so a Hide without one, or a second Hide,
    // leaves the sounds alone.
    if (gameSoundsOff) {
        gameSoundsOff = false;
        AudioService::GameSoundsOn();
    }
}

void OfflineIncomeUI::OnRvButtonClick() {
    // Listeners run before the haptic; if one of them hides the screen, the impulse from Hide is
    // played first.
    OnRvButtonPressed.Raise();
    engine::Haptics::Play(engine::HapticImpulse::Light);
}

void OfflineIncomeUI::OnContinueButtonClick() {
    OnContinueButtonPressed.Raise();
    engine::Haptics::Play(engine::HapticImpulse::Light);
}

void OfflineIncomeUI::OnDestroyed() {
    fade.Kill();
    // A screen that goes while open (its scene unloads) must not leave the game silent.
    if (gameSoundsOff && !engine::Engine::Get().IsShuttingDown()) {
        gameSoundsOff = false;
        AudioService::GameSoundsOn();
    }
}
