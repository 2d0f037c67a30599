// The base statue in one run: paying a stage through the paced transfers in several visits, the
// stage's completion in the batch that covers it (its record, its countdown on the server clock,
// the closed area), the countdown's end opening the next stage, a completed level's perk bonus
// and the bonus text, a stage of 0 minutes, the finished statue, the level label across a
// language change, and the offline statue.

#include "tests/game/progression/statue/StatueWorld.h"

#include "game/foundation/localisation/Localization.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace game_tests {
namespace {

// The two resource types StatueWorld makes flight models for; the same numbers appear as
// resourceType in the stored record.
constexpr int A = 1;
constexpr int B = 2;

// A table of one level with one stage, for tests that need only a single price.
std::vector<LevelSpec> OneLevel(int minutes, ResourcesHelpData::SavedResourceData price) {
    return {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{minutes, price}}}};
}

// Reads the stored text rather than the statue's memory, so a change that was never saved fails
// the test. Parsing throws on an empty string, so call it only once a record has been written.
nlohmann::json Record(StatueWorld& s) {
    return nlohmann::json::parse(s.Stored());
}

TEST(StatueTest, PaysWhatIsHeldPerTypeAndKeepsItAcrossVisits) {
    StatueWorld s(OneLevel(1, Price({{A, 10}, {B, 5}})));
    // The hero holds 4 of the 5 B and no A, so the stage stays uncovered and B's row stops at (5,
    // 4).
    s.Give(B, 4);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(3.0);
    EXPECT_EQ(s.Held(B), 0);
    EXPECT_EQ(s.Row(B), std::pair(5, 4));
    EXPECT_EQ(s.Row(A), std::pair(10, 0));
    // Only types that were paid get an entry: A is still at 0 and is absent.
    EXPECT_EQ(Record(s)["spentResources"],
              nlohmann::json::parse(R"({"savedData":[{"resourceType":2,"resourceCount":4}]})"));
    EXPECT_FALSE(s.statue->Data().isUpgradingProcess);
    s.Leave();

    s.Give(A, 6);
    s.Enter();
    s.StepSeconds(3.0);
    EXPECT_EQ(s.Held(A), 0);
    EXPECT_EQ(s.Row(A), std::pair(10, 6));
    EXPECT_EQ(s.Spent(B), 4) << "B was not asked again";
    s.Leave();
    EXPECT_EQ(s.statue->RunningTransfers(), 0);
}

TEST(StatueTest, LeavingStopsTheTransfersAndWhatMovedStaysPaid) {
    StatueWorld s(OneLevel(1, Price({{A, 40}})));
    s.Give(A, 40);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(0.5);
    s.Leave();
    // Read after leaving. If a transfer went on, or units in flight were lost, the held count two
    // seconds later would no longer be 40 - paid.
    const int paid = s.Spent(A);
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 40);
    s.StepSeconds(2.0);
    EXPECT_EQ(s.Held(A), 40 - paid);
    EXPECT_EQ(Record(s)["spentResources"]["savedData"][0]["resourceCount"], paid);
}

TEST(StatueTest, TheCoveringBatchStartsTheStageOnTheServerClock) {
    StatueWorld s(
        {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{3, Price({{A, 3}})}, {2, Price({{A, 2}})}}}});
    // 3 cover the first stage, and the 6 left over would also cover the second stage's 2, so a
    // statue that kept taking would be noticed.
    s.Give(A, 9);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(2.0);
    EXPECT_EQ(s.Held(A), 6) << "only the stage's price is taken";
    const nlohmann::json record = Record(s);
    EXPECT_EQ(record["isUpgradingProcess"], true);
    // The stage index moves on when the price is covered, not when the countdown ends: while the
    // first stage builds, the record already says 1.
    EXPECT_EQ(record["stage"], 1);
    EXPECT_EQ(record["level"], 0);
    EXPECT_EQ(record["spentResources"]["savedData"].size(), 0u);
    // Three minutes after the moment it was paid, by the clock it is compared with at a restart
    // (the device's clock is five hours off).
    const std::int64_t end = record["endTimeTicks"];
    // The server time is read up to 2 s after the payment, so the stored end may lie slightly
    // before this value; the 3 s tolerance covers that.
    const std::int64_t expected = s.ServerNow().Ticks() + 3 * TimeSpan::TicksPerMinute;
    EXPECT_LE(std::abs(end - expected), 3 * TimeSpan::TicksPerSecond)
        << "off by " << (end - expected) / TimeSpan::TicksPerSecond << " s";
    EXPECT_TRUE(s.TimerShown());
    EXPECT_EQ(s.TimerText().substr(0, 5), "00:02") << s.TimerText();
    EXPECT_FALSE(s.AreaShown());
    EXPECT_FALSE(s.markingObject->IsActiveSelf());
    EXPECT_TRUE(s.pieces[0]->IsActiveSelf()) << "the stage's piece flies in";
    EXPECT_FALSE(s.pieces[1]->IsActiveSelf());
    // The report is raised directly although the area is closed, so the statue itself has to
    // ignore it while building.
    s.Enter();
    s.StepSeconds(1.0);
    EXPECT_EQ(s.Held(A), 6) << "nothing is taken while it builds";
}

