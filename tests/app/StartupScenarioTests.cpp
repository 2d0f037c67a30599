// Whole start-ups through the runner on one data folder: what a first start writes, and what a
// second start reads back.

#include "tests/app/AppTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace app_tests {
namespace {

class Startup : public ::testing::Test {
protected:
    MainResult RunGame(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"run", "--content", DemoContent(), "--data",
                                      data.Sub("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        if (std::find(args.begin(), args.end(), "--seconds") == args.end()) {
            args.insert(args.end(), {"--seconds", "3"});
        }
        return CallMain(args);
    }
    MainResult Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"prefs", "--data", data.Sub("data")});
        return CallMain(args);
    }

    TempFolder data;
};

TEST_F(Startup, TheFirstStartComesUpThroughTheLoadingSceneAndMarksTheMigration) {
    MainResult first = RunGame();
    ASSERT_EQ(first.code, 0) << first.errors;
    ASSERT_NE(first.out.find("loaded scenes: "), std::string::npos) << first.out;
    const std::string loaded = first.out.substr(first.out.find("loaded scenes: "));
    EXPECT_TRUE(loaded.starts_with("loaded scenes: MainScene")) << first.out;
    EXPECT_EQ(loaded.substr(0, loaded.find('\n')).find("Loading"), std::string::npos)
        << "the loading scene is gone";
    EXPECT_NE(first.out.find("errors: 0"), std::string::npos) << first.errors;
    MainResult listed = Prefs({"list"});
    ASSERT_EQ(listed.code, 0);
    EXPECT_NE(listed.out.find("IsDataMigrated\tint\t1"), std::string::npos) << listed.out;
}

TEST_F(Startup, TheOfflineIncomeScreenStartsHiddenAndItsButtonsRefuseTapsWithoutAnOffer) {
    // A fresh game has no absence to offer: the screen must neither show nor take taps.
    const std::string script = data.Sub("taps.json");
    std::ofstream(script) << R"([{"at": 2.0, "tap": "Offline Income Continue"},)"
                          << R"( {"at": 2.0, "tap": "Offline Income X2"}])";
    engine::LogCapture log;
    MainResult run = RunGame({"--input", script});
    ASSERT_EQ(run.code, 0) << run.errors;
    for (const char* button : {"Offline Income Continue", "Offline Income X2"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tap on '" + std::string(button) +
                                                                "': no live button of that name"))
            << button;
    }
    EXPECT_NE(run.out.find("warnings: 2"), std::string::npos) << run.out;
}

TEST_F(Startup, TheSecondStartReadsWhatTheFirstLeftAndMigratesOnlyOnce) {
    // An old install: the ranged weapon was open in the single-record layout.
    ASSERT_EQ(Prefs({"set", "GlobalSaveData", R"({"IsOpenRangeWeapon":true})"}).code, 0);
    ASSERT_EQ(RunGame().code, 0);
    EXPECT_EQ(Prefs({"get", "IsRangeWeaponUnlocked"}).out, "{\"currentValue\":true}\n");

    // Lock it again by hand; a second start must read that back and not migrate again.
    ASSERT_EQ(Prefs({"set", "IsRangeWeaponUnlocked", R"({"currentValue":false})"}).code, 0);
    ASSERT_EQ(RunGame().code, 0);
    EXPECT_EQ(Prefs({"get", "IsRangeWeaponUnlocked"}).out, "{\"currentValue\":false}\n");
    EXPECT_EQ(Prefs({"get", "IsDataMigrated"}).out, "1\n");
}

TEST_F(Startup, TheBrokenVersionWipesOnceAndTheNextStartKeepsTheData) {
    ASSERT_EQ(Prefs({"set", "PlayerXP", "{}"}).code, 0);
    ASSERT_EQ(RunGame({"--app-version", "1.0.5"}).code, 0);
    EXPECT_EQ(Prefs({"get", "PlayerXP"}).code, 1) << "wiped";
    EXPECT_EQ(Prefs({"get", "CLEAR_1_0_5_SAVE_KEY"}).out, "-1\n");
    ASSERT_EQ(Prefs({"set", "PlayerXP", "{}"}).code, 0);
    ASSERT_EQ(RunGame({"--app-version", "1.0.5"}).code, 0);
    EXPECT_EQ(Prefs({"get", "PlayerXP"}).code, 0) << "kept on the second start";
}

TEST_F(Startup, AnSdkThatNeverInitialisesKeepsTheGameOnTheLoadingScene) {
    data.Write("sdk.json", R"({ "initDelaySeconds": -1, "network": "none" })");
    MainResult held = RunGame({"--sdk", data.Sub("sdk.json")});
    ASSERT_EQ(held.code, 0) << held.errors;
    EXPECT_NE(held.out.find("loaded scenes: Loading"), std::string::npos) << held.out;

    for (const char* text : {R"({ "initDelaySeconds": "soon" })", R"({ "extra": 1 })"}) {
        SCOPED_TRACE(text);
        data.Write("bad.json", text);
        MainResult refused = RunGame({"--sdk", data.Sub("bad.json")});
        EXPECT_EQ(refused.code, 2);
        EXPECT_EQ(Lines(refused.errors).size(), 1u) << refused.errors;
        EXPECT_NE(refused.errors.find("bad.json"), std::string::npos);
    }
}

TEST_F(Startup, TheClockStartsFromTheServerTimeWithoutNetworkAndTheReporterKeepsItsTimers) {
    // 2026-01-01 00:00:00 UTC; the clock runs two hours ahead and saves on its fifth tick.
    data.Write("sdk.json", R"({ "network": "none", "serverTimestamp": 1767225600 })");
    MainResult result = RunGame({"--sdk", data.Sub("sdk.json"), "--seconds", "7"});
    ASSERT_EQ(result.code, 0) << result.errors;
    const long long unixEpochTicks = 621355968000000000LL;
    const long long expected = unixEpochTicks + (1767225600LL + 2 * 3600 + 5) * 10000000LL;
    EXPECT_EQ(Prefs({"get", "UserTimeTracker_7f3a2c"}).out,
              "{\"DateTimeTicks\":" + std::to_string(expected) + "}\n");
    // The reporter's timers are written as whole seconds of the run. The only events of a plain
    // first start are the level reports of the first location's start tiles and, once the load
    // overlay has started to hide, the app-loaded report.
    EXPECT_EQ(Prefs({"get", "Lvl up time save key"}).out, "7\n");
    std::ifstream analytics(data.Path() / "data" / "analytics.jsonl");
    std::vector<std::string> operations;
    for (std::string line; std::getline(analytics, line);) {
        operations.push_back(nlohmann::json::parse(line).at("operation").get<std::string>());
    }
    EXPECT_EQ(operations,
              (std::vector<std::string>{"trackLevelStarted", "trackLevelCompleted",
                                        "trackLevelStarted", "trackApplicationLoaded"}));
}

} // namespace
} // namespace app_tests
