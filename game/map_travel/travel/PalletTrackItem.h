#pragma once
// PalletTrackItem: a crate that only the pallet truck moves. Partial: this is the item's marker
// switch and its report, which pushed items listen to (PalletTrackItemConnector). The truck that
// takes it on its forks, the storages that take it from the truck, the registry it joins when it
// starts, its kind and the hint that a truck is needed come with the vehicles; until then nothing
// in the game switches an item off, and Init only checks that the item has a marker.
//
// InteractableControll(value) sets the marker's working flag (the item's interactable state:
// only a working marker is picked up, stored or placed) and raises OnInteractableChange(value),
// also when the flag already had that value.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class InteractableObjectMarkerBase;

class PalletTrackItem final : public engine::Component {
public:
    engine::Ref<InteractableObjectMarkerBase> objectMarker;

    engine::Event<bool> OnInteractableChange;

    void OnStart() override { Init(); }
    void Init();
    void InteractableControll(bool value);
    // The marker's working flag; false without a marker.
    bool IsInteractable() const;

    FIELDS_FRIEND(PalletTrackItem);
};
RECORD_FIELDS(PalletTrackItem, objectMarker);
