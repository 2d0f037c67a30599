// The stand-in's analytics: every track call as one record in memory and one line of
// analytics.jsonl in the data folder, with its members in order and its parameters as given.

#include "sdk/Analytics.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TempFolder.h"

#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace sdk_tests {
namespace {

using test_support::TempFolder;

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct TrackCase {
    std::function<void()> call;
    std::string operation;
    std::string parameters;
};

using ZellKitAnalyticsTest = SdkTest;

TEST_F(ZellKitAnalyticsTest, RecordsEveryOperationWithItsParametersInOrder) {
    const std::map<std::string, std::string> context = {{"Short context", "{\"player_level\":3}"},
                                                        {"A", "first"}};
    const std::vector<TrackCase> table = {
        {[] { ZellKit::trackEvent("start"); }, "trackEvent", R"(["start"])"},
        {[] { ZellKit::trackEvent("level", 7); }, "trackEvent", R"(["level",7])"},
        {[] { ZellKit::trackEvent("named", std::string("x")); }, "trackEvent", R"(["named","x"])"},
        {[] { ZellKit::trackEvent("two", "a", "b"); }, "trackEvent", R"(["two","a","b"])"},
        {[] { ZellKit::trackEvent("mixed", -2, "a", "b"); }, "trackEvent",
         R"(["mixed",-2,"a","b"])"},
        {[] { ZellKit::trackEvent("pair", 1, 2, "a", "b"); }, "trackEvent",
         R"(["pair",1,2,"a","b"])"},
        {[] { ZellKit::trackTagEvent("tagged", "t", 1, 2, "a", "b"); }, "trackTagEvent",
         R"(["tagged","t",1,2,"a","b"])"},
        {[] { ZellKit::trackTagEvent("tagged3", "t", 1, 2, 3, "a", "b"); }, "trackTagEvent",
         R"(["tagged3","t",1,2,3,"a","b"])"},
        {[] { ZellKit::trackLevelStarted("loc", 4, 0, "e", 9, "f"); }, "trackLevelStarted",
         R"(["loc",4,0,"e",9,"f"])"},
        {[] { ZellKit::trackLevelCompleted("loc", 4, 100, "e", 9, "f"); }, "trackLevelCompleted",
         R"(["loc",4,100,"e",9,"f"])"},
        {[] { ZellKit::trackApplicationLoaded(); }, "trackApplicationLoaded", "[]"},
        {[&] { ZellKit::trackItem("hat", 2, SourceType::Tickets, context); }, "trackItem",
         R"(["hat",2,99,{"A":"first","Short context":"{\"player_level\":3}"}])"},
        {[] { ZellKit::trackItemLoss("hat", 1, SourceType::Ads, {}); }, "trackItemLoss",
         R"(["hat",1,2,{}])"},
        {[] {
             ZellKit::trackItem("cap", 0, SourceType::Free, {{"k", "v"}});
         },
         "trackItem", R"(["cap",0,1,{"k":"v"}])"},
        {[] { ZellKit::trackSoftIncome(5, 50, "shop", "x"); }, "trackSoftIncome",
         R"([5,50,"shop","x"])"},
        {[] { ZellKit::trackSoftOutcome(5, 45, "shop", "y"); }, "trackSoftOutcome",
         R"([5,45,"shop","y"])"},
        {[] { ZellKit::trackRewardedOffer("stack", "{}"); }, "trackRewardedOffer",
         R"(["stack","{}"])"},
    };
    for (const TrackCase& c : table) {
        c.call();
    }
    ASSERT_EQ(sdk::AnalyticsCalls().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].parameters);
        const sdk::AnalyticsCall& call = sdk::AnalyticsCalls()[i];
        EXPECT_EQ(call.operation, table[i].operation);
        EXPECT_EQ(call.parameters, table[i].parameters);
        EXPECT_EQ(call.time, 0.0);
    }
}

