#pragma once
// TrashCan: a lootable trash container, in its first form: its marker and its drop table, set in
// content. The scene controller's nearest-resource query finds cans, asks their marker whether
// they can be interacted with now and reads what they drop. Its looting and its part in the tile
// build animation come with the world-interaction work.
//
//   { "type": "TrashCan", "fields": { "interactableObjectMarker": { "ref": "can" },
//     "canDropTable": { "asset": "data/CanDrops.json" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/drops/DropTableData.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class TrashCan final : public engine::Component {
public:
    engine::Ref<InteractableObjectMarkerBase> interactableObjectMarker;
    engine::AssetRef<DropTableData> canDropTable;
};
RECORD_FIELDS(TrashCan, interactableObjectMarker, canDropTable);
