#pragma once
// MapTileData: the plain record the map tiles are drawn with.
//
// MapTileData: one instance on the map, handed to every tile when the map first initialises:
// the colour of a tile that can be opened next (`hideColor`), the flash colour of a tile of a
// location under attack, the colour a tile takes in the capture animation, the cost bubble's
// template, and `tileKey`, which the map fills in for each tile just before handing the record
// over (content never sets it).
//
//   "tileData": { "hideColor": { "r": 0.4, "g": 0.4, "b": 0.4, "a": 1 },
//     "regionAttackColor": { ... }, "regionCaptureColor": { ... },
//     "mapTileOpenCostPrefab": { "ref": "cost-bubble", "component": "MapTileOpenCost" } }

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"

struct MapTileData {
    engine::Color hideColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color regionAttackColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color regionCaptureColor{1.0f, 1.0f, 1.0f, 1.0f};
    int tileKey = 0;
    engine::Ref<MapTileOpenCost> mapTileOpenCostPrefab;
};
RECORD_FIELDS(MapTileData, hideColor, regionAttackColor, regionCaptureColor, mapTileOpenCostPrefab);