TEST_F(ZellKitAnalyticsTest, WritesTimeOperationAndParametersInThatOrder) {
    ZellKit::trackEvent("boot");
    engine.StepFrames(5, 0.5);
    ZellKit::trackEvent("quote \"and\"\nbreak", 3);
    // A stray byte of a broken text is replaced, never refused.
    ZellKit::trackEvent(std::string("bad \xff byte"));

    ASSERT_EQ(sdk::AnalyticsCalls().size(), 3u);
    EXPECT_EQ(sdk::AnalyticsCalls()[1].time, 2.5);
    EXPECT_EQ(sdk::AnalyticsLine(sdk::AnalyticsCalls()[0]),
              R"({"time":0,"operation":"trackEvent","parameters":["boot"]})");
    EXPECT_EQ(sdk::AnalyticsLine(sdk::AnalyticsCalls()[1]),
              R"({"time":2.5,"operation":"trackEvent","parameters":["quote \"and\"\nbreak",3]})");
    EXPECT_EQ(sdk::AnalyticsLine(sdk::AnalyticsCalls()[2]),
              "{\"time\":2.5,\"operation\":\"trackEvent\",\"parameters\":[\"bad \xEF\xBF\xBD "
              "byte\"]}");
}

TEST(ZellKitAnalyticsNoEngineTest, RecordsAtTimeZero) {
    sdk::Reset();
    ZellKit::trackRewardedOffer("a", "b");
    ASSERT_EQ(sdk::AnalyticsCalls().size(), 1u);
    EXPECT_EQ(sdk::AnalyticsLine(sdk::AnalyticsCalls()[0]),
              R"({"time":0,"operation":"trackRewardedOffer","parameters":["a","b"]})");
    sdk::Reset();
}

TEST_F(ZellKitAnalyticsTest, AppendsOneLinePerCallToTheDataFolderFile) {
    TempFolder temp;
    const std::filesystem::path file = temp.Path() / "analytics.jsonl";
    // A file from an earlier run is appended to, not replaced.
    temp.Write("analytics.jsonl", "{\"earlier\":true}\n");
    sdk::SetDataFolder(temp.Path());
    EXPECT_EQ(sdk::AnalyticsFile(), file);

    ZellKit::trackApplicationLoaded();
    engine.Step(0.25);
    ZellKit::trackSoftIncome(1, 2, "p", "e");
    EXPECT_EQ(FileLines(file),
              (std::vector<std::string>{
                  R"({"earlier":true})",
                  R"({"time":0,"operation":"trackApplicationLoaded","parameters":[]})",
                  R"({"time":0.25,"operation":"trackSoftIncome","parameters":[1,2,"p","e"]})"}));

    // Memory only again: the file stays as it was, the calls are still kept.
    sdk::SetDataFolder({});
    EXPECT_TRUE(sdk::AnalyticsFile().empty());
    ZellKit::trackEvent("unwritten");
    EXPECT_EQ(FileLines(file).size(), 3u);
    EXPECT_EQ(sdk::AnalyticsCalls().size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ZellKitAnalyticsTest, MemoryKeepsTheNewestCallsUpToItsBoundAndTheFileKeepsEveryOne) {
    TempFolder temp;
    sdk::SetDataFolder(temp.Path());
    const int total = static_cast<int>(sdk::MaxKeptAnalyticsCalls) + 5;
    for (int i = 0; i < total; ++i) {
        ZellKit::trackEvent("count", i);
    }
    const std::vector<sdk::AnalyticsCall>& kept = sdk::AnalyticsCalls();
    ASSERT_EQ(kept.size(), sdk::MaxKeptAnalyticsCalls);
    EXPECT_EQ(kept.front().parameters, R"(["count",5])") << "the five oldest went";
    EXPECT_EQ(kept.back().parameters, "[\"count\"," + std::to_string(total - 1) + "]");

    const std::vector<std::string> lines = FileLines(temp.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(total));
    EXPECT_EQ(lines.front(), R"({"time":0,"operation":"trackEvent","parameters":["count",0]})");
}

// Two runs appending to one file: each line names its run, so the runs can be told apart; an id
// with quotes is still one JSON string, and Reset drops the id.
TEST_F(ZellKitAnalyticsTest, EachLineCarriesTheRunIdOfItsCall) {
    TempFolder temp;
    const std::filesystem::path file = temp.Path() / "analytics.jsonl";
    sdk::SetDataFolder(temp.Path());
    sdk::SetRunId("first");
    ZellKit::trackEvent("a");
    sdk::SetRunId("second \"run\"");
    ZellKit::trackEvent("b");
    EXPECT_EQ(sdk::RunId(), "second \"run\"");
    EXPECT_EQ(sdk::AnalyticsCalls()[0].run, "first");

    EXPECT_EQ(
        FileLines(file),
        (std::vector<std::string>{
            R"({"time":0,"operation":"trackEvent","parameters":["a"],"run":"first"})",
            R"({"time":0,"operation":"trackEvent","parameters":["b"],"run":"second \"run\""})",
        }));
    sdk::Reset();
    EXPECT_EQ(sdk::RunId(), "");
}

