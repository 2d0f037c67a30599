#pragma once
// ActivateItemsUI: the head-up display's single use button. World objects used by a button (the
// generator, the explosive charge, later the treasure dig) show it at a world anchor with the
// action a press runs (UIController OnShowActivateUI) and hide it (OnHideActivateUI).
//
// - Show: the anchor and the action are stored (a later show replaces both), the group fades to 1
//   over 0.5 s and takes touches only when the fade ends; while shown, the button is placed every
//   frame at the anchor's screen point through the main camera, until the anchor is gone.
// - Hide, and every location load start: the group stops taking touches at once and fades to 0
//   over 0.5 s; the following stops when that fade ends.
// - A press runs the stored action (none: nothing), once per press; a press on a hidden button
//   never reaches it, since the group does not take touches.
//
// Partial: the generator and the explosive charge show it so far; the dig completes its callers.
//
//   { "type": "ActivateItemsUI", "fields": { "canvasGroup": { "ref": "use-group",
//     "component": "CanvasGroup" }, "useButton": { "ref": "use", "component": "Button" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

class SceneController;

class ActivateItemsUI final : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> useButton;

    void OnStart() override;
    void OnDestroyed() override;

    void Show(engine::Transform& position, std::function<void()> action);
    void Hide();

    bool IsShown() const { return shown; }
    engine::Transform* UiPosition() const { return uiPosition.Get(); }

    FIELDS_FRIEND(ActivateItemsUI);

private:
    void Fade(float to);
    engine::Routine FollowRoutine();

    engine::Ref<engine::Transform> uiPosition;
    std::function<void()> onButtonClickAction;
    engine::Ref<SceneController> sceneController;
    engine::RoutineHandle controllUIPositionRoutine;
    engine::Tween fade;
    bool shown = false;
    engine::EventToken clickToken = 0;
    engine::EventToken showToken = 0;
    engine::EventToken hideToken = 0;
    engine::EventToken loadToken = 0;
};
RECORD_FIELDS(ActivateItemsUI, canvasGroup, useButton);
