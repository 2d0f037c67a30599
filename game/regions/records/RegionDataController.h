#pragma once
// What the game keeps about regions outside the region objects.
//
// RegionDataController is the registered service that owns the saved state of every region, one
// RegionPartData per location in the record "RegionData", with its one-shot migration from the
// older per-region records. It also keeps two registries of the loaded location's components, the
// hire spots and the defence bosses (by region type, then drifter type; see RegionRegistry.h),
// and the current region: the RegionController of the loaded location, or none once that region
// has been destroyed (a location without a region reads as none). Its registration does nothing.

//
// RegionData is the registered asset with the editor's key lists of region types, hireable drifter
// types and region bosses. Order matters: the last region type is the final region, and analytics
// report a region by its position in the region-type list. Its registration does nothing.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/records/RegionRegistry.h"

#include <string>
#include <utility>
#include <vector>

class HireDrifterCharacterController;
class RegionController;
class RegionDefenceBossHelper;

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

    // (region type, drifter type, component), after each registration that took.
    engine::Event<int, int, HireDrifterCharacterController&> OnRegisteredHireDrifter;
    engine::Event<int, int, RegionDefenceBossHelper&> OnRegisteredDefenceDrifter;

    void OnSingletonCreate() override {}

    // Runs the migration check, then a fresh copy of "RegionData" (an empty list when nothing is
    // stored). Changing the copy changes nothing in the store.
    RegionSaveData GetAllRegions();
    // The first saved record of the region type, or a new empty record (not the player's) when
    // none is saved.
    RegionPartData GetRegionData(int regionType);
    // The first saved record with exactly this unique id, or a new empty record.
    RegionPartData GetRegionData(const std::string& uniqueId);

    // Writes the record of `location`: in place of the first record of that location, whatever
    // its type or id, or appended when the location has none; then saves all of "RegionData".
    void SaveRegionsData(const std::string& uniqueID, int regionType, int location,
                         bool isPlayerRegion, const ResourcesHelpData::SavedResourceData& resources,
                         const std::vector<int>& hiredRegionDrifter, bool isCatchedOnMap,
                         const std::vector<int>& killedRegionDefenceBosses,
                         int regionDefenceBossCount, bool isPlayerCathRegionOnce);

    // Registers the component under (region, drifter type) and announces it. A pair that is
    // already bound keeps its first component: the second is logged and not announced (a copy
    // of an object in the editor is the usual cause; it must not take a working spot down).
    void RegisterHireDrifter(int region, int drifterType, HireDrifterCharacterController& spot);
    void RegisterRegionDefenders(int region, int drifterType, RegionDefenceBossHelper& boss);
    // The live components of the region type as (drifter type, component), in registration
    // order; empty when it has none.
    std::vector<std::pair<int, HireDrifterCharacterController*>>
    GetAllRegionHireDrifter(int region);
    std::vector<std::pair<int, RegionDefenceBossHelper*>> GetAllRegionDefenceDrifter(int region);
    // Drops destroyed components and emptied region types from both registries.
    void ClearNull();
    // Whether the registries hold the region type (after the last ClearNull).
    bool HasHireDrifterRegion(int region) const { return hireDrifters.HasRegion(region); }
    bool HasDefenceRegion(int region) const { return defenceBosses.HasRegion(region); }

    // The region becomes the current one.
    void RegisterRegion(RegionController& region);
    // The region of the loaded location; null when none has registered or it has been destroyed.
    RegionController* CurrentRegion() const { return currentRegion.Get(); }

    // Once per install: rebuilds "RegionData" from the older records of the regions in
    // regionMigrateData that have a readable one, in list order. Records already stored under
    // "RegionData" (a store that lost only the flag) are kept first, and an older record of a
    // location they already hold is not taken. The flag "DataMigratedRegionDataController" and the
    // new record are written together and a flush is forced, so a crash leaves both or neither:
    // never the flag without the record. A legacy text that cannot be read is skipped like a
    // missing one (the save system keeps it aside under its "_Unreadable" key). The older records
    // stay.
    void CheckToMigrateData();

private:
    RegionRegistry<HireDrifterCharacterController> hireDrifters;
    RegionRegistry<RegionDefenceBossHelper> defenceBosses;
    engine::Ref<RegionController> currentRegion;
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

    // Editor tools: append `count` items to the drifter-type or boss list, valued from
    // startEnumNum in steps of enumNumSpace, each named the prefix followed by its value.
    void AddHireDrifter(const std::string& prefix, int count, int startEnumNum, int enumNumSpace);
    void AddRegionBoss(const std::string& prefix, int count, int startEnumNum, int enumNumSpace);
};
RECORD_FIELDS(RegionData, regionTypeKeys, hireDrifterTypeKeys, regionBossKeys);
