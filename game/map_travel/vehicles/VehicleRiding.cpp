/*
 * Gives the vehicles one place for their panel events, the hero test and the rider's return to the
 * first loaded scene. The functions keep no state of their own.
 */
#include "game/map_travel/vehicles/VehicleRiding.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"

namespace vehicle_riding {

// The result points at the hub's own events rather than copies, so whoever raises or subscribes
// through it reaches the same listeners as the rest of the UI.
PanelEvents CartEvents() {
    return {&UIController::OnShowCartMountUI, &UIController::OnHideCartMountUI,
            &UIController::OnShowCartDismountUI, &UIController::OnHideCartDismountUI};
}

PanelEvents PalletTrackEvents() {
    return {&UIController::OnShowPalletTrackMountUI, &UIController::OnHidePalletTrackMountUI,
            &UIController::OnShowPalletTrackDismountUI, &UIController::OnHidePalletTrackDismountUI};
}

PanelEvents BoatEvents() {
    return {&UIController::OnShowBoatMountUI, &UIController::OnHideBoatMountUI,
            &UIController::OnShowBoatDismountUI, &UIController::OnHideBoatDismountUI};
}

bool IsHero(const InteractableObjectMarkerBase& marker) {
    return dynamic_cast<const CharacterInteractableObjectMarker*>(&marker) != nullptr &&
           marker.Object().Find<PlayerController>() != nullptr;
}

void ReturnToMainScene(engine::SceneObject& object) {
    object.GetTransform().SetParent(nullptr, engine::ParentMode::KeepWorld);
    engine::Engine& engine = engine::Engine::Get();
    const std::vector<engine::Scene*> scenes = engine.Scenes().LoadedScenes();
    // With no scene loaded, or with the object already in the first one, the unparenting above is
    // all that happens.
    if (!scenes.empty() && object.GetScene() != scenes.front()) {
        engine.GetWorld().MoveToScene(object, *scenes.front());
    }
}

} // namespace vehicle_riding
