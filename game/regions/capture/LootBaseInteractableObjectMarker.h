#pragma once
// A region's loot base, where enemies carry their loot. Its start step replaces the base's, so
// its check points are only the editor-set ones (the own transform is not appended): enemies
// aim at the drop points, not at the middle of the building.

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class RegionController;

class LootBaseInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // The region that owns the stock: the RegionController on the same object, taken at start.
    // Looting characters read it to deliver into its stock; none when the object has no region.
    engine::Ref<RegionController> regionController;

    // Takes the region of its object (logged when there is none); adds no check point.
    void OnStart() override;
};
RECORD_FIELDS_DERIVED(LootBaseInteractableObjectMarker, InteractableObjectMarkerBase);
