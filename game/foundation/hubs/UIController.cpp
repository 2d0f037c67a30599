/*
 * Cross-fades two canvas groups, the map overlay and the main display, and tells listeners when
 * the map closes. Opening takes two calls, ShowMapUIPrepare and then ShowMapUI, while closing
 * takes either HideMapUI overload. Only the overload without a time raises the hide events and
 * goes on to the interstitial. Map fades are tweens targeted at their group, so a new request
 * first kills the one still running; the delayed alpha changes are independent routines.
 */
#include "game/foundation/hubs/UIController.h"

#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/world/SceneController.h"
#include "game/shop_ads/ADSController.h"

#include <functional>

namespace {

// Reads and writes go through a Ref, so a group destroyed mid-fade reads as 0 and is no longer
// written. SetTarget is what lets KillTarget on the group find this fade.
engine::Tween FadeAlpha(engine::CanvasGroup& group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> target(&group);
    return engine::Tweens::Value<float>(
               [target] { return target.Get() != nullptr ? target.Get()->Alpha() : 0.0f; },
               [target](const float& alpha) {
                   if (engine::CanvasGroup* g = target.Get()) {
                       g->SetAlpha(alpha);
                   }
               },
               to, duration)
        .SetTarget(group);
}

// A routine of its own per request: see SetMainAlphaAfterDelay.
engine::Routine AlphaAfterDelay(engine::Ref<engine::CanvasGroup> group, float alpha) {
    co_await engine::WaitSeconds{UIController::MainContentDelay};
    if (engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(alpha);
    }
}

} // namespace

void UIController::OnWake() {
    instance = engine::Ref<UIController>(this);
    // The registry holds the scene controller before the hub wakes in the main scene; a hub made
    // without one (a test, a tool scene) looks again when it needs the game-passed flag.
    sceneController = Singleton::TryGetSingleton<SceneController>();
}

void UIController::SetMainAlphaAfterDelay(float alpha) {
    if (uiMainContent.Get() == nullptr) {
        return;
    }
    StartRoutine(AlphaAfterDelay(uiMainContent, alpha));
}

void UIController::ShowMapUIPrepare() {
    SetMainAlphaAfterDelay(0.0f);
}

void UIController::ShowMapUI() {
    engine::CanvasGroup* map = uiMapContent.Get();
    if (map == nullptr) {
        return;
    }
    // A timed hide may still be fading this group towards 0 and would fight the fade-in.
    engine::Tweens::KillTarget(*map);
    map->SetBlocksTouches(true);
    map->SetInteractable(true);
    FadeAlpha(*map, 1.0f, MapFadeInDuration);
}

void UIController::HideMapUI() {
    SetMainAlphaAfterDelay(1.0f);
    if (engine::CanvasGroup* map = uiMapContent.Get()) {
        // Killed before the alpha is set, or a fade-in still running would write over the 0.
        engine::Tweens::KillTarget(*map);
        map->SetAlpha(0.0f);
        map->SetBlocksTouches(false);
        map->SetInteractable(false);
    }
    OnHideMap.Raise();
    StaticEventBus::InvokeOnMapHide();

    // IsGamePassed comes last, so its possible registry lookup happens only when an ad could run.
    if (ADSController::isInterstitialAvailable(CloseMapPlace, 0) &&
        !ADSController::CountdownProcess && IsGamePassed()) {
        ADSController::interstitialShowCountdown(
            CloseMapPlace, [] { ADSController::showInterstitial(CloseMapPlace, nullptr, 0); });
    }
}

void UIController::HideMapUI(float time) {
    if (engine::CanvasGroup* main = uiMainContent.Get()) {
        engine::Ref<engine::CanvasGroup> target(main);
        // Input returns on completion, through a Ref because the group may be gone by then.
        FadeAlpha(*main, 1.0f, time).OnComplete([target] {
            if (engine::CanvasGroup* g = target.Get()) {
                g->SetBlocksTouches(true);
                g->SetInteractable(true);
            }
        });
    }
    if (engine::CanvasGroup* map = uiMapContent.Get()) {
        engine::Tweens::KillTarget(*map);
        // The fading map must never catch a touch meant for the display coming back.
        map->SetBlocksTouches(false);
        map->SetInteractable(false);
        FadeAlpha(*map, 0.0f, time);
    }
}

bool UIController::IsGamePassed() {
    // Retried on each call while the reference is empty; with no controller the game counts as not
    // passed.
    if (sceneController.Get() == nullptr) {
        sceneController = Singleton::TryGetSingleton<SceneController>();
    }
    const SceneController* controller = sceneController.Get();
    return controller != nullptr && controller->IsGamePassed();
}
