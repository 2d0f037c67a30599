// Starting the SDK stand-in: when it reports itself ready, how it treats and hides the app key,
// the banner, the outcomes it reports, and Reset.

#include "tests/sdk/SdkTestSupport.h"

#include <vector>

namespace sdk_tests {
namespace {

// ---- ready after the configured delay of real time ----

struct DelayCase {
    std::string name;
    std::optional<double> delay;
    double frameSeconds;
    // Frames after Start until isInitialized first holds: 0 for at once, nullopt for never.
    std::optional<int> readyAfterFrames;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.name;
}

class ZellKitDelayTest : public SdkTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ZellKitDelayTest, BecomesInitializedAfterTheDelay) {
    const DelayCase& c = GetParam();
    UseDelay(c.delay);
    // Time before Start must not count towards the delay.
    engine.StepFrames(7, 0.25);
    StartWithKey(GoodKey);

    const int limit = 400;
    std::optional<int> firstReady;
    for (int frame = 0; frame <= limit && !firstReady; ++frame) {
        if (frame > 0) {
            engine.Step(c.frameSeconds);
        }
        if (ZellKit::isInitialized()) {
            firstReady = frame;
        }
    }
    EXPECT_EQ(firstReady, c.readyAfterFrames);
    EXPECT_TRUE(ZellKit::isStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Delays, ZellKitDelayTest,
    ::testing::Values(DelayCase{"Absent", std::nullopt, 0.1, 0}, DelayCase{"Zero", 0.0, 0.1, 0},
                      DelayCase{"HalfSecondTenthFrames", 0.5, 0.1, 5},
                      DelayCase{"HalfSecondSixtiethFrames", 0.5, 1.0 / 60.0, 30},
                      DelayCase{"HalfSecondOneLongFrame", 0.5, 2.0, 1},
                      DelayCase{"Never", -1.0, 1.0, std::nullopt},
                      DelayCase{"TinyNegativeIsNever", -1e-6, 1.0, std::nullopt}),
    [](const auto& info) { return info.param.name; });

using ZellKitReadyTest = SdkTest;

TEST_F(ZellKitReadyTest, CountsRealTimeSoAPausedGameStillGetsReady) {
    UseDelay(0.5);
    engine.GetClock().SetTimeScale(0.0f);
    StartWithKey(GoodKey);
    engine.Step(0.3);
    EXPECT_FALSE(ZellKit::isInitialized());
    engine.Step(0.3);
    EXPECT_EQ(engine.GetClock().Time(), 0.0);
    EXPECT_TRUE(ZellKit::isInitialized());
}

TEST_F(ZellKitReadyTest, IsNeverInitializedBeforeStart) {
    for (std::optional<double> delay : {std::optional<double>{}, std::optional<double>{0.0}}) {
        UseDelay(delay);
        engine.Step(1.0);
        EXPECT_FALSE(ZellKit::isStarted());
        EXPECT_FALSE(ZellKit::isInitialized());
    }
}

TEST_F(ZellKitReadyTest, ASecondStartIsAWarningAndKeepsTheFirstStartTime) {
    UseDelay(1.0);
    StartWithKey(GoodKey);
    engine.Step(0.6);
    StartWithKey(GoodKey);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    engine.Step(0.4);
    EXPECT_TRUE(ZellKit::isInitialized());
}

TEST_F(ZellKitReadyTest, ConfiguringAfterStartChangesTheDelayFromTheOriginalStart) {
    UseDelay(-1.0);
    StartWithKey(GoodKey);
    engine.Step(0.75);
    EXPECT_FALSE(ZellKit::isInitialized());
    UseDelay(1.0);
    EXPECT_FALSE(ZellKit::isInitialized());
    engine.Step(0.25);
    EXPECT_TRUE(ZellKit::isInitialized());
    UseDelay(-1.0);
    EXPECT_FALSE(ZellKit::isInitialized());
}

TEST(ZellKitWithoutEngineTest, NoTimePassesWithoutAnEngine) {
    sdk::Reset();
    ASSERT_FALSE(engine::Engine::IsRunning());
    sdk::SdkSettings settings;
    settings.initDelaySeconds = 0.5;
    sdk::Configure(settings);
    ZellKit::Start(ZellKitConfig{GoodKey});
    EXPECT_TRUE(ZellKit::isStarted());
    EXPECT_FALSE(ZellKit::isInitialized());
    settings.initDelaySeconds.reset();
    sdk::Configure(settings);
    EXPECT_TRUE(ZellKit::isInitialized());
    sdk::Reset();
}

// ---- the app key: checked, never logged in full ----

struct KeyCase {
    std::string name;
    std::string key;
    bool wellFormed;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class ZellKitAppKeyTest : public SdkTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ZellKitAppKeyTest, StartsAnywayAndLogsOnlyTheMaskedKey) {
    const KeyCase& c = GetParam();
    StartWithKey(c.key);

    EXPECT_TRUE(ZellKit::isStarted());
    EXPECT_TRUE(ZellKit::isInitialized());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.wellFormed ? 0u : 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "started"));
    if (c.key.empty()) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "empty"));
        return;
    }
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(c.key), std::string::npos) << entry.message;
        // Nor the key without its first letter, which would give away all that is hidden.
        EXPECT_EQ(entry.message.find(c.key.substr(1)), std::string::npos) << entry.message;
    }
    const std::string masked = c.key.front() + std::string(c.key.size() - 1, '*');
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, masked));
}

