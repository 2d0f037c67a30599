#pragma once
// TraderResourceLocationData: per location, the resource types that can be collected there (used
// by the enemies' item search while only idle money income counts). Not a registry service: the
// scene controller holds it.
//
//   { "type": "TraderResourceLocationData", "fields": { "collectableResOnLoc": [
//       { "locationKey": 2, "resources": [1, 4] } ] } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

#include <vector>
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
