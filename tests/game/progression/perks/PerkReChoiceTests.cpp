// The perk re-choice window: one row per level gained but the first, from the regular offers by
// position; the exchange that sets every perk anew for 10 tickets; the cancel that costs nothing;
// and the refusals that keep the player's perks and tickets.

#include "tests/game/progression/perks/PerkScreenRig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Seven entries of two offers: entry i offers melee damage 0.01 x (i + 1) or (i + 1) hit points.
std::vector<ModifierUpgradeData> SevenEntries() {
    // Each entry has its own amounts, so a total tells which rows were picked and shows a row
    // filled from the wrong entry.
    std::vector<ModifierUpgradeData> entries;
    for (int i = 0; i < 7; ++i) {
        const float n = static_cast<float>(i + 1);
        entries.push_back(
            {i, {{ModifierKey::AttackDamageMelee, 0.01f * n}, {ModifierKey::MaxHp, n}}});
    }
    return entries;
}

class PerkReChoiceTest : public ::testing::Test {
protected:
    PerkReChoiceTest() {
        // Enough for one exchange at 10 tickets, with 2 left to show that exactly the price was
        // taken.
        rig.Saved().rewardTickets.SetValue(12);
        rig.Saved().modifierIndex.SetValue(3); // rows go by position, not by the offer index
        // Level index 6 means five rows, one fewer than the index, and so needs five of the seven
        // entries.
        rig.levelSource->level = 6;
        // Perks from earlier choices, which the exchange replaces.
        rig.perks->UpgradeModifier(ModifierKey::Speed, 0.2f);
        rig.perks->UpgradeModifier(ModifierKey::CriticalChance, 0.05f);
        // With Speed counted half, the fixture starts from Speed 1.1, critical chance 0.05 and
        // melee damage 1.5. The tests in which nothing may change compare against these numbers.
        rig.perks->UpgradeModifier(ModifierKey::AttackDamageMelee, 0.5f);
    }

    // Opens the window through the UI event instead of calling it directly. The rows belong to the
    // window and go when it closes, so take a fresh list after each opening and do not use an old
    // one.
    std::vector<ModifiersVerticalSelector*> Open() {
        UIController::InvokeOnChangeUIShow();
        return rig.reChoice->Selectors();
    }

    engine::Button& Exchange() { return *rig.reChoice->exchangeButton.Get(); }

    PerkScreenRig rig{SevenEntries()};
};

TEST_F(PerkReChoiceTest, FivePicksAtLevelIndexSixReplaceEveryPerkForTenTickets) {
    const std::vector<ModifiersVerticalSelector*> rows = Open();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->leftText.Get()->Text(), "+0.01% melee") << "the value as it adds";
    EXPECT_EQ(rows[4]->rightText.Get()->Text(), "+5 HP");
    EXPECT_EQ(rig.reChoice->canvasGroup.Get()->Alpha(), 1.0f);
    EXPECT_EQ(rig.reChoiceScroll->VerticalNormalizedPosition(), 0.0f) << "at the bottom";
    // The button refuses clicks and is scaled to nothing until every row has a pick.
    EXPECT_FALSE(Exchange().Click());
    EXPECT_EQ(Exchange().GetTransform().LocalScale(), glm::vec3(0.0f));

    // Melee from rows 0, 2 and 4 (0.01 + 0.03 + 0.05), hit points from rows 1 and 3 (2 + 4).
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Even rows pick the left offer and odd rows the right one, so the total proves that each
        // side hands over its own upgrade.
        engine::Button* side =
            i % 2 == 0 ? rows[i]->leftModifier.Get() : rows[i]->rightModifier.Get();
        ASSERT_TRUE(side->Click());
        // The left button is tried in every row, also where the right one was picked, because a
        // pick has to lock both sides.
        EXPECT_FALSE(rows[i]->leftModifier.Get()->Click()) << "one pick per row";
        // The button becomes usable with the fifth pick itself, not when its growing animation
        // ends.
        EXPECT_EQ(Exchange().IsInteractable(), i == 4) << "after " << i + 1 << " picks";
    }
    rig.Step(0.5);
    EXPECT_FLOAT_EQ(Exchange().GetTransform().LocalScale().x, 1.0f) << "grown in";
    ASSERT_TRUE(Exchange().Click());

    // The old melee gain of 0.5 is dropped before the picks are added: 1.0 + 0.09 = 1.09. Adding
    // to the old value would give 1.59.
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.09f);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::MaxHp), 6.0f);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::Speed), 1.0f) << "back to its start: not picked";
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::CriticalChance), 0.0f);
    EXPECT_EQ(rig.Saved().rewardTickets.Value(), 2);
    // Checks the stored text as well as the value in memory, since tickets that were taken but not
    // saved would come back at the next start.
    EXPECT_EQ(rig.ads.world.Store().GetString("RewardTickets"), R"({"currentValue":2})");
    // The new perks have to reach the store too. Otherwise a restart would bring back the old ones
    // with the tickets already spent.
    const std::string saved = rig.ads.world.Store().GetString("Modifiers_Data");
    EXPECT_NE(saved.find(R"("maxHp":{"value":6)"), std::string::npos) << saved;
    EXPECT_EQ(rig.reChoice->canvasGroup.Get()->Alpha(), 0.0f);
    EXPECT_TRUE(rig.reChoice->Selectors().empty()) << "the rows are gone";
}

