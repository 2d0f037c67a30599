#pragma once
// A cloth drop's hit marker: its hit points are the pick-up hits the drop needs (band 10, the
// props' band, a cap of 1 per hit). The drop (DropClothController) arms it and listens to its hit
// points; the hero's PlayerCollectInGroundState targets the nearest interactable one in its item
// area and hits it once per pick-up clip event.

#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class DropClothInteractableMarker final : public DamagableInteractableObjectMarker {};
RECORD_FIELDS_DERIVED(DropClothInteractableMarker, DamagableInteractableObjectMarker);
