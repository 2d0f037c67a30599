// The stand-in's advertisements: what each placement answers and pays, premium, the closing steps
// at the next frame (also when nothing was shown), the record of ad calls, and the --sdk file's
// "ads" member.

#include "sdk/Ads.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <memory>
#include <vector>

namespace sdk_tests {
namespace {

using test_support::TempFolder;

// What one placement's ads did, seen from the caller.
struct Observed {
    bool interstitialAvailable = false;
    bool interstitialShown = false;
    bool rewardedAvailable = false;
    // A count and a list rather than flags, so that a step that runs twice shows up as well as one
    // that never runs.
    int interstitialClosings = 0;
    std::vector<bool> rewardedVerdicts;
};

// Asks everything of one placement, then lets one frame pass for the closing steps.
Observed AskEverything(engine::Engine& engine, const std::string& place) {
    // Shared with the closing steps, which run after the calls that received them. Each holds its
    // own reference, so the object stays alive as long as a step waits.
    auto observed = std::make_shared<Observed>();
    observed->interstitialAvailable = ZellKit::isInterstitialAvailable(place, 0);
    observed->interstitialShown = ZellKit::showInterstitial(
        place, [observed] { ++observed->interstitialClosings; }, 0);
    observed->rewardedAvailable = ZellKit::isRewardedAvailable(place);
    ZellKit::showRewarded(place,
                          [observed](bool paid) { observed->rewardedVerdicts.push_back(paid); });
    // Nothing runs inside the calls.
    EXPECT_EQ(observed->interstitialClosings, 0);
    EXPECT_TRUE(observed->rewardedVerdicts.empty());
    engine.Step(0.1);
    return *observed;
}

// One row: the placement, premium on or off, and what must be seen. paid is false wherever no ad
// is available, whatever the configured reward flag says.
struct PlacementCase {
    std::string place;
    bool premium;
    bool available; // both kinds
    bool paid;
};

using ZellKitAdsTest = SdkTest;

TEST_F(ZellKitAdsTest, EachPlacementAnswersAndPaysAsConfigured) {
    const std::map<std::string, sdk::AdOutcome> ads = {
        {"paying", {true, true}},
        {"no_fill", {false, true}},
        {"skipped", {true, false}},
        {"nothing", {false, false}},
    };
    // no_fill is configured to pay, yet gives an unpaid verdict because it has no ad. unlisted
    // behaves like {true, true}. Premium turns every placement it is tried on here into one with
    // no ad.
    const std::vector<PlacementCase> table = {
        {"paying", false, true, true},   {"no_fill", false, false, false},
        {"skipped", false, true, false}, {"nothing", false, false, false},
        {"unlisted", false, true, true}, {"paying", true, false, false},
        {"skipped", true, false, false}, {"unlisted", true, false, false},
    };
    for (const PlacementCase& c : table) {
        SCOPED_TRACE(c.place + (c.premium ? " premium" : ""));
        // Without this, premium and the record would carry over between rows. Reset also forgets
        // the configured outcomes, so Configure has to follow it.
        sdk::Reset();
        sdk::SdkSettings settings;
        settings.ads = ads;
        sdk::Configure(settings);
        if (c.premium) {
            ZellKit::enablePremium();
        }
        EXPECT_EQ(ZellKit::isPremium(), c.premium);

        const Observed seen = AskEverything(engine, c.place);
        EXPECT_EQ(seen.interstitialAvailable, c.available);
        EXPECT_EQ(seen.interstitialShown, c.available);
        EXPECT_EQ(seen.rewardedAvailable, c.available);
        // The closing steps run exactly once, whether or not an ad was there.
        EXPECT_EQ(seen.interstitialClosings, 1);
        EXPECT_EQ(seen.rewardedVerdicts, std::vector<bool>{c.paid});

        // The last member is availability for the first three calls but the payout for
        // showRewarded: skipped without premium records true three times and then false.
        const std::vector<sdk::AdCall> expected = {
            {"isInterstitialAvailable", c.place, 0, c.available},
            {"showInterstitial", c.place, 0, c.available},
            {"isRewardedAvailable", c.place, 0, c.available},
            {"showRewarded", c.place, 0, c.paid},
        };
        EXPECT_EQ(sdk::AdCalls(), expected);
    }
}

TEST_F(ZellKitAdsTest, RecordsTheCooldownAndClearsTheRecordOnRequest) {
    ZellKit::isInterstitialAvailable("a", 30);
    ZellKit::showInterstitial("b", nullptr, 45);
    EXPECT_EQ(sdk::AdCalls(), (std::vector<sdk::AdCall>{{"isInterstitialAvailable", "a", 30, true},
                                                        {"showInterstitial", "b", 45, true}}));
    sdk::ClearAdCalls();
    EXPECT_TRUE(sdk::AdCalls().empty());
    // An empty closing step is allowed and simply not run.
    engine.StepFrames(2, 0.1);
    EXPECT_TRUE(sdk::AdCalls().empty());
}

TEST_F(ZellKitAdsTest, TheRecordKeepsTheNewestCallsUpToItsBound) {
    // The cooldown serves as a serial number. With five calls over the bound, numbers 0 to 4 are
    // dropped, so the front holds 5 and the back total - 1.
    const int total = static_cast<int>(sdk::MaxKeptAdCalls) + 5;
    for (int i = 0; i < total; ++i) {
        ZellKit::isInterstitialAvailable("a", i);
    }
    const std::vector<sdk::AdCall>& kept = sdk::AdCalls();
    ASSERT_EQ(kept.size(), sdk::MaxKeptAdCalls);
    EXPECT_EQ(kept.front(), (sdk::AdCall{"isInterstitialAvailable", "a", 5, true}))
        << "the five oldest went";
    EXPECT_EQ(kept.back().cooldown, total - 1);
}

TEST_F(ZellKitAdsTest, ClosingStepsRunAtTheNextFrameInCallOrderOnce) {
    sdk::SdkSettings settings;
    settings.ads["broken"] = {false, false};
    sdk::Configure(settings);
    std::vector<std::string> journal;
    // Both kinds and both outcomes are mixed, so separate queues per kind, or a failed ad closing
    // ahead of its turn, would change the journal.
    ZellKit::showInterstitial(
        "broken", [&] { journal.push_back("failed interstitial"); }, 0);
    ZellKit::showRewarded("paying",
                          [&](bool paid) { journal.push_back(paid ? "paid" : "unpaid"); });
    ZellKit::showRewarded("broken",
                          [&](bool paid) { journal.push_back(paid ? "paid" : "unpaid"); });
    ZellKit::showInterstitial(
        "paying", [&] { journal.push_back("interstitial"); }, 0);
    EXPECT_TRUE(journal.empty());

    engine.Step(0.1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"failed interstitial", "paid", "unpaid", "interstitial"}));
    engine.StepFrames(3, 0.1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ZellKitAdsTest, AStepAskedForDuringAFrameWaitsForTheNextOne) {
    int closings = 0;
    bool asked = false;
    const int hook = engine.AddHook(engine::FramePhase::AfterRoutines, [&] {
        // The hook stays in place for both frames; the flag limits it to one request, so exactly
        // one closing is expected.
        if (!asked) {
            asked = true;
            ZellKit::showInterstitial(
                "x", [&] { ++closings; }, 0);
        }
    });
    engine.Step(0.1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(closings, 0);
    engine.Step(0.1);
    EXPECT_EQ(closings, 1);
    // The hook captures locals of this test by reference while the engine belongs to the fixture,
    // so it is removed before they go out of scope.
    engine.RemoveHook(hook);
}

TEST_F(ZellKitAdsTest, AClosingStepMayAskForTheNextAd) {
    std::vector<bool> verdicts;
    ZellKit::showRewarded("first", [&](bool paid) {
        verdicts.push_back(paid);
        // Premium takes hold for the second request, made inside the first verdict. That request
        // closes a frame later with false, which gives true alone after one Step and true, false
        // after two.
        ZellKit::enablePremium();
        ZellKit::showRewarded("second", [&](bool again) { verdicts.push_back(again); });
    });
    engine.Step(0.1);
    EXPECT_EQ(verdicts, std::vector<bool>{true});
    engine.Step(0.1);
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false}));
}

