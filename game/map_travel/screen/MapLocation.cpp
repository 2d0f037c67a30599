/*
 * Rebuilds a location's tile table by pairing a range of keys with a list of tiles.
 */
#include "game/map_travel/screen/MapLocation.h"

#include "engine/core/Log.h"

#include <algorithm>

void MapLocation::AddTiles(int from, int to, const std::vector<int>& exclude,
                           const std::vector<engine::Ref<MapTileController>>& tilesToAdd) {
    tiles = {};
    std::size_t next = 0;
    for (int key = from; key <= to && next < tilesToAdd.size(); ++key) {
        if (std::find(exclude.begin(), exclude.end(), key) != exclude.end()) {
            continue;
        }
        // Only a kept key uses up a tile: keys 5 to 8 without 6, given three tiles, become 5, 7
        // and 8.
        tiles.Set(key, tilesToAdd[next++]);
        engine::Log::Info("{0} added", key);
    }
}
