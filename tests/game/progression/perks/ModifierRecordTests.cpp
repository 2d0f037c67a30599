// The perk record in the real preference store: saving and reloading, bounds that travel with
// the record, the one-shot split of the old attack values, and a stored text that cannot be read.

#include "tests/game/progression/perks/PerkTestWorld.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// A record as an older build wrote it, with only the fields given.
std::string OldRecord(float attackSpeed, float attackDamage) {
    // Doubled braces are how fmt writes a literal brace; only the two single pairs take the
    // values. The melee and ranged fields are absent from the text, so a load leaves them at their
    // built-in start of 1.0 before the split adds to them.
    return fmt::format(R"({{"attackSpeed":{{"value":{},"defaultValue":1,"maxValue":1.8}},)"
                       R"("attackDamage":{{"value":{},"defaultValue":1,"maxValue":2}}}})",
                       attackSpeed, attackDamage);
}

// The flag is written even when there is nothing to split, so a record saved later is never taken
// for an old one. The record itself is not stored until a perk changes.
TEST(ModifierRecord, AFreshInstallWritesOnlyTheMigrationFlag) {
    PerkTestWorld perks;
    perks.StartModifiers();
    EXPECT_EQ(perks.world.Store().GetInt(Modifiers::MigratedKey), 1);
    EXPECT_FALSE(perks.world.Store().HasKey(Modifiers::DefaultUniqueId));
}

TEST(ModifierRecord, ValuesSurviveAReloadUnderTheirUniqueId) {
    PerkTestWorld perks;
    {
        Modifiers& modifiers = perks.StartModifiers();
        // The id is set before the first change, so every save goes to the new key. The check
        // after the reopening confirms that nothing was written under the default one.
        modifiers.SetUniqueIdentificator("Perks_Slot2");
        modifiers.UpgradeModifier(ModifierKey::CriticalChance, 0.05f);
        // Speed gains count half, so 0.1 raises Speed from 1.0 to 1.05, the number expected after
        // the reload.
        modifiers.AddModifier(ModifierKey::Speed, 0.1f);
        // This has to come after both saving calls. Placed earlier, the 1.5 could reach the store
        // along with them, and Armor would not be back at 1.0 after the reload.
        modifiers.SetModifierValue(ModifierKey::Armor, 1.5f); // not saved on its own
        Destroy(modifiers.Object());
    }
    perks.world.ReopenStore();
    EXPECT_FALSE(perks.world.Store().HasKey(Modifiers::DefaultUniqueId));

    // Built by hand instead of through StartModifiers, so that the id is already set when the
    // object is registered. The perks would otherwise be looked up under the default key.
    Modifiers& fresh = engine::SceneObject::Create("Modifiers").Add<Modifiers>();
    fresh.help = perks.help;
    fresh.upgrades = perks.upgrades;
    fresh.SetUniqueIdentificator("Perks_Slot2");
    Singleton::AddSingleton(fresh);
    EXPECT_FLOAT_EQ(fresh.data.criticalChance.Value(), 0.05f);
    EXPECT_FLOAT_EQ(fresh.data.speed.Value(), 1.05f);
    EXPECT_FLOAT_EQ(fresh.data.armor.Value(), 1.0f);
    // Compares addresses, not values. If loading left the table pointing at another copy, changes
    // by key would no longer show in data.
    EXPECT_EQ(&fresh.GetModifierByKey(ModifierKey::Speed), &fresh.data.speed)
        << "the key table points at the live record";
}

TEST(ModifierRecord, StoredBoundsReplaceTheBuiltInOnesAndMissingFieldsKeepThem) {
    PerkTestWorld perks;
    // With the flag already set the start skips the split, so the test sees the effect of loading
    // alone.
    perks.world.Store().SetInt(Modifiers::MigratedKey, 1);
    SaveLoadSystem::SaveText(Modifiers::DefaultUniqueId,
                             R"({"speed":{"value":1.6,"defaultValue":1.1,"maxValue":2}})");
    Modifiers& modifiers = perks.StartModifiers();
    // 1.6 lies above the built-in top of 1.4 and survives only because the stored top of 2 comes
    // in with the value.
    EXPECT_FLOAT_EQ(modifiers.data.speed.Value(), 1.6f);
    EXPECT_FLOAT_EQ(modifiers.data.speed.DefaultValue(), 1.1f);
    EXPECT_FLOAT_EQ(modifiers.data.speed.MaxValue(), 2.0f);
    // The stored lower bound now counts as well: 0 is raised to 1.1, not to the built-in 1.0.
    modifiers.SetModifierValue(ModifierKey::Speed, 0.0f);
    EXPECT_FLOAT_EQ(modifiers.data.speed.Value(), 1.1f);
    EXPECT_FLOAT_EQ(modifiers.data.criticalDamage.Value(), 1.2f);
    EXPECT_FLOAT_EQ(modifiers.data.criticalDamage.MaxValue(), 3.0f);
}

