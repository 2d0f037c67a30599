// The head-up display's level bar: the text at start, the fill that follows every XP change, the
// text that follows a level-up only once the perk window closed, a second passed, the map closed
// and the interstitial closed; and the text that follows every level-up also with perk upgrades
// off and when the interstitial never closes.

#include "tests/game/progression/levels/LevelTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/localisation/Localization.h"
#include "game/progression/levels/PlayerLevelUIController.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game_tests {
namespace {

constexpr const char* Place = PlayerLevelUIController::InterstitialPlace;

// The level world with the bar started and its first text typed out, and a perk screen that
// keeps its completion (when perk upgrades are on).
class BarWorld {
public:
    explicit BarWorld(bool perkUpgrades) : w(perkUpgrades) {
        engine::SceneObject& o = engine::SceneObject::Create("Level Bar");
        fill = &engine::SceneObject::Create("Fill", &o.GetTransform()).Add<engine::Image>();
        fill->SetFillAmount(0.0f);
        text = &engine::SceneObject::Create("Text", &o.GetTransform()).Add<engine::TextLabel>();
        bar = &o.Add<PlayerLevelUIController>();
        bar->levelFillImage = fill;
        bar->levelNumText = text;
        bar->playerLevelData = w.data;
        screen = &engine::SceneObject::Create("Perk Screen");
        UIController::OnLevelUpAnimationEnd.Subscribe(
            *screen, [this](int, int, const std::function<void()>& done) { completion = done; });
        w.ads.world.StepFrames(1);
    }

    // Levels up to level 2 ("Scrapper"), and with a perk screen closes its window once the pose
    // is over.
    void LevelUpAndChoose() {
        w.levels->AddXP(12.0f);
        w.Seconds(2.0);
        if (completion) {
            completion();
            UIController::InvokeOnModifiersUIHide();
        }
    }

    LevelTestWorld w;
    engine::Image* fill = nullptr;
    engine::TextLabel* text = nullptr;
    PlayerLevelUIController* bar = nullptr;
    engine::SceneObject* screen = nullptr;
    std::function<void()> completion;
};

TEST(LevelBar, StartsWithTheLevelTypedOutHalfASecondLater) {
    BarWorld b(true);
    b.w.Seconds(0.4);
    EXPECT_EQ(b.text->VisibleText(), "");
    b.w.Seconds(0.6);
    EXPECT_FALSE(b.text->VisibleText().empty());
    EXPECT_NE(b.text->VisibleText(), "LVL 1 Rookie");
    b.w.Seconds(0.6);
    EXPECT_EQ(b.text->VisibleText(), "LVL 1 Rookie");
    EXPECT_EQ(b.bar->LocalizedStringFormat(), "LVL {0} {1}");
}

TEST(LevelBar, AGainWithoutALevelUpMovesOnlyTheFill) {
    BarWorld b(true);
    b.w.Seconds(2.0);
    const int sets = b.text->SetCount();
    b.w.levels->AddXP(5.0f);
    b.w.Seconds(0.6);
    EXPECT_NEAR(b.fill->FillAmount(), 0.5f, 1e-4f);
    b.w.Seconds(2.0);
    EXPECT_EQ(b.text->SetCount(), sets);
}

TEST(LevelBar, AfterALevelUpTheTextWaitsForTheWindowASecondTheMapAndTheInterstitial) {
    BarWorld b(true);
    b.w.Seconds(2.0);
    b.w.levels->AddXP(12.0f);
    b.w.Seconds(6.0);
    // The fill already follows; the text waits for the perk window.
    EXPECT_NEAR(b.fill->FillAmount(), 0.1f, 1e-4f);
    EXPECT_EQ(b.text->VisibleText(), "LVL 1 Rookie");
    ASSERT_TRUE(b.completion);
    b.completion();
    b.w.Seconds(4.0);
    EXPECT_EQ(b.text->VisibleText(), "LVL 1 Rookie");

    UIController::InvokeOnShowMap();
    UIController::InvokeOnModifiersUIHide();
    b.w.Seconds(5.0);
    EXPECT_TRUE(AdsTestWorld::AdOperations().empty());
    EXPECT_EQ(b.text->VisibleText(), "LVL 1 Rookie");
    UIController::OnHideMap.Raise();
    b.w.Seconds(0.1);
    const std::vector<std::string> shown = {"isInterstitialAvailable", "showInterstitial"};
    EXPECT_EQ(AdsTestWorld::AdOperations(), shown);
    b.w.Seconds(2.0);
    EXPECT_EQ(b.text->VisibleText(), "LVL 2 Scrapper");
}

struct FollowCase {
    const char* name;
    bool perkUpgrades;
    // Set up the interstitial that follows the level-up step.
    std::function<void(BarWorld&)> ads;
    // Seconds after the level-up by which the text has not yet / has followed.
    double notYet;
    double followed;
};

TEST(LevelBar, TheTextFollowsEveryLevelUp) {
    const std::vector<FollowCase> cases = {
        {"perk upgrades off", false, [](BarWorld&) {}, 3.3, 5.0},
        {"no interstitial ready", true,
         [](BarWorld& b) {
             b.w.ads.Configure({{Place, {false, false}}});
         },
         2.9, 4.6},
        {"an interstitial whose close never comes", true,
         [](BarWorld& b) {
             b.w.ads.SetEditorRows({{Place, true}});
             b.w.ads.ListenForCountdown();
         },
         20.0, 36.0},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        BarWorld b(c.perkUpgrades);
        c.ads(b);
        b.w.Seconds(2.0);
        const double start = b.w.ads.world.Engine().GetClock().Time();
        b.LevelUpAndChoose();
        const double passed = b.w.ads.world.Engine().GetClock().Time() - start;
        b.w.Seconds(c.notYet - passed);
        EXPECT_EQ(b.text->VisibleText(), "LVL 1 Rookie");
        b.w.Seconds(c.followed - c.notYet);
        EXPECT_EQ(b.text->VisibleText(), "LVL 2 Scrapper");
    }
}

TEST(LevelBar, ALateCloseAfterTheWaitLimitChangesNothingMore) {
    BarWorld b(true);
    b.w.ads.SetEditorRows({{Place, true}});
    b.w.ads.ListenForCountdown();
    b.w.Seconds(2.0);
    b.LevelUpAndChoose();
    b.w.Seconds(35.0);
    ASSERT_EQ(b.text->VisibleText(), "LVL 2 Scrapper");
    ASSERT_EQ(b.w.ads.countdowns.size(), 1u);
    const int sets = b.text->SetCount();
    b.w.ads.countdowns[0]();
    b.w.Seconds(3.0);
    EXPECT_EQ(b.text->SetCount(), sets);
}

TEST(LevelBar, ALanguageChangeRebuildsTheRankNamesAndTheText) {
    BarWorld b(true);
    b.w.data->levelsNeedData[0].rankName_code = "rank_rookie";
    b.bar->lvl_code = "level_word";
    b.w.Seconds(2.0);
    sdk::SetTexts(ZellKitLanguage::German, {{"rank_rookie", "Neuling"}, {"level_word", "Stufe"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    b.w.Seconds(2.0);
    EXPECT_EQ(b.text->VisibleText(), "Stufe 1 Neuling");
    EXPECT_EQ(b.w.data->levelsNeedData[0].rankName_localized, "Neuling");
}

} // namespace
} // namespace game_tests
