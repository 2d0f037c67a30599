// The bundle-load analytics: the reports the analytics reporter sends, their sizes, times,
// connection texts and error texts.

#include "game/foundation/remote/AssetBundleAnalytics.h"

#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/RealServices.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using game_tests::BundleLoadReport;
using game_tests::BundleLoadReports;

// Tests set the network and memory with Configure, step the clock and call the trackers. They then
// read back what the running reporter sent, as a list in order of sending.
class AssetBundleAnalyticsTest : public ::testing::Test {
protected:
    AssetBundleAnalyticsTest() {
        // The start time is static and survives from one test to the next, so each test begins by
        // clearing it.
        AssetBundleAnalytics::loadAssetBundleTime = 0.0f;
        analytics = game_tests::StartTestReporter();
    }

    // Builds fresh settings on each call, so anything not passed here goes back to its default and
    // does not carry over from an earlier call.
    void Configure(ZellKitNetwork network, long long freeMemory = 1024) {
        sdk::SdkSettings settings;
        settings.network = network;
        settings.freeMemory = freeMemory;
        sdk::Configure(settings);
    }

    game_tests::GameTestWorld world;
    // Declared after the world, so the reporter is destroyed before the world is.
    game_tests::TestReporter analytics;
};

TEST_F(AssetBundleAnalyticsTest, StartedReportsTheDownloadWithLoadTimeZero) {
    Configure(ZellKitNetwork::Mobile, 3072);
    // 5 frames of 0.25 s put the clock at 1.25 s. The start keeps that as its time, yet the report
    // it sends carries a load time of 0.
    world.StepFrames(5, 0.25);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("Location_2", "9f0c", 524288000, "network");
    EXPECT_FLOAT_EQ(AssetBundleAnalytics::loadAssetBundleTime, 1.25f);
    std::vector<BundleLoadReport> reports = BundleLoadReports();
    ASSERT_EQ(reports.size(), 1u);
    const engine::Json& data = reports[0].context;
    EXPECT_EQ(reports[0].kind, "started");
    EXPECT_EQ(data.at("bundle_name"), "Location_2");
    EXPECT_EQ(data.at("bundle_hash"), "9f0c");
    EXPECT_EQ(data.at("connection_type"), "mobile");
    // The memory is sent as text, while the file size below is sent as a number.
    EXPECT_EQ(data.at("available_ram"), "3072");
    // 524288000 bytes / 1048576 = 500, so the size is in whole megabytes.
    EXPECT_EQ(data.at("file_size"), 500);
    EXPECT_EQ(data.at("source"), "network");
    EXPECT_EQ(reports[0].loadTime, 0);
    // The key is absent altogether in a report without an error, not present with an empty text.
    EXPECT_FALSE(data.contains("error_reason"));
}

TEST_F(AssetBundleAnalyticsTest, LoadTimesAreWholeSecondsOfRealTimeSinceTheLastStart) {
    struct Case {
        int framesBefore; // of 0.1 s each, before the end
        int expectedSeconds;
    };
    // The time is cut down, not rounded: 2.9 s gives 2, 3.0 s gives 3, 0.9 s gives 0 and 3.5 s
    // gives 3.
    const Case cases[] = {{29, 2}, {30, 3}, {9, 0}, {35, 3}};
    for (const Case& c : cases) {
        // Cleared in each round, so index 0 is this round's start and index 1 its completion.
        sdk::ClearAnalytics();
        // Moves the clock before the start, so a time counted from anything earlier than this
        // start would come out too long.
        world.StepFrames(3, 0.1);
        AssetBundleAnalytics::TrackLevelBundleLoadStarted("L", "h", 10, "network");
        // A load time measured in scaled game time would be 0 in all four cases.
        world.Engine().GetClock().SetTimeScale(0.0f); // real time runs on while paused
        world.StepFrames(c.framesBefore, 0.1);
        world.Engine().GetClock().SetTimeScale(1.0f);
        AssetBundleAnalytics::TrackLevelBundleLoadCompleted("L", "h", 10, "network");
        std::vector<BundleLoadReport> reports = BundleLoadReports();
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[1].kind, "completed");
        EXPECT_EQ(reports[1].loadTime, c.expectedSeconds) << c.framesBefore << " frames";
    }
}

