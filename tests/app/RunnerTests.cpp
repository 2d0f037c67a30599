// Runs of the bundled demo content: frame counts and game time, the demo's scene load, input
// steps the run ends before, the seed, the data folder, and a second run in the same process.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteFile.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/QAConsole.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/InterPopupData.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using drifters::RunOptions;
using drifters::RunSummary;

class RunnerTest : public ::testing::Test {
protected:
    RunOptions Demo() const {
        RunOptions options;
        options.content = DemoContent();
        options.data = temp.Path() / "data";
        return options;
    }
    // Runs and fails the test unless the run exits 0 with nothing on the error stream.
    RunSummary RunOk(const RunOptions& options) {
        RunSummary summary;
        std::ostringstream errors;
        EXPECT_EQ(drifters::Run(options, summary, errors), drifters::ExitOk) << errors.str();
        EXPECT_EQ(errors.str(), "");
        return summary;
    }

    TempFolder temp;
};

TEST_F(RunnerTest, StepsTheFramesAndGameTimeAskedFor) {
    struct Case {
        std::string name;
        std::optional<std::int64_t> frames;
        std::optional<double> seconds;
        double fps;
        std::int64_t expectedFrames;
        double expectedSeconds;
    };
    const std::vector<Case> table = {
        {"frames at 60 fps", 300, std::nullopt, 60.0, 300, 5.0},
        {"frames at 30 fps", 90, std::nullopt, 30.0, 90, 3.0},
        {"seconds at 50 fps", std::nullopt, 4.0, 50.0, 200, 4.0},
        {"seconds rounded to whole frames", std::nullopt, 1.01, 100.0, 101, 1.01},
        {"neither: the default length", std::nullopt, std::nullopt, 60.0,
         static_cast<std::int64_t>(drifters::DefaultSeconds * 60), drifters::DefaultSeconds},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        RunOptions options = Demo();
        options.frames = c.frames;
        options.seconds = c.seconds;
        options.fps = c.fps;

        RunSummary summary = RunOk(options);

        EXPECT_EQ(summary.frames, c.expectedFrames);
        EXPECT_NEAR(summary.gameSeconds, c.expectedSeconds, 1e-6);
    }
}

