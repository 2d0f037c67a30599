#pragma once
// BridgeUpgrade: a blocker paid in levels. Each level has its own cost (BridgeUpgradeData, level
// i costs upgradeData[i]); when a level is paid, its section (appearingElements[i]) assembles
// itself and the bubble shows the next level's cost; the last level opens the tiles like any
// blocker, without the first-opening steps (no OnUnlocked, no emotion, no soft-currency report).
//
// Records: the blocker record (BlockerBase, uniqueIdentificator + "_BlockerObject") and
// SaveAutoData under uniqueIdentificator + "_AutoUpgrade" ({currentUpgradeLevel, ResourceData}).
// Both are written by every Save, so a paid level (its last batch, the new level, the emptied
// paid amounts) and the opening (with its tiles) are one flush, forced at once with the hero's
// inventory. The level comes from the auto record at wake; the blocker record decides the paid
// amounts at set-up (0.1 s after start). A stored level outside 0..levels (an edited store) is
// clamped before any lookup, logged.
//
// Life:
//   wake    as the base (pieces, area, id) but the cost is the current level's (the last level's
//           once every level is paid), never the remote blocker table; every section hidden,
//           sections of the paid levels appear again. No level: one line, the bridge stays
//           closed. Fewer sections than levels: one line; a missing section plays nothing.
//   set-up  isUnlocked from the record, the paid amounts replaced by its rows, OnLoadingEnd;
//           loaded open: the area's object off and the bubble hidden over 0.01 s. No OnOpended
//           and no tile re-check for a bridge loaded open.
//   level   paid in full: the level goes up (clamped to the count); with levels left the next
//           cost and its bubble, the paid amounts emptied, the hero (when it stands in the area,
//           whatever marker came after it) leaves and enters again so it pays the new level at
//           once, and "Bridge Upgrade" reports the new level. The last level: the bubble hides,
//           the area scales away (0.5 s, in-bounce) and stops working, the tiles open, the
//           camera follows the hero, isOpen. Then the paid level's section appears and both
//           records are saved, a flush forced.
//   leave   the base's exit, then both records saved.
//
//   { "type": "BridgeUpgrade", "fields": { "uniqueIdentificator": "bridge-1",
//     "upgradeCostProgression": "data/Bridge.asset.json", "appearingElements": [ { "ref": "s0" } ],
//     "interactableArea": { "ref": "area" }, "isOpenNewLocation": true, "openLocationKey": 205 } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/interaction/blockers/BridgeAppearing.h"
#include "game/interaction/blockers/BridgeUpgradeData.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <string>
#include <vector>

class BridgeUpgrade final : public BlockerBase {
public:
    static constexpr const char* AutoSaveKeySuffix = "_AutoUpgrade";

    struct SaveAutoData {
        int currentUpgradeLevel = 0;
        ResourcesHelpData::SavedResourceData ResourceData;
    };

    // Editor-set.
    engine::AssetRef<BridgeUpgradeData> upgradeCostProgression;
    std::vector<engine::Ref<BridgeAppearingHolder>> appearingElements;

    void Awake() override;
    void CheckIsOpened() override;
    void InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) override;
    void InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) override;
    void Save() override;
    void Load() override;
    void SetupLoadedData() override;

    // Plays the appearance of section `level` (nothing for a level without one).
    void UpdateVizual(int level);

    std::string AutoSaveKey() const { return uniqueIdentificator + AutoSaveKeySuffix; }
    int CurrentUpgradeLevel() const { return currentUpgradeLevel; }
    int LevelCount() const;

private:
    const BridgeUpgradeData::UpgradeLevel* Level(int level) const;
    void TakeLevelCost();

    int currentUpgradeLevel = 0;
    engine::Ref<InteractableObjectMarkerBase> heroMarker;
};
RECORD_FIELDS(BridgeUpgrade::SaveAutoData, currentUpgradeLevel, ResourceData);
RECORD_FIELDS_DERIVED(BridgeUpgrade, BlockerBase, upgradeCostProgression, appearingElements);
