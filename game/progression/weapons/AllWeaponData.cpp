/*
 * Turns the two editor-filled weapon lists into lookup maps and answers queries by key,
 * identificator and level. OnSingletonCreate has to run first: until then the maps are empty, and
 * the lookups that read them find nothing. The maps hold raw pointers to assets which the lists'
 * references keep alive, so a list changed afterwards needs the maps built again. SharedMelee and
 * SharedRange lead back from such a raw pointer to the list's own reference.
 */
#include "game/progression/weapons/AllWeaponData.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace {

template <class Stats>
void AddByIdentificator(std::map<std::string, Stats*>& into,
                        const std::vector<engine::AssetRef<Stats>>& list, const char* kind) {
    // Starting from an empty map lets a second run rebuild it; otherwise every weapon would be
    // reported as repeating itself.
    into.clear();
    for (const auto& weapon : list) {
        if (!weapon) {
            engine::Log::Error("AllWeaponData: an empty {} weapon row is skipped", kind);
            continue;
        }
        // emplace leaves an existing entry untouched and reports false, which is how the first row
        // wins.
        if (!into.emplace(weapon->weaponUniqueIdentificator, weapon.get()).second) {
            engine::Log::Error("AllWeaponData: the {} weapon identificator '{}' repeats; the first "
                               "weapon keeps it",
                               kind, weapon->weaponUniqueIdentificator);
        }
    }
}

} // namespace

// Defined here rather than inline because AllWeaponData.h itself includes WeaponStats.h. It goes
// through the registered instance, so a catalogue must be registered before the call.
const NamedKeyList& WeaponStatsBase::GetWeaponKeys() {
    return AllWeaponData::GetWeaponKeys();
}

std::string EnumName(WeaponPurchaseTypeEnum type) {
    switch (type) {
    case WeaponPurchaseTypeEnum::Usual:
        return "Usual";
    case WeaponPurchaseTypeEnum::Uniqe:
        return "Uniqe";
    }
    // A number outside the enumerators, such as 7 read from data, comes out as "7".
    return std::to_string(static_cast<int>(type));
}

void AllWeaponData::OnSingletonCreate() {
    AddByIdentificator(allMelleeWeaponDict, allMelleeWeapon, "melee");
    AddByIdentificator(allRangeWeaponDict, allRangeWeapon, "ranged");
    allWeaponsDict.Clear();
    auto addByKey = [this](WeaponStatsBase* weapon) {
        // Empty rows were already logged while the identificator maps were built, so they are
        // passed over silently here.
        if (weapon == nullptr) {
            return;
        }
        // A weapon that leaves its key at the default 0 takes part as well, so two such weapons
        // collide. The loser is missing from this map only; it can still be found by its
        // identificator.
        if (allWeaponsDict.Find(weapon->weaponKey) != nullptr) {
            engine::Log::Error("AllWeaponData: the weapon key {} repeats ('{}'); the first weapon "
                               "keeps it",
                               weapon->weaponKey, weapon->weaponUniqueIdentificator);
            return;
        }
        allWeaponsDict.Set(weapon->weaponKey, weapon);
    };
    for (const auto& weapon : allMelleeWeapon) {
        addByKey(weapon.get());
    }
    for (const auto& weapon : allRangeWeapon) {
        addByKey(weapon.get());
    }
}

WeaponStatsBase* AllWeaponData::GetWeaponByKey(int key) const {
    // Find yields the address of the stored pointer, hence the second dereference.
    WeaponStatsBase* const* found = allWeaponsDict.Find(key);
    return found != nullptr ? *found : nullptr;
}

WeaponStatsBase*
AllWeaponData::GetWeaponByIdentificator(const std::string& uniqueIdentificator) const {
    if (auto melee = allMelleeWeaponDict.find(uniqueIdentificator);
        melee != allMelleeWeaponDict.end()) {
        return melee->second;
    }
    if (auto range = allRangeWeaponDict.find(uniqueIdentificator);
        range != allRangeWeaponDict.end()) {
        return range->second;
    }
    return nullptr;
}

WeaponStatsBase* AllWeaponData::GetWeaponByLevel(int level, bool isRange) const {
    // Levels are stored as floats and compared exactly: level 2 matches 2.0 but not 2.5.
    const auto wanted = static_cast<float>(level);
    if (isRange) {
        for (const auto& weapon : allRangeWeapon) {
            if (weapon && weapon->weaponLevel == wanted) {
                return weapon.get();
            }
        }
        return nullptr;
    }
    // This walk covers both kinds: with melee levels 1 and 2 and a ranged weapon of level 3,
    // asking for 3 returns the ranged one. Entries are never null, since addByKey drops empty
    // rows, but a weapon that lost its key to an earlier one is not seen.
    for (const auto& [key, weapon] : allWeaponsDict) {
        if (weapon->weaponLevel == wanted) {
            return weapon;
        }
    }
    return nullptr;
}

engine::AssetRef<MelleeWeaponStats>
AllWeaponData::SharedMelee(const WeaponStatsBase* weapon) const {
    // The match is by address, not by identificator, so a separate asset with the same text is not
    // recognised.
    for (const auto& melee : allMelleeWeapon) {
        if (weapon != nullptr && melee.get() == weapon) {
            return melee;
        }
    }
    return nullptr;
}

engine::AssetRef<RangeWeaponStats> AllWeaponData::SharedRange(const WeaponStatsBase* weapon) const {
    for (const auto& range : allRangeWeapon) {
        if (weapon != nullptr && range.get() == weapon) {
            return range;
        }
    }
    return nullptr;
}