TEST_F(RunnerTest, TheFirstLocationLoadsWithItsEventsInTheLogWithoutErrors) {
    RunOptions options = Demo();
    options.frames = 300;
    engine::LogCapture log;

    RunSummary summary = RunOk(options);

    EXPECT_EQ(summary.frames, 300);
    EXPECT_EQ(summary.loadedScenes, (std::vector<std::string>{"MainScene", "Location_Slums"}));
    EXPECT_EQ(summary.errors, 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(summary.warnings, log.Count(engine::LogLevel::Warning));
    for (const char* line :
         {"location 2: load started", "tile 201: shown open", "tile 204: shown open",
          "location 2: entered", "location 2: controller ready with 5 tiles",
          "location 2: loaded, open tiles: [ 201, 204 ]",
          "scene controller: first location in place"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
    // The location comes to life: the hero stands on tile 201's spawn point, the docks' gang
    // patrols, the guard watches its reach and the guide line points at the pile on the road.
    for (const char* line :
         {"The hero is placed at (0.00, 0.00, -4.00)",
          "character 'Gang Member 1': state EnemyPatrullState",
          "character 'Gang Member 5': state EnemyPatrullState",
          "guard 'Guard': state EnemyIdleState", "target line: 5 points to 'Yard Pile'"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
}

TEST_F(RunnerTest, AStoreSetAsideCountsAsAWarningOfTheRun) {
    RunOptions fresh = Demo();
    fresh.frames = 60;
    const std::size_t usual = RunOk(fresh).warnings;

    RunOptions broken = Demo();
    broken.frames = 60;
    broken.data = temp.Path() / "broken-data";
    std::filesystem::create_directories(broken.data);
    std::ofstream(broken.data / engine::PreferenceStore::FileName, std::ios::binary)
        << std::string(4096, '\x5a');
    RunSummary summary = RunOk(broken);

    EXPECT_EQ(summary.warnings, usual + 1);
    EXPECT_EQ(summary.errors, 0u);
}

// A script longer than the run: the steps the run never reached are named in one warning, which
// the run counts; a script the run plays through says nothing.
TEST_F(RunnerTest, StepsTheRunEndsBeforePlayingAreNamedInOneWarning) {
    struct Case {
        const char* what;
        const char* script;
        std::string warning; // empty: none
    };
    const std::vector<Case> cases = {
        {"two steps after the end",
         R"([{"at": 0.5, "joystick": [1, 0]}, {"at": 3, "joystick": [0, 0]}, {"at": 4, "tap": "X"}])",
         "input script: 2 steps not played: the run ended at 2.000 s, before step 1 (at 3 s)"},
        {"a step at the very end: no frame starts at 2 s",
         R"([{"at": 0, "joystick": [1, 0]}, {"at": 2, "joystick": [0, 0]}])",
         "input script: 1 step not played: the run ended at 2.000 s, before step 1 (at 2 s)"},
        {"every step played", R"([{"at": 0, "joystick": [1, 0]}, {"at": 1.9, "joystick": [0, 0]}])",
         ""},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "script-" + std::to_string(run++) + ".json";
        temp.Write(name, c.script);
        RunOptions options = Demo();
        options.data = temp.Path() / ("data-" + std::to_string(run));
        options.seconds = 2.0;
        options.input = temp.Path() / name;
        engine::LogCapture log;
        const RunSummary summary = RunOk(options);
        const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
            EXPECT_EQ(summary.warnings, 0u);
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], c.warning);
            EXPECT_EQ(summary.warnings, 1u) << "counted as the run's warning";
        }
    }
}

TEST_F(RunnerTest, MainReportsTheRun) {
    MainResult result = CallMain({"run", "--content", DemoContent(), "--data", temp.Sub("data"),
                                  "--seconds", "2.5", "--fps", "30"});

    ASSERT_EQ(result.code, drifters::ExitOk) << result.errors;
    EXPECT_EQ(result.errors, "");
    std::map<std::string, std::string> report;
    for (const std::string& line : Lines(result.out)) {
        auto colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        report[line.substr(0, colon)] = line.substr(colon + 2);
    }
    EXPECT_EQ(report["frames"], "75");
    EXPECT_EQ(report["game time"], "2.50 s");
    EXPECT_EQ(report["loaded scenes"], "MainScene, Location_Slums");
    EXPECT_EQ(report["errors"], "0");
    EXPECT_NE(report["objects"], "");
}

TEST_F(RunnerTest, TheSeedDecidesTheRun) {
    // Each run on a fresh data folder: a second start on the same folder rightly differs (the first
    // one has already migrated the old save layout). The lines are compared as the runner prints
    // them by default, with their frame and time.
    int run = 0;
    auto logOfRun = [&](const std::string& seed) {
        std::vector<std::string> lines;
        int sink = engine::Log::AddSink([&lines](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Info) {
                lines.push_back(drifters::FormatLogLine(entry));
            }
        });
        std::string data = temp.Sub("data-" + std::to_string(run++));
        MainResult result = CallMain({"run", "--content", DemoContent(), "--data", data, "--frames",
                                      "400", "--seed", seed, "--quiet"});
        engine::Log::RemoveSink(sink);
        EXPECT_EQ(result.code, drifters::ExitOk) << result.errors;
        lines.push_back(result.out);
        return lines;
    };
    // The moments the docks' gang members pick their next patrol point: their pauses are drawn
    // from the seeded source.
    auto patrols = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.find("Run area") != line.npos; });
        return found;
    };

    std::vector<std::string> first = logOfRun("12345");
    std::vector<std::string> second = logOfRun("12345");
    std::vector<std::string> other = logOfRun("54321");

    EXPECT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "line " << i;
    }
    // Another seed gives the gang other pauses between its patrol points, and the log shows it:
    // the five members pick their first points as the location starts, their next ones at other
    // moments.
    ASSERT_GT(patrols(first).size(), 5u);
    ASSERT_GT(patrols(other).size(), 5u);
    EXPECT_NE(patrols(first), patrols(other));
}

