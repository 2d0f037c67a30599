#pragma once
// MapLocation: one location drawn on the world map: its tiles by key, its label, the outline
// drawn around it (a line whose colour runs from its start colour to its end colour: painting
// the outline writes one colour to both), its region type, its fast-travel button, the boss
// zones of its region (defence boss key -> BossOutlineData) and the appendix tiles kept for the
// map's authors (not read while the game runs).
//
// AppendixTile: a tile drawn beside a location's own tiles, with its key.
//
// BossOutlineData: the map tiles of one defence boss's zone, the zone's centre, the boss's skull
// marker and the key of the tile on which the boss stands.
//
// AddTiles is the authors' fill tool: it rebuilds `tiles` from the keys `from` to `to`
// inclusive, leaving out those in `exclude`, taking each key's tile from `tilesToAdd` in order
// (a key without a tile there is skipped), and logs "{0} added" with each key.
//
//   { "type": "MapLocation", "fields": { "tiles": [ { "key": 201, "value": { "ref": "tile-201",
//     "component": "MapTileController" } } ], "locationInfo": { "ref": "label-2", "component":
//     "MapLocationInfo" }, "outline": { "ref": "outline-2", "component": "LineView" },
//     "regionType": 1, "teleportButton": { "ref": "Teleport Slums", "component":
//     "RegionTeleporterButton" }, "bossOutlines": [ { "key": 11, "value": { "tiles": [ ... ],
//     "zoneCenter": { "ref": "zone-11" }, "bossMarker": { "ref": "skull-11", "component":
//     "BossMarker" }, "bossTile": 203 } } ] } }

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedMapJson.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "game/map_travel/tiles/BossMarker.h"
#include "game/map_travel/tiles/MapLocationInfo.h"
#include "game/map_travel/tiles/MapTileController.h"
#include "game/map_travel/tiles/MapTileData.h"
#include "game/map_travel/travel/RegionTeleporterButton.h"

#include <vector>

struct AppendixTile {
    engine::Ref<MapTileController> appendixTile;
    int appendixeKey = 0;
};
RECORD_FIELDS(AppendixTile, appendixTile, appendixeKey);

struct BossOutlineData {
    std::vector<engine::Ref<MapTileController>> tiles;
    engine::Ref<engine::Transform> zoneCenter;
    engine::Ref<BossMarker> bossMarker;
    int bossTile = 0;
};
RECORD_FIELDS(BossOutlineData, tiles, zoneCenter, bossMarker, bossTile);

class MapLocation final : public engine::Component {
public:
    engine::OrderedMap<int, engine::Ref<MapTileController>> tiles;
    engine::Ref<MapLocationInfo> locationInfo;
    engine::Ref<engine::LineView> outline;
    int regionType = 0;
    engine::Ref<RegionTeleporterButton> teleportButton;
    engine::OrderedMap<int, BossOutlineData> bossOutlines;
    engine::OrderedMap<int, AppendixTile> appendixTiles;

    void AddTiles(int from, int to, const std::vector<int>& exclude,
                  const std::vector<engine::Ref<MapTileController>>& tilesToAdd);

    FIELDS_FRIEND(MapLocation);
};
RECORD_FIELDS(MapLocation, tiles, locationInfo, outline, regionType, teleportButton, bossOutlines,
              appendixTiles);
