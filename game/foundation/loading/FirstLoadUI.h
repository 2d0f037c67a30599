#pragma once
// FirstLoadUI: the full-screen overlay that covers every location load of the main scene, the
// first one at start-up included.
//
// At a load start it shows the location's logo, its localised name and the icons of the resources
// the location offers (those flagged for the loading screen), fades in (0.01 s at the first load
// of the run, so the start-up never shows the world uncovered, 0.5 s later) and cycles the loading
// texts every 0.75 s. The fill bar follows the load progress. One second after the load end it
// fades out over 1 s and then raises the scene controller's loading-screen-hidden event, which
// audio and offline income wait for; the first hide of the run also sends the app-loaded report.
//
// Every wait and fade here runs in real time: a load may end with the game paused (time scale 0)
// and the overlay must still go away.
//
// A load that starts while the previous one's hide is pending cancels that hide: the overlay must
// not clear in the middle of a load. The hidden event then follows the later load only.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/tools/SceneTools.h"

#include <string>
#include <vector>

class LocationData;
class LocationResourceData;
class ResourcesHelpData;
class SceneController;

class FirstLoadUI final : public engine::Component {
public:
    static constexpr float firstFadeSeconds = 0.01f;
    static constexpr float fadeSeconds = 0.5f;
    static constexpr float fillSeconds = 0.5f;
    static constexpr float hideDelaySeconds = 1.0f;
    static constexpr float hideFadeSeconds = 1.0f;
    static constexpr float loadingTextSeconds = 0.75f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::TextLabel> locationNameText;
    engine::Ref<engine::TextLabel> loadingText;
    engine::Ref<engine::Image> loadingFillImage;
    engine::Ref<engine::Transform> locationResourceParrent;
    engine::Ref<LocationResourceUIPart> locationResourceUIPrefab;
    std::string loading_code;
    std::string defaultLoadingString;
    // Each gives one loading text, {0} standing for the loading word.
    std::vector<std::string> loadingTextFormats;

    // Rebuilt when the component starts and on every language change.
    std::vector<std::string> loadingTexts;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    // The scene controller's events, also callable directly.
    void OnLocationLoadStart(int locationKey);
    void OnLocationLoadProggress(float progress);
    void OnLocationLoadEnd(int locationKey);

    void Show(float fadeTime);
    void Hide();
    void BuildLoadingTexts();

    bool IsFirstLoading() const { return isFirstLoading; }
    bool AppLoadedLogged() const { return log_appLoaded; }

private:
    engine::Routine LoadingTextRoutine();
    void ShowLocation(int locationKey);
    void ShowResources(int locationKey);
    void FadeTo(float alpha, float seconds);
    void SetPanelInputOff();

    // Held in memory only: each run fades in fast once and reports app-loaded once.
    bool isFirstLoading = true;
    bool log_appLoaded = false;

    engine::Ref<SceneController> sceneController;
    LocationData* locationData = nullptr;
    LocationResourceData* locationResourceData = nullptr;
    ResourcesHelpData* resourcesHelpData = nullptr;

    engine::Tween fadeTween;
    engine::Tween fillTween;
    engine::Tween hideDelay;
    std::vector<engine::EventToken> sceneTokens;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(FirstLoadUI, content, logoImage, locationNameText, loadingText, loadingFillImage,
              locationResourceParrent, locationResourceUIPrefab, loading_code, defaultLoadingString,
              loadingTextFormats);
