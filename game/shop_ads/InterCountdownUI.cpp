/*
 * Runs a three-second count before an interstitial, gives the hero a resource gift and hands
 * control back to the ad through a stored end action. A hub event enters at ShowCountdown, which
 * stores the action and starts the CountDown routine; that routine ends in ShowGift, and the close
 * button leads to Hide. Disabling or destroying the component goes through ReleaseEndAction
 * instead. Both exits move the action out of the shared callback field, so one request runs its
 * action at most once. The visual parts are optional: an unset reference skips its own effect and
 * the flow goes on.
 */
#include "game/shop_ads/InterCountdownUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

// The getter supplies the start value, so a tween begins from whatever the component shows at that
// time. Both closures test the Ref at each call: a tween that outlives its component reads 0 and
// sets nothing.
template <class C, class Get, class Set>
engine::Tween Animate(C& target, Get get, Set set, float to, float duration) {
    engine::Ref<C> ref(&target);
    return engine::Tweens::Value<float>(
               [ref, get] { return ref.Get() != nullptr ? get(*ref.Get()) : 0.0f; },
               [ref, set](const float& value) {
                   if (C* c = ref.Get()) {
                       set(*c, value);
                   }
               },
               to, duration)
        .SetTarget(target);
}

engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float duration) {
    return Animate(
        group, [](const engine::CanvasGroup& g) { return g.Alpha(); },
        [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }, to, duration);
}

engine::Tween FadeImage(engine::Image& image, float to, float duration) {
    return Animate(
        image, [](const engine::Image& i) { return i.Alpha(); },
        [](engine::Image& i, float a) { i.SetAlpha(a); }, to, duration);
}

engine::Tween FadeText(engine::TextLabel& label, float to, float duration) {
    return Animate(
        label, [](const engine::TextLabel& l) { return l.Alpha(); },
        [](engine::TextLabel& l, float a) { l.SetAlpha(a); }, to, duration);
}

// Written out rather than built on Animate, which handles float values only; the Ref test serves
// the same purpose here.
engine::Tween MoveAnchored(engine::RectTransform& rect, glm::vec2 to, float duration) {
    engine::Ref<engine::RectTransform> ref(&rect);
    return engine::Tweens::Value<glm::vec2>(
               [ref] {
                   return ref.Get() != nullptr ? ref.Get()->AnchoredPosition() : glm::vec2(0.0f);
               },
               [ref](const glm::vec2& position) {
                   if (engine::RectTransform* r = ref.Get()) {
                       r->SetAnchoredPosition(position);
                   }
               },
               to, duration)
        .SetTarget(rect);
}

} // namespace

void InterCountdownUI::OnStart() {
    UIController::OnShowCountDown.Subscribe(
        *this, [this](const EndAction& endAction) { ShowCountdown(endAction); });
    if (engine::Button* button = closeButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { Hide(); });
    }
    if (const engine::RectTransform* badge = smallContent.Get()) {
        // Taken once, before any count moves the badge: every later count places it relative to
        // this point, so repeated counts do not drift.
        smallContentStartPos = badge->AnchoredPosition();
    }
    if (const engine::Image* background = tint.Get()) {
        // Read before ShowCountdown first sets the alpha to 0; ShowGift fades back to this value.
        tintAlpha = background->Alpha();
    }
    // Either service may still be missing here; Hero and ShowGift look again when the reference is
    // empty.
    sceneController = Singleton::TryGetSingleton<SceneController>();
    player = Singleton::TryGetSingleton<PlayerController>();
}

float InterCountdownUI::BadgeOffset() const {
    // With a screen height of 1920 and the default 10 percent, the offset is 1920 * 10 / 100 =
    // 192.
    return engine::ScreenSpace::Height() * smallContentOffsetInScreenPercent / 100.0f;
}

