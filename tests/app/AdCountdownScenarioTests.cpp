// The shipped count-down script on the bundled content (ad-countdown.json with its SDK file, whose
// remote pop-up table asks for the count-down before the interstitial that follows a tile
// opening): the hero plays the first loop, and as the yard opens the main scene's count-down
// pop-up fades in and counts 3, 2, 1 with the hero still in the player's hands; then it gives the
// hero a gift of the nearest can's resource and holds it, the close button live, until the script
// taps it; the interstitial is shown then, not before, and the stick moves the hero again.

#include "tests/app/ScriptRun.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/shop_ads/InterCountdownUI.h"
#include "sdk/Ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double RunSeconds = 16.0;
constexpr double CloseTap = 14.0;
const std::string TileOpenPlace = "ad_interstitial_tile_open";

// What the pop-up and the hero showed in one frame.
struct Frame {
    double time = 0.0;
    float alpha = 0.0f;
    std::string count;
    std::string gift;
    bool closeLive = false;
    bool heroControl = true;
};

class AdCountdownScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        frames = new std::vector<Frame>();
        run = new ScriptRun(
            temp->Path() / "data", "ad-countdown.json", RunSeconds,
            [] {
                Frame frame;
                frame.time = engine::Engine::Get().GetClock().Time();
                if (const auto* popUp = engine::FindFirstOfType<InterCountdownUI>()) {
                    if (popUp->canvasGroup) {
                        frame.alpha = popUp->canvasGroup->Alpha();
                    }
                    if (popUp->countDownText) {
                        frame.count = popUp->countDownText->Text();
                    }
                    if (popUp->resText) {
                        frame.gift = popUp->resText->Text();
                    }
                    frame.closeLive = popUp->closeButton && popUp->closeButton->IsInteractable();
                }
                if (const auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
                    frame.heroControl = hero->IsPlayerControl();
                }
                frames->push_back(frame);
            },
            "ad-countdown.sdk.json");
        // The SDK stand-in keeps its calls until the next run starts.
        adCalls = sdk::AdCalls();
    }
    static void TearDownTestSuite() {
        delete run;
        delete frames;
        delete temp;
    }

    static const Frame& FrameAt(double time) {
        for (const Frame& frame : *frames) {
            if (frame.time >= time - 1e-9) {
                return frame;
            }
        }
        return frames->back();
    }
    // The gift's amount, from its line.
    static std::optional<int> GiftAmount() {
        const std::regex pattern("a gift of ([0-9]+) of resource 1 \\('Bottles'\\)");
        for (const std::string& line : run->Containing("interstitial count-down: a gift")) {
            std::smatch match;
            if (std::regex_search(line, match, pattern)) {
                return std::stoi(match[1].str());
            }
        }
        return std::nullopt;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline std::vector<Frame>* frames = nullptr;
    static inline std::vector<sdk::AdCall> adCalls;
};

TEST_F(AdCountdownScenario, TheRunEndsCleanWithEveryStepPlayed) {
    ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u) << "the close tap found a live button";
    EXPECT_EQ(run->summary.errors, 0u);
    EXPECT_EQ(run->Containing("input step").size(), 8u);
}

TEST_F(AdCountdownScenario, TheYardsOpeningStartsTheCountdownWhichCountsThreeTwoOne) {
    ASSERT_EQ(run->Containing("interstitial count-down: 3 s before the ad").size(), 1u);
    EXPECT_LT(FirstLine(*run, "blocker 'Yard Pile': opens tile 202"),
              FirstLine(*run, "interstitial count-down: 3 s before the ad"));
    std::vector<std::string> counted;
    double started = -1.0;
    for (const Frame& frame : *frames) {
        if (frame.count.rfind("Ad in ", 0) == 0 &&
            (counted.empty() || counted.back() != frame.count)) {
            counted.push_back(frame.count);
            if (started < 0.0) {
                started = frame.time;
            }
        }
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Ad in 3", "Ad in 2", "Ad in 1"}))
        << "the default message, each number for a second";
    ASSERT_GT(started, 0.0);
    EXPECT_GT(FrameAt(started + 0.6).alpha, 0.99f) << "faded in over 0.5 s";
    EXPECT_TRUE(FrameAt(started + 1.5).heroControl) << "counting leaves the hero to the player";
    EXPECT_FALSE(FrameAt(started + 1.5).closeLive);
}

TEST_F(AdCountdownScenario, TheGiftIsGivenAndHeldUntilTheCloseTapAndOnlyThenTheAdRuns) {
    const std::optional<int> amount = GiftAmount();
    ASSERT_TRUE(amount) << "the nearest can's resource, 1 ('Bottles')";
    EXPECT_GE(*amount, InterCountdownUI::GiftMin);
    EXPECT_LE(*amount, InterCountdownUI::GiftMax);
    const Frame& held = FrameAt(CloseTap - 0.1);
    EXPECT_EQ(held.gift, "+" + std::to_string(*amount) + " Bottles");
    EXPECT_TRUE(held.closeLive);
    EXPECT_FALSE(held.heroControl) << "the gift holds the hero";
    EXPECT_LT(FirstLine(*run, "a gift of"), FirstLine(*run, "tap 'Countdown Close'"));
    EXPECT_EQ(run->Containing("interstitial count-down closed: the ad runs").size(), 1u);

    const Frame& after = FrameAt(CloseTap + 0.1);
    EXPECT_TRUE(after.heroControl);
    EXPECT_FALSE(after.closeLive);
    EXPECT_EQ(after.alpha, 0.0f) << "hidden at the close";
    ExpectNear(run->At(15.5), {10.92f, 0.01f, -4.0f}, 0.2f, "the stick moves the hero again");

    int held1 = 0;
    for (const auto& [type, count] : run->summary.inventory) {
        held1 = type == 1 ? count : held1;
    }
    EXPECT_EQ(held1, 10 - 8 + *amount) << "10 looted, 8 paid, the gift";

    std::vector<sdk::AdCall> shown;
    std::copy_if(adCalls.begin(), adCalls.end(), std::back_inserter(shown),
                 [](const sdk::AdCall& call) { return call.operation == "showInterstitial"; });
    ASSERT_EQ(shown.size(), 1u) << "one ad, after the close";
    EXPECT_EQ(shown[0].place, TileOpenPlace);
}

} // namespace
} // namespace app_tests
