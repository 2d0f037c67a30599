// The drifters executable as a person meets it in a terminal: its help and version, the one line
// of each refusal on the process's own stderr with nothing before it, the header, the log's frame
// and time prefix, the log levels, --quiet and --strict.

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ImmutableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <regex>

namespace app_tests {
namespace {

TEST(Executable, HelpListsBothCommandsWithTheirOptionsAndVersionPrintsTheVersion) {
    ProcessResult help = RunExecutable({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.errors, "");
    for (const char* mention :
         {"drifters run", "drifters prefs", "--version", "--content",     "--data", "--frames",
          "--seconds",    "--fps",          "--seed",    "--app-version", "--sdk",  "--report",
          "--log-level",  "--quiet",        "--strict",  "list",          "get",    "set",
          "delete",       "clear",          "--type"}) {
        EXPECT_NE(help.out.find(mention), std::string::npos) << mention << " in:\n" << help.out;
    }
    ProcessResult runHelp = RunExecutable({"run", "--help"});
    EXPECT_EQ(runHelp.code, 0);
    EXPECT_NE(runHelp.out.find("Usage: drifters run"), std::string::npos) << runHelp.out;

    ProcessResult version = RunExecutable({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "drifters " DRIFTERS_VERSION "\n");
    EXPECT_EQ(version.errors, "");
}

struct RefusalCase {
    std::string name;
    std::vector<std::string> arguments; // after run --data <a folder that must not be made>
    std::string mention;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class ExecutableRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Each refusal is the only thing the process prints: one line on stderr that says what is wrong
// and where the help is, nothing on stdout, exit 2, and no data folder made.
TEST_P(ExecutableRefusal, PrintsOneLineOnStderrAndMakesNothing) {
    const RefusalCase& c = GetParam();
    TempFolder temp;
    temp.Write("sdk.json", R"({ "network": "none", "speed": 3 })");
    temp.Write("a-file", "not a folder");
    temp.Write("input-not-json.json", R"([{"at": 0, "tap": "A"})");
    temp.Write("input-decreasing.json", R"([{"at": 1, "tap": "A"}, {"at": 0.5, "tap": "B"}])");
    temp.Write("input-axis.json",
               R"([{"at": 0, "joystick": [0, 1]}, {"at": 1, "joystick": [2, 0]}])");
    temp.Write("input-both.json", R"([{"at": 0, "joystick": [0, 0], "tap": "A"}])");
    temp.Write("input-unknown.json", R"([{"at": 0, "tap": "A", "hold": 2}])");
    std::vector<std::string> arguments{"run", "--data", temp.Sub("data")};
    for (std::string argument : c.arguments) {
        if (argument.starts_with("$TEMP/")) {
            argument = temp.Sub(argument.substr(6));
        }
        arguments.push_back(argument);
    }

    ProcessResult result = RunExecutable(arguments);

    EXPECT_EQ(result.code, drifters::ExitUsage);
    EXPECT_EQ(result.out, "");
    std::vector<std::string> lines = Lines(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_TRUE(lines[0].starts_with("drifters: ")) << lines[0];
    EXPECT_NE(lines[0].find(c.mention), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("(see drifters run --help)")) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data"));
}

INSTANTIATE_TEST_SUITE_P(
    Run, ExecutableRefusal,
    ::testing::Values(
        RefusalCase{"SecondsOfNoFrame", {"--seconds", "0.001"}, "0 frames"},
        RefusalCase{"FpsOfNoFrame", {"--fps", "0.1", "--seconds", "2"}, "0 frames"},
        RefusalCase{"ZeroFrames", {"--frames", "0"}, "--frames 0 steps no frame"},
        RefusalCase{"NegativeFrames", {"--frames", "-3"}, "--frames -3 steps no frame"},
        RefusalCase{"InfiniteSeconds", {"--seconds", "inf"}, "--seconds inf is not a finite"},
        RefusalCase{"SecondsNotANumber", {"--seconds", "nan"}, "--seconds nan is not a finite"},
        RefusalCase{"InfiniteFps", {"--fps", "inf"}, "--fps inf is not a finite"},
        RefusalCase{
            "SecondsPastDoubles", {"--seconds", "1e400"}, "--seconds 1e400 is out of range"},
        RefusalCase{"MoreFramesThanCounted", {"--seconds", "1e300"}, "more frames than a run"},
        RefusalCase{"FramesPast64Bits",
                    {"--frames", "99999999999999999999"},
                    "--frames 99999999999999999999 is out of range"},
        RefusalCase{"FrameLongerThanTheClockHolds",
                    {"--fps", "1e-300", "--frames", "3"},
                    "--fps 1e-300 is out of range"},
        RefusalCase{"NegativeSeed", {"--seed", "-1"}, "--seed -1 is negative"},
        RefusalCase{"EmptySeed", {"--seed", ""}, "--seed is empty"},
        RefusalCase{"SeedPast64Bits",
                    {"--seed", "18446744073709551616"},
                    "--seed 18446744073709551616 is beyond 64 bits"},
        RefusalCase{"MissingContent", {"--content", "$TEMP/nowhere"}, "does not exist"},
        RefusalCase{"ContentThatIsAFile", {"--content", "$TEMP/a-file"}, "is not a folder"},
        RefusalCase{"UnknownSdkMember", {"--sdk", "$TEMP/sdk.json"}, "unknown member \"speed\""},
        RefusalCase{"ReportInAMissingFolder", {"--report", "$TEMP/no/report.json"}, "its folder"},
        RefusalCase{"UnknownOption", {"--speed", "3"}, "--speed"},
        RefusalCase{"MissingInputScript", {"--input", "$TEMP/nowhere.json"}, "cannot be read"},
        RefusalCase{"InputNotJson", {"--input", "$TEMP/input-not-json.json"}, "not JSON"},
        RefusalCase{
            "InputAtDecreasing", {"--input", "$TEMP/input-decreasing.json"}, "step 1: `at`"},
        RefusalCase{
            "InputAxisOutOfRange", {"--input", "$TEMP/input-axis.json"}, "step 1: `joystick`"},
        RefusalCase{"InputBothActions", {"--input", "$TEMP/input-both.json"}, "step 0: "},
        RefusalCase{"InputUnknownMember",
                    {"--input", "$TEMP/input-unknown.json"},
                    "step 0: unknown member \"hold\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The missing content folder is named in the words a person searches for.
TEST(ExecutableRefusalWording, AMissingContentFolderIsSaidToNotExist) {
    TempFolder temp;
    ProcessResult result = RunExecutable(
        {"run", "--content", temp.Sub("nowhere"), "--data", temp.Sub("data"), "--frames", "1"});
    EXPECT_EQ(result.code, drifters::ExitUsage);
    EXPECT_EQ(result.errors, "drifters: content folder " + temp.Sub("nowhere") +
                                 " does not exist (see drifters run --help)\n");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data"));
}

// A data folder that cannot be written is said to be that, not an unreadable store; root passes
// every permission check, so the executable runs as "nobody" there.
TEST(ExecutableRefusalWording, ADataFolderThatCannotBeWrittenIsSaidToBeSo) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        auto store = engine::PreferenceStore::Open(data);
        store->SetInt("lives", 3);
        ASSERT_TRUE(store->Flush());
    }
    ASSERT_EQ(chmod((data / engine::PreferenceStore::FileName).c_str(), 0666), 0);
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    temp.Write("occupied", "a file where a folder should be");
    const auto before = test_support::FolderSnapshot(data);

    ProcessResult readOnly = RunExecutable(
        {"run", "--content", DemoContent(), "--data", data.string(), "--frames", "5"}, true);
    ProcessResult underAFile = RunExecutable(
        {"run", "--content", DemoContent(), "--data", temp.Sub("occupied/data"), "--frames", "5"});
    chmod(data.c_str(), 0755);
    if (readOnly.code == -3) {
        GTEST_SKIP() << "cannot drop root privileges";
    }

    EXPECT_EQ(readOnly.code, drifters::ExitUsage);
    EXPECT_EQ(readOnly.out, "");
    ASSERT_EQ(Lines(readOnly.errors).size(), 1u) << readOnly.errors;
    EXPECT_NE(readOnly.errors.find("the data folder " + data.string() + " is read-only"),
              std::string::npos)
        << readOnly.errors;
    EXPECT_EQ(readOnly.errors.find("unreadable"), std::string::npos) << readOnly.errors;
    EXPECT_TRUE(readOnly.errors.ends_with("(see drifters run --help)\n")) << readOnly.errors;
    EXPECT_EQ(test_support::FolderSnapshot(data), before);
    EXPECT_EQ(underAFile.code, drifters::ExitUsage);
    ASSERT_EQ(Lines(underAFile.errors).size(), 1u) << underAFile.errors;
    EXPECT_NE(underAFile.errors.find("cannot make the data folder " + temp.Sub("occupied/data")),
              std::string::npos)
        << underAFile.errors;
}

// A store file that refuses every write in a folder that takes them (immutable: root cannot write
// it either) is refused before anything plays, instead of a whole run whose every save fails and
// an exit 0; the store and the folder are as they were, and no report is written.
TEST(ExecutableRefusalWording, AStoreFileThatCannotBeWrittenIsRefusedBeforeTheRunPlays) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    const std::filesystem::path file = data / engine::PreferenceStore::FileName;
    {
        auto store = engine::PreferenceStore::Open(data);
        store->SetInt("lives", 3);
        ASSERT_TRUE(store->Flush());
    }
    const auto before = test_support::FolderSnapshot(data);
    ProcessResult result;
    {
        test_support::ImmutableFile immutable(file);
        if (!immutable.set) {
            GTEST_SKIP() << "cannot make " << file << " immutable here";
        }
        result = RunExecutable({"run", "--content", DemoContent(), "--data", data.string(),
                                "--frames", "120", "--report", temp.Sub("report.json")});
    }

    EXPECT_EQ(result.code, drifters::ExitUsage) << result.errors;
    EXPECT_EQ(result.out, "") << "no header: the run never started";
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(
        result.errors.find("the preference store " + file.string() + ": the file is read-only"),
        std::string::npos)
        << result.errors;
    EXPECT_TRUE(result.errors.ends_with("(see drifters run --help)\n")) << result.errors;
    EXPECT_EQ(test_support::FolderSnapshot(data), before);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "report.json"));
    EXPECT_EQ(engine::PreferenceStore::OpenReadOnly(data)->GetInt("lives"), 3);
}

// ---- a run as a person reads it ----

// "[f - t -]" before the engine runs (the store opening).
const std::regex LogLine(R"(^\[f (\d+|-) t (\d+\.\d{3}|-)\] \[(debug|info|warning|error)\] (.+))");

struct LoggedLine {
    long long frame = 0; // -1: before the engine runs
    double time = 0.0;   // -1: before the engine runs
    std::string level;
    std::string text;
};

std::vector<LoggedLine> ParseLog(const std::string& errors) {
    std::vector<LoggedLine> lines;
    for (const std::string& line : Lines(errors)) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, LogLine)) << "not a log line: " << line;
        if (!match.empty()) {
            lines.push_back({match[1] == "-" ? -1 : std::stoll(match[1]),
                             match[2] == "-" ? -1.0 : std::stod(match[2]), match[3], match[4]});
        }
    }
    return lines;
}

TEST(ExecutableRun, PrintsTheHeaderThenLinesWithFrameAndTimeThenTheEndOfRunBeforeTeardown) {
    TempFolder temp;
    ProcessResult result = RunExecutable(
        {"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds", "5"});

    ASSERT_EQ(result.code, 0) << result.errors;
    std::vector<std::string> out = Lines(result.out);
    ASSERT_EQ(out.size(), 7u) << result.out;
    EXPECT_EQ(out[0], "drifters run: content " + DemoContent() + ", data " + temp.Sub("data") +
                          ", fresh start (no saved game), seed 1, 60 fps, 300 frames (5.00 s of "
                          "game time)");
    EXPECT_EQ(out[1], "frames: 300");

    std::vector<LoggedLine> log = ParseLog(result.errors);
    ASSERT_GT(log.size(), 20u);
    std::size_t end = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(log[i].frame, log[i - 1].frame) << log[i].text;
        }
        EXPECT_EQ(log[i].text.find("<color"), std::string::npos) << log[i].text;
        if (log[i].text.starts_with("end of run: 300 frames, 5.000 s")) {
            end = i;
        }
    }
    ASSERT_LT(end, log.size()) << "no end-of-run line";
    // Only teardown may follow it, in the last frame: no play goes on once the run has ended.
    for (std::size_t i = end + 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].frame, 300) << log[i].text;
    }
    // The game's lines carry the frame and the game time they happened at: the hero is placed on
    // tile 201's spawn point 1 s of real time after the location loaded, in one frame, once.
    std::size_t placed = 0;
    for (const LoggedLine& line : log) {
        if (line.text == "The hero is placed at (0.00, 0.00, -4.00)") {
            ++placed;
            EXPECT_GT(line.frame, 60) << "after the load and its second";
            EXPECT_NEAR(line.time, line.frame / 60.0, 1e-3) << "the game time of its frame";
        }
    }
    EXPECT_EQ(placed, 1u);
}

