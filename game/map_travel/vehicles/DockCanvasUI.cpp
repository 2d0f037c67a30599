/*
 * Shows and hides one shared button panel on requests raised through UIController, running
 * whatever action the latest request brought. Init subscribes to those requests, to location loads
 * and to the button, and leaves the panel invisible and untouchable. Showing starts a routine that
 * keeps the button at its anchor and a fade that opens it to touches; hiding closes it to touches
 * first and then fades. The shown flag tells a finished fade-out whether a newer show has
 * overtaken it.
 */
#include "game/map_travel/vehicles/DockCanvasUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/ScreenAnchor.h"

void DockCanvasUI::Init() {
    if (initialised) {
        return;
    }
    initialised = true;
    UIController::OnSpawnBoatUIShow.Subscribe(
        *this, [this](engine::Transform& anchor, const std::function<void()>& action) {
            ShowSpawnBoatUI(anchor, action);
        });
    UIController::OnSpawnBoatUIHide.Subscribe(*this, [this] { HideSpawnBoatUI(); });
    if (SceneController* scene = Singleton::TryGetSingleton<SceneController>()) {
        scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) { HideSpawnBoatUI(); });
    }
    if (engine::Button* button = spawnBoatButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnSpawnBoatButtonClick(); });
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
}

void DockCanvasUI::OnSpawnBoatButtonClick() {
    if (OnSpawnBoatAction) {
        engine::Log::Info("dock panel: summon pressed");
        // Called through a copy, so that a Show raised from inside the action can replace
        // OnSpawnBoatAction without destroying the function that is still running.
        std::function<void()> action = OnSpawnBoatAction;
        action();
    }
}

void DockCanvasUI::Fade(float to) {
    fade.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    fade = engine::FadeTo(*group, to, FadeSeconds);
}

void DockCanvasUI::ShowSpawnBoatUI(engine::Transform& anchor, std::function<void()> action) {
    uiPosition = &anchor;
    OnSpawnBoatAction = std::move(action);
    shown = true;
    StopRoutine(controllUIPositionRoutine);
    controllUIPositionRoutine = StartRoutine(ControllUIPosition());
    Fade(1.0f);
    fade.OnComplete([ref = engine::Ref<engine::CanvasGroup>(canvasGroup.Get())] {
        if (engine::CanvasGroup* g = ref.Get()) {
            g->SetBlocksTouches(true);
            g->SetInteractable(true);
        }
    });
    engine::Log::Info("dock panel: summon shown at '{}'", anchor.Object().Name());
}

void DockCanvasUI::HideSpawnBoatUI() {
    shown = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksTouches(false);
        group->SetInteractable(false);
    }
    Fade(0.0f);
    fade.OnComplete([self = engine::Ref<DockCanvasUI>(this)] {
        // If a Show came during the fade-out, it has already started a new anchor routine, and
        // stopping that one would leave the button behind as the view moves.
        if (DockCanvasUI* ui = self.Get(); ui != nullptr && !ui->shown) {
            ui->StopRoutine(ui->controllUIPositionRoutine);
            ui->controllUIPositionRoutine = {};
        }
    });
}

engine::Routine DockCanvasUI::ControllUIPosition() {
    // The anchor is looked up again each frame, so the loop ends by itself once the anchor is
    // destroyed. Without buttonContent the panel's own object is placed instead.
    while (uiPosition.Get() != nullptr) {
        screen_anchor::PlaceAtAnchor(
            uiPosition.Get(), buttonContent.Get() != nullptr ? buttonContent->Object() : Object());
        co_await engine::NextFrame{};
    }
}
