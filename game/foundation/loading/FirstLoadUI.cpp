/*
 * Covers location loads with a full overlay, driven by three events of the scene controller. A
 * load start fills in the location and its resources and fades the panel in, progress moves the
 * bar, and a load end schedules the hide after a delay. When the fade-out completes, the scene
 * controller is told that the screen is hidden. The hide delay, the panel fade and the bar each
 * have their own tween handle, killed before reuse, so a new load can interrupt the previous one
 * at each stage.
 */
#include "game/foundation/loading/FirstLoadUI.h"

#include "game/foundation/loading/LoadingScreenParts.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/AnalyticsController.h"

void FirstLoadUI::OnWake() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    locationData = Singleton::TryGetSingleton<LocationData>();
    locationResourceData = Singleton::TryGetSingleton<LocationResourceData>();
    resourcesHelpData = Singleton::TryGetSingleton<ResourcesHelpData>();
    SceneController* scene = sceneController.Get();
    if (scene == nullptr) {
        engine::Log::Error("load overlay: no scene controller registered, loads stay uncovered");
        return;
    }
    // The tokens are stored in the order start, progress, end, and OnDestroyed relies on these
    // positions.
    sceneTokens.push_back(scene->OnLocationLoadStartEvent.Subscribe(
        *this, [this](int key) { OnLocationLoadStart(key); }));
    sceneTokens.push_back(scene->OnLocationLoadProggressEvent.Subscribe(
        *this, [this](float progress) { OnLocationLoadProggress(progress); }));
    sceneTokens.push_back(scene->OnLocationLoadEndEvent.Subscribe(
        *this, [this](int key) { OnLocationLoadEnd(key); }));
}

void FirstLoadUI::OnStart() {
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { BuildLoadingTexts(); });
    // The flag records that OnStart ran, since an overlay can be destroyed before it and then has
    // no language token to give back.
    languageSubscribed = true;
    BuildLoadingTexts();
}

void FirstLoadUI::OnDestroyed() {
    // The controller may be gone before the overlay, and the list is empty when OnWake found no
    // controller.
    if (SceneController* scene = sceneController.Get();
        scene != nullptr && sceneTokens.size() == 3) {
        scene->OnLocationLoadStartEvent.Unsubscribe(sceneTokens[0]);
        scene->OnLocationLoadProggressEvent.Unsubscribe(sceneTokens[1]);
        scene->OnLocationLoadEndEvent.Unsubscribe(sceneTokens[2]);
    }
    sceneTokens.clear();
    if (languageSubscribed) {
        languageSubscribed = false;
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
}

void FirstLoadUI::BuildLoadingTexts() {
    loadingTexts = loading_screen::Build(loadingTextFormats, loading_code, defaultLoadingString);
}

void FirstLoadUI::OnLocationLoadStart(int locationKey) {
    // A hide still pending from the previous load would clear the overlay mid-load.
    hideDelay.Kill();
    // The content is filled in before the fade begins, so the panel does not appear with the
    // previous location's picture.
    ShowLocation(locationKey);
    ShowResources(locationKey);
    // The flag is read before it is cleared: the first load takes firstFadeSeconds, each later one
    // fadeSeconds.
    const float fadeTime = isFirstLoading ? firstFadeSeconds : fadeSeconds;
    isFirstLoading = false;
    Show(fadeTime);
}

void FirstLoadUI::ShowLocation(int locationKey) {
    loading_screen::ShowLocation("load overlay", locationData, locationKey, logoImage.Get(),
                                 locationNameText.Get());
}

void FirstLoadUI::ShowResources(int locationKey) {
    loading_screen::ShowResourceIcons("load overlay", locationResourceParrent.Get(),
                                      locationResourceUIPrefab.Get(), locationResourceData,
                                      resourcesHelpData, locationKey);
}

void FirstLoadUI::OnLocationLoadProggress(float progress) {
    if (loadingFillImage.Get() == nullptr) {
        return;
    }
    // Bound to the overlay and reading the bar through its reference: either may go first.
    engine::Ref<engine::Image> fill = loadingFillImage;
    // Without the kill, two tweens would write the same bar. The new one starts from the current
    // fill: with the bar at 0.3 and a progress of 0.6, it runs from 0.3 to 0.6. OutBack passes the
    // target briefly and settles back on it.
    fillTween.Kill();
    fillTween = engine::Tweens::Value<float>(
                    [fill] { return fill.Get() != nullptr ? fill.Get()->FillAmount() : 0.0f; },
                    [fill](const float& value) {
                        if (engine::Image* image = fill.Get()) {
                            image->SetFillAmount(value);
                        }
                    },
                    progress, fillSeconds)
                    .SetEase(engine::Ease::OutBack)
                    .SetRealTime()
                    .SetTarget(*this);
}

void FirstLoadUI::OnLocationLoadEnd(int locationKey) {
    // A repeated end event restarts the wait, so two hides do not stack up.
    hideDelay.Kill();
    // Real time keeps the delay running while game time is paused or slowed. The target ties the
    // captured this to the overlay's lifetime.
    hideDelay = engine::Tweens::After(
                    hideDelaySeconds,
                    [this, locationKey] {
                        engine::Log::Info("load overlay: hiding after location {}", locationKey);
                        Hide();
                        // The flag lets this block run at the first hide only; later loads skip
                        // it.
                        if (!log_appLoaded) {
                            log_appLoaded = true;
                            engine::Log::Info("load overlay: app-loaded report sent");
                            if (AnalyticsController* analytics = AnalyticsController::Find()) {
                                analytics->SendAppLoaded();
                            }
                        }
                    },
                    engine::TweenClock::Real)
                    .SetTarget(*this);
}

void FirstLoadUI::Show(float fadeTime) {
    // The old bar tween must stop before the reset, or its next step would overwrite the 0.
    fillTween.Kill();
    if (engine::Image* fill = loadingFillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    // Input is off even while the overlay is visible, so the panel itself does not block touches.
    SetPanelInputOff();
    FadeTo(1.0f, fadeTime);
    // Ends the text cycle of an earlier Show, or two routines would write the same text.
    StopAllRoutines();
    StartRoutine(LoadingTextRoutine());
}

void FirstLoadUI::Hide() {
    StopAllRoutines();
    FadeTo(0.0f, hideFadeSeconds);
    // Must follow FadeTo, which replaces fadeTween: the callback belongs to this fade-out and not
    // to the one before. The scene controller is looked up again on completion, as it may be gone
    // by then.
    fadeTween.OnComplete([this] {
        SetPanelInputOff();
        if (SceneController* scene = sceneController.Get()) {
            engine::Log::Info("load overlay: hidden over location {}", scene->curLocationKey);
            scene->InvokeOnLoadingScreenHide();
        }
    });
}

void FirstLoadUI::FadeTo(float alpha, float seconds) {
    fadeTween.Kill();
    // Without a panel the fade is an empty wait, so the hidden event still follows on time.
    fadeTween = loading_screen::FadePanel(content, alpha, seconds, *this);
}

void FirstLoadUI::SetPanelInputOff() {
    if (engine::CanvasGroup* panel = content.Get()) {
        panel->SetBlocksTouches(false);
        panel->SetInteractable(false);
    }
}

// Not a coroutine itself: it has no co_await and hands back the routine that Cycle makes, which
// StartRoutine then runs.
engine::Routine FirstLoadUI::LoadingTextRoutine() {
    return loading_screen::Cycle(loadingText, loadingTexts);
}
