/*
 * Prepares the world map for display and starts its opening. Open runs FirstInit once, which
 * gathers the tiles, boss zones and fast-travel buttons of the locations into lookup tables, hides
 * what an opening has to reveal, and paints zones already captured. The tables are filled before
 * the steps that search them. Blocker costs are the exception to the one-time setup: they are
 * rebuilt whenever the scene controller reports the end of a location load. The remaining methods
 * are lookups that answer null or an empty list when something is absent.
 */
#include "game/map_travel/screen/MapObjectController.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"
#include "game/foundation/world/TileController.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"

#include <algorithm>

namespace {

// Keeps first-seen order; the linear search runs once per added key.
void AppendUnique(std::vector<int>& list, int key) {
    if (std::find(list.begin(), list.end(), key) == list.end()) {
        list.push_back(key);
    }
}

} // namespace

// An empty curve answers 1, which leaves a multiplier without effect. With points (0, 1) and (10,
// 3), an input of 5 gives 2.
float MapObjectController::Evaluate(const std::vector<MapCurvePoint>& curve, float at) {
    if (curve.empty()) {
        return 1.0f;
    }
    std::vector<std::pair<float, float>> points;
    for (const MapCurvePoint& p : curve) {
        points.emplace_back(p.time, p.value);
    }
    return engine::EaseCurve::Lines(std::move(points)).Evaluate(at);
}

// Can run twice, since FirstInit calls it when the map is opened early; the subscribed flag keeps
// that from registering a second handler.
void MapObjectController::OnStart() {
    sceneController = engine::Ref<SceneController>(Singleton::TryGetSingleton<SceneController>());
    regionDataController =
        engine::Ref<RegionDataController>(Singleton::TryGetSingleton<RegionDataController>());
    if (SceneController* scenes = sceneController.Get(); scenes != nullptr && !subscribed) {
        subscribed = true;
        loadEndToken =
            scenes->OnLocationLoadEndEvent.Subscribe(*this, [this](int) { InitBlockers(); });
    }
}

void MapObjectController::OnDestroyed() {
    if (subscribed) {
        // The scene controller may be gone before this object, so it is looked up again through
        // the ref.
        if (SceneController* scenes = sceneController.Get()) {
            scenes->OnLocationLoadEndEvent.Unsubscribe(loadEndToken);
        }
        subscribed = false;
    }
}

// Null stands both for a missing data controller and for having no current region; callers treat
// the two alike.
RegionController* MapObjectController::CurrentRegion() const {
    const RegionDataController* regions = regionDataController.Get();
    return regions != nullptr ? regions->CurrentRegion() : nullptr;
}

MapTileController* MapObjectController::Tile(int key) const {
    auto found = allTiles.find(key);
    return found != allTiles.end() ? found->second.Get() : nullptr;
}

MapLocation* MapObjectController::LocationOfRegion(int regionType) const {
    // Locations are tried in map order and the first match wins; empty refs are passed over.
    for (const auto& [key, location] : locations) {
        if (MapLocation* l = location.Get(); l != nullptr && l->regionType == regionType) {
            return l;
        }
    }
    return nullptr;
}

std::vector<int> MapObjectController::TileKeysOf(int locationKey) const {
    std::vector<int> keys;
    if (const engine::Ref<MapLocation>* found = locations.Find(locationKey)) {
        if (const MapLocation* location = found->Get()) {
            for (const auto& [key, tile] : location->tiles) {
                AppendUnique(keys, key);
            }
        }
    }
    return keys;
}

// Narrows the scene controller's opened tiles to those belonging to the current location, in the
// order they are listed there.
std::vector<int> MapObjectController::CurrentLocationOpenedTiles() const {
    std::vector<int> keys;
    const SceneController* scenes = sceneController.Get();
    const LocationController* location =
        scenes != nullptr ? scenes->CurLocationController() : nullptr;
    // A location can only have come from a scene controller, so past this check scenes is not null
    // either.
    if (location == nullptr) {
        return keys;
    }
    for (int key : scenes->OpenedTiles()) {
        if (location->AllLocationTiles().Find(key) != nullptr) {
            AppendUnique(keys, key);
        }
    }
    return keys;
}

