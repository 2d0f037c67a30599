/*
 * Shows, moves and hides a single shared button on request from static hub events. A show stores
 * the anchor and action, starts a routine that follows the anchor, and fades the group in; a hide
 * reverses the fade and ends the routine once the group is invisible. Show and hide can interrupt
 * each other, so they share one fade and one routine handle, and each replaces what the other left
 * running.
 */
#include "game/screens/ActivateItemsUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/ScreenAnchor.h"

void ActivateItemsUI::OnStart() {
    uIController = Singleton::TryGetSingleton<UIController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (engine::Button* button = useButton.Get()) {
        clickToken = button->OnClick.Subscribe(*this, [this] { OnUseButtonClick(); });
    }
    showToken = UIController::OnShowActivateUI.Subscribe(
        *this, [this](engine::Transform& position, const std::function<void()>& onClick) {
            OnShowActivateUI(position, onClick);
        });
    hideToken = UIController::OnHideActivateUI.Subscribe(*this, [this] { OnHideActivateUI(); });
    if (SceneController* scenes = sceneController.Get()) {
        loadSubscription =
            scenes->OnLocationLoadStartEvent.SubscribeScoped([this](int) { OnHideActivateUI(); });
    }
}

void ActivateItemsUI::OnDestroyed() {
    if (engine::Button* button = useButton.Get()) {
        button->OnClick.Unsubscribe(clickToken);
    }
    // These two events are static and outlive this component, and their handlers capture `this`,
    // so they must be removed here.
    UIController::OnShowActivateUI.Unsubscribe(showToken);
    UIController::OnHideActivateUI.Unsubscribe(hideToken);
    loadSubscription.Reset();
    fade.Kill();
}

void ActivateItemsUI::OnShowActivateUI(engine::Transform& position,
                                       const std::function<void()>& onClick) {
    uiPosition = &position;
    onButtonClickAction = onClick;
    engine::Log::Info("use button: shown over '{}'", position.Object().Name());
    // Only one follow runs at a time. The new handle also tells a hide that was still fading that
    // its follow has been replaced.
    StopRoutine(controllUIPositionRoutine);
    controllUIPositionRoutine = StartRoutine(ControllUIPosition());
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    fade.Kill();
    fade = engine::FadeTo(*group, 1.0f, FadeSeconds);
    // The callback captures a reference to the group rather than `this`, so it does not depend on
    // the component being alive.
    engine::Ref<engine::CanvasGroup> faded = canvasGroup;
    fade.OnComplete([faded] {
        if (engine::CanvasGroup* g = faded.Get()) {
            g->SetInteractable(true);
            g->SetBlocksTouches(true);
        }
    });
}

void ActivateItemsUI::OnHideActivateUI() {
    engine::CanvasGroup* group = canvasGroup.Get();
    // With no group there is no fade whose end could stop the follow, so it stops now.
    if (group == nullptr) {
        StopRoutine(controllUIPositionRoutine);
        return;
    }
    // Location loads call this even when nothing is shown; the check keeps those calls out of the
    // log.
    if (group->Interactable() || group->Alpha() > 0.0f) {
        engine::Log::Info("use button: hidden");
    }
    group->SetInteractable(false);
    group->SetBlocksTouches(false);
    fade.Kill();
    fade = engine::FadeTo(*group, 0.0f, FadeSeconds);
    // Remembers which follow this hide belongs to. If a show starts follow B while follow A is
    // fading out, the comparison fails and B keeps running.
    engine::RoutineHandle follow = controllUIPositionRoutine;
    engine::Ref<ActivateItemsUI> self(this);
    fade.OnComplete([self, follow] {
        if (ActivateItemsUI* ui = self.Get();
            ui != nullptr && ui->controllUIPositionRoutine == follow) {
            ui->StopRoutine(follow);
        }
    });
}

void ActivateItemsUI::OnUseButtonClick() {
    // Calling an empty std::function would throw.
    if (!onButtonClickAction) {
        return;
    }
    engine::Log::Info("use button: pressed");
    // A copy: the action may hide the button, which a later show may replace.
    const std::function<void()> action = onButtonClickAction;
    action();
}

engine::Routine ActivateItemsUI::ControllUIPosition() {
    // The anchor is looked up anew each frame, so its destruction ends the loop. Placement comes
    // before the wait, and without a group the component's own object is moved.
    while (engine::Transform* anchor = uiPosition.Get()) {
        engine::CanvasGroup* group = canvasGroup.Get();
        screen_anchor::PlaceAtAnchor(anchor, group != nullptr ? group->Object() : Object());
        co_await engine::NextFrame{};
    }
}
