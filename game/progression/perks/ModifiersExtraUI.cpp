/*
 * Runs a one-offer window from its opening to the hand-over of the caller's kept action. Init
 * binds the buttons on its first call, takes the offer and opens the window; OnRvPressed and
 * OnContinuePressed are the two ways out. Both test `shown`, which Hide clears before its fade
 * begins, so the way out that comes first turns the other away. The winner also moves the action
 * out of onHideCallback, so it is not handed on twice. The tweens cover only what follows on
 * screen and the late hide event, and Show cancels whatever an earlier Hide still has pending.
 */
#include "game/progression/perks/ModifiersExtraUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersUI.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <utility>

namespace {

void ShowLabel(const engine::Ref<engine::TextLabel>& label, bool visible) {
    if (engine::TextLabel* text = label.Get()) {
        text->Object().SetActive(visible);
    }
}

} // namespace

void ModifiersExtraUI::Bind() {
    // Init calls this at each opening. Without the flag a second opening would subscribe again,
    // and one press would run its handler twice. The lookups are not repeated either, so the
    // services have to be registered before the first Init.
    if (bound) {
        return;
    }
    bound = true;
    if (auto* perks = Singleton::TryGetSingleton<Modifiers>()) {
        modifiers = engine::Ref<Modifiers>(perks);
    }
    if (auto* save = Singleton::TryGetSingleton<GlobalSaveData>()) {
        globalSaveData = engine::Ref<GlobalSaveData>(save);
    }
    if (engine::Button* button = continueButton.Get()) {
        button->OnClick.Subscribe(*this, [this] {
            engine::Haptics::Play(engine::HapticImpulse::Light);
            OnContinuePressed();
        });
    }
    if (ModifierButton* button = rvButton.Get()) {
        button->OnRvButtonPressed.Subscribe(
            *this, [this](const ModifierUpgrade&, ModifierButton& pressed) {
                OnRvPressed(pressed.GetTransform().WorldPosition());
            });
    }
    const Modifiers* perks = modifiers.Get();
    if (engine::Button* icon = modifierButton.Get();
        icon != nullptr && perks != nullptr && perks->upgrades->extraUpgradeIconButtonEnabled) {
        icon->OnClick.Subscribe(*this, [this, icon] {
            engine::Haptics::Play(engine::HapticImpulse::Light);
            OnRvPressed(icon->GetTransform().WorldPosition());
        });
    }
}

bool ModifiersExtraUI::Init(Callback selectCallback, bool ticketsAvailable) {
    Bind();
    Modifiers* perks = modifiers.Get();
    GlobalSaveData* save = globalSaveData.Get();
    if (perks == nullptr || save == nullptr) {
        engine::Log::Error("extra perk window '{}': no perk service or global save data is "
                           "registered; no extra perk is offered",
                           Object().Name());
        return false;
    }
    // Assigned before it is tested, so a refused Init leaves CurrentUpgrade empty instead of
    // holding the offer of an earlier opening.
    currentUpgrade =
        perks->upgrades->GetExtraUpgradeByIndex(save->data->extraModifierIndex.Value());
    if (!currentUpgrade) {
        return false;
    }
    onHideCallback = std::move(selectCallback);
    isTicketsAvailable = ticketsAvailable;
    if (engine::Button* icon = modifierButton.Get()) {
        icon->SetInteractable(perks->upgrades->extraUpgradeIconButtonEnabled);
    }
    Show();
    const ModifierKey key = currentUpgrade->key;
    if (ModifierButton* button = rvButton.Get()) {
        button->Init(*currentUpgrade, ModifiersUI::IconOf(perks, key),
                     ModifiersUI::UnderlayOf(perks, key), ModifiersUI::OfferText(perks, key, false),
                     true);
    }
    Redraw(isTicketsAvailable);
    AudioService::PlaySound(AudioKey::PlayerUpgrade_Reveal);
    engine::Log::Info("extra perk window: opens, offers {}",
                      ModifiersUI::Describe({*currentUpgrade}));
    return true;
}

void ModifiersExtraUI::FadeTo(float alpha, std::function<void()> then) {
    // Only one fade may drive the group's alpha. Starting a new one also drops the old one's
    // follow-up, which is how Show stops a fade-out from switching the reopened window off.
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        // With no content there is nothing to fade, but the follow-up still runs at once, so Hide
        // goes on to raise its event.
        if (then) {
            then();
        }
        return;
    }
    fade = engine::FadeTo(*group, alpha, FadeSeconds).SetRealTime();
    if (then) {
        fade.OnComplete(std::move(then));
    }
}

