/*
 * Answers lookups in the catalogue and location assets, and converts saved resource rows to and
 * from ordered tables. Lookups scan the rows in order and tolerate missing keys, while the static
 * accessors need the asset to be registered first.
 */
#include "game/player/inventory/ResourcesHelpData.h"

#include "engine/core/Log.h"
#include "game/foundation/startup/RunOnce.h"

#include <algorithm>
#include <string>

ResourcesHelpData& ResourcesHelpData::Instance() {
    return Singleton::GetSingleton<ResourcesHelpData>();
}

const NamedKeyList& ResourcesHelpData::GetResourcesKeys() {
    return Instance().resourcesKeys;
}

// Scans to the end on purpose, so the last of several rows with one key wins. The pointer leads
// into data and holds only until that vector changes.
const ResourcesHelpData::ResourceData* ResourcesHelpData::Find(int type) const {
    const ResourceData* found = nullptr;
    for (const ResourceDataRow& row : data) {
        if (row.key == type) {
            found = &row.value;
        }
    }
    return found;
}

const ResourcesHelpData::ResourceData& ResourcesHelpData::GetResourceData(int type) const {
    if (const ResourceData* found = Find(type)) {
        return *found;
    }
    // One line per type and run: a screen asks for an icon every time it refreshes.
    if (RunOnce::First("catalogue: no entry " + std::to_string(type))) {
        engine::Log::Error("resource type {} has no catalogue entry: shown without icon or model",
                           type);
    }
    // Static, so the returned reference stays valid after the call; all unknown types share it.
    static const ResourceData empty;
    return empty;
}

void ResourcesHelpData::SavedResourceData::SetResource(const ResourceTable& table) {
    savedData.clear();
    savedData.reserve(table.Size());
    for (const auto& [type, count] : table) {
        savedData.push_back({type, count});
    }
}

ResourcesHelpData::ResourceTable ResourcesHelpData::SavedResourceData::GetResource() const {
    ResourceTable table;
    for (const ResourceCountData& row : savedData) {
        // Set overwrites: rows (1, 5) and (1, 3) give 3, where GetAllResources gives 8.
        table.Set(row.resourceType, row.resourceCount);
    }
    return table;
}

ResourcesHelpData::ResourceTable ResourcesHelpData::SavedResourceData::GetAllResources() const {
    ResourceTable table;
    for (const ResourceCountData& row : savedData) {
        table[row.resourceType] += row.resourceCount;
    }
    return table;
}

// The count is added as it is, so a negative one lowers the row, which stays in the list even at
// 0.
void ResourcesHelpData::SavedResourceData::AddResource(int resource, int count) {
    for (ResourceCountData& row : savedData) {
        if (row.resourceType == resource) {
            row.resourceCount += count;
            return;
        }
    }
    savedData.push_back({resource, count});
}

LocationResourceData& LocationResourceData::Instance() {
    return Singleton::GetSingleton<LocationResourceData>();
}

std::vector<LocationResourceData::LocationResourceSettingsData>
LocationResourceData::GetSettings(int locationKey) const {
    // Keeps the last matching row, as Find does.
    const LocationResourceRow* found = nullptr;
    for (const LocationResourceRow& row : locationResourceData) {
        if (row.key == locationKey) {
            found = &row;
        }
    }
    return found != nullptr ? found->value : std::vector<LocationResourceSettingsData>{};
}
