// Perk offers: the remote text over the editor lists, the looping of the offer index, and the
// answers when a list is empty because no remote text came or it could not be read.

#include "tests/game/progression/perks/PerkTestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// The text leaves out rvRerollEnabled, and the replacement test relies on that to see an omitted
// switch keep its value. The lists differ in length, three entries against one and one, so the
// same asked index lands on different entries depending on which count it is looped over.
constexpr const char* threeOffers = R"({
    "upgradesEnabled": false, "requireLevelForRv": 3,
    "upgrades": [
        {"index": 0, "modifiers": [{"key": 51, "addValue": 0.03}, {"key": 10, "addValue": 0.04}]},
        {"index": 1, "modifiers": [{"key": 20, "addValue": 3}]},
        {"index": 2, "modifiers": [{"key": 56, "addValue": 0.01}]}],
    "rvUpgrades": [{"index": 0, "modifiers": [{"key": 55, "addValue": 0.1}, {"key": 10, "addValue": 1}]}],
    "extraUpgrades": [{"index": 0, "modifiers": [{"key": 75, "addValue": 0.05}]}]
})";

// Negative indexes do not wrap from the end: -2 of 3 gives 0, where a mathematical wrap would give
// 1. Positive ones take the remainder, so 7 of 3 gives 1 and 3 of 3 gives 0. A count of 0 also
// gives 0, so a result of 0 is no proof that an entry exists.
TEST(ModifierOffers, TheLoopedIndexWrapsPositiveAndClampsTheRestToTheFirstEntry) {
    struct Case {
        int index;
        int count;
        int expected;
    };
    for (const Case& c : {Case{7, 3, 1}, Case{-2, 3, 0}, Case{0, 3, 0}, Case{3, 3, 0},
                          Case{2, 3, 2}, Case{5, 0, 0}}) {
        // A copy is needed because GetLoopedIndex writes its result back into the argument, and
        // the failure message still has to show the index that was asked for.
        int index = c.index;
        ModifiersUpgradesData::GetLoopedIndex(index, c.count);
        EXPECT_EQ(index, c.expected) << c.index << " of " << c.count;
    }
}

TEST(ModifierOffers, TheRemoteTextReplacesTheEditorListsAndOffersLoop) {
    PerkTestWorld perks;
    // An editor offer that must be gone after the start. If the remote entries were added behind
    // it, index 0 would still return Armor instead of the two remote upgrades.
    perks.upgrades->upgrades = {{0, {{ModifierKey::Armor, 1.0f}}}};
    // The text has to be in place before StartModifiers, since the start is what reads it into the
    // lists.
    perks.SetRemoteOffers(threeOffers);
    perks.StartModifiers();
    const ModifiersUpgradesData& offers = *perks.upgrades;
    EXPECT_FALSE(offers.upgradesEnabled);
    EXPECT_TRUE(offers.rvRerollEnabled) << "a switch the text leaves out keeps its value";
    EXPECT_EQ(offers.requireLevelForRv, 3);

    const std::vector<ModifierUpgrade> expectedFirst = {{ModifierKey::AttackDamageMelee, 0.03f},
                                                        {ModifierKey::Speed, 0.04f}};
    EXPECT_EQ(offers.GetUpgradesByIndex(0), expectedFirst);
    // Three entries, so 7 loops to 1, the entry with key 20 (MaxHp) and 3 points.
    EXPECT_EQ(offers.GetUpgradesByIndex(7),
              (std::vector<ModifierUpgrade>{{ModifierKey::MaxHp, 3.0f}}));
    EXPECT_EQ(offers.GetUpgradesByIndex(-2), expectedFirst);
    // The single rewarded entry answers for every index, here 4 looped over 1 to 0. The result is
    // one optional upgrade rather than a list, so the Speed upgrade that shares the entry is not
    // returned.
    EXPECT_EQ(offers.GetRvUpgradeByIndex(4), (ModifierUpgrade{ModifierKey::CriticalDamage, 0.1f}))
        << "only an entry's first upgrade is a rewarded offer";
    EXPECT_EQ(offers.GetExtraUpgradeByIndex(1), (ModifierUpgrade{ModifierKey::RvExtraDrop, 0.05f}));
    EXPECT_EQ(offers.IndexTable().size(), 3u);
}

// An empty list is a normal state that callers must handle: regular offers come back as an empty
// vector, rewarded and extra ones as an empty optional. A missing remote text is no error, while a
// text that breaks off or has a number where the list belongs costs exactly one error line.
TEST(ModifierOffers, EmptyListsMakeNoOfferAndSaySoOncePerList) {
    struct Case {
        const char* name;
        const char* remote;
        std::size_t errors; // lines about the remote text itself
    };
    for (const Case& c :
         {Case{"no remote text", "", 0}, Case{"malformed text", "{\"upgrades\": [", 1},
          Case{"wrong member type", R"({"upgrades": 5})", 1}}) {
        SCOPED_TRACE(c.name);
        PerkTestWorld perks;
        perks.SetRemoteOffers(c.remote);
        // Opened before the start, because the errors about the remote text are logged while
        // StartModifiers reads it.
        engine::LogCapture log;
        perks.StartModifiers();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ModifiersUpgradesData"));
        }
        // Cleared so that the warnings counted further down can only come from the asks, not from
        // the start.
        log.Clear();

        // The first level-up asks for its offers, the second asks again.
        for (int level = 0; level < 2; ++level) {
            EXPECT_TRUE(perks.upgrades->GetUpgradesByIndex(level).empty());
            EXPECT_FALSE(perks.upgrades->GetRvUpgradeByIndex(level).has_value());
            EXPECT_FALSE(perks.upgrades->GetExtraUpgradeByIndex(level).has_value());
        }
        // Two rounds over three lists make six asks, yet only three lines: each list remembers
        // that it has already warned.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u) << "one line per list, not per ask";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'upgrades'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'rvUpgrades'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'extraUpgrades'"));
    }
}