void MapObjectController::FirstInit() {
    if (sceneController.Get() == nullptr) {
        OnStart(); // opened before its first frame
    }
    InitBlockers();
    // The first tile of the first location becomes the parent of both markers. If that location or
    // tile is absent, they keep their present parent.
    engine::Transform* firstTile = nullptr;
    if (!locations.Empty()) {
        if (const MapLocation* first = locations.begin()->second.Get();
            first != nullptr && !first->tiles.Empty()) {
            if (MapTileController* tile = first->tiles.begin()->second.Get()) {
                firstTile = &tile->GetTransform();
            }
        }
    }
    if (engine::SpriteView* templ = hireDrifterSprite.Get()) {
        if (firstTile != nullptr) {
            templ->GetTransform().SetParent(firstTile);
        }
        // Read after the reparenting, so the stored scale is the one relative to the tile. The
        // same order holds for the player marker below.
        startHireMarkerScale = templ->GetTransform().LocalScale().x;
    }
    if (engine::Transform* marker = playerMarker.Get()) {
        if (firstTile != nullptr) {
            marker->SetParent(firstTile);
        }
        markerStartScale = marker->LocalScale().x;
    }
    if (engine::Transform* c = content.Get()) {
        // Collapses the content to nothing until an opening scales it up.
        c->SetLocalScale(glm::vec3(0.0f));
    }

    for (const auto& [key, location] : locations) {
        if (const MapLocation* l = location.Get()) {
            for (const auto& [tileKey, tile] : l->tiles) {
                // Keys are shared across all locations: if two of them list the same key, the
                // later one's tile replaces the earlier one's.
                allTiles[tileKey] = tile;
            }
        }
    }
    for (auto& [key, tile] : allTiles) {
        if (MapTileController* t = tile.Get()) {
            // Each tile receives its own copy with its key filled in, leaving the shared tileData
            // unchanged.
            MapTileData handed = tileData;
            handed.tileKey = key;
            t->Init(handed);
        }
    }

    for (const auto& [key, location] : locations) {
        if (const MapLocation* l = location.Get()) {
            // Regroups the zones from location key to region type, the form the next two calls
            // search by. Of two locations with the same region type, the later one's zones remain.
            bossOutlines[l->regionType] = l->bossOutlines;
        }
    }
    HideRegionBossMarkers();
    InitCapturedZones();

    bool first = true;
    for (const auto& [key, location] : locations) {
        const MapLocation* l = location.Get();
        RegionTeleporterButton* button = l != nullptr ? l->teleportButton.Get() : nullptr;
        if (button == nullptr) {
            continue;
        }
        teleports[key] = engine::Ref<RegionTeleporterButton>(*button);
        // The first button's scale is kept as the common size for all, and must be read before the
        // line below sets it to zero.
        if (first) {
            teleportsStartScale = button->GetTransform().LocalScale();
            first = false;
        }
        button->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }

    first = true;
    for (const auto& [key, location] : locations) {
        const MapLocation* l = location.Get();
        if (l == nullptr) {
            continue;
        }
        if (MapLocationInfo* info = l->locationInfo.Get()) {
            info->Hide();
        }
        if (engine::LineView* outline = l->outline.Get()) {
            // The first outline found supplies the default colour for every location, taken before
            // anything repaints it.
            if (first) {
                defaultOutlineColor = outline->StartColor();
                first = false;
            }
            outline->SetEnabled(false);
        }
    }
    inited = true;
    playerInScreen = false;
}

// Clears before checking for a location, so costs from a previous location never linger when there
// is no current one.
void MapObjectController::InitBlockers() {
    tilesOpenResCost.clear();
    const SceneController* scenes = sceneController.Get();
    const LocationController* location =
        scenes != nullptr ? scenes->CurLocationController() : nullptr;
    if (location == nullptr) {
        return;
    }
    for (const auto& [key, tile] : location->AllLocationTiles()) {
        const TileController* t = tile.Get();
        if (t == nullptr) {
            continue;
        }
        for (const BlockerBase* blocker : t->Object().FindAllInChildren<BlockerBase>(true)) {
            // When several blockers open the same key, the first one met sets the cost;
            // try_emplace ignores the rest.
            tilesOpenResCost.try_emplace(blocker->OpenLocationKey(), blocker->OpenCostTable());
        }
    }
}