TEST(ZellKitAdsLifetimeTest, StepsOfAnEngineThatIsGoneNeverRunAndWithoutOneTheyAreDropped) {
    sdk::Reset();
    engine::LogCapture log;
    // Each callback holds a copy of this pointer, so the use count tells whether the waiting steps
    // were freed and the value whether any ran.
    auto ran = std::make_shared<int>(0);
    {
        engine::Engine engine;
        ZellKit::showInterstitial(
            "a", [ran] { ++*ran; }, 0);
        ZellKit::showRewarded("b", [ran](bool) { ++*ran; });
        // Destroyed with both steps still waiting: they are freed, not run.
    }
    EXPECT_EQ(*ran, 0);
    EXPECT_EQ(ran.use_count(), 1) << "the waiting steps were not freed";

    // No engine at all: the answer still comes, the step cannot run and says so.
    EXPECT_TRUE(ZellKit::showInterstitial(
        "c", [ran] { ++*ran; }, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"c\""));
    {
        // A later engine must not pick up the dropped step, so two frames leave the count at 0.
        engine::Engine later;
        later.StepFrames(2, 0.1);
    }
    EXPECT_EQ(*ran, 0);
    // The SDK's state is global, so the calls recorded here are cleared for tests that follow in
    // the same process.
    sdk::Reset();
}

