#pragma once
// ActivateItemsUI: the head-up display's floating use button ("Use" in the demo), which world
// objects (explosive charges; later generators and treasure digs) ask for through the hub:
// UIController::OnShowActivateUI(anchor, action) and OnHideActivateUI().
//
// - Show: anchor and action stored; the group fades to 1 over 0.5 s and takes touches only when
//   the fade ends; the group follows the anchor's screen point every frame while the anchor
//   exists (a destroyed anchor ends the follow, the button stays where it was until hidden).
// - Hide, and every location load start: touches stop at once; the group fades to 0 over 0.5 s;
//   when that fade ends the follow stops. The action stays stored: a press can only reach it
//   while the group takes touches, that is after a Show.
// - A press runs the stored action; without one it does nothing.
//
// Every subscription goes when the component is destroyed.
//
//   { "type": "ActivateItemsUI", "fields": { "canvasGroup": { "ref": "group" },
//     "useButton": { "ref": "button" } } }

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
class UIController;

class ActivateItemsUI final : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> useButton;

    void OnStart() override;
    void OnDestroyed() override;

    void OnShowActivateUI(engine::Transform& position, const std::function<void()>& onClick);
    void OnHideActivateUI();
    void OnUseButtonClick();

    bool IsFollowing() const { return controllUIPositionRoutine.IsRunning(); }
    engine::Transform* UiPosition() const { return uiPosition.Get(); }

    FIELDS_FRIEND(ActivateItemsUI);

private:
    engine::Routine ControllUIPosition();

    engine::Ref<UIController> uIController;
    engine::Ref<SceneController> sceneController;
    engine::Ref<engine::Transform> uiPosition;
    std::function<void()> onButtonClickAction;
    engine::RoutineHandle controllUIPositionRoutine;
    engine::Tween fade;
    engine::EventToken clickToken = 0;
    engine::EventToken showToken = 0;
    engine::EventToken hideToken = 0;
    engine::ScopedSubscription loadSubscription;
};
RECORD_FIELDS(ActivateItemsUI, canvasGroup, useButton);
