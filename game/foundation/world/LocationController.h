#pragma once
// The controller of one location scene: its tiles by tile key, the restore of their opened state
// when the location is loaded, opening and hiding tiles on request, and the player's spawn point.
//
// The tiles are collected when the controller wakes: every TileController under the root objects
// of the controller's scene, inactive ones included, in hierarchy order, keyed by its tile key (a
// later tile with the same key takes the earlier one's place and is logged).
//
// Tile keys passed to Open, OpenImmediatly, HideImmediatly and IsOpenTile come from editor data;
// an unknown key is logged and ignored (IsOpenTile answers false). Every location has at least one
// tile; GetClosestTile in a location without tiles answers 0 with a log line.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/tools/NamedKeys.h"

#include <glm/vec3.hpp>

#include <vector>

class BandData;
class RegionAttackController;
class TileController;

class LocationController final : public engine::Component {
public:
    // How near a hostile character must be to a spawn point to make it unsafe.
    static constexpr float spawnEnemyRadius = 7.5f;

    engine::Ref<TileController> regionAttackSpawnTile;
    engine::Ref<TileController> mapTeleportTile;
    int locationKey = 0;

    void OnWake() override;

    const engine::OrderedMap<int, engine::Ref<TileController>>& AllLocationTiles() const {
        return allLocationTiles;
    }
    TileController* MapTeleportTile() const { return mapTeleportTile.Get(); }

    // Restores the location: every tile in key order, then the open keys to the scene controller,
    // then the user-interface hub's location-entry event.
    void Init();
    void Open(int tileKey);
    void OpenImmediatly(int tileKey);
    void HideImmediatly(int tileKey);
    bool IsOpenTile(int key) const;

    // During an attack on a region of this location, the attack tile's spawn point; else the
    // nearest spawn point of an open tile (with the enemy check: the nearest one without a hostile
    // character within 7.5 units, or the nearest after all); position + 10 up without candidates.
    glm::vec3 GetClosestPlayerSpawnPoint(glm::vec3 position, bool isCheckEnemy) const;
    // Key of the tile, open or not, whose first child is nearest to the position.
    int GetClosestTile(glm::vec3 position) const;
    // The first child's position of every open tile that has a spawn point.
    std::vector<glm::vec3> GetAllOpenedTilesPositions() const;

    static const NamedKeyList& GetLocationKeys();
    static const NamedKeyList& GetTileKeys();

private:
    TileController* FindTile(int key, const char* operation) const;
    bool HasHostileNear(glm::vec3 point) const;

    engine::OrderedMap<int, engine::Ref<TileController>> allLocationTiles;
    const BandData* bandData = nullptr;
    engine::Ref<RegionAttackController> regionAttackController;
};
RECORD_FIELDS(LocationController, regionAttackSpawnTile, mapTeleportTile, locationKey);
