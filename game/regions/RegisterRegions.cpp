// Registration of the regions folder's content types.

#include "game/regions/RegisterRegions.h"

#include "engine/content/RegisterContent.h"
#include "game/foundation/RegionRecordsGateway.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/LootBaseInteractableObjectMarker.h"
#include "game/regions/OfflineIncomeData.h"
#include "game/regions/RegionAttackController.h"
#include "game/regions/RegionDataController.h"

void RegisterRegionTypes() {
    engine::RegisterContentComponent<RegionDataController>("RegionDataController");
    engine::RegisterContentAsset<RegionData>("RegionData");
    engine::RegisterContentComponent<RegionAttackController>("RegionAttackController");
    engine::RegisterContentComponent<LootBaseInteractableObjectMarker>(
        "LootBaseInteractableObjectMarker");
    engine::RegisterContentAsset<OfflineIncomeData>("OfflineIncomeData");

    // The scene controller's game-passed check reads the region records through this gateway;
    // the services are looked up at each call, so ones registered later are found.
    RegionRecordsGateway gateway;
    gateway.lastRegionType = []() -> std::optional<int> {
        auto* data = Singleton::TryGetSingleton<RegionData>();
        if (data == nullptr || data->regionTypeKeys.empty()) {
            return std::nullopt;
        }
        return data->regionTypeKeys.back().value;
    };
    gateway.isPlayerRegion = [](int regionType) {
        auto* records = Singleton::TryGetSingleton<RegionDataController>();
        return records != nullptr && records->GetRegionData(regionType).isPlayerRegion;
    };
    RegionRecordsGateway::Connect(std::move(gateway));
}
