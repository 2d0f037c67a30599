#pragma once
// LocationDownloadUI: the screen of one location's download. At every load start it takes the
// location's logo, name and resource icons (without showing itself); it shows at a download start
// with an empty bar and "0%", follows the progress (the bar eases to each new share over 0.5 s,
// the percent and the megabytes), and hides 1 s after the download ended, or at once when the
// load needs no download. After a failure it stays, under the failed screen, until one of those
// comes, or until the next load starts (a location of the build needs no download and says
// nothing to the screen).
//
// It listens only while enabled. The loading texts cycle like the load overlay's, built from the
// formats with the localised downloading word, again on every language change. Every wait and
// tween runs in real time.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/remote/AssetBundleEvents.h"
#include "game/foundation/tools/SceneTools.h"

#include <string>
#include <vector>

class LocationData;
class LocationResourceData;
class ResourcesHelpData;
class SceneController;

class LocationDownloadUI final : public engine::Component {
public:
    static constexpr float fillSeconds = 0.5f;
    static constexpr float hideDelaySeconds = 1.0f;

    // Editor data.
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::TextLabel> locationNameText;
    engine::Ref<engine::Transform> locationResourceParrent;
    engine::Ref<LocationResourceUIPart> locationResourceUIPrefab;
    engine::Ref<engine::Image> loadingFillImage;
    engine::Ref<engine::TextLabel> downloadProgressText;
    engine::Ref<engine::TextLabel> downloadBytesText;
    engine::Ref<engine::TextLabel> loadingText;
    std::vector<std::string> loadingTextFormats;
    std::string downloading_code;
    std::string defaultDownloadingString;

    std::vector<std::string> loadingTexts;

    void OnWake() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The events it listens to, also callable directly.
    void OnLocationLoadStart(int locationKey);
    void OnDownloadStarted();
    void OnDownloadProgress(const DownloadingDataStatus& status);
    void OnDownloadEnded();
    void Show();
    void Hide();
    void BuildLoadingTexts();

    bool IsShown() const;

    FIELDS_FRIEND(LocationDownloadUI);

private:
    void FillTo(float value);

    engine::Ref<SceneController> sceneController;
    LocationData* locationData = nullptr;
    LocationResourceData* locationResourceData = nullptr;
    ResourcesHelpData* resourcesHelpData = nullptr;

    engine::Tween fillTween;
    engine::Tween hideDelay;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(LocationDownloadUI, content, logoImage, locationNameText, locationResourceParrent,
              locationResourceUIPrefab, loadingFillImage, downloadProgressText, downloadBytesText,
              loadingText, loadingTextFormats, downloading_code, defaultDownloadingString);
