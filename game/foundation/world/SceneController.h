#pragma once
// The scene controller: the registered service that owns the world's current location.
//
// The main scene stays loaded for the whole run; each location is a scene loaded additively
// beside it and unloaded when another location is loaded. A location scene is either a scene of
// the installed build or remote content, downloaded on demand inside the load.
//
// Order of events of a load: OnLocationLoadStartEvent, progress events (0 to 0.5 while the old
// location unloads, 0.5 to 1 while the new one loads), the tiles' immediate-open events,
// UIController::OnEnterLocation, OnLocationChanged, OnLocationLoadEndEvent.
//
// Rules the controller keeps beyond its callers' care:
// - One load runs at a time. A load request while one runs, or for a key that is not configured,
//   is refused with a log line and answered with a handle that has already ended, so that callers
//   waiting on it go on; the current location stays as it is.
// - A download that fails (with or without an error text) ends the load: every routine of the
//   controller stops (the start-up routine among them), no record is written, no end event is
//   raised; the old location is already unloaded and curLocationKey still names it. ReloadLocation
//   then loads that location again (or, when none had loaded yet, the location that failed).
// - Location 10000 is the player's base: it is recorded as the last location but never as the last
//   location outside the base nor as the highest location reached.
//
// Main thread only; loads and downloads are frame-stepped routines on this component.
//
// Region attacks: from the first load, every 100 s of game time the controller asks the registered
// RegionAttackController whether an attack is due: the first one after 1 h since the stamp
// "attack_region_time", later ones after the remote regionAttackTimePeriod ("attack_once" records
// that one happened). Without that controller or the clock it says so once and regions are never
// attacked. The game-passed check reads the registered RegionData table and the
// RegionDataController records; without them the game is never passed. Tile openings report to
// AnalyticsController and offer the tile interstitial through ADSController.

#include "engine/content/ContentFolder.h"
#include "engine/content/RefJson.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/TraderResourceLocationData.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class LoadOperation;
class Scene;
} // namespace engine

class LocationController;
class PlayerController;

class SceneControllerData final : public engine::DataAsset, public ISingletonObject {
public:
    NamedKeyList locationKeys;
    NamedKeyList tileKeys;

    void OnSingletonCreate() override {}

    // The registered asset (the registry's error when none is registered).
    static SceneControllerData& Instance();
    static const NamedKeyList& GetLocationoKeys();
    static const NamedKeyList& GetTileKeys();
    // Appends `count` rows named prefix + 0, 1, ... with keys startEnumNum, + enumNumSpace, ...
    void AddTiles(const std::string& prefix, int count, int startEnumNum, int enumNumSpace);
};
RECORD_FIELDS(SceneControllerData, locationKeys, tileKeys);