TEST_F(ZellKitAdsTest, ResetForgetsOutcomesPremiumAndTheRecord) {
    sdk::SdkSettings settings;
    settings.ads["a"] = {false, false};
    sdk::Configure(settings);
    ZellKit::enablePremium();
    ZellKit::isRewardedAvailable("b");
    sdk::Reset();
    EXPECT_FALSE(ZellKit::isPremium());
    EXPECT_TRUE(sdk::AdCalls().empty());
    // True needs both the outcome of "a" and premium to be forgotten, as either alone would make
    // the answer false.
    EXPECT_TRUE(ZellKit::isRewardedAvailable("a"));
}

// ---- the --sdk file's "ads" member ----

TEST(SdkAdsFileTest, ReadsEachPlacementWithBothFlagsOptional) {
    TempFolder temp;
    temp.Write("sdk.json", R"({ "ads": {
        "plain": {},
        "no_fill": { "available": false },
        "skipped": { "rewarded": false },
        "nothing": { "rewarded": false, "available": false }
    } })");
    const sdk::SdkSettings read = sdk::ReadSdkSettings(temp.Path() / "sdk.json");
    ASSERT_EQ(read.ads.size(), 4u);
    // A flag left out counts as true, so plain gives {true, true} and no_fill changes availability
    // alone.
    const std::vector<std::pair<std::string, sdk::AdOutcome>> expected = {
        {"plain", {true, true}},
        {"no_fill", {false, true}},
        {"skipped", {true, false}},
        {"nothing", {false, false}},
    };
    for (const auto& [place, outcome] : expected) {
        SCOPED_TRACE(place);
        ASSERT_EQ(read.ads.count(place), 1u);
        EXPECT_EQ(read.ads.at(place).available, outcome.available);
        EXPECT_EQ(read.ads.at(place).rewarded, outcome.rewarded);
    }

    // A file without the member is accepted and lists no placement.
    temp.Write("none.json", R"({ "network": "none" })");
    EXPECT_TRUE(sdk::ReadSdkSettings(temp.Path() / "none.json").ads.empty());
}

TEST(SdkAdsFileTest, RefusesAMalformedAdsMemberWithOneLine) {
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> mentions;
    };
    // The mentions are fragments the error must contain, such as the path of the offending member
    // and the type that was found. Nothing is converted, so the number 0 is not taken as false. An
    // unknown name is refused; if it were ignored, "availabel" would leave the flag at its default
    // of true.
    const std::vector<Case> table = {
        {"NotAnObject", R"({ "ads": [ "a" ] })", {"\"ads\"", "an array"}},
        {"EntryNotAnObject", R"({ "ads": { "a": true } })", {"\"ads\".\"a\"", "a boolean"}},
        {"FlagAsText",
         R"({ "ads": { "a": { "available": "no" } } })",
         {"\"ads\".\"a\".\"available\"", "a boolean", "a string"}},
        {"FlagAsNumber",
         R"({ "ads": { "b": { "rewarded": 0 } } })",
         {"\"ads\".\"b\".\"rewarded\"", "an integer"}},
        {"MisspeltFlag",
         R"({ "ads": { "a": { "availabel": false } } })",
         {"\"ads\".\"a\"", "unknown member \"availabel\""}},
    };
    TempFolder temp;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = temp.Path() / (c.name + ".json");
        temp.Write(c.name + ".json", c.text);
        ExpectOneLineNaming(ErrorOf([&] { sdk::ReadSdkSettings(file); }), file, c.mentions);
    }
}

} // namespace
} // namespace sdk_tests