TEST_F(AssetBundleAnalyticsTest, FailedCarriesTheErrorTextAndTimesFromTheMostRecentStart) {
    Configure(ZellKitNetwork::None);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("A", "h1", 0, "network");
    // A starts 5 s before B, and B fails 1.5 s after its own start. One start time is kept for all
    // loads, so B's start replaces A's: the result is 1, where counting from A would give 6.
    world.StepFrames(50, 0.1);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("B", "h2", 0, "network");
    world.StepFrames(15, 0.1);
    AssetBundleAnalytics::TrackLevelBundleLoadFailed("B", "h2", 1048575, "network",
                                                     "Cannot connect to destination host");
    std::vector<BundleLoadReport> reports = BundleLoadReports();
    ASSERT_EQ(reports.size(), 3u);
    const engine::Json& data = reports[2].context;
    EXPECT_EQ(reports[2].kind, "failed");
    EXPECT_EQ(reports[2].loadTime, 1);
    // 1048575 is one byte short of a megabyte.
    EXPECT_EQ(data.at("file_size"), 0) << "0.99999905 MB truncates to 0";
    EXPECT_EQ(data.at("connection_type"), "off");
    EXPECT_EQ(data.at("error_reason"), "Cannot connect to destination host");
    // The error text of the failure must not turn up in the report of a start.
    EXPECT_FALSE(reports[0].context.contains("error_reason"));
}

TEST_F(AssetBundleAnalyticsTest, ConnectionTypeFollowsTheReachability) {
    const std::pair<ZellKitNetwork, const char*> cases[] = {
        {ZellKitNetwork::None, "off"},
        {ZellKitNetwork::Mobile, "mobile"},
        {ZellKitNetwork::Local, "wifi"},
    };
    for (const auto& [network, text] : cases) {
        // The connection is read at the time of the call, so a change of the settings shows at
        // once.
        Configure(network);
        EXPECT_EQ(AssetBundleAnalytics::GetConnectionType(), text);
    }
}

TEST_F(AssetBundleAnalyticsTest, FreeMemoryPastTheIntRangeIsReportedAtItsLimit) {
    // The value is held at the limits of a 32-bit int and does not wrap: 5000000000 cut to 32 bits
    // would be 705032704. The limit itself passes through unchanged.
    const std::vector<std::pair<long long, std::string>> cases = {
        {5000000000LL, "2147483647"},
        {std::numeric_limits<long long>::max(), "2147483647"},
        {2147483647LL, "2147483647"},
        {-5000000000LL, "-2147483648"},
    };
    for (const auto& [freeMemory, text] : cases) {
        SCOPED_TRACE(freeMemory);
        Configure(ZellKitNetwork::Local, freeMemory);
        AssetBundleAnalytics::TrackLevelBundleLoadStarted("Location_2", "h", 1, "network");
        std::vector<BundleLoadReport> reports = BundleLoadReports();
        // Nothing is cleared between the cases, so the newest report is the last one. The check
        // for an empty list comes first, because back() on an empty vector is undefined.
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().context.at("available_ram"), text);
    }
}

// Uses no fixture, because the fixture would start a reporter.
TEST(AssetBundleAnalyticsWithoutReporter, TheTimeIsStillKeptAndNothingIsSent) {
    game_tests::GameTestWorld world;
    AssetBundleAnalytics::loadAssetBundleTime = 0.0f;
    world.StepFrames(4, 0.5);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("A", "h", 1, "network");
    AssetBundleAnalytics::TrackLevelBundleLoadCompleted("A", "h", 1, "network");
    // 4 frames of 0.5 s make 2.0 s. The start time is kept whether or not there is a reporter to
    // send it.
    EXPECT_FLOAT_EQ(AssetBundleAnalytics::loadAssetBundleTime, 2.0f);
    EXPECT_TRUE(sdk::AnalyticsCalls().empty());
}

} // namespace