class SceneController final : public engine::Component,
                              public ISingletonObject,
                              public IGetUniqueId {
public:
    static constexpr int defaultLocation = 2;
    static constexpr int baseLocation = 10000;
    static constexpr const char* maxLocationDataKey = "max_location";
    static constexpr const char* attackRegionTimeKey = "attack_region_time";

    struct LocationScenesData {
        std::string sceneName;
    };
    // One editor row of the location dictionary.
    struct LocationScenesRow {
        int key = 0;
        LocationScenesData value;
    };
    struct SaveData {
        int lastLoadedLocation = 0;
        int outBaseLocation = 0;
    };
    struct MaxEnteredLocationData {
        int maxLocation = 0;
    };
    // The moment from which the next region attack is measured, as date-time ticks.
    struct AttackRegionTimeData {
        std::int64_t DateTimeTicks = 0;
    };
    struct AttackOnceData {
        bool attacked = false;
    };
    static constexpr const char* attackOnceKey = "attack_once";
    // The region-attack check runs every this many seconds of game time.
    static constexpr double regionAttackCheckSeconds = 100.0;

    // Editor-set.
    std::vector<LocationScenesRow> locationScenesData;
    std::string uniqueIdentificator;
    engine::AssetRef<TraderResourceLocationData> traderCollectableResourceLocationData;
    int locationKey = defaultLocation;

    // Key of the loaded location; 0 until the first load ends.
    int curLocationKey = 0;

    engine::Event<int> OnLocationLoadStartEvent;
    engine::Event<float> OnLocationLoadProggressEvent;
    engine::Event<int> OnLocationLoadEndEvent;
    engine::Event<int> OnLoadingScreenHide;
    engine::Event<int> OnTileOpened;
    engine::Event<int> OnTileOpenedImmediatlyEvent;
    engine::Event<> OnInited;
    engine::Event<LocationController&> OnLocationChanged;

    void OnSingletonCreate() override {}
    void OnStart() override;

    // Start-up. Load first drops (with one error line each) the locations whose scene is the
    // loading scene or the controller's own scene.
    void Load();
    engine::RoutineHandle Init();

    // Loading.
    engine::RoutineHandle LoadLocation(int key);
    engine::RoutineHandle LoadLocation() { return LoadLocation(locationKey); }
    engine::RoutineHandle ReloadLocation();
    bool IsLoading() const { return loadRoutine.IsRunning(); }
    bool IsLocationConfigured(int key) const;
    void UpdateCurrentLocation(int key);
    void InitLocationController();
    void Save();
    void InvokeOnLoadingScreenHide() { OnLoadingScreenHide.Raise(curLocationKey); }

    // Records.
    int GetOutBaseLocation() const { return saveData.outBaseLocation; }
    int LastLoadedLocation() const { return saveData.lastLoadedLocation; }
    void SaveMaxLocation(int key);
    int GetMaximumLocation();

    // Tiles.
    void OpenTile(int key);
    void CheckAndOpenTile(int key);
    void OpenAllTiles();
    // A debugging aid: deals KillAllBossesDamage (not critical, no attacker) to the hit points of
    // every region boss in the loaded scenes.
    static constexpr float KillAllBossesDamage = 99999.0f;
    void KillAllBosses();
    void OnTileOpenedImmediatly(int key) { OnTileOpenedImmediatlyEvent.Raise(key); }
    void AddLoadedTiles(const std::vector<int>& keys);
    const std::vector<int>& OpenedTiles() const { return openedTiles; }

    // Region attacks and the game-passed flag. Both stamps are the server-based clock's ticks
    // when the internet was reachable at its start, the device clock's otherwise, so that the
    // check (which measures with the server-based clock) sees the interval it was given.
    void SetRegionAttackTime();
    void CatchFirstRegion();
    // Sets isGamePassed once the last region type of the region table is the player's.
    void CheckIfGamePassed();

    // Queries.
    glm::vec3 GetClosestPlayerSpawnPoint(glm::vec3 position, bool isCheckEnemy) const;
    glm::vec3 GetStartLocTilePos() const;
    int GetNearestResources(glm::vec3 position) const;
    static const NamedKeyList& GetLocationoKeys() {
        return SceneControllerData::GetLocationoKeys();
    }

    LocationController* CurLocationController() const { return curLocationController.Get(); }
    const TraderResourceLocationData* CollectableResourceLocationData() const {
        return traderCollectableResourceLocationData.get();
    }
    bool IsGamePassed() const { return isGamePassed; }
    bool RemoteContentInitialized() const { return remoteContentInitialized; }
    // The loaded location scene, or null before the first load ends and while none is loaded.
    engine::Scene* CurLocationScene() const;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

private:
    void RefuseSelfLoadingLocations();
    // The failed screen's event and, for a downloaded scene, the failed analytics of a location
    // load that failed after its download step.
    void ReportLoadFailed(const std::string& sceneName, const std::string& reason, bool remote);
    using ProgressOf = std::function<float()>;

    const LocationScenesData* FindScene(int key) const;
    engine::Routine Initialize();
    engine::Routine StartUp();
    engine::Routine LocationLoad(int key);
    engine::Routine Reload(int key);
    engine::Routine UnloadCurLocation(float min, float max);
    engine::Routine LoadNewLocation(std::string sceneName, float min, float max,
                                    std::shared_ptr<bool> failed);
    engine::Routine DownloadSceneIfNeeded(std::string sceneName, std::function<void(bool)> result);
    engine::Routine FollowProgress(std::shared_ptr<engine::LoadOperation> operation, float min,
                                   float max, ProgressOf progress);
    PlayerController* Player() const;
    engine::Routine CheckRegionAttack();
    void RunRegionAttackCheck();
    void StampRegionAttackTime();

    engine::Ref<LocationController> curLocationController;
    // The loaded location scene by its handle and name (0 and "" when none is loaded).
    int curLocationSceneHandle = 0;
    std::string curLocationSceneName;
    bool curLocationIsRemote = false;
    std::vector<int> openedTiles;
    SaveData saveData;
    MaxEnteredLocationData maxEnteredLocationData;
    engine::Ref<PlayerController> playerController;
    bool isGamePassed = false;
    bool remoteContentInitialized = false;
    engine::RoutineHandle loadRoutine;
    // The key of the last load that was started, for a reload before any location has loaded.
    int requestedLocationKey = 0;
};
RECORD_FIELDS(SceneController::LocationScenesData, sceneName);
RECORD_FIELDS(SceneController::LocationScenesRow, key, value);
RECORD_FIELDS(SceneController::SaveData, lastLoadedLocation, outBaseLocation);
RECORD_FIELDS(SceneController::MaxEnteredLocationData, maxLocation);
RECORD_FIELDS(SceneController::AttackRegionTimeData, DateTimeTicks);
RECORD_FIELDS(SceneController::AttackOnceData, attacked);
RECORD_FIELDS(SceneController, locationScenesData, uniqueIdentificator,
              traderCollectableResourceLocationData, locationKey);
