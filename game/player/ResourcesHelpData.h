#pragma once
// The resource catalogue and the (resource type, count) list that costs, rewards and stocks are
// kept in.
//
// ResourcesHelpData is so far only the registered asset with the ordered list of resource types and
// their names (the names analytics reports); the per-type entries (icon, model, rewarded-offer
// limit) come with the resource catalogue work. Its registration does nothing.
//
// SavedResourceData is the list record as saved records and editor data write it,
// {"savedData":[{"resourceType":1,"resourceCount":5}]}; its table conversions come with the
// resource catalogue work as well.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/NamedKeys.h"
#include "game/foundation/Singleton.h"

#include <vector>

class ResourcesHelpData final : public engine::DataAsset, public ISingletonObject {
public:
    struct ResourceCountData {
        int resourceType = 0;
        int resourceCount = 0;
    };

    struct SavedResourceData {
        std::vector<ResourceCountData> savedData;
    };

    // Every resource type once, with its name, in catalogue order.
    NamedKeyList resourcesKeys;

    void OnSingletonCreate() override {}

    // The registered catalogue (the registry's error when none is registered).
    static ResourcesHelpData& Instance();
    static const NamedKeyList& GetResourcesKeys();
};
RECORD_FIELDS(ResourcesHelpData, resourcesKeys);
RECORD_FIELDS(ResourcesHelpData::ResourceCountData, resourceType, resourceCount);
RECORD_FIELDS(ResourcesHelpData::SavedResourceData, savedData);
