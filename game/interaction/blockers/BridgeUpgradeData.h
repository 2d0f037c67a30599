#pragma once
// BridgeUpgradeData: the table of a bridge's level costs. Level i of a bridge costs upgradeData[i]
// (resource type -> count). It is editor data, registered as a data table (its registry hook does
// nothing); the remote settings never overwrite it while playing.
//
// ParceCSV is the editor's import from the remote text "BridgeUpgradeCostData": lines split at
// line feeds (a carriage return before one is dropped), the first line a header and dropped. A
// line whose first character is not a comma starts a record; a following line that starts with a
// comma is appended to it; a comma line with no record open is skipped. A record is split at
// commas: field 0 is the level number (read and ignored), then pairs of a resource field
// ("3 - Wood": the number before the dash, trimmed, indexes the resource key list) and a count.
// Every record becomes one level, in record order.
//
// Bad input never makes a level cheaper than written and never a level for free: a pair whose
// index is not a number or outside the key list, or whose count is not a whole number above 0, is
// skipped (one line each); a blank line is skipped; a record left with no pair at all is dropped
// (one line), since an empty level would open on the first step into the bridge's area.
//
//   { "type": "BridgeUpgradeData", "fields": { "upgradeData": [
//     { "resources": [ { "key": 1, "value": 2 } ] }, { "resources": [ { "key": 1, "value": 3 } ] }
//   ] } }

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/OrderedMapJson.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <string>
#include <vector>

class BridgeUpgradeData final : public engine::DataAsset, public ISingletonObject {
public:
    struct UpgradeLevel {
        engine::OrderedMap<int, int> resources;
    };

    std::vector<UpgradeLevel> upgradeData;

    void OnSingletonCreate() override {}

    // Replaces upgradeData by the levels of `remoteText`, resource indexes read against `keys`
    // (the catalogue's ResourcesHelpData::GetResourcesKeys in the editor).
    void ParceCSV(const std::string& remoteText, const NamedKeyList& keys);
    static std::vector<UpgradeLevel> ParseLevels(const std::string& remoteText,
                                                 const NamedKeyList& keys);
};
RECORD_FIELDS(BridgeUpgradeData::UpgradeLevel, resources);
RECORD_FIELDS(BridgeUpgradeData, upgradeData);
