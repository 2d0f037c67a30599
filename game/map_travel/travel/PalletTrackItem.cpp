/*
 * Switches a crate's marker on or off and tells listeners about it; the marker holds the state, so
 * the item keeps no copy that could differ.
 */
#include "game/map_travel/travel/PalletTrackItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableMarkers.h"

void PalletTrackItem::Init() {
    if (objectMarker.IsNull()) {
        engine::Log::Warning("pallet item '{}': no marker, no truck or storage can see it",
                             Object().Name());
    }
}

void PalletTrackItem::InteractableControll(bool value) {
    if (InteractableObjectMarkerBase* marker = objectMarker.Get()) {
        marker->SetIsWork(value);
    }
    engine::Log::Info("pallet item '{}': {}", Object().Name(),
                      value ? "interactable" : "not interactable");
    // Raised after the marker is set, so a listener that calls IsInteractable reads the new state.
    OnInteractableChange.Raise(value);
}

bool PalletTrackItem::IsInteractable() const {
    const InteractableObjectMarkerBase* marker = objectMarker.Get();
    return marker != nullptr && marker->IsWork();
}
