/*
 * Draws the level bar from the shared XP data and runs the step that follows a level-up. XP
 * changes go straight to UpdateUI and, once the first text has been asked for, move the fill
 * alone, because the text waits for isLevelUp. ShowLevelUp raises that flag, and a level-up
 * reaches it through a delay, the wait for a closed map and a possible interstitial. The text
 * routine then reads the data afresh, so it shows the level that holds at that moment.
 */
#include "game/progression/levels/PlayerLevelUIController.h"

#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/levels/LevelTexts.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/shop_ads/ADSController.h"

#include <algorithm>
#include <memory>

COMPONENT_TYPE_DEFINITION(PlayerLevelUIController);

void PlayerLevelUIController::OnStart() {
    playerController =
        engine::Ref<PlayerController>(Singleton::TryGetSingleton<PlayerController>());
    PlayerLevelData* data = playerLevelData.get();
    if (data != nullptr) {
        data->Localize();
        xpToken = data->OnXPChanged.Subscribe(*this, [this] { UpdateUI(); });
    }
    UIController::OnModifiersUIHide.Subscribe(*this, [this] { CheckToStartInter(); });
    SetupLevelText();
    languageSubscription = LocalizationHelper::OnChangeLanguage.SubscribeScoped([this] {
        if (PlayerLevelData* d = playerLevelData.get()) {
            d->Localize();
        }
        SetupLevelText();
    });
    // isLevelUp starts true, so with data present this call asks for the text again; the routine
    // started above is replaced and the text is typed once.
    UpdateUI();
    UIController::OnShowMap.Subscribe(*this, [this] { isMapOpen = true; });
    UIController::OnHideMap.Subscribe(*this, [this] { isMapOpen = false; });
    // A level-up that no perk window took never sees one close: its step follows the end of its
    // sequence instead.
    StaticEventBus::OnLevelUpAnimationEnd.Subscribe(*this, [this] { OnLevelUpSequenceEnd(); });
}

void PlayerLevelUIController::OnDestroyed() {
    if (PlayerLevelData* data = playerLevelData.get()) {
        // The data asset is shared and the callback captures this component, so it must be
        // detached here.
        data->OnXPChanged.Unsubscribe(xpToken);
    }
    xpToken = 0;
    languageSubscription.Reset();
}

void PlayerLevelUIController::UpdateUI() {
    const PlayerLevelData* data = playerLevelData.get();
    if (data == nullptr) {
        return;
    }
    if (engine::Image* fill = levelFillImage.Get()) {
        // Worked out from the XP and not read from PlayerLevel(), because OnXPChanged is raised
        // before curLevel catches up.
        const auto [min, max] = data->GetLevelBounds(data->CalculateLevel());
        const float xp = data->PlayerXP();
        // On a bar from 10 to 25, 16 XP fills 6 / 15 = 0.4. XP beyond the last threshold is
        // clamped to a full bar, and a bar without width is either full or empty, which avoids a
        // division by zero.
        const float share = max > min ? std::clamp((xp - min) / (max - min), 0.0f, 1.0f)
                                      : (xp >= max ? 1.0f : 0.0f);
        // Quick XP gains would otherwise leave two tweens writing the same fill; the new one
        // starts from wherever the fill stands.
        engine::Tweens::KillTarget(*fill);
        engine::Ref<engine::Image> fillRef(fill);
        engine::Tweens::Value<float>([fillRef] { return fillRef ? fillRef->FillAmount() : 0.0f; },
                                     [fillRef](const float& amount) {
                                         if (fillRef) {
                                             fillRef->SetFillAmount(amount);
                                         }
                                     },
                                     share, FillSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetTarget(*fill);
    }
    if (isLevelUp) {
        SetupLevelText();
        isLevelUp = false;
    }
}

void PlayerLevelUIController::SetupLevelText() {
    StopRoutine(textRoutine);
    textRoutine = StartRoutine(SetupLevelTextRoutine());
}

engine::Routine PlayerLevelUIController::SetupLevelTextRoutine() {
    co_await engine::WaitRealSeconds{TextDelaySeconds};
    // Looked up after the wait, since the label or the data may have gone in the meantime.
    engine::TextLabel* label = levelNumText.Get();
    const PlayerLevelData* data = playerLevelData.get();
    if (label == nullptr || data == nullptr) {
        co_return;
    }
    // A typing still running from an earlier rebuild must not type on into this text.
    engine::Tweens::KillTarget(*label);
    label->SetText(std::string());
    localizedStringFormat = level_texts::LocalizedFormat(lvl_code, lvl_default, levelNumFormat);
    const int level = data->CalculateLevel();
    label->SetText(level_texts::FormatLevel(localizedStringFormat, level + 1,
                                            level_texts::RankName(*data, level)));
    engine::TypeText(*label, TypeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetClock(engine::TweenClock::Real);
}

void PlayerLevelUIController::CheckToStartInter() {
    StartRoutine(LevelUpStepRoutine());
}

void PlayerLevelUIController::OnLevelUpSequenceEnd() {
    const PlayerController* hero = playerController.Get();
    const PlayerLevelController* levels = hero != nullptr ? hero->LevelController() : nullptr;
    // When a perk screen took the level-up, OnModifiersUIHide starts the step; starting it here as
    // well would run it twice.
    if (levels != nullptr && !levels->LastLevelUpHadPerkChoice()) {
        CheckToStartInter();
    }
}

engine::Routine PlayerLevelUIController::LevelUpStepRoutine() {
    co_await engine::WaitRealSeconds{InterDelaySeconds};
    co_await engine::WaitWhile{[this] {
        return isMapOpen;
    }};
    LevelUpStep();
}

void PlayerLevelUIController::LevelUpStep() {
    if (!ADSController::isInterstitialAvailable(InterstitialPlace, 0) ||
        ADSController::CountdownProcess) {
        ShowLevelUp();
        return;
    }
    // The text follows once, whichever comes first: the close, a show that showed nothing, or
    // the wait limit.
    engine::Ref<PlayerLevelUIController> self(this);
    // Shared through a pointer because the timer and the interstitial callbacks hold separate
    // copies of finish, and a flag captured by value would be set in one copy only. If the timer
    // fires at 30 s, a close at 40 s finds it true and returns.
    auto done = std::make_shared<bool>(false);
    auto finish = [self, done] {
        if (*done) {
            return;
        }
        *done = true;
        if (PlayerLevelUIController* ui = self.Get()) {
            ui->ShowLevelUp();
        }
    };
    // Not cancelled when the interstitial closes first; it then fires, finds done set and does
    // nothing.
    engine::Tweens::After(static_cast<float>(InterstitialWaitLimit), finish,
                          engine::TweenClock::Real);
    ADSController::interstitialShowCountdown(InterstitialPlace, [finish] {
        if (!ADSController::showInterstitial(InterstitialPlace, finish, 0)) {
            finish();
        }
    });
}

void PlayerLevelUIController::ShowLevelUp() {
    // Set before UpdateUI, which clears it once the text has been asked for, so the next XP change
    // moves only the fill.
    isLevelUp = true;
    UpdateUI();
}