INSTANTIATE_TEST_SUITE_P(Keys, ZellKitAppKeyTest,
                         ::testing::Values(KeyCase{"SevenLowercase", GoodKey, true},
                                           KeyCase{"OtherSevenLowercase", "zzazzaz", true},
                                           KeyCase{"Empty", "", false},
                                           KeyCase{"SixLetters", "qmwneb", false},
                                           KeyCase{"EightLetters", "qmwnebyv", false},
                                           KeyCase{"Uppercase", "qmwNeby", false},
                                           KeyCase{"Digit", "qmw3eby", false},
                                           KeyCase{"Space", "qmw eby", false},
                                           KeyCase{"TrailingNewline", "qmwneby\n", false},
                                           KeyCase{"PastedTwice", "qmwnebyqmwneby", false}),
                         [](const auto& info) { return info.param.name; });

// ---- banner ----

using ZellKitBannerTest = SdkTest;

TEST_F(ZellKitBannerTest, ShowsOnlyOnceStartedAndHides) {
    ZellKit::showBanner();
    EXPECT_FALSE(ZellKit::isBannerShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "showBanner"));

    StartWithKey(GoodKey);
    ZellKit::showBanner();
    EXPECT_TRUE(ZellKit::isBannerShown());
    ZellKit::showBanner();
    EXPECT_TRUE(ZellKit::isBannerShown());
    ZellKit::hideBanner();
    EXPECT_FALSE(ZellKit::isBannerShown());
    ZellKit::hideBanner();
    EXPECT_FALSE(ZellKit::isBannerShown());
    ZellKit::showBanner();
    EXPECT_TRUE(ZellKit::isBannerShown());
}

// ---- reported outcomes and Reset ----

using ZellKitOutcomeTest = SdkTest;

void ExpectReports(const sdk::SdkSettings& expected) {
    EXPECT_EQ(ZellKit::networkReachability(), expected.network);
    EXPECT_EQ(ZellKit::serverTimestamp(), expected.serverTimestamp);
    EXPECT_EQ(ZellKit::currentLanguage(), expected.language);
    EXPECT_EQ(ZellKit::freeMemory(), expected.freeMemory);
}

TEST_F(ZellKitOutcomeTest, ReportsTheDefaultsUntilConfigured) {
    ExpectReports(sdk::SdkSettings{});
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::English);
    EXPECT_EQ(ZellKit::networkReachability(), ZellKitNetwork::Local);
    EXPECT_GT(ZellKit::freeMemory(), 0);
    EXPECT_GT(ZellKit::serverTimestamp(), 0);
}

TEST_F(ZellKitOutcomeTest, ReportsWhatWasConfigured) {
    const std::vector<sdk::SdkSettings> table = {
        {std::nullopt, ZellKitNetwork::None, 1700000000, ZellKitLanguage::French, 77, {}, {}, {}},
        {2.0, ZellKitNetwork::Mobile, 0, ZellKitLanguage::Hindi, 1, {}, {}, {}},
        {std::nullopt,
         ZellKitNetwork::Local,
         4102444800,
         ZellKitLanguage::Hungarian,
         1 << 20,
         {},
         {},
         {}},
    };
    for (const sdk::SdkSettings& settings : table) {
        SCOPED_TRACE(static_cast<int>(settings.language));
        sdk::Configure(settings);
        ExpectReports(settings);
    }
    // The SDK's misspelt alias is the same language.
    EXPECT_EQ(ZellKit::currentLanguage(), ZellKitLanguage::Hugarian);
}

TEST_F(ZellKitOutcomeTest, ResetForgetsTheStartTheBannerAndTheSettings) {
    sdk::Configure({-1.0, ZellKitNetwork::None, 5, ZellKitLanguage::Thai, 3, {}, {}, {}});
    StartWithKey(GoodKey);
    ZellKit::showBanner();
    ASSERT_TRUE(ZellKit::isBannerShown());

    sdk::Reset();
    EXPECT_FALSE(ZellKit::isStarted());
    EXPECT_FALSE(ZellKit::isInitialized());
    EXPECT_FALSE(ZellKit::isBannerShown());
    ExpectReports(sdk::SdkSettings{});

    // A fresh start after Reset is not refused as a second one, and its delay counts from now.
    engine.Step(5.0);
    UseDelay(0.5);
    log.Clear();
    StartWithKey(GoodKey);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(ZellKit::isStarted());
    EXPECT_FALSE(ZellKit::isInitialized());
    engine.Step(0.5);
    EXPECT_TRUE(ZellKit::isInitialized());
}

} // namespace
} // namespace sdk_tests
