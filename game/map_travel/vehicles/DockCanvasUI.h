#pragma once
// DockCanvasUI: the one summon-boat panel that every dock shares (UIController OnSpawnBoatUIShow
// / OnSpawnBoatUIHide).
//
// - Show: the anchor and the action stored; the anchor routine restarted (each frame, while the
//   anchor exists, buttonContent sits at its screen point); the fades killed; the panel fades to
//   1 over 0.3 s and then takes touches and presses.
// - Hide, and every location load start (also while the hero stands on the pier): the fades
//   killed; no touches or presses at once; a fade to 0 over 0.3 s, after which the anchor routine
//   stops.
// - The button runs the stored action (none: nothing).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

class DockCanvasUI final : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> buttonContent;
    engine::Ref<engine::Button> spawnBoatButton;

    void OnStart() override { Init(); }
    void Init();
    void OnSpawnBoatButtonClick();
    void ShowSpawnBoatUI(engine::Transform& anchor, std::function<void()> action);
    void HideSpawnBoatUI();

    bool IsPlacing() const { return controllUIPositionRoutine.IsRunning(); }

    FIELDS_FRIEND(DockCanvasUI);

private:
    void Fade(float to);
    engine::Routine ControllUIPosition();

    std::function<void()> OnSpawnBoatAction;
    engine::Ref<engine::Transform> uiPosition;
    engine::RoutineHandle controllUIPositionRoutine;
    engine::Tween fade;
    bool initialised = false;
    bool shown = false;
};
RECORD_FIELDS(DockCanvasUI, canvasGroup, buttonContent, spawnBoatButton);
