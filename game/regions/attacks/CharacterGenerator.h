#pragma once
// CharacterGenerator: builds the gangs of counter-attacks. A registered service of the main
// scene: gang members copied from a melee or a ranged template, armed and levelled after the
// hero's melee weapon, and the boss that leads a normal attack, copied from the boss templates
// listed for the attacked location.
//
//   { "type": "CharacterGenerator", "fields": {
//       "regionAttackCharacter_melee": { "ref": "gang-melee" },
//       "regionAttackCharacter_range": { "ref": "gang-range" },
//       "attackBosses": [ { "location": 2, "bosses": [ { "ref": "demo-boss" } ] } ],
//       "weponPresets": [ "data/weapons/GangKnife.asset.json", ... ],
//       "rangeWeaponPresets": [ ... ], "defaultRangeWeaponStats": "...",
//       "statsPresets": [ "data/GangMemberStats.asset.json" ] } }
//
// The level L is the hero's current melee weapon's weaponLevel truncated toward zero (0 without a
// hero, a weapon controller or a weapon; negative levels count as 0). With n entries in a list:
// stats are statsPresets[min(L, n - 1)], the ranged weapon rangeWeaponPresets[min(L, n - 1)]
// (defaultRangeWeaponStats when the list is empty); the melee weapon is drawn near L: below the
// top of the list clamp(L + d, 0, n - 1) with d in -2..1, at or above it one of the three
// strongest ((n - 1) - e, e in 0..2, never below 0).
//
// Fewer presets than the game expects: no stats entry gives null (ReinitStats is then skipped and
// the copy keeps its template's stats); no melee weapon gives null (the copy keeps its template's
// weapon); both are logged once per call site kind. A location without a boss list, or with an
// empty one, gives no leader (logged): the army attacks alone. A template may be one of the
// location's defence bosses (BossTrophies looks them up through GetBoss): its leader copy is made
// inside RegionDefenceBossHelper::UnboundCopies and loses its helper, so it neither registers as
// a second defender of that pair nor books the defender's kill when it dies.
//
// A gang member is a copy of its template (no parent), switched on; one second later (a routine
// on the generator, skipped when the copy is gone) it gets GetRangeWeapon and GetWeapon, sizes its
// areas to them and takes GetStats (full hit points of the new stats).
//
// SpawnCharacterType types an argument that the builder ignores, as is the attack's cost.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/CharacterStats.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

#include <utility>
#include <vector>

class PlayerController;

class CharacterGenerator final : public engine::Component, public ISingletonObject {
public:
    enum class SpawnCharacterType { Base = 0, Attack = 1 };

    // The boss templates of one location.
    struct LocationBosses {
        int location = 0;
        std::vector<engine::Ref<RegionBossControllerBase>> bosses;
    };
    using StatsAndWeapon =
        std::pair<engine::AssetRef<CharacterStats>, engine::AssetRef<MelleeWeaponStats>>;

    static constexpr float armDelay = 1.0f;

    // Editor data.
    engine::Ref<AICharacterController> regionAttackCharacter_melee;
    engine::Ref<AICharacterController> regionAttackCharacter_range;
    std::vector<LocationBosses> attackBosses;
    std::vector<engine::AssetRef<MelleeWeaponStats>> weponPresets;
    std::vector<engine::AssetRef<RangeWeaponStats>> rangeWeaponPresets;
    engine::AssetRef<RangeWeaponStats> defaultRangeWeaponStats;
    std::vector<engine::AssetRef<CharacterStats>> statsPresets;

    engine::Ref<PlayerController> player;

    void OnSingletonCreate() override {}
    void OnStart() override;

    AICharacterController* RegionAttackCharacterMelee() const {
        return regionAttackCharacter_melee.Get();
    }

    // `count` new gang members in creation order (none without a template).
    std::vector<engine::Ref<AICharacterController>> GetCharactersAttackArmy(int count, int cost);
    // A new copy of a boss template of the current location (SceneController's key), or null.
    RegionBossControllerBase* GetBossForRegionAttack();
    // The first template of the location whose defence helper has that drifter type; the template
    // itself, not a copy. Null when there is none.
    RegionBossControllerBase* GetBoss(int location, int defenderType) const;

    engine::AssetRef<CharacterStats> GetStats() const;
    engine::AssetRef<MelleeWeaponStats> GetWeapon() const;
    engine::AssetRef<RangeWeaponStats> GetRangeWeapon() const;
    // (GetStats, the weakest melee weapon) for hired drifters in a large attack.
    StatsAndWeapon GetEmptyStats() const;
    // (GetStats, GetWeapon) for large-attack attackers.
    StatsAndWeapon GetLargeStats() const;

    // The hero's melee level L (see the file comment).
    int PlayerLevel() const;
    // The templates of a location; null when it has none listed.
    const std::vector<engine::Ref<RegionBossControllerBase>>* BossesOf(int location) const;

    FIELDS_FRIEND(CharacterGenerator);

private:
    AICharacterController* GetRegionAttackCharacter(int cost, SpawnCharacterType characterType);
    static engine::Routine ArmLater(engine::Ref<CharacterGenerator> self,
                                    engine::Ref<AICharacterController> character);
    int CurrentLocationKey() const;
};
RECORD_FIELDS(CharacterGenerator::LocationBosses, location, bosses);
RECORD_FIELDS(CharacterGenerator, regionAttackCharacter_melee, regionAttackCharacter_range,
              attackBosses, weponPresets, rangeWeaponPresets, defaultRangeWeaponStats,
              statsPresets);
