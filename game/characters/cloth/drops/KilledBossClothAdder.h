#pragma once
// KilledBossClothAdder: the catch-up of cloth owed for killed bosses, run once when a location
// starts: one frame after its start, for every region record (RegionDataController's
// GetAllRegions) and every boss key in its killedRegionDefenceBosses, every piece the boss cloth
// table lists for that key and the hero does not own yet is added to the collection with saving
// (PlayerClothInventoryData::AddCollectedPlayerCloth, which raises OnNewClothAdd). Owned pieces
// and bosses without a row add nothing. Without the region records, the collection or the table
// nothing is added (one error line).
//
// So a boss's piece that was never picked up (the run ended before, or the drop was left lying)
// reaches the collection at the latest at the next location start.
//
//   { "type": "KilledBossClothAdder", "fields": {
//     "playerClothInventoryData": { "asset": "data/PlayerClothInventoryData.asset.json" },
//     "bossDropClothData": { "asset": "data/BossDropClothData.asset.json" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

class BossDropClothData;
class PlayerClothInventoryData;
class RegionDataController;

class KilledBossClothAdder final : public engine::Component {
public:
    engine::AssetRef<PlayerClothInventoryData> playerClothInventoryData;
    engine::AssetRef<BossDropClothData> bossDropClothData;

    void OnStart() override;
    // The catch-up itself; the number of pieces added.
    int AddOwedCloth();

    FIELDS_FRIEND(KilledBossClothAdder);

private:
    engine::Routine CatchUpRoutine();

    RegionDataController* regionDataController = nullptr;
};
RECORD_FIELDS(KilledBossClothAdder, playerClothInventoryData, bossDropClothData);
COMPONENT_TYPE_IN_SOURCE(KilledBossClothAdder);
