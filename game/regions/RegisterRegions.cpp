// Registration of the regions folder's content types.

#include "game/regions/RegisterRegions.h"

#include "engine/content/RegisterContent.h"
#include "game/regions/RegionDataController.h"

void RegisterRegionTypes() {
    engine::RegisterContentComponent<RegionDataController>("RegionDataController");
    engine::RegisterContentAsset<RegionData>("RegionData");
}
