/*
 * Shows a download error and offers the way back. The failure event fills in the message and
 * switches the panel on; the button switches it off and asks the scene controller, found at
 * wake-up, to reload. Both subscriptions last only from enable to disable.
 */
#include "game/foundation/loading/LocationDownloadFailedUI.h"

#include "engine/core/Log.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"

std::string LocationDownloadFailedUI::ExclamationFor(const std::string& message) {
    // Replaced by hand: the error text is outside input and may hold braces of its own.
    std::string text = Exclamation;
    const std::string placeholder = "{0}";
    // Only the first "{0}" is replaced, and Exclamation must contain one: replace throws if find
    // comes back empty-handed. The message "timeout" gives "timeout." on the second line.
    text.replace(text.find(placeholder), placeholder.size(), message);
    return text;
}

void LocationDownloadFailedUI::OnWake() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    // Not fatal: the screen still reports errors, and OnBackButton tests the ref again.
    if (sceneController.Get() == nullptr) {
        engine::Log::Warning("download failed screen: no scene controller registered; its button "
                             "only hides it");
    }
}

void LocationDownloadFailedUI::OnEnabled() {
    subscriptions.clear();
    subscriptions.push_back(AssetBundleEvents::OnLocaltionDownloadFailed.SubscribeScoped(
        [this](DownloadingErrorStatus status) { OnDownloadFailed(status); }));
    // The button is optional; its click handler is dropped together with the failure handler on
    // disable.
    if (engine::Button* button = backButton.Get()) {
        subscriptions.push_back(button->OnClick.SubscribeScoped([this] { OnBackButton(); }));
    }
}

void LocationDownloadFailedUI::OnDisabled() {
    subscriptions.clear();
}

void LocationDownloadFailedUI::OnDownloadFailed(const DownloadingErrorStatus& status) {
    // The text is set before Show, so the panel never appears with the previous error.
    if (engine::TextLabel* label = exclamationText.Get()) {
        label->SetText(ExclamationFor(status.message));
    }
    engine::Log::Info("download failed screen: shown for '{}' ({})", status.assetBundleFullPath,
                      status.message);
    Show();
}

void LocationDownloadFailedUI::OnBackButton() {
    // Hidden before the reload, since hiding afterwards would also remove the screen of a failure
    // raised during that call.
    Hide();
    SceneController* scenes = sceneController.Get();
    if (scenes == nullptr) {
        return;
    }
    engine::Log::Info("download failed screen: back, reloading location {}",
                      scenes->curLocationKey);
    scenes->ReloadLocation();
}

void LocationDownloadFailedUI::Show() {
    if (engine::SceneObject* panel = content.Get()) {
        panel->SetActive(true);
    }
}

void LocationDownloadFailedUI::Hide() {
    // Switches the content object alone and leaves the subscriptions as they are.
    if (engine::SceneObject* panel = content.Get()) {
        panel->SetActive(false);
    }
}

bool LocationDownloadFailedUI::IsShown() const {
    const engine::SceneObject* panel = content.Get();
    // Without a panel the screen counts as not shown.
    return panel != nullptr && panel->IsActiveSelf();
}
