#pragma once
// MapLocationController: marks a map object with the location key it stands for. Kept for the
// map's authors; nothing reads it while the game runs.
//
//   { "type": "MapLocationController", "fields": { "locationKey": 2 } }

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

class MapLocationController final : public engine::Component {
public:
    int locationKey = 0;

    FIELDS_FRIEND(MapLocationController);
};
RECORD_FIELDS(MapLocationController, locationKey);
