// The base statue and the pipe pick-up on the bundled content, two runs over one data folder. The
// first run (statue-stage.json) loots the first can, walks into the statue's area and pays the
// first stage's 4 of resource 1: the stage's countdown of 1 minute starts on the server clock and
// is still running when the run ends; on the way out the hero walks over the pipe pick-up, which
// outranks the knife. The second run finds the server two minutes on (statue-built.sdk.json): the
// stage's deadline has passed, so the first level completes as the statue starts and its perk
// bonus is granted; the pick-up stays taken.
//
// The statue stands south-east of tile 201's spawn point, off the other scripts' paths, with a 2 m
// trigger area and no solid collider: level 1 is one stage of 4 of resource 1, level 2 two stages
// of 3, each 1 minute, MaxHp +10 per level.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "game/progression/statue/Statue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app_tests {
namespace {

const std::string StatueLine = "statue 'Base Statue': ";
constexpr std::int64_t TicksPerSecond = 10'000'000;
// 2026-01-01 02:00 by the server clock (the SDK's default server time plus the clock's 2 h).
constexpr std::int64_t ServerStartTicks = 639'028'224'000'000'000 + 7200 * TicksPerSecond;

class StatueScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        first = new ScriptRun(temp->Path() / "data", "statue-stage.json", 30.0, [] {
            if (engine::Engine::Get().GetClock().Time() < 29.0) {
                return;
            }
            if (Statue* statue = engine::FindFirstOfType<Statue>()) {
                if (StatueTimer* timer = statue->timer.Get()) {
                    countdownNearTheEnd = timer->timerText->Text();
                }
            }
        });
        firstRecord = StoredRecord(temp->Path() / "data", "slums_base_statue");
        second = new ScriptRun(temp->Path() / "data", "", 5.0, {}, "statue-built.sdk.json");
        secondRecord = StoredRecord(temp->Path() / "data", "slums_base_statue");
        perks = StoredRecord(temp->Path() / "data", "Modifiers_Data");
        weapons = StoredRecord(temp->Path() / "data", "PlayerWeaponData");
    }
    static void TearDownTestSuite() {
        delete second;
        delete first;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* first = nullptr;
    static inline ScriptRun* second = nullptr;
    static inline std::optional<nlohmann::json> firstRecord;
    static inline std::optional<nlohmann::json> secondRecord;
    static inline std::optional<nlohmann::json> perks;
    static inline std::optional<nlohmann::json> weapons;
    static inline std::string countdownNearTheEnd;
};

TEST_F(StatueScenario, BothRunsEndCleanWithEveryStepPlayed) {
    for (const ScriptRun* run : {first, second}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    }
    EXPECT_EQ(first->Containing("input step").size(), 6u);
}

TEST_F(StatueScenario, TheFirstStageIsPaidAndItsCountdownRunsOnTheServerClock) {
    ASSERT_EQ(first->Containing(StatueLine + "stage 1 of level 1 paid").size(), 1u);
    const std::vector<std::string> building = first->Containing(StatueLine + "building until");
    ASSERT_EQ(building.size(), 1u);
    EXPECT_NE(building[0].find("until 2026-01-01 02:01:"), std::string::npos) << building[0];
    EXPECT_FALSE(first->Containing(StatueLine + "takes ").empty()) << "paid in batches";
    ASSERT_TRUE(firstRecord);
    EXPECT_EQ(firstRecord->at("level"), 0);
    EXPECT_EQ(firstRecord->at("stage"), 1);
    EXPECT_TRUE(firstRecord->at("isUpgradingProcess").get<bool>());
    const std::int64_t end = firstRecord->at("endTimeTicks");
    // Paid about 9 s into the run: a minute after that by the server.
    EXPECT_GT(end, ServerStartTicks + 60 * TicksPerSecond);
    EXPECT_LT(end, ServerStartTicks + 75 * TicksPerSecond);
    // About 39 s left at 29 s into the run.
    EXPECT_EQ(countdownNearTheEnd.substr(0, 6), "00:00:") << countdownNearTheEnd;
    EXPECT_TRUE(first->Containing(StatueLine + "level 1 complete").empty());
}

TEST_F(StatueScenario, ThePipePickUpIsTakenOnceAndEquipped) {
    const std::vector<std::string> taken = first->Containing("weapon pick-up 'Pipe Pick-up' taken");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_NE(taken[0].find("pipe_2 (level 2) equipped"), std::string::npos) << taken[0];
    EXPECT_TRUE(second->Containing("weapon pick-up").empty());
    ASSERT_TRUE(weapons);
    EXPECT_EQ(weapons->at("curMelleeWeaponUdentificator"), "pipe_2");
}

TEST_F(StatueScenario, TwoMinutesLaterTheLevelCompletesAtStartWithItsBonus) {
    const std::vector<std::string> complete =
        second->Containing(StatueLine + "level 1 complete, bonus MaxHp +10");
    ASSERT_EQ(complete.size(), 1u);
    ASSERT_TRUE(secondRecord);
    EXPECT_EQ(secondRecord->at("level"), 1);
    EXPECT_EQ(secondRecord->at("stage"), 0);
    EXPECT_FALSE(secondRecord->at("isUpgradingProcess").get<bool>());
    ASSERT_TRUE(perks);
    const nlohmann::json& maxHp = perks->at("maxHp");
    EXPECT_FLOAT_EQ(maxHp.at("value").get<float>(), maxHp.at("defaultValue").get<float>() + 10.0f);
}

} // namespace
} // namespace app_tests
