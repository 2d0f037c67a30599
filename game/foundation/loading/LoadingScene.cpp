#include "game/foundation/loading/LoadingScene.h"

#include "engine/content/RemoteContent.h"
#include "engine/core/Engine.h"
#include "sdk/ZellKit.h"

void LoadingSceneController::OnWake() {
    if (engine::CanvasGroup* panel = content.Get()) {
        panel->SetAlpha(1.0f);
        panel->SetBlocksTouches(false);
        panel->SetInteractable(false);
    }
}

void LoadingSceneController::OnStart() {
    StartRoutine(LoadMainScene());
}

engine::Routine LoadingSceneController::LoadMainScene() {
    // Whatever the catalogue's outcome, start-up goes on once it has finished.
    co_await engine::RemoteContent::InitializeCatalogue();

    engine::SceneLoader& scenes = engine::Engine::Get().Scenes();
    std::shared_ptr<engine::LoadOperation> load =
        scenes.LoadAsync(MainSceneName, engine::LoadMode::Additive);
    load->SetAllowActivation(false);
    StartRoutine(CycleTexts());

    // Tested now and then once per frame; with an SDK that never initialises the loading scene
    // stays up and the main scene stays held back.
    while (!ZellKit::isInitialized()) {
        co_await engine::NextFrame{};
    }
    while (!load->IsDone()) {
        if (load->Progress() >= 0.9f) {
            load->SetAllowActivation(true);
        }
        co_await engine::NextFrame{};
    }
    if (engine::Scene* main = scenes.SceneByName(MainSceneName)) {
        scenes.SetActiveScene(*main);
    }
    // Unloading this scene ends both routines.
    scenes.UnloadAsync(0);
}

engine::Routine LoadingSceneController::CycleTexts() {
    while (true) {
        if (loadingTexts.empty()) {
            co_await engine::NextFrame{};
            continue;
        }
        for (const std::string& text : loadingTexts) {
            if (engine::TextLabel* label = loadingText.Get()) {
                label->SetText(text);
            }
            co_await engine::WaitSeconds{TextSeconds};
        }
        co_await engine::NextFrame{};
    }
}

void MainSceneLoader::OnWake() {
    // As an operation: replacing every scene in the middle of this scene's own wake-up would
    // destroy objects that are still waking.
    engine::Engine::Get().Scenes().LoadAsync(1, engine::LoadMode::Replace);
}
