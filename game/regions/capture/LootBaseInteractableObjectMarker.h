#pragma once
// A region's loot base, where enemies carry their loot. Its start step replaces the base's, so
// its check points are only the editor-set ones (the own transform is not appended): enemies
// aim at the drop points, not at the middle of the building.

#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class RegionController; // the region's controller of the loot base (not built yet)

class LootBaseInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // Taken from the same object when the region controller exists; none until then.
    RegionController* regionController = nullptr;

    void OnStart() override {}
};
RECORD_FIELDS_DERIVED(LootBaseInteractableObjectMarker, InteractableObjectMarkerBase);