// The data folder is a game's save: the second run continues it and says so, the analytics file
// keeps both runs apart, and clearing the store starts a fresh game again.
TEST_F(RunnerTest, ARunContinuesTheSaveOfTheLastOneAndSaysSo) {
    const std::string data = temp.Sub("data");
    auto header = [&]() {
        MainResult result = CallMain({"run", "--content", DemoContent(), "--data", data,
                                      "--seconds", "2", "--log-level", "error"});
        EXPECT_EQ(result.code, drifters::ExitOk) << result.errors;
        return Lines(result.out).at(0);
    };

    std::string first = header();
    std::string second = header();
    ASSERT_EQ(CallMain({"prefs", "--data", data, "clear"}).code, drifters::ExitOk);
    std::string third = header();

    EXPECT_NE(first.find("fresh start (no saved game)"), std::string::npos) << first;
    EXPECT_NE(second.find("continues the saved game ("), std::string::npos) << second;
    EXPECT_NE(third.find("fresh start (no saved game)"), std::string::npos) << third;
    std::ifstream analytics(temp.Path() / "data" / "analytics.jsonl");
    std::vector<std::string> runs;
    for (std::string line; std::getline(analytics, line);) {
        const std::string run = nlohmann::json::parse(line).at("run").get<std::string>();
        if (runs.empty() || runs.back() != run) {
            runs.push_back(run);
        }
    }
    ASSERT_EQ(runs.size(), 3u) << "each run's lines together, under an id of its own";
    EXPECT_NE(runs[0], runs[1]);
    EXPECT_NE(runs[1], runs[2]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST_F(RunnerTest, ASecondRunInTheSameProcessStartsFromAFreshRunState) {
    // The first count-down request of a run overwrites the interstitial pop-up table from the
    // remote settings; the bundled remote text lists a place the editor table lacks. The tile
    // opened in play asks for its interstitial, and with it for the count-down.
    const std::string remoteOnlyPlace = "ad_interstitial_level_completed";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        RunOptions options = Demo();
        options.data = temp.Path() / ("data-" + std::to_string(run)); // a fresh install each
        options.frames = 150;
        bool freshAtStart = false;
        bool tileOpened = false;
        std::size_t soundsAtStart = 1;
        std::vector<std::string> places;
        options.afterFrame = [&](std::int64_t frame) {
            if (frame == 1) {
                soundsAtStart = engine::AudioLog::Played().size();
                freshAtStart = !ADSController::CountdownProcess && QAConsole::IsInterEnabled &&
                               QAConsole::IsRewardedEnabled;
            }
            if (frame == 120) {
                auto& controller = Singleton::GetSingleton<SceneController>();
                ASSERT_EQ(controller.curLocationKey, 2) << "location 2 has loaded by 2 s";
                controller.OpenTile(202);
                tileOpened = controller.CurLocationController()->IsOpenTile(202);
            }
            if (frame == 150) {
                for (const auto& row : Singleton::GetSingleton<InterPopupData>().PlaceStructs) {
                    places.push_back(row.place);
                }
                // The run ends while a developer has the ads switched off and a count-down
                // pop-up is up.
                QAConsole::IsInterEnabled = false;
                QAConsole::IsRewardedEnabled = false;
                ADSController::CountdownProcess = true;
            }
        };
        RunOk(options);
        EXPECT_TRUE(freshAtStart) << "no count-down and both ad switches on at the start";
        EXPECT_EQ(soundsAtStart, 0u) << "the play log holds only this run's sounds";
        EXPECT_TRUE(tileOpened);
        EXPECT_NE(std::find(places.begin(), places.end(), remoteOnlyPlace), places.end())
            << "the remote pop-up table was read in this run";
    }
}

TEST_F(RunnerTest, MakesTheDataFolderWhenMissing) {
    RunOptions options = Demo();
    options.data = temp.Path() / "not" / "yet" / "there";
    options.frames = 5;
    ASSERT_FALSE(std::filesystem::exists(options.data));

    RunOk(options);

    EXPECT_TRUE(std::filesystem::is_directory(options.data));
}

TEST_F(RunnerTest, DataFolderThatCannotBeMadeIsRefusedWithOneLine) {
    temp.Write("occupied", "a file where the data folder should be");
    RunOptions options = Demo();
    options.data = temp.Path() / "occupied" / "data";
    options.frames = 5;
    RunSummary summary;
    std::ostringstream errors;

    int code = drifters::Run(options, summary, errors);

    EXPECT_EQ(code, drifters::ExitUsage);
    std::vector<std::string> lines = Lines(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    EXPECT_NE(lines[0].find(options.data.string()), std::string::npos) << lines[0];
    EXPECT_EQ(summary.frames, 0);
}

// A data folder holding a flushed store with "lives" = 3.
void MakeStore(const std::filesystem::path& data) {
    auto store = engine::PreferenceStore::Open(data);
    store->SetInt("lives", 3);
    ASSERT_TRUE(store->Flush());
}

TEST_F(RunnerTest, ADiskFullAtStartExitsTwoWithOneLineAndKeepsTheStore) {
    RunOptions options = Demo();
    options.frames = 5;
    MakeStore(options.data);
    const auto before = test_support::FolderSnapshot(options.data);
    RunSummary summary;
    std::ostringstream errors;

    // Through the store's fault seam: every SQLite call reports a full disk.
    engine::prefs_detail::SetFaultHook([](std::string_view) { return SQLITE_FULL; });
    int code = drifters::Run(options, summary, errors);
    engine::prefs_detail::SetFaultHook({});

    EXPECT_EQ(code, drifters::ExitUsage);
    std::vector<std::string> lines = Lines(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    EXPECT_NE(lines[0].find("the disk is full"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(options.data.string()), std::string::npos) << lines[0];
    EXPECT_EQ(summary.frames, 0);
    EXPECT_EQ(test_support::FolderSnapshot(options.data), before);
    EXPECT_EQ(engine::PreferenceStore::Open(options.data)->GetInt("lives"), 3);
}

// The disk fills while the first loop plays: the first save that does not reach the disk ends
// the run with exit 1 and one line, strict or not, instead of playing on as if it were saved.
TEST_F(RunnerTest, ASaveThatFailsDuringTheRunEndsItWithExitOne) {
    RunOptions options = Demo();
    options.seconds = 13.0;
    options.input = DemoContent() + "/input/first-loop.json";
    options.report = temp.Path() / "report.json";
    options.afterFrame = [](std::int64_t frame) {
        if (frame == 1) {
            engine::prefs_detail::SetFaultHook([](std::string_view operation) {
                return operation.find("BEGIN IMMEDIATE") != std::string_view::npos ? SQLITE_FULL
                                                                                   : SQLITE_OK;
            });
        }
    };
    RunSummary summary;
    std::ostringstream errors;

    const int code = drifters::Run(options, summary, errors);
    engine::prefs_detail::SetFaultHook({});

    EXPECT_EQ(code, drifters::ExitLoggedError);
    EXPECT_LT(summary.frames, 13 * 60) << "the run stopped at the failed save";
    EXPECT_GE(summary.errors, 1u);
    const std::vector<std::string> lines = Lines(errors.str());
    ASSERT_EQ(lines.size(), 1u) << errors.str();
    EXPECT_NE(lines[0].find("a save to the preference store " +
                            (options.data / engine::PreferenceStore::FileName).string() +
                            " failed"),
              std::string::npos)
        << lines[0];
    std::ifstream report(options.report);
    ASSERT_TRUE(report);
    EXPECT_EQ(nlohmann::json::parse(report).value("exitCode", -1), drifters::ExitLoggedError);
}

// Root ignores permissions; the run then goes in a child that has dropped them.
TEST_F(RunnerTest, AReadOnlyDataFolderExitsTwoSayingSo) {
    RunOptions options = Demo();
    options.frames = 5;
    MakeStore(options.data);
    ASSERT_EQ(chmod((options.data / engine::PreferenceStore::FileName).c_str(), 0666), 0);
    ASSERT_EQ(chmod(options.data.c_str(), 0555), 0);
    const auto before = test_support::FolderSnapshot(options.data);

    test_support::ChildResult child = test_support::RunUnprivileged([&](std::ostream& out) {
        RunSummary summary;
        int code = drifters::Run(options, summary, out);
        return summary.frames == 0 ? code : 100;
    });
    chmod(options.data.c_str(), 0755);
    if (!child.ran) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, drifters::ExitUsage) << child.text;
    std::vector<std::string> lines = Lines(child.text);
    ASSERT_EQ(lines.size(), 1u) << child.text;
    EXPECT_NE(lines[0].find("the data folder " + options.data.string() + " is read-only"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[0].find("unreadable"), std::string::npos) << lines[0];
    EXPECT_EQ(test_support::FolderSnapshot(options.data), before);
}

} // namespace
} // namespace app_tests
