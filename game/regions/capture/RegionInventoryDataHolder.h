#pragma once
// RegionInventoryDataHolder: a region's stock. Every delivery is scaled by the remote idle-income
// coefficient (OfflineIncomeData::IdleIncomeCollectCoef) and only whole units reach the stock;
// the fraction of each type is carried over to the next delivery of that type, in memory only
// (lost when the location unloads). With the coefficient 1 every delivery arrives in full.
//
// Restoring saved counts goes around the coefficient: those counts were scaled when they were
// delivered, and scaling them again at every load would shrink (or grow) the stock each visit.

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/player/inventory/InventoryDataHolder.h"

class OfflineIncomeData;

class RegionInventoryDataHolder final : public InventoryDataHolder {
public:
    // A delivery: coefficient x count is added to the type's carried fraction; the whole part
    // goes into the stock (raising the add event with the new total, and writing the holder's own
    // record), the rest is carried.
    void AddResource(int resourceType, int count) override;
    // Saved whole counts back into the stock as they are: no coefficient, no carry.
    void RestoreResource(int resourceType, int count);

    // The carried fraction of the type (0 when none).
    float CarriedFraction(int resourceType) const;

protected:
    void Awake() override;

private:
    // The settings, taken when the holder wakes or at the first delivery.
    OfflineIncomeData* Settings();

    engine::OrderedMap<int, float> resourcesCount;
    // A registered asset: it lives for the whole run.
    OfflineIncomeData* offlineIncomeData = nullptr;
};
RECORD_FIELDS_DERIVED(RegionInventoryDataHolder, InventoryDataHolder);
