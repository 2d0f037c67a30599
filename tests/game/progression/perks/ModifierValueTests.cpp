// Perk values: the bounds of every key, the halving of speed gains, and what upgrades, additions
// and removals raise and save.

#include "tests/game/progression/perks/PerkTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

struct BoundsCase {
    ModifierKey key;
    float start;
    float max;
    // The gain that validation writes into an offer of this key. It is 0 for keys without a
    // default gain, such as Armor.
    float step;
};

// The table as the game's balance was written; a changed number here is a balance change.
const std::vector<BoundsCase> boundsCases = {
    {ModifierKey::Speed, 1.0f, 1.4f, 0.01f},
    {ModifierKey::MaxHp, 0.0f, 200.0f, 3.0f},
    {ModifierKey::Armor, 1.0f, 2.0f, 0.0f},
    {ModifierKey::AttackSpeed, 1.0f, 1.8f, 0.0f},
    {ModifierKey::AttackSpeedMelee, 1.0f, 1.8f, 0.03f},
    {ModifierKey::AttackSpeedRange, 1.0f, 1.8f, 0.03f},
    {ModifierKey::AttackDamage, 1.0f, 2.0f, 0.0f},
    {ModifierKey::AttackDamageMelee, 1.0f, 2.0f, 0.03f},
    {ModifierKey::AttackDamageRange, 1.0f, 2.0f, 0.03f},
    {ModifierKey::CriticalDamage, 1.2f, 3.0f, 0.06f},
    {ModifierKey::CriticalChance, 0.0f, 0.7f, 0.01f},
    {ModifierKey::CollectSpeed, 1.0f, 10.0f, 0.0f},
    {ModifierKey::ExtraDrop, 0.0f, 1.0f, 0.02f},
    {ModifierKey::RvExtraDrop, 0.0f, 1.0f, 0.02f},
};

// Comparing the sizes first makes a key that was added to the perks but not to the table fail
// here, instead of going unchecked in the loop.
TEST(ModifierBounds, EveryKeyStartsAtItsLowerBoundAndIsHeldInsideItsRange) {
    PerkTestWorld perks;
    Modifiers& modifiers = perks.StartModifiers();
    ASSERT_EQ(modifiers.GetAllModifierByKey().size(), boundsCases.size());
    for (const BoundsCase& c : boundsCases) {
        SCOPED_TRACE(EnumName(c.key));
        // A reference to the live value, so the sets by key below show up in it without another
        // lookup.
        Modifier& modifier = modifiers.GetModifierByKey(c.key);
        EXPECT_FLOAT_EQ(modifier.Value(), c.start);
        EXPECT_FLOAT_EQ(modifier.DefaultValue(), c.start);
        EXPECT_FLOAT_EQ(modifier.MaxValue(), c.max);
        EXPECT_FLOAT_EQ(BoundsOf(c.key).step, c.step);

        modifiers.SetModifierValue(c.key, c.max + 5.0f);
        EXPECT_FLOAT_EQ(modifier.Value(), c.max) << "above the top";
        // Setting cannot go below the start, which doubles as the lower bound: for MaxHp, 0 - 5
        // comes back as 0, and for CriticalDamage, 1.2 - 5 as 1.2.
        modifiers.SetModifierValue(c.key, c.start - 5.0f);
        EXPECT_FLOAT_EQ(modifier.Value(), c.start) << "below the start";
    }
}

// Both None and a number that names no perk make the lookup and the upgrade throw. Code that takes
// keys from data should ask IsValueKey first.
TEST(ModifierBounds, NoneAndUnknownNumbersHaveNoValue) {
    PerkTestWorld perks;
    Modifiers& modifiers = perks.StartModifiers();
    for (ModifierKey key : {ModifierKey::None, static_cast<ModifierKey>(43)}) {
        EXPECT_FALSE(IsValueKey(key));
        EXPECT_THROW(modifiers.GetModifierByKey(key), std::out_of_range);
        EXPECT_THROW(modifiers.UpgradeModifier(key, 1.0f), std::out_of_range);
    }
    // A number without a name is printed as digits, so a message about an unknown key still tells
    // which one it was.
    EXPECT_EQ(EnumName(static_cast<ModifierKey>(43)), "43");
}

TEST(ModifierValue, ASetRaisesOnlyRealChangesWithTheClampedValue) {
    Modifier modifier(1.0f, 1.4f);
    std::vector<float> raised;
    modifier.OnValueChanged.Subscribe([&](float value) { raised.push_back(value); });
    modifier.SetValue(1.0f);
    modifier.SetValue(1.2f);
    modifier.SetValue(9.0f);
    EXPECT_EQ(raised, (std::vector<float>{1.2f, 1.4f}));
}

