#pragma once
// DropTableData: what a lootable object or a killed character drops. The scene controller's
// nearest-resource query reports the resourceType of the first row of dropItems.
//
//   { "type": "DropTableData", "fields": { "dropCount": 2, "dropItems": [
//       { "resourceType": 4, "dropWeight": 0.75 } ] } }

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