TEST_F(ZellKitAnalyticsTest, AFailedWriteIsLoggedOncePerFolderAndKeepsTheCalls) {
    TempFolder temp;
    sdk::SetDataFolder(temp.Path() / "missing");
    ZellKit::trackEvent("a");
    ZellKit::trackEvent("b");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics.jsonl"));
    EXPECT_EQ(sdk::AnalyticsCalls().size(), 2u);

    // A folder that is a file cannot hold it either; setting it is a fresh start for the log.
    temp.Write("plain", "x");
    sdk::SetDataFolder(temp.Path() / "plain");
    ZellKit::trackEvent("c");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "missing"));
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A link planted at the file's name is not written through: its target keeps what it held, and
// the failure is said once.
TEST_F(ZellKitAnalyticsTest, IsNeverAppendedThroughALink) {
    TempFolder temp;
    temp.Write("target", "not analytics\n");
    std::filesystem::create_symlink(temp.Path() / "target", temp.Path() / "analytics.jsonl");
    sdk::SetDataFolder(temp.Path());

    ZellKit::trackEvent("a");
    ZellKit::trackEvent("b");

    EXPECT_EQ(FileText(temp.Path() / "target"), "not analytics\n");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it is a link"));
    EXPECT_EQ(sdk::AnalyticsCalls().size(), 2u);
}

// A write the disk cuts short leaves no part of its record: the file keeps whole lines only, and
// the next record after room came back starts a line of its own. The disk's end is the child's
// file size limit (RLIMIT_FSIZE), which lets a write through up to the limit and no further.
TEST_F(ZellKitAnalyticsTest, ARecordIsWrittenWholeOrNotAtAll) {
    TempFolder temp;
    const std::filesystem::path file = temp.Path() / "analytics.jsonl";
    temp.Write("analytics.jsonl", "{\"earlier\":true}\n");
    sdk::SetDataFolder(temp.Path());
    const test_support::ForkedResult child = test_support::RunForked(
        [&file](std::ostream& out) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = std::filesystem::file_size(file) + 10;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                out << "cannot limit the file size";
                return 5;
            }
            ZellKit::trackEvent("a record far longer than the ten bytes left");
            limit.rlim_cur = unlimited;
            setrlimit(RLIMIT_FSIZE, &limit);
            ZellKit::trackEvent("after");
            out << FileText(file);
            return 0;
        },
        60.0);
    ASSERT_TRUE(child.finished) << child.text;
    ASSERT_EQ(child.code, 0) << child.text;
    EXPECT_EQ(child.text, "{\"earlier\":true}\n"
                          R"({"time":0,"operation":"trackEvent","parameters":["after"]})"
                          "\n");
}

// A torn line an earlier process left at the end (a power cut mid-write) is cut off before the
// first record of this one, so every line of the file is a whole record.
TEST_F(ZellKitAnalyticsTest, ATornLineLeftAtTheEndIsCutOffBeforeTheNextRecord) {
    TempFolder temp;
    const std::filesystem::path file = temp.Path() / "analytics.jsonl";
    temp.Write("analytics.jsonl", "{\"earlier\":true}\n{\"time\":3,\"opera");
    sdk::SetDataFolder(temp.Path());

    ZellKit::trackEvent("a");
    ZellKit::trackEvent("b");

    EXPECT_EQ(FileLines(file), (std::vector<std::string>{
                                   R"({"earlier":true})",
                                   R"({"time":0,"operation":"trackEvent","parameters":["a"]})",
                                   R"({"time":0,"operation":"trackEvent","parameters":["b"]})"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "torn line"), 1u);
}

TEST_F(ZellKitAnalyticsTest, ClearForgetsTheCallsAndResetAlsoTheFolder) {
    TempFolder temp;
    sdk::SetDataFolder(temp.Path());
    ZellKit::trackEvent("a");
    sdk::ClearAnalytics();
    EXPECT_TRUE(sdk::AnalyticsCalls().empty());
    ZellKit::trackEvent("b");
    EXPECT_EQ(FileLines(temp.Path() / "analytics.jsonl").size(), 2u);

    sdk::Reset();
    EXPECT_TRUE(sdk::AnalyticsCalls().empty());
    EXPECT_TRUE(sdk::AnalyticsFile().empty());
    ZellKit::trackEvent("c");
    EXPECT_EQ(FileLines(temp.Path() / "analytics.jsonl").size(), 2u);
}

} // namespace
} // namespace sdk_tests
