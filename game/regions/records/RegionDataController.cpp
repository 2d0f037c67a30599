#include "game/regions/records/RegionDataController.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/save/SaveLoadSystem.h"

namespace {

// The older per-region record, stored under the region's unique id before the single record.
// The region object's own copy of its state comes with the region capture work.
struct LegacyRegionRecord {
    bool isPlayerCathRegionOnce = false;
    bool isPlayerRegion = false;
    std::vector<int> killedRegionDefenceBosses;
    std::vector<int> hiredRegionDrifter;
    ResourcesHelpData::SavedResourceData regionResource;
    bool isCatchedOnMap = false;
};
RECORD_FIELDS(LegacyRegionRecord, isPlayerCathRegionOnce, isPlayerRegion, killedRegionDefenceBosses,
              hiredRegionDrifter, regionResource, isCatchedOnMap);

} // namespace

RegionDataController::RegionSaveData RegionDataController::GetAllRegions() {
    CheckToMigrateData();
    return SaveLoadSystem::Load<RegionSaveData>(SaveKey);
}

RegionDataController::RegionPartData RegionDataController::GetRegionData(int regionType) {
    for (RegionPartData& region : GetAllRegions().regionDataList) {
        if (region.type == regionType) {
            return region;
        }
    }
    return RegionPartData{};
}

void RegionDataController::CheckToMigrateData() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (store == nullptr || store->HasKey(MigratedKey)) {
        return;
    }
    // Stored before anything else, so that the migration never runs a second time.
    store->SetInt(MigratedKey, 1);

    RegionSaveData migrated;
    for (const RegionMigrateData& entry : regionMigrateData) {
        if (!SaveLoadSystem::HasKey(entry.uniqueId)) {
            continue;
        }
        auto legacy = SaveLoadSystem::Load<LegacyRegionRecord>(entry.uniqueId);
        RegionPartData part;
        part.location = entry.locKey;
        part.uniqueId = entry.uniqueId;
        part.type = entry.regionType;
        part.resourceData = legacy.regionResource;
        part.hiredRegionDrifter = legacy.hiredRegionDrifter;
        part.isPlayerRegion = legacy.isPlayerRegion;
        part.isCatchedOnMap = legacy.isCatchedOnMap;
        part.killedRegionDefenceBosses = legacy.killedRegionDefenceBosses;
        part.isPlayerCathRegionOnce = legacy.isPlayerCathRegionOnce;
        migrated.regionDataList.push_back(std::move(part));
    }
    SaveLoadSystem::Save(SaveKey, migrated);
}

RegionData& RegionData::Instance() {
    return Singleton::GetSingleton<RegionData>();
}

const NamedKeyList& RegionData::GetRegionTypes() {
    return Instance().regionTypeKeys;
}

const NamedKeyList& RegionData::GetHireDrifterTypes() {
    return Instance().hireDrifterTypeKeys;
}

const NamedKeyList& RegionData::GetRegionBossTypes() {
    return Instance().regionBossKeys;
}
