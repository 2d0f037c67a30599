#pragma once
// Data assets the foundation reads on behalf of neighbouring subsystems.
//
// DropTableData: what a lootable object drops. The scene controller's nearest-resource query
// reports the resourceType of the first row of dropItems.
//
//   { "type": "DropTableData", "fields": { "dropCount": 2, "dropItems": [
//       { "resourceType": 4, "dropWeight": 0.75 } ] } }
//
// TraderResourceLocationData: per location, the resource types that can be collected there (used
// by the enemies' item search while only idle money income counts). Not a registry service: the
// scene controller holds it.
//
//   { "type": "TraderResourceLocationData", "fields": { "collectableResOnLoc": [
//       { "locationKey": 2, "resources": [1, 4] } ] } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

#include <vector>

struct DropItemsChance {
    int resourceType = 0;
    float dropWeight = 0.0f;
};
RECORD_FIELDS(DropItemsChance, resourceType, dropWeight);

class DropTableData final : public engine::DataAsset {
public:
    int dropCount = 0;
    std::vector<DropItemsChance> dropItems;
};
RECORD_FIELDS(DropTableData, dropCount, dropItems);

class TraderResourceLocationData final : public engine::DataAsset {
public:
    struct LocationResources {
        int locationKey = 0;
        std::vector<int> resources;
    };

    // Editor rows; a location listed twice answers with its first row.
    std::vector<LocationResources> collectableResOnLoc;

    // The resource types of the location, or null when it has no entry. The pointer is valid
    // until the rows are changed.
    const std::vector<int>* Find(int location) const;
};
RECORD_FIELDS(TraderResourceLocationData::LocationResources, locationKey, resources);
RECORD_FIELDS(TraderResourceLocationData, collectableResOnLoc);