// Only the gain above the default is shared out, half to melee and half to ranged. Attack speed
// 1.4 is a gain of 0.4, so each side gets 0.2 and stands at 1.2; attack damage 1.2 gives 0.1 each.
TEST(ModifierMigration, OldSharedGainsAreSplitHalfAndHalfOnce) {
    PerkTestWorld perks;
    SaveLoadSystem::SaveText(Modifiers::DefaultUniqueId, OldRecord(1.4f, 1.2f));
    {
        Modifiers& modifiers = perks.StartModifiers();
        EXPECT_FLOAT_EQ(modifiers.data.attackSpeedMelee.Value(), 1.2f);
        EXPECT_FLOAT_EQ(modifiers.data.attackSpeedRange.Value(), 1.2f);
        EXPECT_FLOAT_EQ(modifiers.data.attackDamageMelee.Value(), 1.1f);
        EXPECT_FLOAT_EQ(modifiers.data.attackDamageRange.Value(), 1.1f);
        EXPECT_FLOAT_EQ(modifiers.data.attackSpeed.Value(), 1.4f) << "the old value stays";
        Destroy(modifiers.Object());
    }
    perks.world.ReopenStore();
    EXPECT_EQ(perks.world.Store().GetInt(Modifiers::MigratedKey), 1);

    // The old value 1.4 is still in the record, so the flag alone prevents a second split. Without
    // it melee speed would gain another 0.2 and reach 1.4.
    Modifiers& again = perks.StartModifiers();
    EXPECT_FLOAT_EQ(again.data.attackSpeedMelee.Value(), 1.2f) << "a second start adds nothing";
    EXPECT_FLOAT_EQ(again.data.attackDamageRange.Value(), 1.1f);
}

// Half of the 0.8 gain is 0.4. On the stored melee value of 1.7 that would make 2.1 and is held at
// 1.8; the ranged value is absent from the record, starts at 1.0 and reaches 1.4.
TEST(ModifierMigration, GainsOnTopOfSplitValuesStopAtTheirBounds) {
    PerkTestWorld perks;
    SaveLoadSystem::SaveText(
        Modifiers::DefaultUniqueId,
        R"({"attackSpeed":{"value":1.8,"defaultValue":1,"maxValue":1.8},)"
        R"("attackSpeedMelee":{"value":1.7,"defaultValue":1,"maxValue":1.8}})");
    Modifiers& modifiers = perks.StartModifiers();
    EXPECT_FLOAT_EQ(modifiers.data.attackSpeedMelee.Value(), 1.8f);
    EXPECT_FLOAT_EQ(modifiers.data.attackSpeedRange.Value(), 1.4f);
}

TEST(ModifierRecord, AnUnreadableRecordIsKeptAsideAndTheBuiltInValuesAreUsed) {
    PerkTestWorld perks;
    // Well-formed JSON with a word where a number belongs, so a wrong type counts as unreadable
    // just as broken syntax would.
    const std::string broken = R"({"speed":{"value":"fast"}})";
    SaveLoadSystem::SaveText(Modifiers::DefaultUniqueId, broken);
    engine::LogCapture log;
    Modifiers& modifiers = perks.StartModifiers();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Modifiers_Data_Unreadable"));
    EXPECT_FLOAT_EQ(modifiers.data.speed.Value(), 1.0f);

    // This upgrade saves a fresh record over the broken text under the default key, so the copy
    // set aside must have been made before it.
    modifiers.UpgradeModifier(ModifierKey::Speed, 0.02f);
    EXPECT_EQ(perks.world.Store().GetString("Modifiers_Data_Unreadable"), broken)
        << "the stored text outlives the next save";
    // Read straight from the store to show that the replaced record loads again. The offered 0.02
    // counts half, hence 1.01.
    auto reread = SaveLoadSystem::Load<Modifiers::SaveData>(Modifiers::DefaultUniqueId);
    EXPECT_FLOAT_EQ(reread.speed.Value(), 1.01f);
}

} // namespace
} // namespace game_tests
