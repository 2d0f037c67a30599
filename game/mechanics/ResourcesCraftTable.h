#pragma once
// One trade or craft row: so many of one resource in, so many of another out. Trade houses and
// crafting workbenches hold lists of them; the inventory reads them for trades.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

class ResourcesCraftTable final : public engine::DataAsset {
public:
    struct CraftData {
        int inResource = 0;
        int countInResource = 0;
        int outResource = 0;
        int countOutResource = 0;
    };

    CraftData craftData;
};
RECORD_FIELDS(ResourcesCraftTable::CraftData, inResource, countInResource, outResource,
              countOutResource);
RECORD_FIELDS(ResourcesCraftTable, craftData);
