/*
 * Runs one location's tiles: OnWake gathers them by key, and Init restores them and reports the
 * open ones. Init also fetches the region-attack controller and the gang table, which the
 * spawn-point choice reads later, so OnWake has to come first, then Init. Requests by key pass
 * through FindTile, which logs a miss. The position queries walk the tile map directly and skip
 * tiles that no longer exist.
 */
#include "game/foundation/world/LocationController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/characters/BandData.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/foundation/world/TileController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/regions/attacks/RegionAttackController.h"

#include <algorithm>

namespace {

// Left squared because callers only compare distances: the order is the same without the square
// root.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The first child's position, or the tile's own when it has no children.
glm::vec3 FirstChildPosition(const TileController& tile) {
    const auto& children = tile.GetTransform().Children();
    return children.empty() ? tile.GetTransform().WorldPosition()
                            : children.front()->WorldPosition();
}

} // namespace

void LocationController::OnWake() {
    // Emptied first, so waking again does not keep tiles from an earlier pass.
    allLocationTiles = {};
    engine::Scene* scene = Object().GetScene();
    if (scene == nullptr) {
        return;
    }
    for (engine::SceneObject* root : scene->RootObjects()) {
        for (TileController* tile : root->FindAllInChildren<TileController>(true)) {
            if (allLocationTiles.Find(tile->SceneKey()) != nullptr) {
                engine::Log::Warning("location {}: tile '{}' has the key {} of an earlier tile and "
                                     "takes its place",
                                     locationKey, tile->Object().Name(), tile->SceneKey());
            }
            allLocationTiles.Set(tile->SceneKey(), engine::Ref<TileController>(tile));
        }
    }
}

// Either lookup may come back empty; the location still loads, and the spawn choice then goes
// without that check. Until this has run both are unset, with the same effect.
void LocationController::Init() {
    regionAttackController = Singleton::TryGetSingleton<RegionAttackController>();
    bandData = Singleton::TryGetSingleton<BandData>();
    if (regionAttackController.Get() == nullptr) {
        engine::Log::Warning("location {}: no region-attack controller is registered; spawn "
                             "points ignore region attacks",
                             locationKey);
    }
    if (bandData == nullptr) {
        engine::Log::Warning("location {}: no gang table is registered; no character counts as "
                             "hostile near a spawn point",
                             locationKey);
    }
    for (auto& [key, tile] : allLocationTiles) {
        if (TileController* t = tile.Get()) {
            t->Init();
        }
    }
    // Collected in a second pass, after every tile's Init, so the list holds the state the tiles
    // have once all of them are restored.
    std::vector<int> opened;
    for (const auto& [key, tile] : allLocationTiles) {
        if (const TileController* t = tile.Get(); t != nullptr && t->isOpenedLocation()) {
            opened.push_back(key);
        }
    }
    if (SceneController* controller = Singleton::TryGetSingleton<SceneController>()) {
        controller->AddLoadedTiles(opened);
    }
    // Raised last, so listeners find the tiles restored and the open keys already handed over.
    UIController::InvokeOnEnterLocation(locationKey);
}

// A key that was never collected and a tile destroyed since then are treated alike: one log line
// and null, which callers must test. The operation text goes into that line, as in "opening of
// tile 7".
TileController* LocationController::FindTile(int key, const char* operation) const {
    const engine::Ref<TileController>* found = allLocationTiles.Find(key);
    TileController* tile = found != nullptr ? found->Get() : nullptr;
    if (tile == nullptr) {
        engine::Log::Error("location {}: {} of tile {}, which the location does not have",
                           locationKey, operation, key);
    }
    return tile;
}

void LocationController::Open(int tileKey) {
    if (TileController* tile = FindTile(tileKey, "opening")) {
        tile->Open();
    }
}

void LocationController::OpenImmediatly(int tileKey) {
    if (TileController* tile = FindTile(tileKey, "showing")) {
        tile->OpenImmediatly();
    }
}

void LocationController::HideImmediatly(int tileKey) {
    if (TileController* tile = FindTile(tileKey, "hiding")) {
        tile->HideImmediatly();
    }
}

bool LocationController::IsOpenTile(int key) const {
    const TileController* tile = FindTile(key, "the open check");
    return tile != nullptr && tile->isOpenedLocation();
}

