// Outside input that must neither hang nor exhaust the game: input files that are not regular
// files (/dev/zero, a FIFO) or past the size limit are refused with one line, a member given twice
// in an input script or the --sdk file is refused, and objects of 200,000 members in every kind
// of outside text (input script, --sdk file, content file, stored record) are read or refused
// within a generous budget. Each run is the real executable, killed if it outlives its budget.

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/HostileJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

// CPU seconds a run may take before it counts as hung (with a wall-clock backstop for one that
// waits without working): a short run of the sanitizer build takes a few, one that reads 200,000
// members a few more; reading /dev/zero to the end, waiting on a FIFO or a quadratic parse never
// ends in time.
constexpr double Budget = 30.0;
constexpr double WideBudget = 90.0;

std::vector<std::string> RunArguments(const TempFolder& temp, std::vector<std::string> more) {
    std::vector<std::string> arguments{
        "run", "--content", DemoContent(), "--data", temp.Sub("data"), "--frames", "30"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A refusal before the run: exit 2, one line on stderr naming `file` and saying `mention`,
// nothing on stdout, no data folder made.
void ExpectRefused(const ProcessResult& result, const TempFolder& temp, const std::string& file,
                   const std::string& mention) {
    EXPECT_EQ(result.code, drifters::ExitUsage) << result.errors;
    EXPECT_EQ(result.out, "");
    ASSERT_EQ(Lines(result.errors).size(), 1u) << result.errors;
    EXPECT_NE(result.errors.find(file), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(mention), std::string::npos) << result.errors;
    EXPECT_TRUE(result.errors.ends_with("(see drifters run --help)\n")) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data"));
}

TEST(OutsideInputFiles, WhatIsNotARegularFileOfBoundedSizeIsRefusedAtOnce) {
    TempFolder temp;
    const std::string fifo = temp.Sub("script.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Past the 16 MiB limit: a valid script padded with blanks.
    const std::string big = temp.Sub("big.json");
    {
        std::ofstream out(big, std::ios::binary);
        out << "[" << std::string((std::size_t{16} << 20) + 1, ' ') << "]";
    }
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string file;
        std::string mention;
    } cases[] = {
        {"InputFromDevZero",
         {"--input", "/dev/zero"},
         "/dev/zero",
         "is not a regular file (a character device)"},
        {"InputFromAFifo", {"--input", fifo}, fifo, "is not a regular file (a FIFO)"},
        {"InputPastTheLimit", {"--input", big}, big, "is larger than 16 MiB"},
        {"SdkFromAFifo", {"--sdk", fifo}, fifo, "is not a regular file"},
        {"SdkPastTheLimit", {"--sdk", big}, big, "is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result =
            RunExecutable(RunArguments(temp, c.arguments), false, false, Budget);
        ExpectRefused(result, temp, c.file, c.mention);
    }
}

TEST(OutsideInputFiles, AMemberGivenTwiceInAnInputScriptOrTheSdkFileIsRefused) {
    TempFolder temp;
    temp.Write("twice.json", R"([{"at": 0, "tap": "A"}, {"at": 1, "tap": "B", "at": 0.5}])");
    temp.Write("twice.sdk.json", R"({"network": "none", "initDelaySeconds": 0,
                                     "network": "local"})");
    temp.Write("nested-twice.sdk.json",
               R"({"ads": {"inter": {"available": true, "available": false}}})");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string file;
        std::string mention;
    } cases[] = {
        {"InputScript",
         {"--input", temp.Sub("twice.json")},
         temp.Sub("twice.json"),
         "the member \"at\" is repeated"},
        {"SdkFile",
         {"--sdk", temp.Sub("twice.sdk.json")},
         temp.Sub("twice.sdk.json"),
         "the member \"network\" is repeated"},
        {"SdkFileNested",
         {"--sdk", temp.Sub("nested-twice.sdk.json")},
         temp.Sub("nested-twice.sdk.json"),
         "the member \"available\" is repeated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result =
            RunExecutable(RunArguments(temp, c.arguments), false, false, Budget);
        ExpectRefused(result, temp, c.file, c.mention);
    }
}

// 200,000 members where a reader looks members up one at a time (minutes before): each text is
// read, or refused with one line, within the budget.
TEST(OutsideInputFiles, ObjectsOfTwoHundredThousandMembersAreReadOrRefusedWithinTheBudget) {
    TempFolder temp;
    const std::string wide = test_support::WideMembers();
    // An input script whose one step has the wide members: refused for its first unknown member.
    temp.Write("wide.json", R"([{"at": 0, "joystick": [0, 0], )" + wide + "}]");
    const ProcessResult script = RunExecutable(
        RunArguments(temp, {"--input", temp.Sub("wide.json")}), false, false, WideBudget);
    ExpectRefused(script, temp, temp.Sub("wide.json"), "step 0: unknown member \"m0\"");

    // An --sdk file with 200,000 ad placements: all read, the run plays.
    std::string ads;
    for (std::size_t i = 0; i < test_support::HostileWidth; ++i) {
        ads += (i > 0 ? ",\"p" : "\"p") + std::to_string(i) + "\":{\"available\":true}";
    }
    temp.Write("wide.sdk.json", R"({"network": "none", "ads": {)" + ads + "}}");
    const ProcessResult sdk = RunExecutable(
        RunArguments(temp, {"--sdk", temp.Sub("wide.sdk.json")}), false, false, WideBudget);
    EXPECT_EQ(sdk.code, drifters::ExitOk) << sdk.errors;

    // A content file (the remote settings) and a stored record (the hero's inventory) with the
    // wide members beside their own: the unknown members are skipped, the rest read.
    const std::filesystem::path content = temp.Path() / "content";
    std::filesystem::copy(DemoContent(), content, std::filesystem::copy_options::recursive);
    nlohmann::ordered_json remote;
    {
        std::ifstream in(content / "settings" / "remote.json");
        remote = nlohmann::ordered_json::parse(in);
    }
    std::string remoteText = remote.dump();
    remoteText.insert(1, wide + ",");
    temp.Write("content/settings/remote.json", remoteText);
    {
        auto store = engine::PreferenceStore::Open(temp.Path() / "played");
        store->SetString("player_InventoryData",
                         "{" + wide + R"(,"savedResources":[{"type":1,"count":6}]})");
        ASSERT_TRUE(store->Flush());
    }
    const ProcessResult played =
        RunExecutable({"run", "--content", content.string(), "--data", temp.Sub("played"),
                       "--seconds", "2", "--strict", "--report", temp.Sub("report.json")},
                      false, false, WideBudget);
    EXPECT_EQ(played.code, drifters::ExitOk) << played.errors;
    std::ifstream report(temp.Path() / "report.json");
    ASSERT_TRUE(report);
    const nlohmann::json end = nlohmann::json::parse(report);
    EXPECT_EQ(end.at("inventory").value("1", -1), 6) << end.dump();
}

} // namespace
} // namespace app_tests
