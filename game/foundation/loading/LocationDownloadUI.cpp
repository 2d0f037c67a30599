/*
 * Runs the location download screen from two sources: the scene controller's load start supplies
 * the logo, name and icons, and the download events show the panel, move the bar and hide it. The
 * load-start event carries the location key and the download-started one does not, so the contents
 * are prepared even while the panel is off. Unlike the download-all screen it switches its panel
 * at once, without a fade. An ended download hides it through a delay, which a newer download or a
 * direct Hide cancels.
 */
#include "game/foundation/loading/LocationDownloadUI.h"

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/loading/LoadingScreenParts.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/inventory/ResourcesHelpData.h"

void LocationDownloadUI::OnWake() {
    // Must happen before OnEnabled, which subscribes to the load start only if the controller is
    // already known. The data pointers may stay null: the shared helpers then leave out what they
    // cannot show.
    sceneController = Singleton::TryGetSingleton<SceneController>();
    locationData = Singleton::TryGetSingleton<LocationData>();
    locationResourceData = Singleton::TryGetSingleton<LocationResourceData>();
    resourcesHelpData = Singleton::TryGetSingleton<ResourcesHelpData>();
}

void LocationDownloadUI::OnEnabled() {
    // Dropping what is left of an earlier enable keeps each event at one handler.
    subscriptions.clear();
    if (SceneController* scenes = sceneController.Get()) {
        subscriptions.push_back(scenes->OnLocationLoadStartEvent.SubscribeScoped(
            [this](int key) { OnLocationLoadStart(key); }));
    }
    subscriptions.push_back(AssetBundleEvents::OnLocationDownloadStarted.SubscribeScoped(
        [this] { OnDownloadStarted(); }));
    subscriptions.push_back(AssetBundleEvents::OnLocatioDownloadProgressChanged.SubscribeScoped(
        [this](DownloadingDataStatus status) { OnDownloadProgress(status); }));
    subscriptions.push_back(
        AssetBundleEvents::OnLocationDownloadEnded.SubscribeScoped([this] { OnDownloadEnded(); }));
    // Lets other code take the screen away at once, without waiting for the end of a download or
    // its delay.
    subscriptions.push_back(
        AssetBundleEvents::OnHideDownloadLocationUI.SubscribeScoped([this] { Hide(); }));
}

void LocationDownloadUI::OnStart() {
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { BuildLoadingTexts(); });
    languageSubscribed = true;
    BuildLoadingTexts();
}

void LocationDownloadUI::OnDisabled() {
    subscriptions.clear();
}

void LocationDownloadUI::OnDestroyed() {
    subscriptions.clear();
    // Set only in OnStart, so a component destroyed before it started has nothing to unsubscribe.
    if (languageSubscribed) {
        languageSubscribed = false;
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
}

void LocationDownloadUI::BuildLoadingTexts() {
    // Replaces the contents of the list and not the list itself; the running Cycle holds a
    // reference to it and picks up the new language at its next step.
    loadingTexts =
        loading_screen::Build(loadingTextFormats, downloading_code, defaultDownloadingString);
}

void LocationDownloadUI::OnLocationLoadStart(int locationKey) {
    // Left up by a failed download: a location of the build never downloads, so nothing else
    // would take it away once the failed screen's button loads one.
    if (IsShown() && !hideDelay.IsActive()) {
        engine::Log::Info("download screen: hidden, a new load starts");
        Hide();
    }
    // Done after the possible Hide and whether or not the panel is on, so a download that begins
    // later finds the right location in place.
    loading_screen::ShowLocation("download screen", locationData, locationKey, logoImage.Get(),
                                 locationNameText.Get());
    loading_screen::ShowResourceIcons("download screen", locationResourceParrent.Get(),
                                      locationResourceUIPrefab.Get(), locationResourceData,
                                      resourcesHelpData, locationKey);
}

void LocationDownloadUI::OnDownloadStarted() {
    // A hide still pending from an earlier download would clear this one.
    hideDelay.Kill();
    // Stopped before the reset, since an ease left from the earlier download would pull the bar
    // away from zero.
    fillTween.Kill();
    if (engine::Image* fill = loadingFillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    loading_screen::SetLabel(downloadProgressText, "0%");
    loading_screen::SetLabel(downloadBytesText, "");
    Show();
}

void LocationDownloadUI::Show() {
    if (engine::Image* fill = loadingFillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    if (engine::SceneObject* panel = content.Get()) {
        panel->SetActive(true);
    }
    engine::Log::Info("download screen: shown");
    // Show may be called while the screen is already up; the old Cycle is ended so that one
    // routine writes to the label.
    StopAllRoutines();
    StartRoutine(loading_screen::Cycle(loadingText, loadingTexts));
}

void LocationDownloadUI::OnDownloadProgress(const DownloadingDataStatus& status) {
    // Each report replaces the ease under way, while the percent and megabyte labels change at
    // once.
    FillTo(status.progress);
    loading_screen::SetLabel(downloadProgressText, loading_screen::Percent(status.progress));
    loading_screen::SetLabel(downloadBytesText,
                             loading_screen::Megabytes(status.bytes, status.totalBytes));
}

void LocationDownloadUI::OnDownloadEnded() {
    // Set here and not left to the progress events, whose last value may fall short of 1.
    loading_screen::SetLabel(downloadProgressText, "100%");
    FillTo(1.0f);
    hideDelay.Kill();
    engine::Ref<LocationDownloadUI> self(this);
    // Runs on the real clock, so a paused game does not hold the screen up. The callback goes
    // through a ref and does nothing if the component is gone by then.
    hideDelay = engine::Tweens::After(
                    hideDelaySeconds,
                    [self] {
                        if (LocationDownloadUI* screen = self.Get()) {
                            screen->Hide();
                        }
                    },
                    engine::TweenClock::Real)
                    .SetTarget(*this);
}

void LocationDownloadUI::Hide() {
    // Matters when Hide is called ahead of the delay: a delay left running would hide the screen a
    // second time and, until then, make OnLocationLoadStart believe a hide is on its way.
    hideDelay.Kill();
    // The test keeps the log to real changes, so calling Hide on a hidden screen is harmless. The
    // routines are stopped in either case.
    if (engine::SceneObject* panel = content.Get(); panel != nullptr && panel->IsActiveSelf()) {
        engine::Log::Info("download screen: hidden");
        panel->SetActive(false);
    }
    StopAllRoutines();
}

bool LocationDownloadUI::IsShown() const {
    // OnLocationLoadStart relies on this answer; a missing panel counts as hidden, so no Hide is
    // tried for it.
    const engine::SceneObject* panel = content.Get();
    return panel != nullptr && panel->IsActiveSelf();
}

void LocationDownloadUI::FillTo(float value) {
    // Without a bar the new handle is null, and progress then shows in the labels alone.
    fillTween.Kill();
    fillTween = loading_screen::EaseFillTo(loadingFillImage.Get(), value, fillSeconds);
}