// The same content, data and seed give the same run, line for line, as a person sees it at the
// default level: two processes play a shipped script on two fresh data folders side by side (no
// wall-clock figure, such as the navigation mesh's build time, may reach those lines).
TEST(ExecutableRun, TwoIdenticalRunsLogTheSameLinesAtTheDefaultLevel) {
    TempFolder temp;
    auto play = [&](const std::string& data) {
        return std::async(std::launch::async, [&temp, data] {
            return RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub(data),
                                  "--seconds", "12", "--input",
                                  DemoContent() + "/input/fight-the-guard.json"});
        });
    };
    auto firstRun = play("first");
    auto secondRun = play("second");
    const ProcessResult first = firstRun.get();
    const ProcessResult second = secondRun.get();
    ASSERT_EQ(first.code, 0) << first.errors;
    ASSERT_EQ(second.code, 0) << second.errors;
    const std::vector<std::string> a = Lines(first.errors);
    const std::vector<std::string> b = Lines(second.errors);
    // The whole fight is in them, up to the guard's death.
    ASSERT_GT(a.size(), 60u);
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const std::string& line) {
        return line.find("guard 'Guard': died at (6.00, 0.00, 6.00)") != std::string::npos;
    }));
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ASSERT_EQ(a[i], b[i]) << "line " << i;
    }
    // Past the header, which names each run's data folder, the summaries are the same too.
    std::vector<std::string> firstSummary = Lines(first.out);
    std::vector<std::string> secondSummary = Lines(second.out);
    ASSERT_FALSE(firstSummary.empty());
    ASSERT_FALSE(secondSummary.empty());
    firstSummary.erase(firstSummary.begin());
    secondSummary.erase(secondSummary.begin());
    EXPECT_EQ(firstSummary, secondSummary);
}

