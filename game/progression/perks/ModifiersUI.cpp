/*
 * Leads the player through the perk choices that level-ups bring, one window opening per choice.
 * The level-up event reaches OnLevelUpAnimationEnd, which queues the caller's callback, counts the
 * choices and starts ShowPlayerUpgrades. That reads the offers at the saved indices, opens the
 * window and lets Redraw spread them over the buttons. With no services, no gained level or no
 * offers, control goes straight to OnUpgradeCompleteCallback instead of waiting for a press. The
 * gate for rewarded offers, isRvEnabled, is set at each level-up and shared by the reroll button,
 * the rewarded perk and the extra window.
 */
#include "game/progression/perks/ModifiersUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/clock/ConnectionChecker.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersExtraUI.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

void ShowLabel(const engine::Ref<engine::TextLabel>& label, bool shown) {
    if (engine::TextLabel* text = label.Get()) {
        text->Object().SetActive(shown);
    }
}

} // namespace

// Missing services are logged, but the level-up event is subscribed all the same: its handler must
// still take the callback and complete the level-up without a choice.
void ModifiersUI::OnStart() {
    if (auto* perks = Singleton::TryGetSingleton<Modifiers>()) {
        modifiers = engine::Ref<Modifiers>(perks);
    } else {
        engine::Log::Error("perk window '{}': no perk service is registered; level-ups go on "
                           "without a perk choice",
                           Object().Name());
    }
    if (auto* save = Singleton::TryGetSingleton<GlobalSaveData>()) {
        globalSaveData = engine::Ref<GlobalSaveData>(save);
        // Tickets can change while the window is open, so the ad and ticket labels follow the
        // saved count instead of being set only on opening.
        save->data->rewardTickets.OnValueChanged.Subscribe(*this, [this](int) { UpdateAdsText(); });
    } else {
        engine::Log::Error("perk window '{}': no global save data is registered; level-ups go "
                           "on without a perk choice",
                           Object().Name());
    }
    UIController::OnLevelUpAnimationEnd.Subscribe(
        *this, [this](int level, int received, const Callback& callback) {
            OnLevelUpAnimationEnd(level, received, callback);
        });
    if (ModifiersRerollButton* reroll = rerollButton.Get()) {
        reroll->OnButtonPressed.Subscribe(*this, [this] { OnRerollPressed(); });
    }
    for (const engine::Ref<ModifierButton>& ref : buttons) {
        if (ModifierButton* button = ref.Get()) {
            button->OnButtonPressed.Subscribe(
                *this, [this](const ModifierUpgrade& upgrade, ModifierButton& pressed) {
                    OnRegularPressed(upgrade, pressed);
                });
            button->OnRvButtonPressed.Subscribe(
                *this,
                [this](const ModifierUpgrade&, ModifierButton& pressed) { OnRvPressed(pressed); });
        }
    }
}

void ModifiersUI::OnDestroyed() {
    // The owner subscriptions end with this component; the tweens are bound to it or its group.
    fade.Kill();
    switchOff.Kill();
    rerollStep.Kill();
}

// Null without a perk service. The pointer is borrowed from the service, so callers fetch it anew
// and test it instead of storing it.
const ModifiersUpgradesData* ModifiersUI::Offers() const {
    const Modifiers* perks = modifiers.Get();
    return perks != nullptr ? perks->upgrades.get() : nullptr;
}

// Missing save data counts as no tickets, which makes the labels show the ad version.
bool ModifiersUI::TicketsHeld() const {
    const GlobalSaveData* save = globalSaveData.Get();
    return save != nullptr && save->data->rewardTickets.Value() > 0;
}

// Needs both the level gate of the last level-up and the switch in the offer data, so the answer
// can change from one level-up to the next.
bool ModifiersUI::IsExtraUIAvailable() const {
    const ModifiersUpgradesData* offers = Offers();
    return isRvEnabled && offers != nullptr && offers->rvExtraUpgradeEnabled;
}

bool ModifiersUI::IsNoInternetConnection() {
    return !ConnectionChecker::CheckInternetConnection();
}

