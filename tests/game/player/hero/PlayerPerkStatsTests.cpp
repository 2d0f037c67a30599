// The hero as the perk texts' stats source: the stats screen's resulting values read the hero's
// base hit points and the weapons it holds now.

#include "tests/support/game/HeroWorld.h"

#include "game/progression/perks/ModifiersHelpData.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

struct StatsCase {
    ModifierKey key;
    float value;
    const char* expected;
};

TEST(HeroPerkStats, TheResultingStatsFollowTheHerosStatsAssetAndTheWeaponsItHolds) {
    HeroWorld w;
    w.StartAndPlace();
    EXPECT_EQ(Singleton::TryGetSingleton<ModifierStatsSource>(),
              static_cast<ModifierStatsSource*>(&w.Hero()))
        << "the hero registers itself as the stats source when it wakes";
    w.rig->stats->hp = 120.0f;
    ModifiersHelpData help;
    // The demo knife deals 4 and the pistol 3.
    for (const StatsCase& c : {
             StatsCase{ModifierKey::MaxHp, 30.0f, "150"},
             StatsCase{ModifierKey::AttackDamageMelee, 1.5f, "6"},
             StatsCase{ModifierKey::AttackDamageRange, 2.0f, "6"},
         }) {
        EXPECT_EQ(help.FormatModifierFromPlayerStats(c.key, c.value), c.expected)
            << EnumName(c.key);
    }

    // The pipe (7) replaces the knife: the melee row follows at once.
    engine::ContentFolder& content = *w.demo;
    w.Hero().PlayerWeaponController()->ChangeMeleeWeaponStats(
        content.LoadAssetOf<MelleeWeaponStats>("data/weapons/Pipe.asset.json"));
    EXPECT_EQ(help.FormatModifierFromPlayerStats(ModifierKey::AttackDamageMelee, 1.5f), "10");
}

} // namespace
} // namespace game_tests
