// Registration of the regions folder's content types.

#include "game/regions/RegisterRegions.h"

#include "engine/content/RegisterContent.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

void RegisterRegionTypes() {
    engine::RegisterContentComponent<RegionDataController>("RegionDataController");
    engine::RegisterContentAsset<RegionData>("RegionData");
    engine::RegisterContentComponent<RegionDefenceBossHelper>("RegionDefenceBossHelper");
    engine::RegisterContentComponent<RegionController>("RegionController");
    engine::RegisterContentComponent<RegionAttackController>("RegionAttackController");
    engine::RegisterContentComponent<LootBaseInteractableObjectMarker>(
        "LootBaseInteractableObjectMarker");
    engine::RegisterContentAsset<OfflineIncomeData>("OfflineIncomeData");
    engine::RegisterContentComponent<RegionBossControllerBase>("RegionBossControllerBase");
    engine::RegisterContentComponent<RegionBossTextHelper>("RegionBossTextHelper");
}
