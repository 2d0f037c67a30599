#pragma once
// The plain records the map tiles are drawn with.
//
// CostCorner: the corner of a tile at which its cost bubble opens (L_UP 0, L_DOWN 1, R_UP 2,
// R_DOWN 3). The bubble's background is placed for L_UP; the other corners mirror it
// (MapTileOpenCost).
//
// MapTileData: one instance on the map, handed to every tile when the map first initialises:
// the colour of a tile that can be opened next (`hideColor`), the flash colour of a tile of a
// location under attack, the colour a tile takes in the capture animation, the cost bubble's
// template, and `tileKey`, which the map fills in for each tile just before handing the record
// over (content never sets it).
//
// AppendixTile: a tile drawn beside a location's own tiles, with its key. Held by the map
// locations for the map's authors; nothing reads it while the game runs.
//
//   "tileData": { "hideColor": { "r": 0.4, "g": 0.4, "b": 0.4, "a": 1 },
//     "regionAttackColor": { ... }, "regionCaptureColor": { ... },
//     "mapTileOpenCostPrefab": { "ref": "cost-bubble", "component": "MapTileOpenCost" } }

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class MapTileController;
class MapTileOpenCost;

enum class CostCorner { L_UP = 0, L_DOWN = 1, R_UP = 2, R_DOWN = 3 };

struct MapTileData {
    engine::Color hideColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color regionAttackColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color regionCaptureColor{1.0f, 1.0f, 1.0f, 1.0f};
    int tileKey = 0;
    engine::Ref<MapTileOpenCost> mapTileOpenCostPrefab;
};
RECORD_FIELDS(MapTileData, hideColor, regionAttackColor, regionCaptureColor, mapTileOpenCostPrefab);

struct AppendixTile {
    engine::Ref<MapTileController> appendixTile;
    int appendixeKey = 0;
};
RECORD_FIELDS(AppendixTile, appendixTile, appendixeKey);