TEST_F(PerkReChoiceTest, CancelCostsNothingAndLeavesEveryPerk) {
    const std::vector<ModifiersVerticalSelector*> rows = Open();
    ASSERT_FALSE(rows.empty());
    // One pick is made before the cancel, to show that a choice stays in the window and touches no
    // perk until the exchange.
    ASSERT_TRUE(rows[0]->leftModifier.Get()->Click());
    ASSERT_TRUE(rig.reChoice->cancelButton.Get()->Click());
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::Speed), 1.1f);
    EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.5f);
    EXPECT_EQ(rig.Saved().rewardTickets.Value(), 12);
    EXPECT_TRUE(rig.reChoice->Selectors().empty());
    EXPECT_FALSE(rig.reChoice->canvasGroup.Get()->Interactable());
}

// An animation started by the first opening must not run on into the second, where it would show
// the button with no row picked.
TEST_F(PerkReChoiceTest, ReopenedAtOnceTheExchangeButtonStaysShrunkUntilEveryRowIsPicked) {
    for (ModifiersVerticalSelector* row : Open()) {
        ASSERT_TRUE(row->leftModifier.Get()->Click());
    }
    // Short enough to leave the growth under way at the cancel; other steps here show that 0.5 s
    // is enough to finish it.
    rig.Step(0.1); // the exchange button is growing in
    ASSERT_TRUE(rig.reChoice->cancelButton.Get()->Click());
    const std::vector<ModifiersVerticalSelector*> rows = Open();
    // Long enough for a leftover growth to have finished, so a scale of zero proves that it was
    // stopped.
    rig.Step(0.5);
    EXPECT_EQ(Exchange().GetTransform().LocalScale(), glm::vec3(0.0f)) << "no pick made yet";
    EXPECT_FALSE(Exchange().IsInteractable());
    for (ModifiersVerticalSelector* row : rows) {
        ASSERT_TRUE(row->rightModifier.Get()->Click());
    }
    rig.Step(0.5);
    EXPECT_FLOAT_EQ(Exchange().GetTransform().LocalScale().x, 1.0f);
}

