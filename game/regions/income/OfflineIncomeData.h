#pragma once
// OfflineIncomeData: the settings of idle income, a registered data asset. It holds the income
// hired drifters earn while the game is closed (the per-location tables, the caps, the rewarded
// multiplier; OfflineIncomeController reads them) and two switches for the income regions earn
// while it runs (OnlyIdleMoneyIncome for the looting states, IdleIncomeCollectCoef for a region's
// stock).
//
// When the registry creates it, the remote setting text "OfflineIncomeData" overwrites it: members
// named like the fields, a member the text lacks keeps its value, a text that does not read
// changes nothing (logged once by RemoteSettings). Then the remote numbers are checked: a negative
// MaxHoursOffline, MaxRegionResourceAmount or MaxTotalResourceAmount, or an RvMultiplier below 1
// (a doubled reward that gives nothing or takes away), is logged once per run and that field
// keeps the value it had before the overwrite; the other members of the text still apply.
//
//   { "type": "OfflineIncomeData", "fields": { "MaxHoursOffline": 6, "MoneyIncomeTable": [
//       { "Location": 2, "Resources": [ { "ResourceType": 0, "ValuePerMinute": 0.5 } ] } ] } }

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"

#include <string>
#include <vector>

// What one hired drifter earns per minute of one resource type.
struct ResourceIncome {
    // A key of the resource catalogue.
    int ResourceType = 0;
    // Units per minute and per hired drifter.
    float ValuePerMinute = 0.0f;

    // The resource catalogue's keys: the editor's choice list for ResourceType.
    static const NamedKeyList& GetResourcesType();
};
RECORD_FIELDS(ResourceIncome, ResourceType, ValuePerMinute);

// The income row of one location.
struct RegionsIncome {
    // A location key of the scene catalogue.
    int Location = 0;
    // Each resource type at most once.
    std::vector<ResourceIncome> Resources;

    // ResourceType -> ValuePerMinute in list order. A type listed again keeps its first value
    // (logged), so a slip in the editor does not double a drifter's pay.
    engine::OrderedMap<int, float> GetIncomeTablePerMinute() const;
    // The scene catalogue's location keys: the editor's choice list for Location.
    static const NamedKeyList& GetSceneKey();
};
RECORD_FIELDS(RegionsIncome, Location, Resources);

class OfflineIncomeData final : public engine::DataAsset, public ISingletonObject {
public:
    static constexpr const char* RemoteField = "OfflineIncomeData";

    // A note listing the resource keys (GetJson writes it); never read by the game.
    std::string Info;
    // Offline income is computed at all.
    bool OfflineIncomeEnabled = true;
    // true: MoneyIncomeTable; false: ResourceIncomeTable.
    bool OnlyMoneyIncome = true;
    // While on, enemies only loot items whose resource the location's trader table lists, and
    // hired drifters loot money only.
    bool OnlyIdleMoneyIncome = true;
    // The absence counts for at most this many hours.
    int MaxHoursOffline = 6;
    // Cap on one region's amount of one resource type.
    int MaxRegionResourceAmount = 1000;
    // Cap on the summed amount of one resource type.
    int MaxTotalResourceAmount = 1000;
    // Multiplier of the rewarded (ad or ticket) offline income.
    int RvMultiplier = 2;
    // Factor on every amount added to a region's stock.
    float IdleIncomeCollectCoef = 1.0f;
    std::vector<RegionsIncome> ResourceIncomeTable;
    std::vector<RegionsIncome> MoneyIncomeTable;

    void OnSingletonCreate() override;
    // The registration's work: overwrites the record from the remote text, then puts back any
    // checked number the text set out of range (see the header note).
    void ReadRemote(const std::string& text);

    // The table in use: MoneyIncomeTable or ResourceIncomeTable by OnlyMoneyIncome.
    const std::vector<RegionsIncome>& IncomeTable() const;

    // An editor tool: sets Info to "<key> = <name>;\n" for every key of the resource catalogue in
    // order (empty without a registered catalogue) and returns the record as indented JSON, the
    // text to paste into the remote settings.
    std::string GetJson();
};
RECORD_FIELDS(OfflineIncomeData, Info, OfflineIncomeEnabled, OnlyMoneyIncome, OnlyIdleMoneyIncome,
              MaxHoursOffline, MaxRegionResourceAmount, MaxTotalResourceAmount, RvMultiplier,
              IdleIncomeCollectCoef, ResourceIncomeTable, MoneyIncomeTable);