void ModifiersExtraUI::Show() {
    shown = true;
    // The fade-out may already be over and its delayed step waiting. Left alive, that step would
    // switch the content off in the middle of this opening.
    hiddenEvent.Kill();
    if (engine::CanvasGroup* group = content.Get()) {
        group->SetInteractable(true);
        group->SetBlocksTouches(true);
        group->SetAlpha(0.0f);
        group->Object().SetActive(true);
    }
    FadeTo(1.0f, {});
    for (const engine::Ref<engine::ParticleEmitter>& emitter : particles) {
        if (engine::ParticleEmitter* particle = emitter.Get()) {
            particle->Object().SetActive(true);
        }
    }
}

void ModifiersExtraUI::Hide() {
    shown = false;
    if (engine::CanvasGroup* group = content.Get()) {
        // Input goes at once, while the content stays active through the 0.5 s fade and the 1 s
        // delay, about 1.5 s in all.
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    engine::Ref<ModifiersExtraUI> self(this);
    FadeTo(0.0f, [self] {
        ModifiersExtraUI* live = self.Get();
        if (live == nullptr) {
            return;
        }
        live->hiddenEvent = engine::Tweens::After(HiddenEventDelay, [self] {
                                ModifiersExtraUI* window = self.Get();
                                if (window == nullptr) {
                                    return;
                                }
                                UIController::InvokeOnModifiersUIHide();
                                if (engine::CanvasGroup* group = window->content.Get()) {
                                    group->Object().SetActive(false);
                                }
                            }).SetTarget(*live);
    });
}

// Exactly one of the two labels is switched on. The perk window calls this too, when the ticket
// count changes while this window is shown.
void ModifiersExtraUI::Redraw(bool ticketsAvailable) {
    isTicketsAvailable = ticketsAvailable;
    ShowLabel(ticketsText, ticketsAvailable);
    ShowLabel(adsText, !ticketsAvailable);
}

void ModifiersExtraUI::OnRvPressed(glm::vec3 where) {
    if (!shown || !currentUpgrade) {
        return;
    }
    if (ModifiersUI::IsNoInternetConnection()) {
        UIController::InvokeNoInternetPopUp(where);
        return;
    }
    if (rewardedPending) {
        return;
    }
    // Set before the request: if the result arrives inside TryShowRewarded, the callback can
    // already clear the flag. Set afterwards, it would stay true and block later presses.
    rewardedPending = true;
    engine::Ref<ModifiersExtraUI> self(this);
    ADSController::RewardedCompleteType type = ADSController::RewardedCompleteType::None;
    const bool served = ADSController::TryShowRewarded(RvPlace, type, [self](bool rewarded) {
        ModifiersExtraUI* live = self.Get();
        if (live == nullptr) {
            return;
        }
        live->rewardedPending = false;
        // The player may have pressed continue while the ad was pending. The window is then no
        // longer shown, and the result must not hand out a perk or run the action again.
        if (!rewarded || !live->shown || !live->currentUpgrade) {
            return;
        }
        // A copy, so the log, the analytics and the perk service all get the same offer even if
        // one of these calls leads to a new Init that replaces currentUpgrade.
        const ModifierUpgrade upgrade = *live->currentUpgrade;
        live->Hide();
        if (ModifierButton* pressed = live->rvButton.Get()) {
            pressed->AnimateIcon();
        }
        engine::Log::Info("extra perk window: perk taken, {}", ModifiersUI::Describe({upgrade}));
        if (AnalyticsController* analytics = AnalyticsController::Find()) {
            analytics->OnModifierSelected(upgrade);
        }
        if (GlobalSaveData* save = live->globalSaveData.Get()) {
            // Moved on before the perk service gets the action: a following opening reads this
            // index and must find the next entry, for example 4 after entry 3 was taken.
            save->data->extraModifierIndex.SetValue(save->data->extraModifierIndex.Value() + 1);
        }
        Callback next = std::move(live->onHideCallback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing
        // this before the action runs also keeps an action stored by a nested Init from being
        // wiped.
        live->onHideCallback = nullptr;
        if (Modifiers* perks = live->modifiers.Get()) {
            perks->UpgradeModifier(upgrade.key, upgrade.addValue, next);
        } else if (next) {
            next();
        }
    });
    if (!served) {
        // No ad was started, so the flag is released here and the player can press again.
        rewardedPending = false;
        UIController::InvokeOnShowNoAdsUIPopUp(where);
    }
}

void ModifiersExtraUI::OnContinuePressed() {
    if (!shown) {
        return;
    }
    engine::Log::Info("extra perk window: continues without the extra perk");
    // Hiding comes first, so the window already counts as closed when the action runs. The saved
    // index is left alone here: an offer that was passed over stays the next one.
    Hide();
    Callback next = std::move(onHideCallback);
    onHideCallback = nullptr;
    if (next) {
        next();
    }
}

void ModifiersExtraUI::OnDestroyed() {
    // A window destroyed during the fade or the delay raises no hide event.
    fade.Kill();
    hiddenEvent.Kill();
}
