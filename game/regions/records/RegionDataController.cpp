#include "game/regions/records/RegionDataController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/regions/capture/RegionController.h"

#include <algorithm>
#include <string>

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

RegionDataController::RegionPartData
RegionDataController::GetRegionData(const std::string& uniqueId) {
    for (RegionPartData& region : GetAllRegions().regionDataList) {
        if (region.uniqueId == uniqueId) {
            return region;
        }
    }
    return RegionPartData{};
}

void RegionDataController::SaveRegionsData(const std::string& uniqueID, int regionType,
                                           int location, bool isPlayerRegion,
                                           const ResourcesHelpData::SavedResourceData& resources,
                                           const std::vector<int>& hiredRegionDrifter,
                                           bool isCatchedOnMap,
                                           const std::vector<int>& killedRegionDefenceBosses,
                                           int regionDefenceBossCount,
                                           bool isPlayerCathRegionOnce) {
    RegionSaveData all = GetAllRegions();
    RegionPartData part;
    part.type = regionType;
    part.location = location;
    part.isPlayerRegion = isPlayerRegion;
    part.resourceData = resources;
    part.isCatchedOnMap = isCatchedOnMap;
    part.killedRegionDefenceBosses = killedRegionDefenceBosses;
    part.hiredRegionDrifter = hiredRegionDrifter;
    part.isPlayerCathRegionOnce = isPlayerCathRegionOnce;
    part.regionDefenceBossCount = regionDefenceBossCount;
    part.uniqueId = uniqueID;
    // The location is the record's identity: neither the id nor the type is compared.
    auto found = std::find_if(all.regionDataList.begin(), all.regionDataList.end(),
                              [&](const RegionPartData& r) { return r.location == location; });
    if (found != all.regionDataList.end()) {
        *found = std::move(part);
    } else {
        all.regionDataList.push_back(std::move(part));
    }
    SaveLoadSystem::Save(SaveKey, all);
}

void RegionDataController::CheckToMigrateData() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (store == nullptr || store->HasKey(MigratedKey)) {
        return;
    }
    // A store that already holds "RegionData" without the flag (the flag alone was lost) keeps
    // those records: they were written after the older ones and must not be overwritten unread.
    // The older records only add the locations it does not have yet.
    RegionSaveData migrated = SaveLoadSystem::Load<RegionSaveData>(SaveKey);
    const auto hasLocation = [&migrated](int location) {
        return std::any_of(migrated.regionDataList.begin(), migrated.regionDataList.end(),
                           [location](const RegionPartData& r) { return r.location == location; });
    };
    for (const RegionMigrateData& entry : regionMigrateData) {
        if (hasLocation(entry.locKey)) {
            continue;
        }
        RegionController::SaveData legacy;
        // Missing and unreadable texts are both skipped; an unreadable one is kept aside by the
        // save system, so nothing of it is lost to the new record.
        if (!SaveLoadSystem::TryLoad(entry.uniqueId, legacy)) {
            continue;
        }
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
    // The flag and the new record are written together and flushed at once: the store's flush
    // is one transaction, so no crash can keep the flag (and stop the migration for good) while
    // losing the record it stands for.
    store->SetInt(MigratedKey, 1);
    SaveLoadSystem::Save(SaveKey, migrated);
    SaveLoadSystem::ForseSave();
}

void RegionDataController::RegisterHireDrifter(int region, int drifterType,
                                               HireDrifterCharacterController& spot) {
    if (hireDrifters.Register("hire spot", region, drifterType, spot)) {
        OnRegisteredHireDrifter.Raise(region, drifterType, spot);
    }
}

std::vector<std::pair<int, HireDrifterCharacterController*>>
RegionDataController::GetAllRegionHireDrifter(int region) {
    return hireDrifters.List(region);
}

void RegionDataController::ClearNull() {
    hireDrifters.ClearNull();
    defenceBosses.ClearNull();
}

void RegionDataController::RegisterRegion(RegionController& region) {
    currentRegion = region;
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

namespace {

void AppendNumbered(NamedKeyList& list, const std::string& prefix, int count, int start,
                    int space) {
    for (int i = 0; i < count; ++i) {
        const int value = start + i * space;
        list.push_back({prefix + std::to_string(value), value});
    }
}

} // namespace

void RegionData::AddHireDrifter(const std::string& prefix, int count, int startEnumNum,
                                int enumNumSpace) {
    AppendNumbered(hireDrifterTypeKeys, prefix, count, startEnumNum, enumNumSpace);
}

void RegionData::AddRegionBoss(const std::string& prefix, int count, int startEnumNum,
                               int enumNumSpace) {
    AppendNumbered(regionBossKeys, prefix, count, startEnumNum, enumNumSpace);
}
