/*
 * Turns template references and preset lists into the gang and the leader of a counter-attack.
 * Members are cloned at once but armed by a delayed routine, so the hero's level is read when that
 * routine wakes, not when the member appears. Stats and weapon choices all go through PlayerLevel
 * and index lists expected to run from weakest to strongest. On the boss side, BossesOf finds a
 * location's templates; the leader is a clone of one of them, while GetBoss hands out the template
 * itself.
 */
#include "game/regions/attacks/CharacterGenerator.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <algorithm>
#include <cmath>

// This is only a cache: PlayerLevel asks the registry again when the hero was not registered yet
// at this point.
void CharacterGenerator::OnStart() {
    player = Singleton::TryGetSingleton<PlayerController>();
}

// A weapon level of 3.9 gives 3, and -0.5 gives 0. NaN fails the comparison and infinity fails
// isfinite, so neither reaches the integer cast, where the result would be undefined.
int CharacterGenerator::PlayerLevel() const {
    const PlayerController* hero = player.Get();
    if (hero == nullptr) {
        hero = Singleton::TryGetSingleton<PlayerController>();
    }
    const CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    const MelleeWeaponStats* melee = weapons != nullptr ? weapons->CurMelleeWeapon() : nullptr;
    if (melee == nullptr) {
        return 0;
    }
    const float level = std::trunc(melee->WeaponLevel());
    return level > 0.0f && std::isfinite(level) ? static_cast<int>(level) : 0;
}

// With three presets, level 1 takes index 1 and level 7 is held at index 2. The empty test has to
// come first: with no entries the last index would be -1, which turns into a huge one in the cast.
engine::AssetRef<CharacterStats> CharacterGenerator::GetStats() const {
    if (statsPresets.empty()) {
        engine::Log::Warning("CharacterGenerator: no stats presets; the gang keeps its template's");
        return nullptr;
    }
    const int last = static_cast<int>(statsPresets.size()) - 1;
    return statsPresets[static_cast<std::size_t>(std::min(PlayerLevel(), last))];
}

// An empty list is a normal setup here, so nothing is logged. The default may itself be unset;
// ArmLater then leaves the ranged weapon as it is.
engine::AssetRef<RangeWeaponStats> CharacterGenerator::GetRangeWeapon() const {
    if (rangeWeaponPresets.empty()) {
        return defaultRangeWeaponStats;
    }
    const int last = static_cast<int>(rangeWeaponPresets.size()) - 1;
    return rangeWeaponPresets[static_cast<std::size_t>(std::min(PlayerLevel(), last))];
}

// With ten presets (last index 9), level 0 draws -2 to 1 and clamps to index 0 or 1, level 5 gives
// 3 to 6, and level 9 or more gives 7 to 9. Each call draws again, so members of one gang can
// carry different weapons.
engine::AssetRef<MelleeWeaponStats> CharacterGenerator::GetWeapon() const {
    if (weponPresets.empty()) {
        engine::Log::Warning(
            "CharacterGenerator: no melee weapon presets; the gang keeps its template's");
        return nullptr;
    }
    const int last = static_cast<int>(weponPresets.size()) - 1;
    const int level = PlayerLevel();
    int index = 0;
    engine::Random& random = engine::GameRandom();
    if (level < last) {
        index = std::clamp(level + random.Range(-2, 2), 0, last);
    } else {
        // The lower limit matters for lists of one or two presets: with a single entry, last is 0
        // and a draw of 2 would give index -2.
        index = std::max(0, last - random.Range(0, 3));
    }
    return weponPresets[static_cast<std::size_t>(index)];
}

// Takes the front entry without a random draw, so "weakest" holds only while weponPresets is
// sorted in rising strength. An empty list gives a null weapon, since front() may not be called on
// it.
CharacterGenerator::StatsAndWeapon CharacterGenerator::GetEmptyStats() const {
    engine::AssetRef<MelleeWeaponStats> weakest =
        weponPresets.empty() ? engine::AssetRef<MelleeWeaponStats>() : weponPresets.front();
    return {GetStats(), weakest};
}

CharacterGenerator::StatsAndWeapon CharacterGenerator::GetLargeStats() const {
    return {GetStats(), GetWeapon()};
}

// The result can be shorter than count, because a member that could not be made is left out rather
// than stored as null. A count of zero or less gives an empty army.
std::vector<engine::Ref<AICharacterController>>
CharacterGenerator::GetCharactersAttackArmy(int count, int cost) {
    std::vector<engine::Ref<AICharacterController>> army;
    for (int i = 0; i < count; ++i) {
        if (AICharacterController* member =
                GetRegionAttackCharacter(cost, SpawnCharacterType::Attack)) {
            army.emplace_back(*member);
        }
    }
    return army;
}

