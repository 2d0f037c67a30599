#pragma once
// PalletTrackItem: a crate that only the pallet truck moves. Partial: this is the item's kind, its
// marker switch and its report, which pushed items listen to (PalletTrackItemConnector), and its
// registration: when it starts it joins the transport registry under its kind (replacing an
// earlier item of that kind; without a registry it says so once and stays unregistered). The
// truck's forks that take it, the storages that take it from the truck and the hint that a truck
// is needed come with the fork load; until then nothing in the game switches an item off.
//
// InteractableControll(value) sets the marker's working flag (the item's interactable state:
// only a working marker is picked up, stored or placed) and raises OnInteractableChange(value),
// also when the flag already had that value.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/map_travel/vehicles/HeavyResourceType.h"

class InteractableObjectMarkerBase;

class PalletTrackItem final : public engine::Component {
public:
    engine::Ref<InteractableObjectMarkerBase> objectMarker;
    HeavyResourceType heavyResourceType = HeavyResourceType::Item_0;

    engine::Event<bool> OnInteractableChange;

    void OnStart() override { Init(); }
    void Init();
    void InteractableControll(bool value);
    // The marker's working flag; false without a marker.
    bool IsInteractable() const;

    FIELDS_FRIEND(PalletTrackItem);
};
RECORD_FIELDS(PalletTrackItem, objectMarker, heavyResourceType);
