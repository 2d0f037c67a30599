/*
 * Keeps the record of where the player is and has been, opens tiles in the current location and
 * answers position and resource queries. OnStart repairs the saved record before anything is
 * loaded. UpdateCurrentLocation then writes a new key to the save, and InitLocationController
 * finds the scene's LocationController, through which the tile and spawn point methods work. That
 * reference can be null, and each method that uses it has its own answer for that case. The
 * highest location reached is saved under a separate key.
 */
#include "game/foundation/world/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/TileController.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <fmt/format.h>

SceneControllerData& SceneControllerData::Instance() {
    return Singleton::GetSingleton<SceneControllerData>();
}

const NamedKeyList& SceneControllerData::GetLocationoKeys() {
    return Instance().locationKeys;
}

const NamedKeyList& SceneControllerData::GetTileKeys() {
    return Instance().tileKeys;
}

// AddTiles("a", 3, 100, 10) appends a0 = 100, a1 = 110 and a2 = 120. Existing rows are neither
// cleared nor checked for equal keys, and a count of 0 or less adds nothing.
void SceneControllerData::AddTiles(const std::string& prefix, int count, int startEnumNum,
                                   int enumNumSpace) {
    for (int i = 0; i < count; ++i) {
        tileKeys.push_back({fmt::format("{}{}", prefix, i), startEnumNum + i * enumNumSpace});
    }
}

void SceneController::OnStart() {
    // Load comes first so that Init starts with the refused rows removed and the saved keys
    // repaired.
    Load();
    Init();
    engine::Tweens::SetCapacity(1000, 10);
}

void SceneController::RefuseSelfLoadingLocations() {
    // A location whose scene is the loading scene or the scene this controller lives in would
    // replace or reload the game itself at every load, for ever.
    const engine::Scene* own = Object().GetScene();
    std::erase_if(locationScenesData, [own](const LocationScenesRow& row) {
        const int index = SceneUtils::BuildIndexOf(row.value.sceneName);
        const bool loading = index == 0;
        // The index >= 0 test keeps two scenes that both have a negative index from passing as the
        // same one; the comparison by name covers the controller's own scene in that case.
        const bool self =
            own != nullptr && ((index >= 0 && index == own->BuildIndex()) ||
                               SceneUtils::DoesSceneExist(row.value.sceneName, {own->Name()}));
        if (loading || self) {
            engine::Log::Error("location {} is refused: its scene '{}' is the {} scene", row.key,
                               row.value.sceneName, loading ? "loading" : "main");
        }
        return loading || self;
    });
}

void SceneController::Load() {
    // Must precede the checks below: if the save names location 5 and its row is dropped here, the
    // key counts as not configured and falls back to 2.
    RefuseSelfLoadingLocations();
    saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    // Written with the next location change; until then only memory holds the correction.
    if (!IsLocationConfigured(saveData.lastLoadedLocation)) {
        saveData.lastLoadedLocation = defaultLocation;
    }
    if (!IsLocationConfigured(saveData.outBaseLocation)) {
        saveData.outBaseLocation = defaultLocation;
    }
}

// When several rows share a key the last one wins. The pointer leads into locationScenesData and
// holds only until that vector changes.
const SceneController::LocationScenesData* SceneController::FindScene(int key) const {
    const LocationScenesData* found = nullptr;
    for (const LocationScenesRow& row : locationScenesData) {
        if (row.key == key) {
            found = &row.value;
        }
    }
    return found;
}

bool SceneController::IsLocationConfigured(int key) const {
    return FindScene(key) != nullptr;
}

// Going from 3 to 10000 stores 10000 as the last location and leaves 3 as the last one outside the
// base.
void SceneController::UpdateCurrentLocation(int key) {
    if (key != baseLocation) {
        saveData.outBaseLocation = key;
    }
    curLocationKey = key;
    saveData.lastLoadedLocation = key;
    Save();
}

void SceneController::InitLocationController() {
    LocationController* controller = engine::FindFirstOfType<LocationController>();
    // Stored even when null, so that later tile calls do not reach the previous location's
    // controller.
    curLocationController = controller;
    if (controller == nullptr) {
        engine::Log::Error("location {} has no LocationController: its tiles are not restored",
                           curLocationKey);
        return;
    }
    controller->Init();
    // Raised after Init, so listeners receive a controller that is already initialised.
    OnLocationChanged.Raise(*controller);
}

void SceneController::Save() {
    SaveLoadSystem::Save(uniqueIdentificator, saveData);
}

void SceneController::SaveMaxLocation(int key) {
    auto stored = SaveLoadSystem::Load<MaxEnteredLocationData>(maxLocationDataKey);
    // A stored base key is treated as no real maximum, since no ordinary key would exceed 10000.
    // With 3 stored, 5 replaces it and 2 does not; with 10000 stored, 2 replaces it.
    if (key != baseLocation && (stored.maxLocation == baseLocation || stored.maxLocation < key)) {
        maxEnteredLocationData.maxLocation = key;
        SaveLoadSystem::Save(maxLocationDataKey, maxEnteredLocationData);
    }
}

int SceneController::GetMaximumLocation() {
    auto stored = SaveLoadSystem::Load<MaxEnteredLocationData>(maxLocationDataKey);
    // A stored base key is replaced by the current location's key, so this getter can also write
    // to the save.
    if (stored.maxLocation == baseLocation) {
        maxEnteredLocationData.maxLocation = curLocationKey;
        SaveLoadSystem::Save(maxLocationDataKey, maxEnteredLocationData);
        return curLocationKey;
    }
    return stored.maxLocation;
}