// Touches only the current region's markers; those of other regions stay as they are.
void MapObjectController::HideRegionBossMarkers() {
    const RegionController* region = CurrentRegion();
    if (region == nullptr) {
        return;
    }
    auto found = bossOutlines.find(region->RegionType());
    if (found == bossOutlines.end()) {
        return;
    }
    for (const auto& [key, zone] : found->second) {
        if (BossMarker* marker = zone.bossMarker.Get()) {
            marker->Hide();
        }
    }
}

// Paints captured zones without animation. In the current region only captures already shown are
// painted: with bosses 1 and 2 killed and only 1 in the record, zone 2 is left alone.
void MapObjectController::InitCapturedZones() {
    CapturedZonesData record = SaveLoadSystem::Load<CapturedZonesData>(capturedZonesUniqueId);
    const RegionController* region = CurrentRegion();
    auto capture = [](const BossOutlineData& zone) {
        for (const engine::Ref<MapTileController>& tile : zone.tiles) {
            if (MapTileController* t = tile.Get()) {
                t->ForceCapture();
            }
        }
    };
    if (region != nullptr) {
        auto zones = bossOutlines.find(region->RegionType());
        for (int key : region->KilledRegionDefence()) {
            // The call also adds an unseen capture to the record, but this record is a local copy
            // that is not saved here, so the capture still counts as unseen at the next load.
            if (!record.CaptureShowed(region->RegionType(), key)) {
                continue;
            }
            const BossOutlineData* zone =
                zones != bossOutlines.end() ? zones->second.Find(key) : nullptr;
            if (zone == nullptr) {
                engine::Log::Error("map: region {} has no boss zone {} on the map",
                                   region->RegionType(), key);
                continue;
            }
            capture(*zone);
        }
    }
    RegionDataController* regions = regionDataController.Get();
    if (regions == nullptr) {
        return;
    }
    for (const auto& record2 : regions->GetAllRegions().regionDataList) {
        // The current region was handled above; painting it here too would reveal captures not yet
        // shown. Other regions have every killed boss's zone painted without consulting the
        // record.
        if (region != nullptr && record2.type == region->RegionType()) {
            continue;
        }
        auto zones = bossOutlines.find(record2.type);
        if (zones == bossOutlines.end()) {
            continue;
        }
        for (int key : record2.killedRegionDefenceBosses) {
            if (const BossOutlineData* zone = zones->second.Find(key)) {
                capture(*zone);
            }
        }
    }
}

void MapObjectController::Open(int locKey) {
    if (!inited) {
        FirstInit();
    }
    // Stops a sequence still running from an earlier Open, so two of them never drive the map at
    // once.
    StopRoutine(openRoutine);
    openRoutine = StartRoutine(OpenSequence(engine::Ref<MapObjectController>(*this), locKey));
}

// Shifts the content so that the midpoint between the leftmost and rightmost of the given tiles
// lands on mapCenter. Tiles between those two have no influence, and a single tile counts as both.
void MapObjectController::CalculateLocCentrePos(const std::vector<int>& tileKeys) {
    engine::Transform* c = content.Get();
    const engine::Transform* centre = mapCenter.Get();
    if (c == nullptr || centre == nullptr) {
        return;
    }
    const MapTileController* right = nullptr;
    const MapTileController* left = nullptr;
    for (int key : tileKeys) {
        const MapTileController* tile = Tile(key);
        if (tile == nullptr) {
            continue;
        }
        const float x = tile->GetTransform().LocalPosition().x;
        if (right == nullptr || x > right->GetTransform().LocalPosition().x) {
            right = tile;
        }
        if (left == nullptr || x < left->GetTransform().LocalPosition().x) {
            left = tile;
        }
    }
    // The first tile found sets both ends, so checking one of them is enough.
    if (right == nullptr) {
        engine::Log::Info("map: none of the tiles to centre on is on the map; the map stays");
        return;
    }
    const glm::vec3 middle =
        (left->GetTransform().WorldPosition() + right->GetTransform().WorldPosition()) * 0.5f;
    // Moves by the difference between centre and midpoint: ends at world x 2 and 6 have their
    // middle at 4, so with the centre at 0 the content moves by -4.
    c->SetWorldPosition(c->WorldPosition() + centre->WorldPosition() - middle);
}
