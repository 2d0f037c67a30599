#pragma once
// The vehicles' screen panels: one design (VehicleMountUIBase) with three sets of hub events,
// CartMountUI, PalletTrackUI and BoatMountUI. A panel has a mount and a dismount sub-panel, each
// with its button, and floats over the world anchor of the last show request.
//
// - A show event stores the anchor and the action, then ShowMountUI / ShowDismountUI: the other
//   sub-panel's object off and this one's on; the placing routine restarted; the running fades
//   stopped; the panel fades to 1 over 0.3 s and takes touches and presses when that ends; the
//   sub-panel fades to 1 over 0.3 s.
// - A hide event: HideMountUI / HideDismountUI: fades stopped; the panel takes no touches or
//   presses at once; the panel and the sub-panel fade to 0 over 0.3 s; the placing routine stops
//   when the panel's fade ends (a show in between stops that fade, so its routine stays).
// - A location load start hides both sub-panels.
// - The placing routine puts buttonContent at the anchor's screen point every frame while the
//   anchor exists.
// - A button press runs the stored action (none: nothing); a press while the panel takes no
//   presses does not count.
//
//   { "type": "CartMountUI", "fields": { "canvasGroup": { "ref": "panel", "component":
//     "CanvasGroup" }, "buttonContent": { "ref": "content" }, "mountUI": { ... }, "dismountUI":
//     { ... }, "mountButton": { "ref": "Cart Mount", "component": "Button" }, ... } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/map_travel/vehicles/VehicleRiding.h"

#include <functional>

class VehicleMountUIBase : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> buttonContent;
    engine::Ref<engine::CanvasGroup> mountUI;
    engine::Ref<engine::CanvasGroup> dismountUI;
    engine::Ref<engine::Button> mountButton;
    engine::Ref<engine::Button> dismountButton;

    void OnStart() override { Init(); }
    void Init();

    void ShowMountUI() { Show(true); }
    void HideMountUI() { Hide(true); }
    void ShowDismountUI() { Show(false); }
    void HideDismountUI() { Hide(false); }
    void OnMountButtonClick();
    void OnDismountButtonClick();

    engine::Transform* UiPosition() const { return uiPosition.Get(); }
    bool IsPlacing() const { return controllUIPositionRoutine.IsRunning(); }

protected:
    virtual vehicle_riding::PanelEvents Events() const = 0;
    // "cart", "truck" or "boat", for the log.
    virtual const char* KindName() const = 0;

private:
    void Show(bool mount);
    void Hide(bool mount);
    static engine::Tween Fade(engine::CanvasGroup& group, float to);
    engine::Routine ControllUIPosition();

    std::function<void()> OnMountAction;
    std::function<void()> OnDismountAction;
    engine::Ref<engine::Transform> uiPosition;
    engine::RoutineHandle controllUIPositionRoutine;
    engine::Tween panelFade;
    engine::Tween mountFade;
    engine::Tween dismountFade;
    bool initialised = false;
};
RECORD_FIELDS(VehicleMountUIBase, canvasGroup, buttonContent, mountUI, dismountUI, mountButton,
              dismountButton);

class CartMountUI final : public VehicleMountUIBase {
protected:
    vehicle_riding::PanelEvents Events() const override { return vehicle_riding::CartEvents(); }
    const char* KindName() const override { return "cart"; }
};
RECORD_FIELDS_DERIVED(CartMountUI, VehicleMountUIBase);

class PalletTrackUI final : public VehicleMountUIBase {
protected:
    vehicle_riding::PanelEvents Events() const override {
        return vehicle_riding::PalletTrackEvents();
    }
    const char* KindName() const override { return "truck"; }
};
RECORD_FIELDS_DERIVED(PalletTrackUI, VehicleMountUIBase);

class BoatMountUI final : public VehicleMountUIBase {
protected:
    vehicle_riding::PanelEvents Events() const override { return vehicle_riding::BoatEvents(); }
    const char* KindName() const override { return "boat"; }
};
RECORD_FIELDS_DERIVED(BoatMountUI, VehicleMountUIBase);
