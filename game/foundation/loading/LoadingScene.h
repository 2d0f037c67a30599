#pragma once
// The loading scene (build scene 0): a full-screen panel with a changing line of text while the
// main scene loads in the background, held back until the publisher SDK is initialised. And the
// tiny loader that replaces every scene with build scene 1.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

class LoadingSceneController final : public engine::Component {
public:
    static constexpr const char* MainSceneName = "MainScene";
    static constexpr float TextSeconds = 0.75f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> loadingText;
    // Shown in turn as they stand; they are not text codes.
    std::vector<std::string> loadingTexts;

    void OnWake() override;
    void OnStart() override;

private:
    engine::Routine LoadMainScene();
    engine::Routine CycleTexts();
};
RECORD_FIELDS(LoadingSceneController, content, loadingText, loadingTexts);

class MainSceneLoader final : public engine::Component {
public:
    void OnWake() override;
};
RECORD_NO_FIELDS(MainSceneLoader);
