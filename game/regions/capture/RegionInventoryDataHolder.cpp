/*
 * Turns deliveries into whole units of stock. AddResource takes the coefficient from the settings,
 * adds the scaled count to the carry kept in resourcesCount, passes the whole part to the base
 * inventory and stores what is left. RestoreResource goes straight to the base and leaves the
 * carry alone.
 */
#include "game/regions/capture/RegionInventoryDataHolder.h"

#include "engine/core/Log.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/income/OfflineIncomeData.h"

#include <algorithm>
#include <cmath>

void RegionInventoryDataHolder::Awake() {
    InventoryDataHolder::Awake();
    offlineIncomeData = Singleton::TryGetSingleton<OfflineIncomeData>();
}

// A failed lookup is not remembered: while the pointer is null each call tries again, so settings
// registered after Awake are still picked up.
OfflineIncomeData* RegionInventoryDataHolder::Settings() {
    if (offlineIncomeData == nullptr) {
        offlineIncomeData = Singleton::TryGetSingleton<OfflineIncomeData>();
    }
    return offlineIncomeData;
}

void RegionInventoryDataHolder::AddResource(int resourceType, int count) {
    float coefficient = 1.0f;
    if (OfflineIncomeData* settings = Settings()) {
        coefficient = settings->IdleIncomeCollectCoef;
    } else if (RunOnce::First("region stock: no income settings")) {
        engine::Log::Warning("region stock: no OfflineIncomeData registered; deliveries are "
                             "counted in full");
    }
    // The coefficient is remote data: a negative one would eat the carry for good, a NaN would
    // freeze it, an infinite one would fill the stock to the end of its range at once.
    if (!std::isfinite(coefficient) || coefficient < 0.0f) {
        if (RunOnce::First("region stock: bad coefficient")) {
            engine::Log::Error("region stock: IdleIncomeCollectCoef {} is not a usable "
                               "coefficient; deliveries are counted in full",
                               coefficient);
        }
        coefficient = 1.0f;
    }
    const float* carried = resourcesCount.Find(resourceType);
    // With a coefficient of 0.4, a delivery of 2 gives 0.8 and nothing reaches the stock; the next
    // 2 make 1.6, so 1 is added and 0.6 carried.
    float value = (carried != nullptr ? *carried : 0.0f) + coefficient * static_cast<float>(count);
    if (value >= 1.0f) {
        // Beyond the int range the base inventory stops at its end anyway.
        const float whole = std::min(std::trunc(value), 2147483520.0f);
        InventoryDataHolder::AddResource(resourceType, static_cast<int>(whole));
        inventoryData.Save();
        engine::Log::Info("region stock '{}': gets {} of resource {} (now {})", Name(),
                          static_cast<int>(whole), resourceType, GetResource(resourceType));
        value = std::fmod(value, 1.0f);
    }
    resourcesCount.Set(resourceType, value);
}

void RegionInventoryDataHolder::RestoreResource(int resourceType, int count) {
    // The base class is named explicitly, since a plain call would run the scaling override.
    InventoryDataHolder::AddResource(resourceType, count);
}

float RegionInventoryDataHolder::CarriedFraction(int resourceType) const {
    const float* carried = resourcesCount.Find(resourceType);
    return carried != nullptr ? *carried : 0.0f;
}
