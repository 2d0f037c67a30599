// The level data on a real store: the level rule and the bars of a table of thresholds 10, 30 and
// 60, the level-up event (one per change, raised while the old level is still held), the XP that
// never goes below 0, the record under "PlayerXP" (the whole table written, only the XP read),
// bad stored or offered XP, and the rank names in the current language.

#include "tests/game/progression/levels/LevelTestWorld.h"

#include "engine/serial/JsonCore.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace game_tests {
namespace {

struct RuleCase {
    float xp;
    int level;
    std::pair<float, float> bar;
};

TEST(LevelData, TheLevelRuleAndTheBarsFollowTheThresholds) {
    GameTestWorld world;
    auto data = LevelTable();
    const std::vector<RuleCase> cases = {
        {0.0f, 0, {0.0f, 10.0f}},   {9.9f, 0, {0.0f, 10.0f}},    {10.0f, 1, {10.0f, 30.0f}},
        {29.5f, 1, {10.0f, 30.0f}}, {30.0f, 2, {30.0f, 60.0f}},  {59.0f, 2, {30.0f, 60.0f}},
        {60.0f, 2, {30.0f, 60.0f}}, {500.0f, 2, {30.0f, 60.0f}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.xp);
        data->Clear();
        data->AddXP(c.xp);
        EXPECT_EQ(data->CalculateLevel(), c.level);
        EXPECT_EQ(data->GetLevelBounds(c.level), c.bar);
    }
    // A longer table: level n - 1 begins at row n - 2's threshold.
    auto five = LevelTable({10, 30, 60, 100, 150});
    five->AddXP(100.0f);
    EXPECT_EQ(five->CalculateLevel(), 4);
    EXPECT_EQ(five->GetLevelBounds(4), std::make_pair(100.0f, 150.0f));
    EXPECT_EQ(five->GetLevelBounds(3), std::make_pair(60.0f, 100.0f));
    EXPECT_THROW(five->GetLevelName(5), std::out_of_range);
    EXPECT_EQ(five->GetLevelName(4).rankName_default, "King");
}

TEST(LevelData, OneChangeOverSeveralThresholdsIsOneLevelUpSeenFromTheOldLevel) {
    GameTestWorld world;
    auto data = LevelTable();
    std::vector<std::pair<int, int>> ups; // (gained, level read by the listener)
    data->OnLevelUp.Subscribe([&](int gained) { ups.emplace_back(gained, data->PlayerLevel()); });
    data->AddXP(9.0f);
    EXPECT_TRUE(ups.empty());
    data->AddXP(25.0f);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_pair(2, 0));
    EXPECT_EQ(data->PlayerLevel(), 2);
    // Gaining within the top level raises nothing more.
    data->AddXP(100.0f);
    EXPECT_EQ(ups.size(), 1u);
}

TEST(LevelData, RemovingXpStopsAtZeroAndNeverLowersTheLevel) {
    GameTestWorld world;
    auto data = LevelTable();
    int changes = 0;
    data->OnXPChanged.Subscribe([&] { ++changes; });
    data->AddXP(20.0f);
    data->RemoveXP(50.0f);
    EXPECT_EQ(data->PlayerXP(), 0.0f);
    EXPECT_EQ(data->PlayerLevel(), 1);
    EXPECT_EQ(changes, 2);
}

TEST(LevelData, BadAmountsAreRefusedAndLeaveTheXp) {
    GameTestWorld world;
    auto data = LevelTable();
    data->AddXP(12.0f);
    int changes = 0;
    data->OnXPChanged.Subscribe([&] { ++changes; });
    for (float bad :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        data->AddXP(bad);
        data->RemoveXP(bad);
        EXPECT_EQ(data->PlayerXP(), 12.0f);
    }
    EXPECT_EQ(changes, 0);
}

TEST(LevelData, TheRecordHoldsTheTableAndTheXpAndALoadTakesOnlyTheXp) {
    GameTestWorld world;
    auto first = LevelTable();
    first->Localize();
    first->AddXP(31.5f);
    first->Save();
    world.ReopenStore();
    const engine::Json stored = engine::Json::parse(SaveLoadSystem::LoadText("PlayerXP"));
    EXPECT_EQ(stored["playerXP"], 31.5);
    ASSERT_EQ(stored["levelsNeedData"].size(), 3u);
    EXPECT_EQ(stored["levelsNeedData"][1]["rankName_localized"], "Scrapper");
    EXPECT_EQ(stored["levelsNeedData"][2]["needXP"], 60.0);

    // After a restart with an edited table, the editor's table counts and the level is worked
    // out again from the XP, without a level-up.
    auto next = LevelTable({40, 80, 120});
    int ups = 0, changes = 0;
    next->OnLevelUp.Subscribe([&](int) { ++ups; });
    next->OnXPChanged.Subscribe([&] { ++changes; });
    next->Load();
    EXPECT_EQ(next->PlayerXP(), 31.5f);
    EXPECT_EQ(next->PlayerLevel(), 0);
    EXPECT_EQ(next->levelsNeedData[0].needXP, 40.0f);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(changes, 1);
}

TEST(LevelData, AStoredXpThatIsNoCountStartsFromZeroAndIsKeptAside) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"negative", R"({"playerXP":-40})"},
        {"not a number", R"({"playerXP":"lots"})"},
        {"not JSON", "{playerXP"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        GameTestWorld world;
        world.Store().SetString("PlayerXP", text);
        auto data = LevelTable();
        data->Load();
        EXPECT_EQ(data->PlayerXP(), 0.0f);
        EXPECT_EQ(data->PlayerLevel(), 0);
    }
    // An unreadable one survives the next save beside it.
    GameTestWorld world;
    world.Store().SetString("PlayerXP", "{playerXP");
    auto data = LevelTable();
    data->Load();
    data->AddXP(5.0f);
    data->Save();
    EXPECT_EQ(world.Store().GetString("PlayerXP_Unreadable"), "{playerXP");
}

TEST(LevelData, RankNamesTakeTheTranslationOrTheDefault) {
    GameTestWorld world;
    sdk::SetTexts(ZellKitLanguage::English, {{"rank_scrapper", "Schrotter"}});
    auto data = LevelTable();
    data->levelsNeedData[1].rankName_code = "rank_scrapper";
    data->levelsNeedData[2].rankName_code = "rank_without_text";
    data->Localize();
    EXPECT_EQ(data->levelsNeedData[0].rankName_localized, "Rookie");
    EXPECT_EQ(data->levelsNeedData[1].rankName_localized, "Schrotter");
    EXPECT_EQ(data->levelsNeedData[2].rankName_localized, "Boss");
}

} // namespace
} // namespace game_tests
