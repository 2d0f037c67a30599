// What the screens show of perks: the collect-speed rule, the two value formats and the texts in
// the current language. The spot that opens the re-choice window is in PerksChangerTests.cpp.

#include "tests/game/progression/perks/PerkTestWorld.h"

#include "game/foundation/localisation/Localization.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// The hero's stats as the stats screen reads them, registered as the hero will register.
class FakeHeroStats final : public ISingletonObject, public ModifierStatsSource {
public:
    // Added to the MaxHp bonus when the resulting stat is shown: 100 and 30 give 130.
    float baseHp = 100.0f;
    std::optional<float> melee = 12.0f;
    // Left empty to stand for a hero without a ranged weapon. The formatter must answer "0" then,
    // not read the empty optional.
    std::optional<float> range;

    void OnSingletonCreate() override {}
    float BaseMaxHp() const override { return baseHp; }
    std::optional<float> CurrentMelleeDamage() const override { return melee; }
    std::optional<float> CurrentRangeDamage() const override { return range; }
};

struct FormatCase {
    ModifierKey key;
    float value;
    const char* expected;
};

// The format depends on the key. Chances, speeds and drops are percentages rounded up, MaxHp is
// added to the hero's base, attack damage is multiplied by the weapon's damage and cut to a whole
// number, and Armor and CollectSpeed are shown as they are.
TEST(ModifierFormats, TheHerosResultingStats) {
    GameTestWorld world;
    FakeHeroStats hero;
    // Registered under the interface type. The help data is handed no hero, so the singleton
    // registry is its only way to these stats.
    Singleton::AddSingleton<ModifierStatsSource>(hero);
    ModifiersHelpData help;
    for (const FormatCase& c : {
             // The float nearest to 0.1 is a little larger than 0.1, so rounding its exact product
             // with 100 up would print 11%. The expected 10% holds the formatter to a product
             // rounded to float first or an equal measure.
             FormatCase{ModifierKey::CriticalChance, 0.1f, "10%"},
             FormatCase{ModifierKey::Speed, 1.4f, "140%"},
             FormatCase{ModifierKey::AttackSpeedMelee, 1.033f, "104%"}, // rounded up
             FormatCase{ModifierKey::RvExtraDrop, 0.0f, "0%"},
             FormatCase{ModifierKey::MaxHp, 30.0f, "130"},
             FormatCase{ModifierKey::MaxHp, 2.5f, "102.5"},
             FormatCase{ModifierKey::AttackDamageMelee, 1.25f, "15"}, // 12 x 1.25
             FormatCase{ModifierKey::AttackDamageMelee, 1.3f, "15"},  // 15.6 cut
             FormatCase{ModifierKey::AttackDamageRange, 1.5f, "0"},   // no ranged weapon
             FormatCase{ModifierKey::Armor, 1.25f, "1.25"},
             FormatCase{ModifierKey::CollectSpeed, 2.0f, "2"},
         }) {
        EXPECT_EQ(help.FormatModifierFromPlayerStats(c.key, c.value), c.expected)
            << EnumName(c.key) << " " << c.value;
    }
}

// Attack damage reads the same as a bare gain or as a multiplier: 0.05 and 1.05 both show 5%. No
// hero is registered here and the formatter is static, so a panel can use it without any stats.
TEST(ModifierFormats, ABonusForTheClothSetPanels) {
    for (const FormatCase& c : {
             FormatCase{ModifierKey::AttackDamageMelee, 0.05f, "5%"},
             FormatCase{ModifierKey::AttackDamageMelee, 1.05f, "5%"},
             FormatCase{ModifierKey::Speed, 0.1f, "10%"},
             FormatCase{ModifierKey::CriticalChance, 0.013f, "2%"}, // rounded up
             FormatCase{ModifierKey::MaxHp, 10.0f, "10"},
             FormatCase{ModifierKey::MaxHp, 0.5f, "1.5"},
             FormatCase{ModifierKey::CollectSpeed, 1.2f, "1.2"},
         }) {
        EXPECT_EQ(ModifiersHelpData::FormatModifierWithoutPlayerStats(c.key, c.value), c.expected)
            << EnumName(c.key) << " " << c.value;
    }
}

