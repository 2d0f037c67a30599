#pragma once
// RemoteContentTable: the registered data asset listing all downloadable location
// content, by its remote-content key (the location's scene name), in the order the download of
// all content goes through them. Nothing happens when it is registered.
//
//   { "type": "RemoteContentTable", "fields": { "assetReferences": ["Location_2", "Location_3"] } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

class RemoteContentTable final : public engine::DataAsset, public ISingletonObject {
public:
    // Editor data: the keys of the downloadable content.
    std::vector<std::string> assetReferences;

    const std::vector<std::string>& AssetReferences() const { return assetReferences; }

    void OnSingletonCreate() override {}

    // The registered table (the registry's error when none is registered).
    static RemoteContentTable& Instance();
    // The sum of the references' download sizes (0 for those already downloaded).
    std::uint64_t TotalDownloadSize() const;
};
RECORD_FIELDS(RemoteContentTable, assetReferences);