void InterCountdownUI::ShowCountdown(const EndAction& endAction) {
    if (!IsActiveAndEnabled()) {
        // It could not count (its routine would be refused): the ad goes ahead without it.
        if (endAction) {
            endAction();
        }
        return;
    }
    callback = endAction;
    if (engine::Image* background = tint.Get()) {
        background->SetAlpha(0.0f);
    }
    if (engine::RectTransform* panel = content.Get()) {
        // Scale 0 keeps the gift panel out of sight during the count; ShowGift scales it up to 1.
        panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::TextLabel* label = countDownText.Get()) {
        label->SetText("3");
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        FadeGroup(*group, 1.0f, 0.5f).SetEase(engine::Ease::OutSine);
    }
    if (engine::RectTransform* badge = smallContent.Get()) {
        // Tweens left from an earlier count would otherwise go on writing the position set next.
        engine::Tweens::KillTarget(badge->Object());
        // Starts one offset below the resting place and rises to it: with a resting y of 0 and an
        // offset of 192, from -192 to 0.
        badge->SetAnchoredPosition(smallContentStartPos - glm::vec2(0.0f, BadgeOffset()));
        MoveAnchored(*badge, smallContentStartPos, 0.5f).SetEase(engine::Ease::OutBack);
        engine::ShakeRotation(badge->GetTransform(), 1.0f, engine::Strength(15.0f, 5.0f, 90.0f));
    }
    std::string message = LocalizationHelper::HasLocalizedMessage(countDownText_key)
                              ? LocalizationHelper::GetLocalizedMessage(countDownText_key).text
                              : countDownText_default;
    engine::Log::Info("interstitial count-down: 3 s before the ad");
    // A new request restarts the count: one routine at a time, or two would both give a gift.
    StopRoutine(countdown);
    countdown = StartRoutine(CountDown(std::move(message)));
}

// The message is taken by value because the routine outlives the call that starts it; a reference
// to the caller's local string would dangle after the first wait.
engine::Routine InterCountdownUI::CountDown(std::string message) {
    // Three passes of one second each. With the default texts the label reads "Ad in 3", "Ad in
    // 2", "Ad in 1", and the gift follows at the third second.
    for (int number = 3; number >= 1; --number) {
        if (engine::TextLabel* label = countDownText.Get()) {
            // The pass before faded the label to 0 and scaled it to 1.1, so both are reset or the
            // next number would stay invisible.
            label->SetAlpha(1.0f);
            label->GetTransform().SetLocalScale(glm::vec3(1.0f));
            label->SetText(SimpleTypeExtentions::FillFormat(countDownTextFormat,
                                                            {message, std::to_string(number)}));
            engine::ScaleTo(label->GetTransform(), 1.1f, 1.0f).SetEase(engine::Ease::OutCirc);
            FadeText(*label, 0.0f, 1.0f).SetEase(engine::Ease::InQuart);
        }
        co_await engine::WaitSeconds{1.0};
    }
    ShowGift();
}

PlayerController* InterCountdownUI::Hero() {
    if (player.Get() == nullptr) {
        player = Singleton::TryGetSingleton<PlayerController>();
    }
    return player.Get();
}

