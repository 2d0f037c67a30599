#pragma once
// A dropped cloth piece: hit points are the pick-up hits it needs (band 10, the props' band).
// Partial: the drop's owner that sets the hits and throws the item out comes with the cloth work.

#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class DropClothInteractableMarker final : public DamagableInteractableObjectMarker {};
RECORD_FIELDS_DERIVED(DropClothInteractableMarker, DamagableInteractableObjectMarker);
