/*
 * Compares the killed-boss lists in the region records with the boss drop table and fills the gaps
 * in the hero's collection. Control runs one way: OnStart looks up the records and starts the
 * routine, the routine lets a frame pass, and AddOwedCloth then does all the work in one go. The
 * component keeps no list of what it has handed out; the collection itself answers that through
 * HasCloth.
 */
#include "game/characters/cloth/drops/KilledBossClothAdder.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/characters/cloth/drops/BossDropClothData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/records/RegionDataController.h"

COMPONENT_TYPE_DEFINITION(KilledBossClothAdder);

void KilledBossClothAdder::OnStart() {
    regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    StartRoutine(CatchUpRoutine());
}

engine::Routine KilledBossClothAdder::CatchUpRoutine() {
    co_await engine::NextFrame{};
    AddOwedCloth();
}

int KilledBossClothAdder::AddOwedCloth() {
    PlayerClothInventoryData* inventory = playerClothInventoryData.get();
    const BossDropClothData* table = bossDropClothData.get();
    // A second try at the lookup, for records that were not registered yet when OnStart asked, and
    // for callers that use this public method without OnStart having run.
    if (regionDataController == nullptr) {
        regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    }
    if (regionDataController == nullptr || inventory == nullptr || table == nullptr) {
        engine::Log::Error("boss cloth catch-up '{}': no region records, collection or boss cloth "
                           "table; nothing added",
                           Object().Name());
        return 0;
    }
    int added = 0;
    for (const RegionDataController::RegionPartData& region :
         regionDataController->GetAllRegions().regionDataList) {
        for (int boss : region.killedRegionDefenceBosses) {
            const auto* pieces = table->GetDropCloth(boss);
            if (pieces == nullptr) {
                continue;
            }
            for (const BossDropClothData::PieceRow& piece : *pieces) {
                // Asked again right before each add, so a piece listed for two bosses, or a boss
                // recorded in two regions, is not judged by an outdated answer. With two pieces
                // listed and one owned, one is added and the result grows by 1.
                if (inventory->HasCloth(piece.key, piece.value)) {
                    continue;
                }
                inventory->AddCollectedPlayerCloth(piece.key, piece.value, true);
                ++added;
                engine::Log::Info("boss cloth catch-up: skin {} slot {} owed for boss {} added",
                                  EnumName(piece.key), static_cast<int>(piece.value), boss);
            }
        }
    }
    return added;
}
