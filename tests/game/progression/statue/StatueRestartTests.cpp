// The base statue across a restart: a countdown resumed with what is left by the server clock
// (whatever the device's clock says), a deadline passed while the game was closed completing the
// stage at once (with its level's bonus, once), and the waiting for the clock to start.

#include "tests/game/progression/statue/StatueWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace game_tests {
namespace {

constexpr int A = 1;

// One level of two stages of 2 minutes and 1 minute, each 1 of A; MaxHp +10 when complete.
std::vector<LevelSpec> TwoStages() {
    return {LevelSpec{1, {ModifierKey::MaxHp, 10.0f}, {{2, Price({{A, 1}})}, {1, Price({{A, 1}})}}},
            LevelSpec{2, {ModifierKey::MaxHp, 20.0f}, {{1, Price({{A, 1}})}}}};
}

// Pays the first stage at the run's start; its countdown of 2 minutes runs.
void PayFirstStage(StatueWorld& s) {
    s.Give(A, 1);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(1.0);
    ASSERT_TRUE(s.statue->Data().isUpgradingProcess);
}

TEST(StatueRestartTest, TheCountdownResumesWithWhatTheServerClockLeaves) {
    StatueWorld s(TwoStages());
    PayFirstStage(s);
    // Back 30 s later by the server: 90 s of the 2 minutes are left, give or take the second the
    // first run spent paying.
    s.Restart(30.0);
    ASSERT_TRUE(s.statue->IsInited());
    EXPECT_TRUE(s.statue->Data().isUpgradingProcess);
    EXPECT_TRUE(s.TimerShown());
    EXPECT_FALSE(s.AreaShown());
    EXPECT_TRUE(s.TimerText() == "00:01:30" || s.TimerText() == "00:01:31") << s.TimerText();
    EXPECT_TRUE(s.pieces[0]->IsActiveSelf()) << "the built piece is shown";
    s.StepSeconds(92.0);
    EXPECT_FALSE(s.statue->Data().isUpgradingProcess);
    EXPECT_TRUE(s.AreaShown());
}

TEST(StatueRestartTest, ADeadlinePassedWhileClosedCompletesTheStageAtOnce) {
    StatueWorld s(TwoStages());
    PayFirstStage(s);
    s.Restart(121.0);
    const nlohmann::json record = nlohmann::json::parse(s.Stored());
    EXPECT_EQ(record["isUpgradingProcess"], false);
    EXPECT_EQ(record["stage"], 1);
    EXPECT_FALSE(s.TimerShown());
    EXPECT_TRUE(s.AreaShown());
    EXPECT_EQ(s.Row(A), std::pair(1, 0));
}

TEST(StatueRestartTest, ALevelCompletedWhileClosedGrantsItsBonusOnce) {
    StatueWorld s(TwoStages());
    s.Give(A, 2);
    s.MakeStatue();
    s.Enter();
    s.StepSeconds(122.0); // the first stage builds; the area comes back
    s.Enter();
    s.StepSeconds(1.0); // the second stage is paid, its minute runs
    ASSERT_TRUE(s.statue->Data().isUpgradingProcess);
    const float hpBefore = s.MaxHp();
    s.Restart(600.0);
    EXPECT_EQ(s.MaxHp(), hpBefore + 10.0f);
    EXPECT_EQ(nlohmann::json::parse(s.Stored())["level"], 1);
    EXPECT_EQ(s.LevelText(), "Level 2");
    EXPECT_EQ(s.statue->modifiersPercentText->Text(), "+30");
    s.Restart(700.0);
    EXPECT_EQ(s.MaxHp(), hpBefore + 10.0f) << "granted once";
}

TEST(StatueRestartTest, TheStoredPlaceShowsEveryPieceBuiltSoFar) {
    // Level 1: stage 1 the plinth (piece 0), stage 2 the body (piece 1) on the plinth again, as a
    // stage may list a piece it builds on. Level 2: the head (piece 2).
    struct Case {
        std::string record;
        bool shown[3];
    };
    const Case cases[] = {
        {R"({"level":0,"stage":0})", {false, false, false}},
        {R"({"level":0,"stage":1})", {true, false, false}},
        {R"({"level":1,"stage":0})", {true, true, false}},
        {R"({"level":1,"stage":1,"isUpgradingProcess":true,"endTimeTicks":)" +
             std::to_string(DateTime::MaxTicks) + "}",
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        StatueWorld s(TwoStages());
        s.beforeWake = [&s](Statue& statue) {
            statue.levelsData[0].buildStages[1].visualParts.emplace_back(
                &s.pieces[0]->GetTransform());
        };
        s.w.world.Store().SetString(StatueWorld::Id, c.record);
        s.MakeStatue();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.pieces[static_cast<std::size_t>(i)]->IsActiveSelf(), c.shown[i])
                << "piece " << i;
        }
    }
}

TEST(StatueRestartTest, NothingIsReadBeforeTheClockStarts) {
    StatueWorld s(TwoStages());
    PayFirstStage(s);
    // The SDK is slow to start this time: the statue waits with the authored scene.
    sdk::SdkSettings slow;
    slow.initDelaySeconds = -1.0;
    engine::Destroy(s.statue->Object());
    engine::Destroy(s.clock->Object());
    s.Step(1);
    sdk::Reset();
    sdk::Configure(slow);
    ZellKit::Start(ZellKitConfig{"testkey"});
    s.clock = &engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
    s.clock->uniqueId = "clock";
    Singleton::AddSingleton(*s.clock);
    Statue& statue = s.MakeStatue();
    s.StepSeconds(1.0);
    EXPECT_FALSE(statue.IsInited());
    EXPECT_EQ(statue.Data().stage, 0) << "not read yet";
    EXPECT_TRUE(nlohmann::json::parse(s.Stored())["isUpgradingProcess"]) << "and not written";
}

} // namespace
} // namespace game_tests
