/*
 * Runs one shared button that follows a world anchor on the screen. UIController's static events
 * and the location load event drive Show and Hide, and a press runs the action stored last. Both
 * go through the same fade tween, whose completion either opens the group to touches or ends the
 * follow routine. Since Fade replaces the tween, a completion handler has to be attached after
 * calling it.
 */
#include "game/screens/hud/ActivateItemsUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/ScreenAnchor.h"

void ActivateItemsUI::OnStart() {
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (engine::Button* button = useButton.Get()) {
        clickToken = button->OnClick.Subscribe(*this, [this] {
            if (onButtonClickAction) {
                // A copy: the action hides the button, which may replace the stored one.
                std::function<void()> action = onButtonClickAction;
                action();
            }
        });
    }
    showToken = UIController::OnShowActivateUI.Subscribe(
        *this, [this](engine::Transform& anchor, const UIController::Callback& press) {
            Show(anchor, press);
        });
    hideToken = UIController::OnHideActivateUI.Subscribe(*this, [this] { Hide(); });
    if (SceneController* scene = sceneController.Get()) {
        loadToken = scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) { Hide(); });
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
}

void ActivateItemsUI::OnDestroyed() {
    // These events are static and can outlast this component, whose address their handlers
    // capture.
    UIController::OnShowActivateUI.Unsubscribe(showToken);
    UIController::OnHideActivateUI.Unsubscribe(hideToken);
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Unsubscribe(loadToken);
    }
    if (engine::Button* button = useButton.Get()) {
        button->OnClick.Unsubscribe(clickToken);
    }
}

void ActivateItemsUI::Show(engine::Transform& position, std::function<void()> action) {
    uiPosition = &position;
    onButtonClickAction = std::move(action);
    shown = true;
    engine::Log::Info("use button: shown at '{}'", position.Object().Name());
    Fade(1.0f);
    // The handler holds a Ref because the group can be destroyed during the half second before it
    // runs.
    engine::Ref<engine::CanvasGroup> ref(canvasGroup.Get());
    fade.OnComplete([ref] {
        if (engine::CanvasGroup* group = ref.Get()) {
            group->SetInteractable(true);
            group->SetBlocksTouches(true);
        }
    });
    StopRoutine(controllUIPositionRoutine);
    // Placed once right away, after the previous follower is stopped, so that just one routine
    // moves the button.
    screen_anchor::PlaceAtAnchor(uiPosition.Get(), Object());
    controllUIPositionRoutine = StartRoutine(FollowRoutine());
}

void ActivateItemsUI::Hide() {
    if (shown) {
        engine::Log::Info("use button: hidden");
    }
    // Cleared before the fade starts, so the completion below can tell whether a Show came in
    // meanwhile.
    shown = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
    Fade(0.0f);
    engine::Ref<ActivateItemsUI> self(this);
    fade.OnComplete([self] {
        // If shown is true again, the stored routine belongs to the newer Show and must go on
        // following its anchor.
        if (ActivateItemsUI* ui = self.Get(); ui != nullptr && !ui->shown) {
            ui->StopRoutine(ui->controllUIPositionRoutine);
            ui->controllUIPositionRoutine = {};
        }
    });
}

void ActivateItemsUI::Fade(float to) {
    // Two live tweens would pull the alpha toward different ends, for example when Hide comes
    // halfway through a fade in.
    fade.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    fade = engine::FadeTo(*group, to, FadeSeconds);
}

engine::Routine ActivateItemsUI::FollowRoutine() {
    // The anchor is read afresh on each pass, so a destroyed one ends the loop instead of being
    // used.
    while (uiPosition.Get() != nullptr) {
        screen_anchor::PlaceAtAnchor(uiPosition.Get(), Object());
        co_await engine::NextFrame{};
    }
}
