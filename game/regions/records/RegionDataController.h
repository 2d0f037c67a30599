#pragma once
// What the game keeps about regions outside the region objects.
//
// RegionDataController is the registered service that owns the saved state of every region, one
// RegionPartData per location in the record "RegionData", with its one-shot migration from the
// older per-region records. So far it offers reading all records (GetAllRegions); the lookups by
// id and type, saving one record, the hire-spot and defence-boss registries and the current region
// come with the region records work. Its registration does nothing.
//
// RegionData is the registered asset with the editor's key lists of region types, hireable drifter
// types and region bosses. Order matters: the last region type is the final region, and analytics
// report a region by its position in the region-type list. Its registration does nothing.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <string>
#include <vector>

class RegionDataController final : public engine::Component, public ISingletonObject {
public:
    static constexpr const char* SaveKey = "RegionData";
    static constexpr const char* MigratedKey = "DataMigratedRegionDataController";

    // The saved state of the region of one location; the location is its identity.
    struct RegionPartData {
        int type = 0;
        int location = 0;
        bool isPlayerRegion = false;
        ResourcesHelpData::SavedResourceData resourceData;
        bool isCatchedOnMap = false;
        // Drifter types of the dead defence bosses; no duplicates.
        std::vector<int> killedRegionDefenceBosses;
        // Drifter types of the hired hire spots; no duplicates.
        std::vector<int> hiredRegionDrifter;
        bool isPlayerCathRegionOnce = false;
        // How many defence bosses the region had when it was last saved.
        int regionDefenceBossCount = 0;
        std::string uniqueId;
    };

    // One record per location, in the order in which each location was first saved.
    struct RegionSaveData {
        std::vector<RegionPartData> regionDataList;
    };

    // Editor data: a region that existed before the single record, stored under its own id.
    struct RegionMigrateData {
        std::string uniqueId;
        int locKey = 0;
        int regionType = 0;
    };

    // Editor-set: the regions the migration looks for, in order.
    std::vector<RegionMigrateData> regionMigrateData;

    void OnSingletonCreate() override {}

    // Runs the migration check, then a fresh copy of "RegionData" (an empty list when nothing is
    // stored). Changing the copy changes nothing in the store.
    RegionSaveData GetAllRegions();
    // The first saved record of the region type, or a new empty record (not the player's) when
    // none is saved.
    RegionPartData GetRegionData(int regionType);

    // Once per install (the flag "DataMigratedRegionDataController" is stored first): rebuilds
    // "RegionData" from the older records of the regions in regionMigrateData that have one, in
    // list order, and saves it in place of whatever was stored there. The older records stay.
    void CheckToMigrateData();
};
RECORD_FIELDS(RegionDataController, regionMigrateData);
RECORD_FIELDS(RegionDataController::RegionPartData, type, location, isPlayerRegion, resourceData,
              isCatchedOnMap, killedRegionDefenceBosses, hiredRegionDrifter, isPlayerCathRegionOnce,
              regionDefenceBossCount, uniqueId);
RECORD_FIELDS(RegionDataController::RegionSaveData, regionDataList);
RECORD_FIELDS(RegionDataController::RegionMigrateData, uniqueId, locKey, regionType);

class RegionData final : public engine::DataAsset, public ISingletonObject {
public:
    NamedKeyList regionTypeKeys;
    NamedKeyList hireDrifterTypeKeys;
    NamedKeyList regionBossKeys;

    void OnSingletonCreate() override {}

    // The registered asset (the registry's error when none is registered).
    static RegionData& Instance();
    static const NamedKeyList& GetRegionTypes();
    static const NamedKeyList& GetHireDrifterTypes();
    static const NamedKeyList& GetRegionBossTypes();
};
RECORD_FIELDS(RegionData, regionTypeKeys, hireDrifterTypeKeys, regionBossKeys);