// A failed read must not empty or half fill the lists. The one editor entry still answers, and
// index 3 loops over a count of 1 to entry 0.
TEST(ModifierOffers, AMalformedTextLeavesTheEditorOffersInForce) {
    PerkTestWorld perks;
    perks.upgrades->upgrades = {{0, {{ModifierKey::Armor, 0.5f}}}};
    perks.SetRemoteOffers("not json");
    perks.StartModifiers();
    EXPECT_EQ(perks.upgrades->GetUpgradesByIndex(3),
              (std::vector<ModifierUpgrade>{{ModifierKey::Armor, 0.5f}}));
}

// Filtering works on single upgrades, not whole entries: of keys 99, 0 and 60 in the first entry
// only 60 (CollectSpeed) stays. The rewarded entry loses its sole upgrade, key 44, and then has
// nothing to offer.
TEST(ModifierOffers, OffersOfKeysWithoutAValueAreLeftOutWithOneLine) {
    PerkTestWorld perks;
    perks.SetRemoteOffers(R"({"upgrades": [{"index": 0, "modifiers": [{"key": 99, "addValue": 1},
        {"key": 0, "addValue": 1}, {"key": 60, "addValue": 0.5}]}],
        "rvUpgrades": [{"index": 0, "modifiers": [{"key": 44, "addValue": 1}]}]})");
    engine::LogCapture log;
    perks.StartModifiers();
    // Three upgrades are dropped over two lists, but they share a single error line.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "key 99"));
    EXPECT_EQ(perks.upgrades->GetUpgradesByIndex(0),
              (std::vector<ModifierUpgrade>{{ModifierKey::CollectSpeed, 0.5f}}));
    EXPECT_FALSE(perks.upgrades->GetRvUpgradeByIndex(0).has_value())
        << "the only rewarded upgrade named no perk";
}

// OnValidate overwrites what was typed in: an entry's index becomes its position, so 5 and 5 turn
// into 0 and 1, and every addValue becomes the step of its key. The 9.0 values become 0.01 for
// Speed and 3 for MaxHp, and Armor, whose step is 0, ends at 0.
TEST(ModifierOffersEditor, ValidationNumbersEntriesAndGivesEachOfferItsStep) {
    ModifiersUpgradesData offers;
    offers.upgrades = {{5, {{ModifierKey::Speed, 9.0f}, {ModifierKey::MaxHp, 9.0f}}},
                       {5, {{ModifierKey::Armor, 9.0f}}}};
    offers.extraUpgrades = {{8, {{ModifierKey::CriticalDamage, 0.0f}}}};
    offers.OnValidate();
    EXPECT_EQ(offers.upgrades[1].index, 1);
    EXPECT_EQ(offers.extraUpgrades[0].index, 0);
    EXPECT_FLOAT_EQ(offers.upgrades[0].modifiers[0].addValue, 0.01f);
    EXPECT_FLOAT_EQ(offers.upgrades[0].modifiers[1].addValue, 3.0f);
    EXPECT_FLOAT_EQ(offers.upgrades[1].modifiers[0].addValue, 0.0f);
    EXPECT_FLOAT_EQ(offers.extraUpgrades[0].modifiers[0].addValue, 0.06f);

    // The second argument multiplies the step: AttackSpeedRange has 0.03, and times 2 that gives
    // 0.06.
    ModifierUpgrade doubled{ModifierKey::AttackSpeedRange, 0.0f};
    ModifiersUpgradesData::SetDefaultValue(doubled, 2.0f);
    EXPECT_FLOAT_EQ(doubled.addValue, 0.06f);
}

TEST(ModifierOffersEditor, TheJsonCarriesTheKeyListAndReadsBackAsTheSameOffers) {
    ModifiersUpgradesData offers;
    offers.rvUpgrades = {{0, {{ModifierKey::ExtraDrop, 0.02f}}}};
    const std::string json = offers.GetJson();
    // The 25 characters are two whole lines, 10 and 12 long with their breaks, plus the start of
    // the third. That fixes the order and the line format of the list.
    EXPECT_EQ(offers.info.substr(0, 25), "0 = None;\n10 = Speed;\n20 ");
    EXPECT_NE(offers.info.find("75 = RvExtraDrop;\n"), std::string::npos);
    EXPECT_NE(json.find("\"key\": 70"), std::string::npos) << "keys travel as numbers";

    PerkTestWorld perks;
    perks.SetRemoteOffers(json);
    perks.StartModifiers();
    // This compares for equality without a tolerance, so 0.02 has to come through the text as the
    // very same float.
    EXPECT_EQ(perks.upgrades->GetRvUpgradeByIndex(0), offers.rvUpgrades[0].modifiers[0]);
}

} // namespace
} // namespace game_tests
