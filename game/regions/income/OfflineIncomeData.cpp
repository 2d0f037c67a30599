/*
 * Fills and checks the offline income settings and gives access to their tables. At creation the
 * remote text is written over the record in place, and the checked numbers are then compared with
 * copies taken beforehand. The controller reads rows through IncomeTable and turns each into a
 * per-type table, while GetJson goes the other way and writes the record out as text.
 */
#include "game/regions/income/OfflineIncomeData.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <string_view>

const NamedKeyList& ResourceIncome::GetResourcesType() {
    return ResourcesHelpData::GetResourcesKeys();
}

engine::OrderedMap<int, float> RegionsIncome::GetIncomeTablePerMinute() const {
    engine::OrderedMap<int, float> table;
    for (const ResourceIncome& income : Resources) {
        // A list of type 0 at 0.5, type 3 at 0.2 and type 0 at 0.9 gives 0.5 for type 0 and 0.2
        // for type 3.
        if (table.Contains(income.ResourceType)) {
            engine::Log::Warning("offline income of location {}: resource type {} is listed again; "
                                 "its first value per minute stays",
                                 Location, income.ResourceType);
            continue;
        }
        table.Set(income.ResourceType, income.ValuePerMinute);
    }
    return table;
}

const NamedKeyList& RegionsIncome::GetSceneKey() {
    return SceneControllerData::GetLocationoKeys();
}

void OfflineIncomeData::OnSingletonCreate() {
    ReadRemote(ZellKit::gameConfig().OfflineIncomeData);
}

namespace {

// Puts the value from before the overwrite back when the remote one is below the floor.
void KeepAtLeast(std::string_view member, int floor, int before, int& value) {
    if (value >= floor) {
        return;
    }
    // The wording covers the two floors in use, 0 and 1; another floor would need its own text.
    RemoteSettings::ReportRejected(OfflineIncomeData::RemoteField, member,
                                   floor == 0 ? "is negative" : "is below 1");
    value = before;
}

} // namespace

void OfflineIncomeData::ReadRemote(const std::string& text) {
    // Copied first because the overwrite changes the fields directly. If the hours were 6 and the
    // text sets -3, the 6 comes from here.
    const int hoursBefore = MaxHoursOffline;
    const int regionCapBefore = MaxRegionResourceAmount;
    const int totalCapBefore = MaxTotalResourceAmount;
    const int multiplierBefore = RvMultiplier;
    RemoteSettings::Overwrite(RemoteField, text, *this);
    // A negative cap or hour limit would turn every amount negative (nothing offered at all); a
    // multiplier below 1 would make the rewarded choice worth less than the plain one.
    KeepAtLeast("MaxHoursOffline", 0, hoursBefore, MaxHoursOffline);
    KeepAtLeast("MaxRegionResourceAmount", 0, regionCapBefore, MaxRegionResourceAmount);
    KeepAtLeast("MaxTotalResourceAmount", 0, totalCapBefore, MaxTotalResourceAmount);
    KeepAtLeast("RvMultiplier", 1, multiplierBefore, RvMultiplier);
}

const std::vector<RegionsIncome>& OfflineIncomeData::IncomeTable() const {
    return OnlyMoneyIncome ? MoneyIncomeTable : ResourceIncomeTable;
}

std::string OfflineIncomeData::GetJson() {
    // Emptied first so that a second call does not append the list again. Info is itself a field
    // of the record, so it has to be complete before WriteRecord runs.
    Info.clear();
    if (const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
        for (const NamedKey& key : catalogue->resourcesKeys) {
            Info += std::to_string(key.value) + " = " + key.text + ";\n";
        }
    }
    return engine::WriteRecord(*this, true);
}
