#pragma once
// BlockerOpenCostData: the registered table of what each blocker costs to open. The editor sets
// the default cost; the remote setting text "OpenBlockerCostData" gives costs by blocker key:
//
//   { "info": "free comment",
//     "openData": [ { "index": 3, "cost": { "savedData": [
//         { "resourceType": 0, "resourceCount": 150 }, { "resourceType": 2, "resourceCount": 5 } ]
//         } } ] }
//
// The table is rebuilt each time the registry creates it. Bad remote input never stops a blocker
// from opening:
//   * an empty text leaves the table empty: every blocker costs the default;
//   * a malformed text (not JSON, wrong member types) is logged once by RemoteSettings and also
//     leaves the table empty, so every blocker costs the default rather than a half-read list;
//   * a key that occurs twice keeps its first row; the second is logged and dropped;
//   * a type repeated inside one cost keeps its last count;
//   * a remote row nobody can pay (count 0 or less, -0 included, a type the catalogue lacks)
//     takes the editor's row of that type (defaultOpenCost) when it has one, logged; a remote
//     cost none of whose rows can be paid is dropped, logged, so that blocker costs the default:
//     a bad remote row never opens a blocker for free;
//   * any row still nobody can pay is left out of the blocker's cost by the blocker itself,
//     logged (BlockerBase).
//
//   { "type": "BlockerOpenCostData", "fields": { "defaultOpenCost": [ { "key": 0, "value": 100 } ]
//   } }

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <map>
#include <string>
#include <vector>

class BlockerOpenCostData final : public engine::DataAsset, public ISingletonObject {
public:
    static constexpr const char* RemoteField = "OpenBlockerCostData";

    // Resource type to count, in the order written.
    using CostTable = engine::OrderedMap<int, int>;

    // One editor row of a cost dictionary.
    struct CostRow {
        int key = 0;
        int value = 0;
    };

    // One row of the remote list.
    struct JsonCostData {
        int index = 0;
        ResourcesHelpData::SavedResourceData cost;
    };

    // The remote record.
    struct JsonData {
        std::string info;
        std::vector<JsonCostData> openData;

        JsonData() = default;
        // The remote layout of a whole table, its entries ordered by key (an editor tool).
        JsonData(const std::map<int, CostTable>& data, std::string info);
    };

    // Editor-set.
    std::vector<CostRow> defaultOpenCost;

    // Rebuilds the run-time tables from the default rows, the resource catalogue and the remote
    // text.
    void OnSingletonCreate() override;

    // The cost stored for the key, else the default cost: the table itself, not a copy.
    const CostTable& GetOpenCost(int blockerUniqueKey) const;

    // Editor tools; nothing calls them while the game runs.
    bool IsHasBlockerKey(int key) const { return openCostData.count(key) != 0; }
    void SetOpenCost(int key, const CostTable& cost) { openCostData[key] = cost; }

    // Every resource type of the catalogue, for the editor's drop-downs.
    const std::vector<int>& AllResourcesList() const { return allResourcesList; }
    const std::map<int, CostTable>& OpenCostData() const { return openCostData; }
    const CostTable& DefaultCost() const { return defaultCost; }

    // Reads a remote text into the key table, by the rules above. Public for the tests of those
    // rules; OnSingletonCreate passes the SDK's text.
    void ReadRemote(const std::string& text);

private:
    CostTable defaultCost;
    std::map<int, CostTable> openCostData;
    std::vector<int> allResourcesList;
};
RECORD_FIELDS(BlockerOpenCostData::CostRow, key, value);
RECORD_FIELDS(BlockerOpenCostData::JsonCostData, index, cost);
RECORD_FIELDS(BlockerOpenCostData::JsonData, info, openData);
RECORD_FIELDS(BlockerOpenCostData, defaultOpenCost);
