/*
 * Finds a weapon's row in the melee or ranged upgrade table and the row that follows it. "Next"
 * has two meanings: given a weapon it is the next position in the table, given a level it is the
 * first row with a stronger weapon. Results point into the table itself, so they hold only while
 * its rows are unchanged; null means there is no such row.
 */
#include "game/progression/workbenches/WeaponUpgradeData.h"

#include "engine/core/OrderedMapJson.h"

const WeaponUpgradeDataPart*
WeaponUpgradeData::FindRow(const std::vector<WeaponUpgradeDataPart>& rows,
                           const WeaponStatsBase* weapon) {
    if (weapon == nullptr) {
        return nullptr;
    }
    for (const WeaponUpgradeDataPart& row : rows) {
        const WeaponStatsBase* rowWeapon = row.Weapon();
        // Matching by identificator rather than address lets a weapon equipped from a separate
        // asset still find its row. Rows without a weapon are skipped, and the first match wins.
        if (rowWeapon != nullptr &&
            rowWeapon->weaponUniqueIdentificator == weapon->weaponUniqueIdentificator) {
            return &row;
        }
    }
    return nullptr;
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::RowAfter(const std::vector<WeaponUpgradeDataPart>& rows,
                            const WeaponStatsBase* weapon) {
    const WeaponUpgradeDataPart* row = FindRow(rows, weapon);
    if (row == nullptr) {
        return nullptr;
    }
    // Subtracting the start of the array gives the row's index. In a table of three, index 1 leads
    // to rows[2], while index 2 gives 3, which is past the end, so the last weapon has no next
    // row.
    const auto next = static_cast<std::size_t>(row - rows.data()) + 1;
    return next < rows.size() ? &rows[next] : nullptr;
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::FirstAbove(const std::vector<WeaponUpgradeDataPart>& rows, float level) {
    for (const WeaponUpgradeDataPart& row : rows) {
        const WeaponStatsBase* rowWeapon = row.Weapon();
        // Strictly above, and first in table order rather than the lowest: for level 2, rows of
        // levels 1, 2, 4 give 4, but 1, 5, 3 give 5.
        if (rowWeapon != nullptr && rowWeapon->weaponLevel > level) {
            return &row;
        }
    }
    return nullptr;
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::GetCurMelleeWeapon(const WeaponStatsBase* weapon) const {
    return FindRow(meleeWeaponUpgrade, weapon);
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::GetCurRangeWeapon(const WeaponStatsBase* weapon) const {
    return FindRow(rangeWeaponUpgrade, weapon);
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::GetNextMelleeWeapon(const WeaponStatsBase* weapon) const {
    return RowAfter(meleeWeaponUpgrade, weapon);
}

const WeaponUpgradeDataPart*
WeaponUpgradeData::GetNextRangeWeapon(const WeaponStatsBase* weapon) const {
    return RowAfter(rangeWeaponUpgrade, weapon);
}

// Unlike the overload taking a weapon, this needs no row for the held weapon, so it also answers
// when that weapon is not in the table.
const WeaponUpgradeDataPart* WeaponUpgradeData::GetNextMelleeWeapon(int level) const {
    return FirstAbove(meleeWeaponUpgrade, static_cast<float>(level));
}

const WeaponUpgradeDataPart* WeaponUpgradeData::GetNextRangeWeapon(int level) const {
    return FirstAbove(rangeWeaponUpgrade, static_cast<float>(level));
}
