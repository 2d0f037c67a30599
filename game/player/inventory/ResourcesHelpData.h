#pragma once
// The resource catalogue, the (resource type, count) list that costs, rewards and stocks are kept
// in, and the per-location resource lists.
//
// ResourcesHelpData: the registered asset that gives resource types their meaning: per type its
// icon, its 3D model and the most one rewarded-video offer of an upgrade workbench grants (0:
// never offered), plus every type once with its name, in catalogue order. The names are what
// analytics reports and the order is the order the hero's inventory is seeded in, so a type must
// not repeat there. Its registration does nothing.
//
// SavedResourceData: the list record as saved records, editor data and the remote settings write
// it, {"savedData":[{"resourceType":1,"resourceCount":5}]}. These names bind: blockers, builders,
// regions and the statue have saved them on players' phones.
//
// LocationResourceData: per location key, which resources it offers and which of them the load
// overlay and the download screen show.

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <vector>

class ResourcesHelpData final : public engine::DataAsset, public ISingletonObject {
public:
    // Type to count, in the order in which each type was first added.
    using ResourceTable = engine::OrderedMap<int, int>;

    struct ResourceData {
        engine::AssetRef<engine::Texture> resourceSprite;
        engine::Ref<engine::Transform> resourceModelPrefab;
        int maxCountInRV = 0;
    };
    // One editor row of the per-type table.
    struct ResourceDataRow {
        int key = 0;
        ResourceData value;
    };

    struct ResourceCountData {
        int resourceType = 0;
        int resourceCount = 0;
    };

    class SavedResourceData {
    public:
        // Replaces every row by one row per table entry, in the table's order.
        void SetResource(const ResourceTable& table);
        // A new table; when a type repeats, the last row's count wins.
        ResourceTable GetResource() const;
        // A new table for lists that hold each type once. Should a type repeat anyway, its
        // counts are summed: nothing a player paid or earned is dropped.
        ResourceTable GetAllResources() const;
        // Adds to the first row of the type, or appends a row.
        void AddResource(int resource, int count);

        const std::vector<ResourceCountData>& Rows() const { return savedData; }

        FIELDS_FRIEND(SavedResourceData);

    private:
        std::vector<ResourceCountData> savedData;
    };

    // Editor data; a later row with the same key replaces an earlier one.
    std::vector<ResourceDataRow> data;
    // Every resource type once, with its name, in catalogue order.
    NamedKeyList resourcesKeys;

    void OnSingletonCreate() override {}

    // The registered catalogue (the registry's error when none is registered).
    static ResourcesHelpData& Instance();
    static const NamedKeyList& GetResourcesKeys();

    // Every type in use has an entry. A type without one is logged once and answered with an
    // empty entry (no icon, no model, never offered), so a screen shows a blank icon rather than
    // failing.
    const ResourceData& GetResourceData(int type) const;
    bool HasResourceData(int type) const { return Find(type) != nullptr; }

private:
    const ResourceData* Find(int type) const;
};
RECORD_FIELDS(ResourcesHelpData::ResourceData, resourceSprite, resourceModelPrefab, maxCountInRV);
RECORD_FIELDS(ResourcesHelpData::ResourceDataRow, key, value);
RECORD_FIELDS(ResourcesHelpData, data, resourcesKeys);
RECORD_FIELDS(ResourcesHelpData::ResourceCountData, resourceType, resourceCount);
RECORD_FIELDS(ResourcesHelpData::SavedResourceData, savedData);

class LocationResourceData final : public engine::DataAsset, public ISingletonObject {
public:
    struct LocationResourceSettingsData {
        int resourceType = 0;
        bool isShowInLoadingScreen = false;
    };
    // One editor row of the per-location table.
    struct LocationResourceRow {
        int key = 0;
        std::vector<LocationResourceSettingsData> value;
    };

    // Editor data; a later row with the same key replaces an earlier one.
    std::vector<LocationResourceRow> locationResourceData;

    void OnSingletonCreate() override {}

    // The registered asset (the registry's error when none is registered).
    static LocationResourceData& Instance();

    // A copy of the location's list, in display order; empty for a location without an entry.
    // Callers may change what they get without touching the asset.
    std::vector<LocationResourceSettingsData> GetSettings(int locationKey) const;
};
RECORD_FIELDS(LocationResourceData::LocationResourceSettingsData, resourceType,
              isShowInLoadingScreen);
RECORD_FIELDS(LocationResourceData::LocationResourceRow, key, value);
RECORD_FIELDS(LocationResourceData, locationResourceData);