// Draws melee or ranged for each member separately. If the drawn kind has no template the other
// one steps in, so a scene with one template still gets full gangs, all of that kind.
AICharacterController* CharacterGenerator::GetRegionAttackCharacter(int /*cost*/,
                                                                    SpawnCharacterType /*type*/) {
    const bool melee = engine::GameRandom().Value() > 0.5f;
    const AICharacterController* templ =
        melee ? regionAttackCharacter_melee.Get() : regionAttackCharacter_range.Get();
    if (templ == nullptr) {
        templ = melee ? regionAttackCharacter_range.Get() : regionAttackCharacter_melee.Get();
    }
    if (templ == nullptr) {
        engine::Log::Error("CharacterGenerator: no gang member template; no attacker made");
        return nullptr;
    }
    AICharacterController& made = engine::Clone(*templ);
    made.Object().SetActive(true);
    // Both objects are passed as Ref, since the member can be destroyed and the generator can go
    // away during the delay.
    StartRoutine(
        ArmLater(engine::Ref<CharacterGenerator>(*this), engine::Ref<AICharacterController>(made)));
    return &made;
}

// Static, so the coroutine holds no raw this across the wait; the generator is reached only
// through self, checked after waking.
engine::Routine CharacterGenerator::ArmLater(engine::Ref<CharacterGenerator> self,
                                             engine::Ref<AICharacterController> character) {
    co_await engine::WaitSeconds{armDelay};
    CharacterGenerator* generator = self.Get();
    AICharacterController* member = character.Get();
    if (generator == nullptr || member == nullptr) {
        co_return;
    }
    if (CharactersWeaponController* weapons = member->CharacterWeaponController()) {
        if (engine::AssetRef<RangeWeaponStats> range = generator->GetRangeWeapon()) {
            weapons->ChangeRangeWeaponStats(range);
        }
        if (engine::AssetRef<MelleeWeaponStats> melee = generator->GetWeapon()) {
            weapons->ChangeMeleeWeaponStats(melee);
        }
        // Has to follow both weapon changes, because the areas are sized to the weapons held at
        // this moment. Called earlier, it would use the template's.
        weapons->TakeAllWeapon();
    }
    if (engine::AssetRef<CharacterStats> stats = generator->GetStats()) {
        member->ReinitStats(stats);
    }
}

int CharacterGenerator::CurrentLocationKey() const {
    const SceneController* scene = Singleton::TryGetSingleton<SceneController>();
    if (scene == nullptr) {
        engine::Log::Error("CharacterGenerator: no SceneController registered; location 0");
        return 0;
    }
    return scene->curLocationKey;
}

// Searches in list order, so the first entry wins if a location is listed twice. The pointer leads
// into attackBosses and is good only until that list changes.
const std::vector<engine::Ref<RegionBossControllerBase>>*
CharacterGenerator::BossesOf(int location) const {
    for (const LocationBosses& entry : attackBosses) {
        if (entry.location == location) {
            return &entry.bosses;
        }
    }
    return nullptr;
}

RegionBossControllerBase* CharacterGenerator::GetBossForRegionAttack() {
    const int location = CurrentLocationKey();
    const auto* list = BossesOf(location);
    if (list == nullptr || list->empty()) {
        engine::Log::Warning("CharacterGenerator: no attack boss for location {}; the army "
                             "attacks alone",
                             location);
        return nullptr;
    }
    // The upper bound is excluded: the last of two or more templates never leads.
    const int count = static_cast<int>(list->size());
    const int index = count > 1 ? engine::GameRandom().Range(0, count - 1) : 0;
    const RegionBossControllerBase* templ = (*list)[static_cast<std::size_t>(index)].Get();
    if (templ == nullptr) {
        engine::Log::Warning("CharacterGenerator: attack boss {} of location {} is missing; the "
                             "army attacks alone",
                             index, location);
        return nullptr;
    }
    // The template may be a region's defence boss (the trophies look their bosses up here): the
    // leader copy defends no region, so its binding neither registers nor stays.
    RegionBossControllerBase* copy = nullptr;
    {
        RegionDefenceBossHelper::UnboundCopies unbound;
        copy = &engine::Clone(*templ);
    }
    // Removes just the helper component; the leader object stays. Templates without a helper pass
    // through unchanged.
    if (RegionDefenceBossHelper* binding = copy->Object().Find<RegionDefenceBossHelper>()) {
        engine::Destroy(*binding);
    }
    return copy;
}

// Unlike GetBossForRegionAttack, this takes the location from the caller and draws nothing. Unset
// references and bosses without a helper are skipped. The caller gets a mutable pointer to the
// shared template, so a change made through it would show up in every later leader cloned from it.
RegionBossControllerBase* CharacterGenerator::GetBoss(int location, int defenderType) const {
    const auto* list = BossesOf(location);
    if (list == nullptr) {
        return nullptr;
    }
    for (const auto& boss : *list) {
        const RegionBossControllerBase* templ = boss.Get();
        const RegionDefenceBossHelper* helper =
            templ != nullptr ? templ->Object().Find<RegionDefenceBossHelper>() : nullptr;
        if (helper != nullptr && helper->drifterType == defenderType) {
            return const_cast<RegionBossControllerBase*>(templ);
        }
    }
    return nullptr;
}