TEST(ModifierFormats, CollectSpeedBecomesDamageFromOnePointZeroFive) {
    ModifiersHelpData help;
    EXPECT_FLOAT_EQ(help.ConvertCollectSpeedToDamage(1.04f), 1.0f);
    EXPECT_FLOAT_EQ(help.ConvertCollectSpeedToDamage(1.05f), 1.21f);
    EXPECT_FLOAT_EQ(help.ConvertCollectSpeedToDamage(2.0f), 1.4f);
    help.collectSpeedConverter = 0.5f;
    EXPECT_FLOAT_EQ(help.ConvertCollectSpeedToDamage(2.0f), 2.0f);
    // Seven digits must come out in full; a default stream would switch to an exponent at this
    // size.
    EXPECT_EQ(ModifiersHelpData::FormatNumber(1234567.0f), "1234567");
    EXPECT_EQ(ModifiersHelpData::FormatNumber(0.125f), "0.125");
}

TEST(ModifierTexts, LocalisedTextsCarryThePrefixAndUntranslatedOnesTheDefaults) {
    PerkTestWorld perks;
    // Only the two Speed texts exist in English. Armor has none and so shows the path that falls
    // back to the defaults.
    sdk::SetTexts(ZellKitLanguage::English,
                  {{"perk_speed", "speed {0}"}, {"perk_speed_short", "Speed"}});
    perks.help->rvPrefixTextFormat = "<b>{0}</b>";
    perks.help->rvMainTextFormat = "{0} x2";
    perks.help->data = {
        {ModifierKey::Speed,
         "+",
         "Speed {0}",
         "Spd",
         "perk_speed",
         "perk_speed_short",
         "icon_speed",
         "underlay",
         {0, 1, 0, 1},
         "fx_speed"},
        {ModifierKey::Armor,
         "+",
         "Armor {0}",
         "Arm",
         "perk_armor",
         "perk_armor_short",
         "icon_armor",
         "underlay",
         {1, 1, 1, 1},
         "fx_armor"},
    };
    // The start only begins the localisation; the text tables are filled after its wait. Until
    // then a lookup throws instead of returning an empty text, so a screen must not ask during the
    // first frames.
    perks.StartModifiers();
    perks.world.StepFrames(2);
    EXPECT_THROW(perks.help->GetModifierTextByKey(ModifierKey::Speed), std::out_of_range)
        << "no texts before the first localisation has waited its 0.1 s";

    perks.world.StepSeconds(0.2);
    const ModifiersHelpData& help = *perks.help;
    EXPECT_EQ(help.GetModifierTextByKey(ModifierKey::Speed), "+ speed {0}");
    // The prefix goes through one format and the text through the other, then they are joined with
    // a space. The {0} inside the translated text is not filled at this stage and stays for the
    // perk's value.
    EXPECT_EQ(help.GetRvModifierTextByKey(ModifierKey::Speed), "<b>+</b> speed {0} x2");
    EXPECT_EQ(help.GetModifierShortTextByKey(ModifierKey::Speed), "Speed");
    EXPECT_EQ(help.GetModifierTextByKey(ModifierKey::Armor), "Armor {0}");
    // A default text gets neither the prefix nor the rewarded formats, so both lookups give the
    // same words for Armor.
    EXPECT_EQ(help.GetRvModifierTextByKey(ModifierKey::Armor), "Armor {0}");
    EXPECT_EQ(help.GetModifierShortTextByKey(ModifierKey::Armor), "Arm");
    // MaxHp has no entry in the data. Its short text is then empty, but its colour lookup throws,
    // so callers cannot treat the two alike.
    EXPECT_EQ(help.GetModifierShortTextByKey(ModifierKey::MaxHp), "");
    EXPECT_EQ(help.GetModifierIconByKey(ModifierKey::Armor), "icon_armor");
    EXPECT_EQ(help.GetModifierVfxByKey(ModifierKey::Speed), "fx_speed");
    EXPECT_THROW(help.GetModifierColor(ModifierKey::MaxHp), std::out_of_range);

    // A language change rebuilds them.
    sdk::SetTexts(ZellKitLanguage::German, {{"perk_armor", "Rüstung {0}"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    // The rebuild waits as the first one did, so the new texts are read only after this step.
    perks.world.StepSeconds(0.2);
    EXPECT_EQ(help.GetModifierTextByKey(ModifierKey::Armor), "+ Rüstung {0}");
    EXPECT_EQ(help.GetModifierTextByKey(ModifierKey::Speed), "Speed {0}");
}

} // namespace
} // namespace game_tests
