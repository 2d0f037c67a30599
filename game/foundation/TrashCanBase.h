#pragma once
// What foundation code knows of a trash can: the scene controller's nearest-resource query finds
// cans, asks their marker whether they can be interacted with now and reads what they drop.
// TrashCan (game/interaction) derives from it; its looting and its part in the tile build
// animation come with the world-interaction work.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/DropTableData.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class TrashCanBase : public engine::Component {
public:
    engine::Ref<InteractableObjectMarkerBase> interactableObjectMarker;
    engine::AssetRef<DropTableData> canDropTable;
};
RECORD_FIELDS(TrashCanBase, interactableObjectMarker, canDropTable);
