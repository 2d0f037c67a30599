// The shipped no-ads script on the bundled content (no-ads.json with its SDK file, which has no
// rewarded ad for the workbench): the hero walks empty-handed into the melee workbench's area,
// whose rewarded pop-up offers the missing price for an ad; the tap finds no ad, so the main
// scene's no-ads text is cloned from its template over the pop-up and rises there, and nothing is
// granted.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/loading/NoInternetUIPopUp.h"
#include "sdk/Ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double RunSeconds = 8.0;
constexpr double Tap = 4.0;
const std::string Place = "ad_rewarded_get_resource_workbench";

class NoAdsScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        run = new ScriptRun(
            temp->Path() / "data", "no-ads.json", RunSeconds,
            [] {
                const double now = engine::Engine::Get().GetClock().Time();
                for (const NoInternetUIPrefab* text : engine::FindAllOfType<NoInternetUIPrefab>()) {
                    if (now < Tap) {
                        ++textsBeforeTap;
                    }
                    if (text->noInternetText) {
                        shownText = text->noInternetText->Text();
                    }
                    if (text->content) {
                        highestAlpha = std::max(highestAlpha, text->content->Alpha());
                    }
                }
            },
            "no-ads.sdk.json");
        adCalls = sdk::AdCalls();
    }
    static void TearDownTestSuite() {
        delete run;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline std::vector<sdk::AdCall> adCalls;
    static inline int textsBeforeTap = 0;
    static inline std::string shownText;
    static inline float highestAlpha = 0.0f;
};

TEST_F(NoAdsScenario, TheRunEndsCleanWithEveryStepPlayed) {
    ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u) << "the rewarded pop-up's button was live";
    EXPECT_EQ(run->summary.errors, 0u);
    EXPECT_EQ(run->Containing("input step").size(), 4u);
}

TEST_F(NoAdsScenario, ARewardedTapWithoutAnAdRaisesTheNoAdsTextAndGrantsNothing) {
    ASSERT_EQ(
        run->Containing("workbench 'Melee Workbench': offers 'pipe_2' for 6 of resource 1").size(),
        1u);
    ASSERT_EQ(run->Containing("no-ads text shown at").size(), 1u);
    EXPECT_LT(FirstLine(*run, "tap 'Workbench RV'"), FirstLine(*run, "no-ads text shown at"));
    EXPECT_EQ(textsBeforeTap, 0) << "the template stays outside the scene";
    EXPECT_EQ(shownText, "No ads available");
    EXPECT_GT(highestAlpha, 0.99f) << "its panel faded in";
    std::size_t created = 0;
    for (const auto& [name, count] : run->summary.components) {
        created = name == "NoInternetUIPrefab" ? count : created;
    }
    EXPECT_EQ(created, 1u) << "one clone for the one refused request";

    bool asked = false;
    for (const sdk::AdCall& call : adCalls) {
        EXPECT_NE(call.operation, "showRewarded") << "nothing to show";
        if (call.operation == "isRewardedAvailable" && call.place == Place) {
            asked = true;
            EXPECT_FALSE(call.result);
        }
    }
    EXPECT_TRUE(asked);
    for (const auto& [type, count] : run->summary.inventory) {
        EXPECT_EQ(count, 0) << "resource " << type << ": nothing granted";
    }
}

} // namespace
} // namespace app_tests
