/*
 * Drives the download-all screen from three download events: started resets and shows it, progress
 * moves the bar and labels, ended schedules the hide. The fill, the fade and the hide delay each
 * have one tween handle, killed before it is replaced, so a new download can take over from a hide
 * still under way. The download subscriptions live from enable to disable, the language one from
 * start to destruction.
 */
#include "game/foundation/loading/LocationDownloadAllUI.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/loading/LoadingScreenParts.h"
#include "game/foundation/localisation/Localization.h"

void LocationDownloadAllUI::OnEnabled() {
    // Cleared first so that a repeated enable cannot leave two handlers for one event.
    subscriptions.clear();
    subscriptions.push_back(AssetBundleEvents::OnLocationDownloadAllStarted.SubscribeScoped(
        [this] { OnAllStarted(); }));
    subscriptions.push_back(AssetBundleEvents::OnLocatioDownloadAllProgressChanged.SubscribeScoped(
        [this](DownloadingDataStatus status) { OnAllProgress(status); }));
    subscriptions.push_back(
        AssetBundleEvents::OnLocationDownloadAllEnded.SubscribeScoped([this] { OnAllEnded(); }));
}

void LocationDownloadAllUI::OnStart() {
    languageToken =
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { BuildLoadingTexts(); });
    languageSubscribed = true;
    BuildLoadingTexts();
}

void LocationDownloadAllUI::OnDisabled() {
    subscriptions.clear();
}

void LocationDownloadAllUI::OnDestroyed() {
    subscriptions.clear();
    // Start may not have run before destruction; the flag, not the token's value, tells whether
    // there is anything to unsubscribe.
    if (languageSubscribed) {
        languageSubscribed = false;
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
}

void LocationDownloadAllUI::BuildLoadingTexts() {
    // Assigns into the same vector that a running Cycle refers to, so the new texts appear without
    // restarting the routine.
    loadingTexts =
        loading_screen::Build(loadingTextFormats, downloading_code, defaultDownloadingString);
}

void LocationDownloadAllUI::OnAllStarted() {
    // A download started within a second of the last one's end would otherwise be hidden by the
    // old delay.
    hideDelay.Kill();
    loading_screen::SetLabel(downloadProgressText, "0%");
    loading_screen::SetLabel(downloadBytesText, "");
    // Killed before the bar is emptied, or the running ease would write its own value over the
    // zero.
    fillTween.Kill();
    if (engine::Image* fill = loadingFillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    Show();
}

void LocationDownloadAllUI::Show() {
    if (engine::Image* fill = loadingFillImage.Get()) {
        fill->SetFillAmount(0.0f);
    }
    // Stops a fade-out still running, whose completion would switch the panel off. The panel is
    // switched on only after that, so it ends up active.
    FadeTo(1.0f);
    if (engine::CanvasGroup* panel = content.Get()) {
        panel->Object().SetActive(true);
    }
    // Leaves one Cycle at work; two would overwrite each other's text on the label.
    StopAllRoutines();
    StartRoutine(loading_screen::Cycle(loadingText, loadingTexts));
}

void LocationDownloadAllUI::OnAllProgress(const DownloadingDataStatus& status) {
    // The bar eases towards the value while the labels take it at once, so the two may differ for
    // up to half a second.
    FillTo(status.progress);
    loading_screen::SetLabel(downloadProgressText, loading_screen::Percent(status.progress));
    loading_screen::SetLabel(downloadBytesText,
                             loading_screen::Megabytes(status.bytes, status.totalBytes));
}

void LocationDownloadAllUI::OnAllEnded() {
    loading_screen::SetLabel(downloadProgressText, "100%");
    // The last progress report need not have been 1. The bar is full 0.5 s after the end, the fade
    // begins at 1 s and the panel goes off at 1.5 s.
    FillTo(1.0f);
    hideDelay.Kill();
    engine::Ref<LocationDownloadAllUI> self(this);
    hideDelay = engine::Tweens::After(
                    hideDelaySeconds,
                    [self] {
                        if (LocationDownloadAllUI* screen = self.Get()) {
                            screen->Hide();
                        }
                    },
                    engine::TweenClock::Real)
                    .SetTarget(*this);
}

void LocationDownloadAllUI::Hide() {
    StopAllRoutines();
    // The completion captures the panel's ref and not this component, which it therefore never
    // touches. The last loading text stays on the label during the fade.
    engine::Ref<engine::CanvasGroup> panel = content;
    FadeTo(0.0f).OnComplete([panel] {
        if (engine::CanvasGroup* group = panel.Get()) {
            group->Object().SetActive(false);
        }
    });
}

engine::Tween LocationDownloadAllUI::FadeTo(float alpha) {
    fadeTween.Kill();
    // Without a panel the fade is an empty wait, so the hide still ends on time.
    fadeTween = loading_screen::FadePanel(content, alpha, fadeSeconds, *this);
    // Returned so that Hide can attach its completion to this very fade.
    return fadeTween;
}

void LocationDownloadAllUI::FillTo(float value) {
    // One ease at a time may drive the bar. The next starts from the fill reached so far, so
    // frequent reports do not make it jump back.
    fillTween.Kill();
    fillTween = loading_screen::EaseFillTo(loadingFillImage.Get(), value, fillSeconds);
}
