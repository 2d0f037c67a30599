/*
 * Turns show and hide events into fades of one panel and its two sub-panels, and button presses
 * into the stored actions. Init wires this up; after that Show and Hide share panelFade and the
 * placing routine, so each stops the running panel fade before it starts its own. A hide has to
 * come before the show of the other sub-panel, because it fades the whole panel.
 */
#include "game/map_travel/vehicles/VehicleMountUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/ScreenAnchor.h"

void VehicleMountUIBase::Init() {
    // Init is public and OnStart calls it too; a second pass would subscribe again, and one press
    // would run its action twice.
    if (initialised) {
        return;
    }
    initialised = true;
    const vehicle_riding::PanelEvents events = Events();
    events.showMount->Subscribe(*this,
                                [this](engine::Transform& anchor, const std::function<void()>& a) {
                                    // The anchor is stored first because ShowMountUI places the
                                    // content at it straight away. Both sub-panels share this one
                                    // anchor, so the latest request wins.
                                    uiPosition = &anchor;
                                    OnMountAction = a;
                                    ShowMountUI();
                                });
    events.hideMount->Subscribe(*this, [this] { HideMountUI(); });
    events.showDismount->Subscribe(
        *this, [this](engine::Transform& anchor, const std::function<void()>& a) {
            uiPosition = &anchor;
            OnDismountAction = a;
            ShowDismountUI();
        });
    events.hideDismount->Subscribe(*this, [this] { HideDismountUI(); });
    if (engine::Button* button = mountButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnMountButtonClick(); });
    }
    if (engine::Button* button = dismountButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnDismountButtonClick(); });
    }
    if (SceneController* scene = Singleton::TryGetSingleton<SceneController>()) {
        scene->OnLocationLoadStartEvent.Subscribe(*this, [this](int) {
            HideMountUI();
            HideDismountUI();
        });
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksTouches(false);
    }
}

void VehicleMountUIBase::OnMountButtonClick() {
    if (OnMountAction) {
        engine::Log::Info("{} panel: mount pressed", KindName());
        std::function<void()> action = OnMountAction; // the action may replace the stored one
        action();
    }
}

void VehicleMountUIBase::OnDismountButtonClick() {
    if (OnDismountAction) {
        engine::Log::Info("{} panel: dismount pressed", KindName());
        // Copied as in OnMountButtonClick: a show event raised inside the action assigns
        // OnDismountAction, which would destroy the function while it runs.
        std::function<void()> action = OnDismountAction;
        action();
    }
}

engine::Tween VehicleMountUIBase::Fade(engine::CanvasGroup& group, float to) {
    return engine::FadeTo(group, to, FadeSeconds);
}

void VehicleMountUIBase::Show(bool mount) {
    engine::CanvasGroup* shown = (mount ? mountUI : dismountUI).Get();
    engine::CanvasGroup* other = (mount ? dismountUI : mountUI).Get();
    if (other != nullptr) {
        other->Object().SetActive(false);
    }
    if (shown != nullptr) {
        shown->Object().SetActive(true);
    }
    StopRoutine(controllUIPositionRoutine);
    // Placed at once as well as by the routine, so the content does not first appear at the
    // previous anchor. Without buttonContent the panel's own object is moved.
    screen_anchor::PlaceAtAnchor(
        uiPosition.Get(), buttonContent.Get() != nullptr ? buttonContent->Object() : Object());
    controllUIPositionRoutine = StartRoutine(ControllUIPosition());
    engine::Tween& subFade = mount ? mountFade : dismountFade;
    // A hide left running would finish and stop the new routine: with a show 0.1 s into a hide,
    // the content would stop following its anchor 0.2 s later.
    panelFade.Kill();
    subFade.Kill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        panelFade = Fade(*group, 1.0f);
        panelFade.OnComplete([ref = engine::Ref<engine::CanvasGroup>(group)] {
            if (engine::CanvasGroup* g = ref.Get()) {
                g->SetBlocksTouches(true);
                g->SetInteractable(true);
            }
        });
    }
    if (shown != nullptr) {
        subFade = Fade(*shown, 1.0f);
    }
    engine::Log::Info("{} panel: {} shown", KindName(), mount ? "mount" : "dismount");
}

void VehicleMountUIBase::Hide(bool mount) {
    engine::CanvasGroup* sub = (mount ? mountUI : dismountUI).Get();
    engine::Tween& subFade = mount ? mountFade : dismountFade;
    // Also ends a show still fading in, whose completion would otherwise turn touches back on
    // while the panel fades out.
    panelFade.Kill();
    subFade.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) {
        group->SetBlocksTouches(false);
        group->SetInteractable(false);
        panelFade = Fade(*group, 0.0f);
        // The routine is stopped only here so that the content keeps following its anchor while it
        // is still visible.
        panelFade.OnComplete([self = engine::Ref<VehicleMountUIBase>(this)] {
            if (VehicleMountUIBase* ui = self.Get()) {
                ui->StopRoutine(ui->controllUIPositionRoutine);
                ui->controllUIPositionRoutine = {};
            }
        });
    }
    if (sub != nullptr) {
        subFade = Fade(*sub, 0.0f);
    }
}

engine::Routine VehicleMountUIBase::ControllUIPosition() {
    // Tested again after each wait, since the anchor can be destroyed between frames; the content
    // then stays at its last place.
    while (uiPosition.Get() != nullptr) {
        screen_anchor::PlaceAtAnchor(
            uiPosition.Get(), buttonContent.Get() != nullptr ? buttonContent->Object() : Object());
        co_await engine::NextFrame{};
    }
}