// Decides whether a spawn point counts as taken: one enemy character that can be interacted with,
// inside the sphere, is enough.
bool LocationController::HasHostileNear(glm::vec3 point) const {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(point, spawnEnemyRadius)) {
        // Markers are looked up on the collider's own object only. The gang table is asked as
        // the hero's band, the band its state chain looks for targets as.
        auto* marker = collider->Object().Find<CharacterInteractableObjectMarker>();
        // The hero carries a character marker too and may be standing at the point, so an object
        // with a PlayerController is passed over.
        if (marker == nullptr || marker->Object().Find<PlayerController>() != nullptr) {
            continue;
        }
        if (!marker->IsCanInteractable()) {
            continue;
        }
        if (bandData != nullptr && bandData->IsEnemy(BandData::PlayerBand, marker->BandType())) {
            return true;
        }
    }
    return false;
}

glm::vec3 LocationController::GetClosestPlayerSpawnPoint(glm::vec3 position,
                                                         bool isCheckEnemy) const {
    const RegionAttackController* attack = regionAttackController.Get();
    // The controller tracks one attack at a time, whose region pair holds the location key as its
    // second part; an attack elsewhere leaves the normal choice in force. The attack point is
    // returned without looking for hostiles, even when isCheckEnemy is set.
    if (attack != nullptr && attack->isAttacking && attack->CurAttackRegion.second == locationKey) {
        const TileController* tile = regionAttackSpawnTile.Get();
        if (const PlayerSpawnPointMarker* point =
                tile != nullptr ? tile->PlayerSpawnPoint() : nullptr) {
            return point->GetTransform().WorldPosition();
        }
        // Without an attack spawn point the normal choice below still places the hero.
        engine::Log::Warning("location {}: the region-attack tile has no spawn point; the nearest "
                             "spawn point is used",
                             locationKey);
    }
    struct Candidate {
        glm::vec3 point;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, tile] : allLocationTiles) {
        const TileController* t = tile.Get();
        const PlayerSpawnPointMarker* point = t != nullptr ? t->PlayerSpawnPoint() : nullptr;
        // A closed tile never offers its spawn point, however near it is.
        if (t != nullptr && t->isOpenedLocation() && point != nullptr) {
            glm::vec3 at = point->GetTransform().WorldPosition();
            candidates.push_back({at, SquaredDistance(at, position)});
        }
    }
    if (candidates.empty()) {
        // With no candidate the hero is lifted from the given position: (3, 0, 5) becomes (3, 10,
        // 5).
        return position + glm::vec3(0.0f, 10.0f, 0.0f);
    }
    // Nearest first, so the enemy check below can stop at the first free point. Being stable, the
    // sort leaves equally distant points in the map's order, which keeps the choice repeatable.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (isCheckEnemy) {
        // With points at squared distances 4, 25 and 90 and a hostile near the first, the second
        // is returned. The physics query runs only until a free point is found, not for each
        // candidate.
        for (const Candidate& candidate : candidates) {
            if (!HasHostileNear(candidate.point)) {
                return candidate.point;
            }
        }
    }
    // Reached when the check is off or every point has a hostile near it; the nearest one is used
    // in both cases.
    return candidates.front().point;
}

// Measures to each tile's first child, or to the tile itself when it has none, and counts closed
// tiles as well.
int LocationController::GetClosestTile(glm::vec3 position) const {
    int best = 0;
    float bestDistance = 0.0f;
    bool any = false;
    for (const auto& [key, tile] : allLocationTiles) {
        if (const TileController* t = tile.Get()) {
            float distance = SquaredDistance(FirstChildPosition(*t), position);
            // The flag lets the first tile in, since bestDistance starts at 0 and nothing could be
            // below it. The strict comparison keeps the earlier tile on a tie.
            if (!any || distance < bestDistance) {
                best = key;
                bestDistance = distance;
                any = true;
            }
        }
    }
    // 0 is also what a tile with key 0 would return, so the log line is the only sign that nothing
    // was found.
    if (!any) {
        engine::Log::Error("location {} has no tiles: no closest tile", locationKey);
    }
    return best;
}

std::vector<glm::vec3> LocationController::GetAllOpenedTilesPositions() const {
    std::vector<glm::vec3> positions;
    for (const auto& [key, tile] : allLocationTiles) {
        const TileController* t = tile.Get();
        // The spawn point only decides whether the tile is listed; the position added is the first
        // child's, which may be a different place.
        if (t != nullptr && t->isOpenedLocation() && t->PlayerSpawnPoint() != nullptr) {
            positions.push_back(FirstChildPosition(*t));
        }
    }
    return positions;
}

const NamedKeyList& LocationController::GetLocationKeys() {
    return SceneControllerData::GetLocationoKeys();
}

const NamedKeyList& LocationController::GetTileKeys() {
    return SceneControllerData::GetTileKeys();
}
