// The bundle-load analytics: the records handed to the analytics reporter, their sizes, times,
// connection texts and error texts.

#include "game/foundation/remote/AssetBundleAnalytics.h"

#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Report {
    std::string kind;
    AssetBundleAnalyticsData data;
};

class AssetBundleAnalyticsTest : public ::testing::Test {
protected:
    AssetBundleAnalyticsTest() {
        AssetBundleAnalytics::loadAssetBundleTime = 0.0f;
        AssetBundleAnalytics::SetReporter(BundleLoadReporter{
            [this](const AssetBundleAnalyticsData& data) {
                reports.push_back({"started", data});
            },
            [this](const AssetBundleAnalyticsData& data) {
                reports.push_back({"completed", data});
            },
            [this](const AssetBundleAnalyticsData& data) {
                reports.push_back({"failed", data});
            },
        });
    }
    ~AssetBundleAnalyticsTest() override { AssetBundleAnalytics::SetReporter({}); }

    void Configure(ZellKitNetwork network, long long freeMemory = 1024) {
        sdk::SdkSettings settings;
        settings.network = network;
        settings.freeMemory = freeMemory;
        sdk::Configure(settings);
    }

    game_tests::GameTestWorld world;
    std::vector<Report> reports;
};

TEST_F(AssetBundleAnalyticsTest, StartedReportsTheDownloadWithLoadTimeZero) {
    Configure(ZellKitNetwork::Mobile, 3072);
    world.StepFrames(5, 0.25);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("Location_2", "9f0c", 524288000, "network");
    EXPECT_FLOAT_EQ(AssetBundleAnalytics::loadAssetBundleTime, 1.25f);
    ASSERT_EQ(reports.size(), 1u);
    const AssetBundleAnalyticsData& data = reports[0].data;
    EXPECT_EQ(reports[0].kind, "started");
    EXPECT_EQ(data.bundleName, "Location_2");
    EXPECT_EQ(data.bundleHash, "9f0c");
    EXPECT_EQ(data.connectionType, "mobile");
    EXPECT_EQ(data.availableRam, 3072);
    EXPECT_EQ(data.fileSize, 500);
    EXPECT_EQ(data.source, "network");
    EXPECT_EQ(data.loadTime, 0);
    EXPECT_EQ(data.errorReason, "");
}

TEST_F(AssetBundleAnalyticsTest, LoadTimesAreWholeSecondsOfRealTimeSinceTheLastStart) {
    struct Case {
        int framesBefore; // of 0.1 s each, before the end
        int expectedSeconds;
    };
    const Case cases[] = {{29, 2}, {30, 3}, {9, 0}, {35, 3}};
    for (const Case& c : cases) {
        reports.clear();
        world.StepFrames(3, 0.1);
        AssetBundleAnalytics::TrackLevelBundleLoadStarted("L", "h", 10, "network");
        world.Engine().GetClock().SetTimeScale(0.0f); // real time runs on while paused
        world.StepFrames(c.framesBefore, 0.1);
        world.Engine().GetClock().SetTimeScale(1.0f);
        AssetBundleAnalytics::TrackLevelBundleLoadCompleted("L", "h", 10, "network");
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[1].kind, "completed");
        EXPECT_EQ(reports[1].data.loadTime, c.expectedSeconds) << c.framesBefore << " frames";
    }
}

TEST_F(AssetBundleAnalyticsTest, FailedCarriesTheErrorTextAndTimesFromTheMostRecentStart) {
    Configure(ZellKitNetwork::None);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("A", "h1", 0, "network");
    world.StepFrames(50, 0.1);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("B", "h2", 0, "network");
    world.StepFrames(15, 0.1);
    AssetBundleAnalytics::TrackLevelBundleLoadFailed("B", "h2", 1048575, "network",
                                                     "Cannot connect to destination host");
    ASSERT_EQ(reports.size(), 3u);
    const AssetBundleAnalyticsData& data = reports[2].data;
    EXPECT_EQ(reports[2].kind, "failed");
    EXPECT_EQ(data.loadTime, 1);
    EXPECT_EQ(data.fileSize, 0) << "0.99999905 MB truncates to 0";
    EXPECT_EQ(data.connectionType, "off");
    EXPECT_EQ(data.errorReason, "Cannot connect to destination host");
    EXPECT_EQ(reports[0].data.errorReason, "");
}

TEST_F(AssetBundleAnalyticsTest, ConnectionTypeFollowsTheReachability) {
    const std::pair<ZellKitNetwork, const char*> cases[] = {
        {ZellKitNetwork::None, "off"},
        {ZellKitNetwork::Mobile, "mobile"},
        {ZellKitNetwork::Local, "wifi"},
    };
    for (const auto& [network, text] : cases) {
        Configure(network);
        EXPECT_EQ(AssetBundleAnalytics::GetConnectionType(), text);
    }
}

TEST_F(AssetBundleAnalyticsTest, WithoutAReporterTheTimeIsStillKept) {
    AssetBundleAnalytics::SetReporter({});
    world.StepFrames(4, 0.5);
    AssetBundleAnalytics::TrackLevelBundleLoadStarted("A", "h", 1, "network");
    AssetBundleAnalytics::TrackLevelBundleLoadCompleted("A", "h", 1, "network");
    EXPECT_FLOAT_EQ(AssetBundleAnalytics::loadAssetBundleTime, 2.0f);
    EXPECT_TRUE(reports.empty());
}

} // namespace