// A store that is not one is set aside while it opens, before the header can say whether a saved
// game continues; its warning still comes after the header where both streams meet.
TEST(ExecutableRun, TheHeaderComesFirstAlsoWhenTheStoreLogsWhileItOpens) {
    TempFolder temp;
    temp.Write("data/preferences.sqlite3", std::string(4096, 'z'));
    ProcessResult result = RunExecutable(
        {"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--frames", "10"}, false,
        true);

    ASSERT_EQ(result.code, 0) << result.out;
    std::vector<std::string> lines = Lines(result.out);
    ASSERT_GT(lines.size(), 2u) << result.out;
    EXPECT_TRUE(lines[0].starts_with("drifters run: content ")) << result.out;
    EXPECT_NE(lines[0].find("fresh start"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("[f - t -] [warning] preference store ")) << result.out;
    EXPECT_NE(lines[1].find("set aside"), std::string::npos) << lines[1];
}

TEST(ExecutableRun, TheLogLevelChoosesTheLinesAndQuietLeavesOnlyTheSummary) {
    struct Case {
        std::string level;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const std::vector<Case> cases = {
        {"debug", {"debug", "info"}, {}},
        {"info", {"info"}, {"debug"}},
        {"warning", {}, {"debug", "info"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempFolder temp;
        ProcessResult result =
            RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"),
                           "--frames", "120", "--log-level", c.level});
        ASSERT_EQ(result.code, 0) << result.errors;
        std::map<std::string, int> levels;
        for (const LoggedLine& line : ParseLog(result.errors)) {
            ++levels[line.level];
        }
        for (const std::string& level : c.shown) {
            EXPECT_GT(levels[level], 0) << level;
        }
        for (const std::string& level : c.hidden) {
            EXPECT_EQ(levels[level], 0) << level;
        }
    }

    TempFolder temp;
    ProcessResult quiet = RunExecutable({"run", "--content", DemoContent(), "--data",
                                         temp.Sub("data"), "--frames", "120", "--quiet"});
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.errors, "");
    std::vector<std::string> out = Lines(quiet.out);
    ASSERT_EQ(out.size(), 6u) << quiet.out;
    EXPECT_EQ(out[0], "frames: 120");
    EXPECT_EQ(out[5], "errors: 0");
}

// A remote settings file that is not JSON is logged as an error and the game goes on with empty
// settings: a run a play test must not take for a clean one.
TEST(ExecutableRun, StrictMakesARunThatLoggedAnErrorExitOne) {
    TempFolder temp;
    std::filesystem::copy(DemoContent(), temp.Path() / "content",
                          std::filesystem::copy_options::recursive);
    temp.Write("content/settings/remote.json", "not json");
    auto run = [&](const std::string& content, const std::string& data, bool strict) {
        std::vector<std::string> arguments = {"run", "--content", content, "--data",
                                              data,  "--frames",  "30"};
        if (strict) {
            arguments.push_back("--strict");
        }
        return RunExecutable(arguments);
    };

    ProcessResult lenient = run(temp.Sub("content"), temp.Sub("data-1"), false);
    ProcessResult strict = run(temp.Sub("content"), temp.Sub("data-2"), true);
    ProcessResult strictClean = run(DemoContent(), temp.Sub("data-3"), true);

    EXPECT_EQ(lenient.code, drifters::ExitOk) << lenient.errors;
    EXPECT_EQ(strict.code, drifters::ExitLoggedError) << strict.errors;
    EXPECT_NE(strict.errors.find("[error] "), std::string::npos) << strict.errors;
    EXPECT_NE(strict.errors.find("remote.json"), std::string::npos) << strict.errors;
    EXPECT_NE(strict.out.find("errors: 1\n"), std::string::npos) << strict.out;
    EXPECT_EQ(strictClean.code, drifters::ExitOk) << strictClean.errors;
}

} // namespace
} // namespace app_tests