void ModifiersUI::OnLevelUpAnimationEnd(int level, int receivedLevels, const Callback& callback) {
    // A negative count is treated as 0, so it cannot take away choices that are still owed to an
    // earlier level-up.
    const int gained = receivedLevels > 0 ? receivedLevels : 0;
    const ModifiersUpgradesData* offers = Offers();
    playerLevel = level + 1;
    // The gate compares the level after the step: with requireLevelForRv at 5, an event with level
    // 4 already opens it.
    isRvEnabled = offers != nullptr && level + 1 >= offers->requireLevelForRv;
    // Queued before any of the branches below. Each of them relies on it being there, and a
    // level-up that arrives during a choice would otherwise lose its callback.
    modifierSelectCallback.push_back(callback);
    // Only the count grows and the open window stays as it is: with 2 choices left and 1 level
    // gained, 3 are to be made. Opening again here would replace the offers under the player's
    // finger.
    if (choosing) {
        // Still choosing for an earlier level-up: its choices are made first, then these.
        levelUpgradesCount += gained;
        engine::Log::Info("perk window: level {} reached while choosing; {} choices to make",
                          playerLevel, levelUpgradesCount);
        return;
    }
    levelUpgradesCount = gained;
    choosing = true;
    // Nothing can be chosen in these cases, so the window stays closed and the level-up is
    // completed right away.
    if (offers == nullptr || globalSaveData.Get() == nullptr || gained == 0) {
        OnUpgradeCompleteCallback();
        return;
    }
    ShowPlayerUpgrades();
}

void ModifiersUI::UpdateUpgradeData() {
    const ModifiersUpgradesData* offers = Offers();
    const GlobalSaveData* save = globalSaveData.Get();
    if (offers == nullptr || save == nullptr) {
        // Old offers are dropped as well, so ShowPlayerUpgrades takes its "no offer" way instead
        // of showing perks from an earlier choice.
        currentUpgrades.clear();
        currentRvUpgrade.reset();
        return;
    }
    // Regular and rewarded offers advance on separate saved indices, so the two lists need not
    // keep step with each other.
    currentUpgrades = offers->GetUpgradesByIndex(save->data->modifierIndex.Value());
    // Asked only when it would be shown: a build without rewarded offers says so only when one
    // is due.
    currentRvUpgrade.reset();
    if (isRvEnabled && offers->rvUpgradeEnabled) {
        currentRvUpgrade = offers->GetRvUpgradeByIndex(save->data->rvModifierIndex.Value());
    }
}

void ModifiersUI::ShowPlayerUpgrades() {
    UpdateUpgradeData();
    // Tested before Show, so an empty entry does not make the window flash up. Only the regular
    // offers count: a rewarded offer alone does not open it.
    if (currentUpgrades.empty()) {
        engine::Log::Info("perk window: no perk offer for level {}; the level-up goes on "
                          "without a choice",
                          GetCurrentUpgradeLevel());
        OnUpgradeCompleteCallback();
        return;
    }
    Show();
    Redraw();
    engine::Log::Info("perk window: opens for level {} (choice {} left of this level-up), offers "
                      "{}{}",
                      GetCurrentUpgradeLevel(), levelUpgradesCount, Describe(currentUpgrades),
                      currentRvUpgrade && isRvEnabled
                          ? "; rewarded " + Describe({*currentRvUpgrade})
                          : std::string());
}

void ModifiersUI::FadeTo(float alpha) {
    // The old fade has to go first, or a fade-out and a fade-in would both write the group's
    // alpha. There is no follow-up here: Hide switches the content off with its own timer, so Show
    // has to stop that one separately.
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    fade = engine::FadeTo(*group, alpha, FadeSeconds).SetRealTime();
}

void ModifiersUI::Show() {
    // A hide still switching the window off (the next choice came before its delay was over)
    // must not take this choice away.
    switchOff.Kill();
    rerollStep.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetInteractable(true);
        group->SetBlocksTouches(true);
        // Starts from transparent even if a fade-out was cut short halfway, so each opening fades
        // in over its full length.
        group->SetAlpha(0.0f);
        group->Object().SetActive(true);
        FadeTo(1.0f);
    }
    UIController::InvokeOnModifiersUIShow();
    for (const engine::Ref<engine::ParticleEmitter>& emitter : particles) {
        if (engine::ParticleEmitter* particle = emitter.Get()) {
            particle->Object().SetActive(true);
        }
    }
    AudioService::PlaySound(AudioKey::PlayerUpgrade_Reveal);
}