TEST(StatueTest, TheCountdownsEndOpensTheNextStageAndTheLevelsEndGrantsItsBonus) {
    StatueWorld s(
        {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{1, Price({{A, 1}})}, {1, Price({{A, 2}})}}},
         LevelSpec{2, {ModifierKey::MaxHp, 30.0f}, {{1, Price({{B, 1}})}}}});
    // Exactly both stages of the first level: 1 + 2.
    s.Give(A, 3);
    s.MakeStatue();
    const float hpBefore = s.MaxHp();
    EXPECT_EQ(s.LevelText(), "Level 1");
    EXPECT_EQ(s.statue->modifiersPercentText->Text(), "+10");
    s.Enter();
    // 58 s after entering the one-minute countdown must still run; the 3 s that follow bring the
    // total to 61 s, which covers the minute and the time spent paying.
    s.StepSeconds(58.0);
    EXPECT_TRUE(s.statue->Data().isUpgradingProcess);
    EXPECT_TRUE(s.TimerShown());
    s.StepSeconds(3.0);
    EXPECT_FALSE(s.statue->Data().isUpgradingProcess);
    EXPECT_TRUE(s.AreaShown());
    EXPECT_FALSE(s.TimerShown());
    EXPECT_EQ(s.Row(A), std::pair(2, 0)) << "the second stage's price";
    EXPECT_EQ(s.MaxHp(), hpBefore) << "no bonus within a level";

    s.Enter(); // the area came back and reports the hero again
    s.StepSeconds(62.0);
    EXPECT_EQ(s.MaxHp(), hpBefore + 10.0f);
    const nlohmann::json record = Record(s);
    EXPECT_EQ(record["level"], 1);
    EXPECT_EQ(record["stage"], 0);
    EXPECT_EQ(record["isUpgradingProcess"], false);
    EXPECT_EQ(s.LevelText(), "Level 2");
    // 10 from the finished level plus 30 from the one now being built, while the hero's MaxHp has
    // risen by only 10 so far.
    EXPECT_EQ(s.statue->modifiersPercentText->Text(), "+40") << "the level being built counts";
    EXPECT_EQ(s.Row(B), std::pair(1, 0));
    // Level 2 asks only for B, so A's row is gone from the bubble.
    EXPECT_EQ(s.Row(A), std::pair(-1, -1));
}

TEST(StatueTest, AStageOfZeroMinutesCompletesAtOnceAndLeavesTheAreaOpen) {
    StatueWorld s(
        {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{0, Price({{A, 2}})}, {1, Price({{A, 3}})}}}});
    s.Give(A, 2);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(2.0); // past the pieces' flight and its end
    const nlohmann::json record = Record(s);
    EXPECT_EQ(record["stage"], 1);
    EXPECT_EQ(record["isUpgradingProcess"], false);
    EXPECT_TRUE(s.AreaShown());
    EXPECT_TRUE(s.markingObject->IsActiveSelf());
    EXPECT_FALSE(s.TimerShown());
    EXPECT_EQ(s.Row(A), std::pair(3, 0));
    // The second stage takes a full minute, so it is still building 2 s after the hero enters.
    s.Give(A, 3);
    s.Enter();
    s.StepSeconds(2.0);
    EXPECT_TRUE(s.statue->Data().isUpgradingProcess) << "the next stage can be paid";
}

TEST(StatueTest, AfterTheLastLevelItIsFinishedAndGrantsNothingAgain) {
    // The shown number 7 differs from the level's index 0, so the label is seen to take its number
    // from the table and not from the position in it.
    StatueWorld s({LevelSpec{7, {ModifierKey::MaxHp, 10.0f}, {{0, Price({{A, 1}})}}}});
    s.Give(A, 5);
    s.MakeStatue();
    const float hpBefore = s.MaxHp();
    s.Enter();
    s.StepSeconds(2.0);
    EXPECT_EQ(s.MaxHp(), hpBefore + 10.0f);
    EXPECT_TRUE(s.statue->IsFinished());
    // The level index equals the table's size, 1, which marks the statue as finished.
    EXPECT_EQ(Record(s)["level"], 1) << "kept past the table";
    EXPECT_FALSE(s.Area().Object().IsActiveSelf());
    EXPECT_FALSE(s.markingObject->IsActiveSelf());
    EXPECT_EQ(s.LevelText(), "Level 7") << "the last level built";
    EXPECT_TRUE(s.LevelShown());
    EXPECT_EQ(s.statue->modifiersPercentText->Text(), "+10");
    s.Enter();
    s.StepSeconds(2.0);
    EXPECT_EQ(s.Held(A), 4);

    // The perk service outlives Restart, which remakes only the statue and the clock, so a bonus
    // granted a second time would show as +20.
    s.Restart(600.0);
    EXPECT_TRUE(s.statue->IsInited());
    EXPECT_EQ(s.MaxHp(), hpBefore + 10.0f);
    EXPECT_FALSE(s.Area().Object().IsActiveSelf());
    EXPECT_TRUE(s.pieces[0]->IsActiveSelf());
    EXPECT_EQ(s.LevelText(), "Level 7");
    EXPECT_TRUE(s.LevelShown());
    EXPECT_EQ(s.Bubble().Rows().Size(), 0u) << "no price offered";
}

