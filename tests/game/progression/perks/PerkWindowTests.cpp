// The perk window of a level-up: one choice per level gained, each waiting for the hero's upgrade
// animation; the offers moving on per choice; no window and a completed level-up when there is no
// offer; the rewarded offers only from their level on.

#include "tests/game/progression/perks/PerkScreenRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

using Journal = std::vector<std::string>;

std::vector<std::string> PerkReports() {
    std::vector<std::string> perks;
    for (const SdkCall& call : AnalyticsTestWorld::Calls()) {
        if (call.parameters.size() > 5 && call.parameters[0] == "player_level_up") {
            perks.push_back(call.parameters[5].get<std::string>());
        }
    }
    return perks;
}

std::vector<std::string> ButtonTexts(const PerkScreenRig& rig) {
    std::vector<std::string> texts;
    for (ModifierButton* button : rig.regularButtons) {
        texts.push_back(button->Object().IsActiveInScene() ? button->buttonText.Get()->Text()
                                                           : "(hidden)");
    }
    return texts;
}

TEST(PerkWindow, ThreeLevelsGainedAreThreeChoicesEachAfterTheHerosAnimation) {
    PerkScreenRig rig;
    rig.upgrades->requireLevelForRv = 10; // no rewarded offers and no extra window here
    AnalyticsTestWorld::ClearCalls();
    rig.LevelUp(4, 3);
    EXPECT_EQ(rig.journal, (Journal{"show"}));
    ASSERT_TRUE(rig.WindowOpen());
    EXPECT_EQ(rig.levelText->Text(), "3") << "the first of the three levels gained";
    EXPECT_EQ(ButtonTexts(rig), (std::vector<std::string>{"+3% melee", "+3 HP", "+4% speed"}));
    EXPECT_FALSE(rig.rvButton->Object().IsActiveInScene()) << "below requireLevelForRv";
    EXPECT_FALSE(rig.reroll->IsShown());

    // Speed, written as a full step, is halved by the perk service.
    ASSERT_TRUE(rig.regularButtons[2]->Button()->Click());
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::Speed), 1.02f);
    EXPECT_FALSE(rig.windowContent->Interactable()) << "hidden while the hero celebrates";
    EXPECT_FALSE(rig.regularButtons[0]->Button()->Click()) << "no second pick meanwhile";
    rig.Step(1.2);
    EXPECT_FALSE(rig.windowContent->Object().IsActiveInScene());
    EXPECT_EQ(rig.completions, 0);

    rig.EndAnimation();
    ASSERT_TRUE(rig.WindowOpen());
    EXPECT_EQ(rig.levelText->Text(), "4");
    EXPECT_EQ(ButtonTexts(rig), (std::vector<std::string>{"+1% crit", "+6% melee", "+6 HP"}));
    ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
    rig.EndAnimation();
    EXPECT_EQ(rig.levelText->Text(), "5");
    EXPECT_EQ(ButtonTexts(rig)[1], "+3 HP") << "the third offer loops back to the first entry";
    ASSERT_TRUE(rig.regularButtons[1]->Button()->Click());
    EXPECT_EQ(rig.completions, 0) << "the last choice still waits for its animation";
    rig.EndAnimation();

    EXPECT_EQ(rig.completions, 1);
    EXPECT_EQ(rig.journal, (Journal{"show", "show", "show", "level-up complete", "hide"}));
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::CriticalChance), 0.01f);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::MaxHp), 3.0f);
    EXPECT_EQ(PerkReports(), (std::vector<std::string>{"Speed", "CriticalChance", "MaxHp"}));
    EXPECT_EQ(rig.ads.world.Store().GetString("ModifierIndex"), R"({"currentValue":3})");
    EXPECT_EQ(rig.Saved().rvModifierIndex.Value(), 0);
}

TEST(PerkWindow, WithoutAnAnimationTheNextChoiceShowsAtOnceAndStaysOpen) {
    PerkScreenRig rig(PerkScreenRig::RegularOffers(), false);
    rig.upgrades->requireLevelForRv = 10;
    rig.LevelUp(2, 2);
    ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
    // The first choice's hide switches the window off a second later; the second choice, shown
    // at once, must not lose it.
    ASSERT_TRUE(rig.WindowOpen());
    EXPECT_EQ(ButtonTexts(rig)[0], "+1% crit") << "the next offers, not the same again";
    rig.Step(1.5);
    EXPECT_TRUE(rig.WindowOpen());
    ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
    EXPECT_EQ(rig.completions, 1);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.03f);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::CriticalChance), 0.01f);
}

TEST(PerkWindow, WithNoOfferTheWindowStaysShutAndTheLevelUpStillCompletes) {
    struct Case {
        const char* name;
        std::vector<ModifierUpgradeData> regular;
    };
    const Case cases[] = {
        {"no regular offers at all", {}},
        {"an entry without a perk", {{0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerkScreenRig rig(c.regular);
        rig.LevelUp(6, 2);
        EXPECT_FALSE(rig.WindowOpen());
        EXPECT_EQ(rig.completions, 1) << "the level-up's action runs once";
        // The level bar waits for the hide event before its interstitial check.
        EXPECT_EQ(rig.journal, (Journal{"level-up complete", "hide"}));
        EXPECT_TRUE(rig.animations.empty());
        EXPECT_FALSE(rig.window->IsChoosing());

        rig.journal.clear();
        rig.LevelUp(7, 1);
        EXPECT_EQ(rig.journal, (Journal{"level-up complete", "hide"})) << "and the next one";
    }
}

TEST(PerkWindow, ALevelUpDuringAChoiceAddsItsChoicesAndCompletesBoth) {
    PerkScreenRig rig;
    rig.upgrades->requireLevelForRv = 10;
    rig.LevelUp(2, 1);
    ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
    rig.LevelUp(3, 1); // more experience came in while the hero celebrated
    rig.EndAnimation();
    ASSERT_TRUE(rig.WindowOpen());
    EXPECT_EQ(rig.levelText->Text(), "4");
    ASSERT_TRUE(rig.regularButtons[0]->Button()->Click());
    rig.EndAnimation();
    EXPECT_EQ(rig.completions, 2);
    EXPECT_EQ(rig.journal,
              (Journal{"show", "show", "level-up complete", "level-up complete", "hide"}));
}

} // namespace
} // namespace game_tests
