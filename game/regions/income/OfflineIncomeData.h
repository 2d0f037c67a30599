#pragma once
// The offline-income settings service: a registered data asset, overwritten from the remote
// setting "OfflineIncomeData" when the registry creates it. Partial: only the switch the state
// chain reads; the income rates come with the regions' idle income.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class OfflineIncomeData final : public engine::DataAsset, public ISingletonObject {
public:
    // While on, enemies only loot items whose resource the location's trader table lists.
    bool OnlyIdleMoneyIncome = true;
    // Scales every delivery into a region's stock (fractions are carried by the stock).
    float IdleIncomeCollectCoef = 1.0f;

    void OnSingletonCreate() override;
};
RECORD_FIELDS(OfflineIncomeData, OnlyIdleMoneyIncome, IdleIncomeCollectCoef);