// Does not ask whether the tile is already open: a repeated call reports, raises the event and
// records the key again. CheckAndOpenTile is the variant that skips open tiles, and it offers no
// interstitial.
void SceneController::OpenTile(int key) {
    LocationController* controller = curLocationController.Get();
    if (controller == nullptr) {
        engine::Log::Error("tile {} cannot open: no location is loaded", key);
        return;
    }
    controller->Open(key);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->SendOpenTile(key);
    }
    // The tile is opened before listeners hear of it, but its key joins openedTiles only
    // afterwards, so a listener that reads OpenedTiles() does not yet find this opening there.
    OnTileOpened.Raise(key);
    openedTiles.push_back(key);
    ADSController::OfferInterstitial("ad_interstitial_tile_open");
}

void SceneController::CheckAndOpenTile(int key) {
    LocationController* controller = curLocationController.Get();
    if (controller == nullptr) {
        engine::Log::Error("tile {} cannot open: no location is loaded", key);
        return;
    }
    if (controller->IsOpenTile(key)) {
        return;
    }
    controller->Open(key);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->SendOpenTile(key);
    }
    OnTileOpened.Raise(key);
    openedTiles.push_back(key);
}

void SceneController::OpenAllTiles() {
    LocationController* controller = curLocationController.Get();
    if (controller == nullptr) {
        return;
    }
    // The keys are copied first so that no iterator into the tile map is held while tiles open and
    // event handlers run.
    std::vector<int> keys;
    for (const auto& [key, tile] : controller->AllLocationTiles()) {
        keys.push_back(key);
    }
    for (int key : keys) {
        CheckAndOpenTile(key);
    }
}

// Appends without events, analytics or a check for duplicates.
void SceneController::AddLoadedTiles(const std::vector<int>& keys) {
    openedTiles.insert(openedTiles.end(), keys.begin(), keys.end());
}

glm::vec3 SceneController::GetClosestPlayerSpawnPoint(glm::vec3 position, bool isCheckEnemy) const {
    if (const LocationController* controller = curLocationController.Get()) {
        return controller->GetClosestPlayerSpawnPoint(position, isCheckEnemy);
    }
    // With no location loaded the answer is 2 units above the given position.
    // LocationLoadTrigger's query adds its own 1 on top, so a hero at height 0 would get height 3.
    return position + glm::vec3(0.0f, 2.0f, 0.0f);
}

// Prefers the teleport tile's own spawn point, whose position is returned without any height
// added.
glm::vec3 SceneController::GetStartLocTilePos() const {
    const LocationController* controller = curLocationController.Get();
    const TileController* tile = controller != nullptr ? controller->MapTeleportTile() : nullptr;
    if (const PlayerSpawnPointMarker* point =
            tile != nullptr ? tile->PlayerSpawnPoint() : nullptr) {
        return point->GetTransform().WorldPosition();
    }
    // Without a teleport spawn point fast travel still arrives at a spawn point: the nearest one
    // to the teleport tile (or to the location) by the normal rule.
    glm::vec3 from = tile != nullptr         ? tile->GetTransform().WorldPosition()
                     : controller != nullptr ? controller->GetTransform().WorldPosition()
                                             : glm::vec3(0.0f);
    engine::Log::Warning("location {}: the map-teleport tile has no spawn point; the nearest "
                         "spawn point is used",
                         curLocationKey);
    // Enemies are not considered here. With no location at all the search starts at the origin and
    // the result is (0, 2, 0).
    return GetClosestPlayerSpawnPoint(from, false);
}

// Gathers trash cans within 20 units of the given position but ranks them by distance to the hero,
// so the two points may differ. Without a hero the position serves for both. The result is 0 when
// there is nothing to give.
int SceneController::GetNearestResources(glm::vec3 position) const {
    engine::LayerMask mask = engine::LayerMask::Of({"NoIncludeInNavMesh"});
    const PlayerController* hero = Player();
    glm::vec3 heroPosition = hero != nullptr ? hero->GetPosition() : position;
    const TrashCan* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(position, 20.0f, mask)) {
        const auto* can = collider->Object().Find<TrashCan>();
        const InteractableObjectMarkerBase* marker =
            can != nullptr ? can->interactableObjectMarker.Get() : nullptr;
        // A can without a marker, or one that cannot be interacted with now, is passed over before
        // distances are compared.
        if (marker == nullptr ||
            !const_cast<InteractableObjectMarkerBase*>(marker)->IsCanInteractable()) {
            continue;
        }
        glm::vec3 d = can->GetTransform().WorldPosition() - heroPosition;
        // The squared distance is enough for ranking: an offset of (3, 0, 4) gives 25. On a tie
        // the can found first stays.
        float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = can;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return 0;
    }
    // Only the nearest can is asked. If its table is missing or empty the result is 0, and the
    // next nearest is not tried.
    const DropTableData* table = nearest->canDropTable.get();
    if (table == nullptr || table->dropItems.empty()) {
        engine::Log::Warning("trash can '{}' has no drop rows: no resource to give",
                             nearest->Object().Name());
        return 0;
    }
    return table->dropItems.front().resourceType;
}

// Keeps a handle rather than a pointer and searches the loaded scenes at each call, so a scene
// that has been unloaded yields null instead of a dangling pointer.
engine::Scene* SceneController::CurLocationScene() const {
    if (curLocationSceneHandle == 0) {
        return nullptr;
    }
    for (engine::Scene* scene : engine::Engine::Get().Scenes().LoadedScenes()) {
        if (scene->Handle() == curLocationSceneHandle) {
            return scene;
        }
    }
    return nullptr;
}

// Falls back to the registry when the stored reference is empty. The hero found there is not
// stored, so the lookup repeats at the next call.
PlayerController* SceneController::Player() const {
    if (PlayerController* hero = playerController.Get()) {
        return hero;
    }
    return Singleton::TryGetSingleton<PlayerController>();
}