struct GainCase {
    ModifierKey key;
    float start;
    float offered;
    float expected; // value after the upgrade
    // The gain after halving but before the upper bound. Speed already at 1.4 and offered 0.04
    // still carries 0.02, although the value does not move.
    float carried;  // what the event carries
};

// MaxHp shows the bound and the event apart: 198 + 3 would be 201 and is held at 200, while the
// event carries the full 3. The halving applies to Speed, as melee damage, MaxHp and critical
// chance take the offer whole.
TEST(ModifierUpgrade, SpeedGainsCountHalfAndEveryGainStopsAtTheTop) {
    const std::vector<GainCase> cases = {
        {ModifierKey::Speed, 1.0f, 0.04f, 1.02f, 0.02f},
        {ModifierKey::Speed, 1.4f, 0.04f, 1.4f, 0.02f},
        {ModifierKey::Speed, 1.39f, 0.04f, 1.4f, 0.02f},
        {ModifierKey::AttackDamageMelee, 1.0f, 0.04f, 1.04f, 0.04f},
        {ModifierKey::MaxHp, 198.0f, 3.0f, 200.0f, 3.0f},
        {ModifierKey::CriticalChance, 0.0f, 0.01f, 0.01f, 0.01f},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(EnumName(c.key) + " from " + std::to_string(c.start));
        // A new world for each case, so that neither a gain nor a listener of the previous case is
        // still there.
        PerkTestWorld perks;
        Modifiers& modifiers = perks.StartModifiers();
        modifiers.SetModifierValue(c.key, c.start);
        std::vector<float> carried;
        int continued = 0;
        modifiers.OnModifierUpgraded.Subscribe(
            [&](ModifierKey key, float added, const Modifiers::UpgradeCallback& next) {
                EXPECT_EQ(key, c.key);
                carried.push_back(added);
                next();
            });
        modifiers.UpgradeModifier(c.key, c.offered, [&] { ++continued; });
        EXPECT_FLOAT_EQ(modifiers.GetModifierByKey(c.key).Value(), c.expected);
        // Stops the case when no event came, because the next check reads the first element.
        ASSERT_EQ(carried.size(), 1u);
        EXPECT_FLOAT_EQ(carried[0], c.carried);
        EXPECT_EQ(continued, 1) << "the listener hands the callback on";
    }
}

// The callback decides whether the event is raised, and the listener decides who runs the
// callback. The value changes in both cases: two Armor gains of 0.1 bring 1.0 to 1.2.
TEST(ModifierUpgrade, WithoutACallbackNoEventAndWithoutAListenerTheCallbackRunsAtOnce) {
    PerkTestWorld perks;
    Modifiers& modifiers = perks.StartModifiers();
    int continued = 0;
    modifiers.UpgradeModifier(ModifierKey::Armor, 0.1f, [&] { ++continued; });
    EXPECT_EQ(continued, 1) << "no hero animation listens: the screens must still go on";

    int raised = 0;
    modifiers.OnModifierUpgraded.Subscribe(
        [&](ModifierKey, float, const Modifiers::UpgradeCallback&) { ++raised; });
    // A listener is subscribed by now, but without a callback the event still stays silent.
    modifiers.UpgradeModifier(ModifierKey::Armor, 0.1f); // a statue level
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(modifiers.data.armor.Value(), 1.2f);
}

TEST(ModifierAddRemove, RemovalsStopAtTheStartAndSpeedIsHalvedBothWays) {
    PerkTestWorld perks;
    Modifiers& modifiers = perks.StartModifiers();
    int raised = 0;
    modifiers.OnModifierUpgraded.Subscribe(
        [&](ModifierKey, float, const Modifiers::UpgradeCallback&) { ++raised; });

    // 0.2 counts as 0.1 and the removal of 0.1 as 0.05, leaving 1.05. Because both ways are
    // halved, removing the same amount that was added brings Speed back to where it was.
    modifiers.AddModifier(ModifierKey::Speed, 0.2f);
    EXPECT_FLOAT_EQ(modifiers.data.speed.Value(), 1.1f);
    modifiers.RemoveModifier(ModifierKey::Speed, 0.1f);
    EXPECT_FLOAT_EQ(modifiers.data.speed.Value(), 1.05f);

    modifiers.AddModifier(ModifierKey::MaxHp, 30.0f);
    // 30 - 50 would be -20 and is held at the start of 0. The excess is not remembered, so a later
    // addition counts from 0.
    modifiers.RemoveModifier(ModifierKey::MaxHp, 50.0f);
    EXPECT_FLOAT_EQ(modifiers.data.maxHp.Value(), 0.0f) << "more removed than added";
    EXPECT_EQ(raised, 0) << "cloth sets and the console play no animation";
}

} // namespace
} // namespace game_tests