TEST(StatueTest, ALabelHiddenBeforeItStartedShowsTheLanguageChosenMeanwhile) {
    // The base loads while a stage builds: the statue hides its label as it wakes, before the
    // label has started. The player changes the language; the stage ends, the level goes on and
    // the label shows again.
    StatueWorld s(
        {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{1, Price({{A, 1}})}, {1, Price({{A, 1}})}}}});
    s.beforeWake = [](Statue& statue) {
        statue.Object().FindInChildren<StatueLevelUI>(true)->level_code = "statue_level";
    };
    // The clock needs to be running before the record is made, because the deadline in it is
    // worked out from the server time.
    s.Step(2);
    ASSERT_TRUE(s.clock->TimerInited());
    // Stage 1 with the process flag set means the first stage is still building. It ends 5 s from
    // now, within the 7 s stepped below.
    s.w.world.Store().SetString(
        StatueWorld::Id, R"({"level":0,"stage":1,"isUpgradingProcess":true,"endTimeTicks":)" +
                             std::to_string(s.ServerNow().Ticks() + 5 * TimeSpan::TicksPerSecond) +
                             "}");
    s.MakeStatue();
    ASSERT_FALSE(s.LevelShown());
    // The German word is in place before the language changes, so a redraw caused by the change
    // can already find it. Its trailing space separates it from the number.
    sdk::SetTexts(ZellKitLanguage::German, {{"statue_level", "Stufe "}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    s.StepSeconds(7.0);
    ASSERT_FALSE(s.statue->Data().isUpgradingProcess);
    EXPECT_TRUE(s.LevelShown());
    EXPECT_EQ(s.LevelText(), "Stufe 1");
}

TEST(StatueTest, OfflineItShowsWhatIsBuiltTakesNothingAndWritesNothing) {
    StatueWorld s(OneLevel(1, Price({{A, 1}})), ZellKitNetwork::None);
    s.Give(A, 5);
    s.MakeStatue();
    EXPECT_TRUE(s.statue->IsOffline());
    EXPECT_EQ(s.statue->noInternetText->Text(), "No internet");
    EXPECT_TRUE(s.statue->noInternetText->Object().IsActiveSelf());
    EXPECT_FALSE(s.TimerShown());
    EXPECT_EQ(s.LevelText(), "Level 1");
    s.Enter();
    s.StepSeconds(2.0);
    EXPECT_EQ(s.Held(A), 5);
    // Not even a default record may be created while offline.
    EXPECT_FALSE(s.w.world.Store().HasKey(StatueWorld::Id));
}

// BonusText is static and takes the table and a zero-based level index, so these cases need no
// world.
TEST(StatueBonusTextTest, SumsTheLevelsUpToTheOneBeingBuilt) {
    auto levels = [](ModifierKey key, std::vector<float> values) {
        std::vector<StatueLevelData> table;
        for (float v : values) {
            StatueLevelData level;
            level.modifierUpgrade = {key, v};
            table.push_back(level);
        }
        return table;
    };
    struct Case {
        std::vector<StatueLevelData> table;
        int level;
        const char* text;
    };
    // Index 1 of {5, 5, 10} sums the first two values to 10. For Speed, (0.2 + 0.2) / 2 gives 0.2.
    // Index 2 of a two-level table is past its end and still gives the full 50, and an empty table
    // gives an empty text.
    const Case cases[] = {
        {levels(ModifierKey::AttackDamageMelee, {5, 5, 10}), 1, "+10%"},
        {levels(ModifierKey::AttackDamageMelee, {5, 5, 10}), 0, "+5%"},
        {levels(ModifierKey::MaxHp, {20, 30}), 1, "+50"},
        // Speed rises by half of each value, and the text says so.
        {levels(ModifierKey::Speed, {0.2f, 0.2f}), 1, "+0.2%"},
        // Finished: the whole table.
        {levels(ModifierKey::MaxHp, {20, 30}), 2, "+50"},
        {levels(ModifierKey::MaxHp, {}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Statue::BonusText(c.table, c.level), c.text);
    }
}

} // namespace
} // namespace game_tests
