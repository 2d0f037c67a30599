#pragma once
// WeaponUpgradeData: the registered upgrade tables of the weapon workbenches, one for melee and
// one for ranged weapons, each a list of rows in upgrade order. A row names a weapon and the price
// of upgrading to it from the row before. Rows are matched to the hero's weapons by
// weaponUniqueIdentificator, so the table must hold a row for every weapon the hero can hold (the
// default weapons too): the upgrade panels read the current row's weapon.
//
// Several workbenches along the game share one table; each deals only in the levels between its
// own floor and cap (WeaponUpgradeWorkbenchBase).
//
//   { "type": "WeaponUpgradeData", "fields": { "meleeWeaponUpgrade": [
//       { "weapon": { "asset": "data/weapons/Knife.asset.json" }, "needResourcesToUpgrade": [] },
//       { "weapon": { "asset": "data/weapons/Pipe.asset.json" },
//         "needResourcesToUpgrade": [ { "key": 1, "value": 40 }, { "key": 2, "value": 10 } ] } ],
//     "rangeWeaponUpgrade": [] } }
//
// The price is written as {key, value} rows and kept in that order: the rewarded offer takes the
// first entry the hero cannot cover. Code that reads or writes these records as JSON includes
// engine/core/OrderedMapJson.h first.
//
// WeaponUpgradeRVData: the registered per-resource ceiling of a rewarded workbench offer. The
// workbenches take it from the registry when they start; the offer itself is capped by the
// resource catalogue's maxCountInRV instead.

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/weapons/WeaponStats.h"

#include <string>
#include <vector>

// One row of an upgrade table; also what the workbench events carry to the upgrade panels.
struct WeaponUpgradeDataPart {
    using ResourceTable = engine::OrderedMap<int, int>;

    engine::AssetRef<WeaponStatsBase> weapon;
    // Resource type to count, in authored order.
    ResourceTable needResourcesToUpgrade;

    WeaponStatsBase* Weapon() const { return weapon.get(); }
};
RECORD_FIELDS(WeaponUpgradeDataPart, weapon, needResourcesToUpgrade);

class WeaponUpgradeData final : public engine::DataAsset, public ISingletonObject {
public:
    using WeaponUpgradeDataPart = ::WeaponUpgradeDataPart;

    std::vector<WeaponUpgradeDataPart> meleeWeaponUpgrade;
    std::vector<WeaponUpgradeDataPart> rangeWeaponUpgrade;

    // Nothing to prepare: the tables are read as the editor wrote them.
    void OnSingletonCreate() override {}

    // The first row whose weapon has the weapon's identificator; null when there is none (or no
    // weapon is given).
    const WeaponUpgradeDataPart* GetCurMelleeWeapon(const WeaponStatsBase* weapon) const;
    const WeaponUpgradeDataPart* GetCurRangeWeapon(const WeaponStatsBase* weapon) const;
    // The row right after that row; null when the weapon has no row or its row is the last.
    const WeaponUpgradeDataPart* GetNextMelleeWeapon(const WeaponStatsBase* weapon) const;
    const WeaponUpgradeDataPart* GetNextRangeWeapon(const WeaponStatsBase* weapon) const;
    // The first row, in list order, whose weapon's level is above `level`; null when none is.
    const WeaponUpgradeDataPart* GetNextMelleeWeapon(int level) const;
    const WeaponUpgradeDataPart* GetNextRangeWeapon(int level) const;

    // The list-independent forms the lookups above use.
    static const WeaponUpgradeDataPart* FindRow(const std::vector<WeaponUpgradeDataPart>& rows,
                                                const WeaponStatsBase* weapon);
    static const WeaponUpgradeDataPart* RowAfter(const std::vector<WeaponUpgradeDataPart>& rows,
                                                 const WeaponStatsBase* weapon);
    static const WeaponUpgradeDataPart* FirstAbove(const std::vector<WeaponUpgradeDataPart>& rows,
                                                   float level);
};
RECORD_FIELDS(WeaponUpgradeData, meleeWeaponUpgrade, rangeWeaponUpgrade);

class WeaponUpgradeRVData final : public engine::DataAsset, public ISingletonObject {
public:
    // Resource type to the most one rewarded offer may grant.
    engine::OrderedMap<int, int> maxResourceInRVOnUpgrade;

    void OnSingletonCreate() override {}
};
RECORD_FIELDS(WeaponUpgradeRVData, maxResourceInRVOnUpgrade);