void ModifiersUI::Hide() {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    // Touches are refused from the first moment of the fade, so a second tap on a perk cannot
    // count as another choice.
    group->SetInteractable(false);
    group->SetBlocksTouches(false);
    FadeTo(0.0f);
    // The delayed step holds a Ref, not the raw pointer, because the group may be destroyed before
    // the delay is over.
    engine::Ref<engine::CanvasGroup> ref(group);
    switchOff = engine::Tweens::After(animationCompleteTime, [ref] {
                    if (engine::CanvasGroup* hidden = ref.Get()) {
                        hidden->Object().SetActive(false);
                    }
                }).SetTarget(*this);
}

// Reads currentUpgrades and currentRvUpgrade as they are, so UpdateUpgradeData has to run first;
// otherwise the buttons would show the offers of the choice before.
void ModifiersUI::Redraw() {
    InitRerollButton();
    InitModifiersButtons();
    SetLevelText(GetCurrentUpgradeLevel());
    UpdateAdsText();
}

void ModifiersUI::InitRerollButton() {
    const ModifiersUpgradesData* offers = Offers();
    if (ModifiersRerollButton* reroll = rerollButton.Get()) {
        reroll->Init(isRvEnabled && offers != nullptr && offers->rvRerollEnabled, TicketsHeld());
    }
}

void ModifiersUI::InitModifiersButtons() {
    const Modifiers* perks = modifiers.Get();
    const ModifiersUpgradesData* offers = Offers();
    const bool rvShown = isRvEnabled && offers != nullptr && offers->rvUpgradeEnabled;
    // Counts regular buttons only. The rewarded button can stand anywhere in the list without
    // shifting which offer a regular button gets.
    std::size_t regular = 0;
    for (const engine::Ref<ModifierButton>& ref : buttons) {
        ModifierButton* button = ref.Get();
        if (button == nullptr) {
            continue;
        }
        if (button->IsRvButton()) {
            // UpdateUpgradeData leaves this empty when rewarded offers are switched off, the level
            // is too low or no entry is found, and the button is hidden in each case.
            if (!currentRvUpgrade) {
                button->Object().SetActive(false);
                continue;
            }
            const ModifierKey key = currentRvUpgrade->key;
            button->Init(*currentRvUpgrade, IconOf(perks, key), UnderlayOf(perks, key),
                         OfferText(perks, key, true), rvShown);
            continue;
        }
        // An entry with fewer offers than the window has buttons leaves the rest hidden.
        const bool offered = regular < currentUpgrades.size();
        button->Object().SetActive(offered);
        if (offered) {
            const ModifierUpgrade& upgrade = currentUpgrades[regular];
            button->Init(upgrade, IconOf(perks, upgrade.key), UnderlayOf(perks, upgrade.key),
                         OfferText(perks, upgrade.key, false), rvShown);
        }
        // Advances for hidden buttons too, but not for unset references, which were skipped above
        // and so do not use up an offer.
        ++regular;
    }
}

void ModifiersUI::SetLevelText(int level) {
    if (engine::TextLabel* text = levelText.Get()) {
        text->SetText(std::to_string(level));
    }
}

void ModifiersUI::UpdateAdsText() {
    const bool tickets = TicketsHeld();
    ShowLabel(adsText, !tickets);
    ShowLabel(ticketsText, tickets);
    if (ModifiersRerollButton* reroll = rerollButton.Get()) {
        reroll->UpdateAdsText(tickets);
    }
    // A closed extra window needs no update, as its Init receives the current ticket flag when it
    // opens.
    if (ModifiersExtraUI* extra = extraUI.Get(); extra != nullptr && extra->IsShown()) {
        extra->Redraw(tickets);
    }
}

ModifiersUI::Callback ModifiersUI::Once(void (ModifiersUI::*step)()) {
    // The continuation is run by the hero's animation; a listener that calls it twice, or after
    // this window went, must not choose twice or touch a destroyed window.
    engine::Ref<ModifiersUI> self(this);
    // Shared, because std::function may be copied along the way: a bool held by value would give
    // each copy its own flag, and two copies could both run the step. Each call of Once makes a
    // new flag, so one choice does not block the next.
    auto used = std::make_shared<bool>(false);
    return [self, used, step] {
        if (*used) {
            return;
        }
        *used = true;
        // The flag is already set at this point, so a step that leads back to the same
        // continuation does not run a second time.
        if (ModifiersUI* live = self.Get()) {
            (live->*step)();
        }
    };
}