// Rows number one fewer than the level index, so 0 and 1 must both give none. Index 6 with four
// entries asks for five rows and opens none at all, not four. The last case opens with 12 tickets
// and two rows, but has only 9 when the exchange comes.
TEST_F(PerkReChoiceTest, TooFewLevelsOrOffersOrTicketsChangeNothing) {
    struct Case {
        const char* name;
        int level;
        std::size_t entries;
        int ticketsAtExchange;
        std::size_t rows;
    };
    const Case cases[] = {
        {"level index 0", 0, 7, 12, 0},
        {"level index 1", 1, 7, 12, 0},
        {"fewer entries than rows", 6, 4, 12, 0},
        {"tickets spent while open", 3, 7, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.levelSource->level = c.level;
        // The full list is put back before the cut, because the case before may have shortened it.
        rig.upgrades->upgrades = SevenEntries();
        rig.upgrades->upgrades.resize(c.entries);
        rig.Saved().rewardTickets.SetValue(12);
        engine::LogCapture log;
        const std::vector<ModifiersVerticalSelector*> rows = Open();
        EXPECT_EQ(rows.size(), c.rows);
        // Only the lack of entries is logged as an error; a player with too few levels is an
        // ordinary state and stays silent.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.entries < 7 ? 1u : 0u);
        for (ModifiersVerticalSelector* row : rows) {
            ASSERT_TRUE(row->leftModifier.Get()->Click());
        }
        // Lowered after the opening and the picks, so the price has to be checked again at the
        // exchange itself.
        rig.Saved().rewardTickets.SetValue(c.ticketsAtExchange);
        Exchange().Click();
        // This call goes past the button and its locked state, so the refusal has to sit in
        // Exchange() too, also for a window without rows.
        rig.reChoice->Exchange(); // also when asked directly
        EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::Speed), 1.1f);
        EXPECT_FLOAT_EQ(rig.Perk(ModifierKey::AttackDamageMelee), 1.5f);
        EXPECT_EQ(rig.Saved().rewardTickets.Value(), c.ticketsAtExchange);
    }
}

TEST_F(PerkReChoiceTest, TheRowsFollowTheLevelTheHerosExperienceReached) {
    // The hero's own level controller, as the hero's start wires it, in place of the stand-in.
    auto data = std::make_shared<PlayerLevelData>();
    // The thresholds are totals, not the cost of one level: 30 points pass both 10 and 30 and give
    // level index 2.
    for (float xp : {10.0f, 30.0f, 60.0f, 100.0f, 150.0f}) {
        PlayerLevelData::LevelUpData row;
        row.rankName_default = "Rank";
        row.needXP = xp;
        data->levelsNeedData.push_back(row);
    }
    PlayerController& hero = *rig.ads.services.hero;
    PlayerLevelController& levels = hero.Object().Add<PlayerLevelController>();
    // The level data is assigned before the controller wakes and is initialised, so both steps
    // find it in place.
    levels.playerLevelData = data;
    levels.OnWake();
    levels.Initialization(&hero, nullptr, nullptr);

    struct Case {
        float gain;
        int levelIndex;
        std::size_t rows;
    };
    // Experience adds up over the cases: 30, then 60, then 100, which gives level indexes 2, 3 and
    // 4 and one row fewer each time.
    for (const Case& c : {Case{30.0f, 2, 1}, Case{30.0f, 3, 2}, Case{40.0f, 4, 3}}) {
        SCOPED_TRACE(c.levelIndex);
        levels.AddXP(c.gain);
        ASSERT_EQ(data->PlayerLevel(), c.levelIndex);
        EXPECT_EQ(Open().size(), c.rows);
        // Closed after every case, so the next opening builds its rows for the new level.
        ASSERT_TRUE(rig.reChoice->cancelButton.Get()->Click());
    }

    engine::Destroy(levels);
    // One frame is stepped so that the removal of the controller is complete before the window
    // looks for the hero's levels.
    rig.ads.world.StepFrames(1);
    engine::LogCapture log;
    EXPECT_TRUE(Open().empty()) << "a hero without levels has nothing to choose anew";
    // Unlike a low level, a hero without a level controller is reported, with one error line, and
    // the window still opens no rows.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

} // namespace
} // namespace game_tests
