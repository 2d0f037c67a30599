#pragma once
// LocationDownloadFailedUI: the screen of a failed location download. A failure shows the
// network's error text inside the fixed message; the back button hides the screen and loads the
// scene controller's current location again (the last one that loaded), which is the only way a
// failed download is tried again. Listens only while enabled.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/remote/AssetBundleEvents.h"

#include <string>
#include <vector>

class SceneController;

class LocationDownloadFailedUI final : public engine::Component {
public:
    static constexpr const char* Exclamation = "Games files download error.\n{0}.";

    // Editor data.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::TextLabel> exclamationText;
    engine::Ref<engine::Button> backButton;

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnDownloadFailed(const DownloadingErrorStatus& status);
    void OnBackButton();
    void Show();
    void Hide();
    bool IsShown() const;

    // The message with the error text in its place.
    static std::string ExclamationFor(const std::string& message);

    FIELDS_FRIEND(LocationDownloadFailedUI);

private:
    engine::Ref<SceneController> sceneController;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(LocationDownloadFailedUI, content, exclamationText, backButton);
