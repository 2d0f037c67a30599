#pragma once
// The user-interface event hub: world objects never open screens themselves; they raise an event
// here with what the screen needs, and the screen that subscribed shows itself. A registered scene
// component of the main scene; Instance is the hub of the running scene, set when it wakes.
//
// The 77 events are grouped in UIWorldEvents.h, UIMapEvents.h and UIShopEvents.h, from which the
// hub derives: UIController::OnShowMap, UIController::InvokeOnShowMap() and so on. They are static,
// as raisers reach them without a hub at hand, so they outlive every scene: listeners subscribe
// with themselves as owner, and a raise skips and drops the handlers of destroyed listeners.
//
// Besides the events the hub fades the world map overlay (uiMapContent) against the head-up
// display (uiMainContent), and offers the close-map interstitial. It holds no other state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/hubs/UIMapEvents.h"
#include "game/foundation/hubs/UIShopEvents.h"
#include "game/foundation/hubs/UIWorldEvents.h"
#include "game/foundation/startup/Singleton.h"

class SceneController;

class UIController final : public engine::Component,
                           public ISingletonObject,
                           public UIWorldEvents,
                           public UIMapEvents,
                           public UIShopEvents {
public:
    // How long the head-up display waits (game time) before it hides under an opening map or shows
    // again after the map closed.
    static constexpr float MainContentDelay = 0.25f;
    static constexpr float MapFadeInDuration = 0.7f;
    static constexpr const char* CloseMapPlace = "ad_interstitial_close_map";

    // Editor-set.
    engine::Ref<engine::CanvasGroup> uiMainContent; // the head-up display
    engine::Ref<engine::CanvasGroup> uiMapContent;  // the world map overlay

    static UIController* Instance() { return instance.Get(); }

    // Sets Instance and takes the scene controller from the registry.
    void OnWake() override;
    void OnSingletonCreate() override {}

    // The map opens: after MainContentDelay of game time the head-up display's alpha goes to 0.
    // Its touches and interactability are left alone: it stays interactable under the map.
    void ShowMapUIPrepare();
    // The map has been laid out: stops the overlay's tweens, makes it block touches and
    // interactable, and fades it in over MapFadeInDuration.
    void ShowMapUI();
    // The map closes: after MainContentDelay the head-up display's alpha goes back to 1; the
    // overlay is hidden at once and takes no touches; OnHideMap and then StaticEventBus::OnMapHide
    // are raised; then, once the game is passed and no count-down runs, the close-map interstitial
    // is offered.
    void HideMapUI();
    // Fades the head-up display to 1 over `time` and gives it its touches back when that fade
    // completes; the overlay stops blocking touches at once and fades to 0 over `time`.
    void HideMapUI(float time);

    FIELDS_FRIEND(UIController);

private:
    // The delayed alpha of the head-up display. Each call is its own routine, so an open and a
    // close within the delay both land, in the order they were asked for, the later one winning.
    void SetMainAlphaAfterDelay(float alpha);
    bool IsGamePassed();

    engine::Ref<SceneController> sceneController;
    static inline engine::Ref<UIController> instance;
};
RECORD_FIELDS(UIController, uiMainContent, uiMapContent);
