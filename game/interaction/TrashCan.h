#pragma once
// TrashCan: a lootable trash container. So far it is what the foundation's TrashCanBase describes
// (its marker and its drop table, set in content); its looting and its part in the tile build
// animation come with the world-interaction work.
//
//   { "type": "TrashCan", "fields": { "interactableObjectMarker": { "ref": "can" },
//     "canDropTable": { "asset": "data/CanDrops.json" } } }

#include "engine/serial/Fields.h"
#include "game/foundation/TrashCanBase.h"

class TrashCan final : public TrashCanBase {};
RECORD_FIELDS_DERIVED(TrashCan, TrashCanBase);
