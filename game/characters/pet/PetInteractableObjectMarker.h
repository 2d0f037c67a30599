#pragma once
// The marker that stands for the pet in trigger areas (birds take off when one enters theirs).
// Nothing is added to the base marker.

#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class PetInteractableObjectMarker final : public InteractableObjectMarkerBase {};
RECORD_FIELDS_DERIVED(PetInteractableObjectMarker, InteractableObjectMarkerBase);