void InterCountdownUI::ShowGift() {
    PlayerController* hero = Hero();
    if (sceneController.Get() == nullptr) {
        sceneController = Singleton::TryGetSingleton<SceneController>();
    }
    if (hero != nullptr) {
        // Hide and ReleaseEndAction make the matching call with true; a new way out of the gift
        // state must do so too.
        hero->PlayerAIControll(false);
    }
    // Without a hero the pop-up's own position is used for the search, and without a scene service
    // the type falls back to 0.
    const glm::vec3 at = hero != nullptr ? hero->GetPosition() : GetTransform().WorldPosition();
    const SceneController* scene = sceneController.Get();
    lastGiftType = scene != nullptr ? scene->GetNearestResources(at) : 0;
    // The upper bound is exclusive, so the + 1 makes GiftMax itself reachable: 10 up to 29.
    lastGiftAmount = engine::GameRandom().Range(GiftMin, GiftMax + 1);
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory != nullptr) {
        inventory->AddResource(lastGiftType, lastGiftAmount);
    } else {
        // The pop-up still shows and closes, so the ad is not lost with the gift.
        engine::Log::Warning("count-down gift of {} x resource {} not given: no hero inventory",
                             lastGiftAmount, lastGiftType);
    }
    std::string name;
    engine::AssetRef<engine::Texture> icon;
    if (const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
        name = NameOfKey(catalogue->resourcesKeys, lastGiftType);
        // A type without an entry is logged by the catalogue and shows no icon.
        icon = catalogue->GetResourceData(lastGiftType).resourceSprite;
    } else {
        engine::Log::Warning("count-down gift of resource {} shown without name or icon: no "
                             "resource catalogue is registered",
                             lastGiftType);
    }
    engine::Log::Info("interstitial count-down: a gift of {} of resource {} ('{}')", lastGiftAmount,
                      lastGiftType, name);
    if (engine::TextLabel* label = resText.Get()) {
        label->SetText(SimpleTypeExtentions::FillFormat(resTextFormat,
                                                        {std::to_string(lastGiftAmount), name}));
    }
    if (engine::Image* image = resImage.Get()) {
        image->SetSprite(std::move(icon));
    }
    if (engine::Button* button = closeButton.Get()) {
        // Hide switches the button and the group off, so each gift has to switch them on again.
        button->SetInteractable(true);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksTouches(true);
    }
    if (engine::RectTransform* panel = content.Get()) {
        engine::ScaleTo(panel->GetTransform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    if (engine::RectTransform* badge = smallContent.Get()) {
        engine::Tweens::KillTarget(badge->Object());
        // Sinks by one offset from where it is now; from its resting place that ends where the
        // next count starts it.
        MoveAnchored(*badge, badge->AnchoredPosition() - glm::vec2(0.0f, BadgeOffset()), 0.5f)
            .SetEase(engine::Ease::InSine);
    }
    if (engine::Image* background = tint.Get()) {
        FadeImage(*background, tintAlpha, 0.5f).SetEase(engine::Ease::OutSine);
    }
}

void InterCountdownUI::OnDisabled() {
    // Stopped before the action runs, so the count cannot go on to show a gift for an ad already
    // released.
    StopRoutine(countdown);
    ReleaseEndAction();
}

void InterCountdownUI::OnDestroyed() {
    // If OnDisabled has already released the action, callback is empty and this call does nothing.
    ReleaseEndAction();
}

void InterCountdownUI::ReleaseEndAction() {
    // At quit the ad has nowhere to show; nothing is kept waiting for it either.
    if (!callback || engine::Engine::Get().IsShuttingDown()) {
        callback = nullptr;
        return;
    }
    if (PlayerController* hero = Hero()) {
        hero->PlayerAIControll(true);
    }
    // Emptied before the call, so an action that leads back here finds nothing to run a second
    // time.
    EndAction end = std::move(callback);
    callback = nullptr;
    end();
}

void InterCountdownUI::Hide() {
    if (PlayerController* hero = Hero()) {
        hero->PlayerAIControll(true);
    }
    if (engine::Button* button = closeButton.Get()) {
        // Switched off before the end action runs, so another press does not start a second close.
        button->SetInteractable(false);
    }
    // Taken out first: the end action may raise a new count-down, which stores its own.
    EndAction end = std::move(callback);
    callback = nullptr;
    engine::Log::Info("interstitial count-down closed{}", end ? ": the ad runs" : "");
    if (end) {
        end();
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // A fade-in still running would raise the alpha again after it is set to 0.
        engine::Tweens::KillTarget(*group);
        group->SetAlpha(0.0f);
        group->SetBlocksTouches(false);
        group->SetInteractable(false);
    }
    AudioService::PlaySound(AudioKey::UI_Button_Default);
}
