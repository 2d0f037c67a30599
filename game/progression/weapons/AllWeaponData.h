#pragma once
// AllWeaponData: the registered catalogue of every weapon, with lookups by key, by unique
// identificator and by level. A data asset registered as a service; its maps are built when the
// registry registers it and then read until the game ends. It owns nothing but references to
// the weapon assets.
//
//   { "type": "AllWeaponData", "fields": {
//     "allMelleeWeapon": [ { "asset": "data/weapons/Knife1.asset.json" } ],
//     "allRangeWeapon": [ { "asset": "data/weapons/Pistol1.asset.json" } ],
//     "weaponKeys": [ { "text": "Knife", "value": 100 } ] } }
//
// Identificators are unique within each kind and keys over all weapons. Editor data that breaks
// this is logged as an error at registration and the first weapon of the repeated identificator
// or key is kept, so one broken row never takes the catalogue down with it.

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/progression/weapons/WeaponStats.h"

#include <map>
#include <string>
#include <vector>

class AllWeaponData final : public engine::DataAsset, public ISingletonObject {
public:
    std::vector<engine::AssetRef<MelleeWeaponStats>> allMelleeWeapon;
    std::vector<engine::AssetRef<RangeWeaponStats>> allRangeWeapon;
    NamedKeyList weaponKeys;

    // The registered catalogue (the registry's error when none is registered).
    static AllWeaponData& Instance() { return Singleton::GetSingleton<AllWeaponData>(); }
    static const NamedKeyList& GetWeaponKeys() { return Instance().weaponKeys; }

    // Builds the three maps.
    void OnSingletonCreate() override;

    WeaponStatsBase* GetWeaponByKey(int key) const;
    // The melee weapon with that identificator, else the ranged one, else none.
    WeaponStatsBase* GetWeaponByIdentificator(const std::string& uniqueIdentificator) const;
    // A weapon whose level equals `level`: ranged, the first of the ranged list; otherwise the
    // first in key-map order, that is the melee list first and then the ranged list.
    WeaponStatsBase* GetWeaponByLevel(int level, bool isRange) const;

    // The catalogue's own reference to a weapon found by a lookup, of the kind asked for; null
    // when the weapon is of the other kind or not in the catalogue.
    engine::AssetRef<MelleeWeaponStats> SharedMelee(const WeaponStatsBase* weapon) const;
    engine::AssetRef<RangeWeaponStats> SharedRange(const WeaponStatsBase* weapon) const;

private:
    std::map<std::string, MelleeWeaponStats*> allMelleeWeaponDict;
    std::map<std::string, RangeWeaponStats*> allRangeWeaponDict;
    engine::OrderedMap<int, WeaponStatsBase*> allWeaponsDict;
};
RECORD_FIELDS(AllWeaponData, allMelleeWeapon, allRangeWeapon, weaponKeys);
