#pragma once
// LocationDownloadAllUI: the screen of the download of all content, started from the settings
// screen. It fades in over 0.5 s at the start with an empty bar and "0%", follows the progress like
// the single-location screen (bar, percent, megabytes) and, 1 s after the end, fades out over
// 0.5 s and then switches its panel off. Listens only while enabled; the loading texts are rebuilt
// on every language change. Every wait and tween runs in real time.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/remote/AssetBundleEvents.h"

#include <string>
#include <vector>

class LocationDownloadAllUI final : public engine::Component {
public:
    static constexpr float fadeSeconds = 0.5f;
    static constexpr float fillSeconds = 0.5f;
    static constexpr float hideDelaySeconds = 1.0f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Image> loadingFillImage;
    engine::Ref<engine::TextLabel> loadingText;
    engine::Ref<engine::TextLabel> downloadProgressText;
    engine::Ref<engine::TextLabel> downloadBytesText;
    std::vector<std::string> loadingTextFormats;
    std::string downloading_code;
    std::string defaultDownloadingString;

    std::vector<std::string> loadingTexts;

    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void OnAllStarted();
    void OnAllProgress(const DownloadingDataStatus& status);
    void OnAllEnded();
    void Show();
    void Hide();
    void BuildLoadingTexts();

    FIELDS_FRIEND(LocationDownloadAllUI);

private:
    void FillTo(float value);
    engine::Tween FadeTo(float alpha);

    engine::Tween fillTween;
    engine::Tween fadeTween;
    engine::Tween hideDelay;
    std::vector<engine::ScopedSubscription> subscriptions;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(LocationDownloadAllUI, content, logoImage, loadingFillImage, loadingText,
              downloadProgressText, downloadBytesText, loadingTextFormats, downloading_code,
              defaultDownloadingString);
