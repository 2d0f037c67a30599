// The melee workbench on the bundled content (workbench-upgrade.json): the hero empties the first
// can for 10 of resource 1, walks west to the workbench by the spawn point, whose panel offers the
// pipe for 6 of resource 1 with the buy button on, taps buy, and keeps the pipe: the price is
// gone, the weapon record names the pipe, the upgrade is reported, and after the show-off the
// panel shows its last-level form (the workbench's cap is level 2) until the hero walks away.
// The show-off plays the hero's new-weapon effect, and the run logs no warning.
//
// The upgrade table (data/WeaponUpgradeData.asset.json) is the knife, then the pipe for 6 of
// resource 1; the workbench "Melee Workbench" stands in tile 201 west of the spawn point with its
// cap at level 2.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/progression/workbenches/WeaponUpgradeUI.h"

#include <gtest/gtest.h>

#include <string>

namespace app_tests {
namespace {

constexpr double RunSeconds = 20.0;
constexpr double TapAt = 10.5;
constexpr double LeaveAt = 15.0;
const std::string Bench = "workbench 'Melee Workbench': ";

class WorkbenchScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        run = new ScriptRun(temp->Path() / "data", "workbench-upgrade.json", RunSeconds, [] {
            const double now = engine::Engine::Get().GetClock().Time();
            for (engine::ParticleEmitter* effect :
                 engine::FindAllOfType<engine::ParticleEmitter>()) {
                if (effect->Object().Name() == "New Weapon Effect" && effect->IsPlaying()) {
                    newWeaponEffectSeen = true;
                }
            }
            auto panels = engine::FindAllOfType<MelleeWeaponUpgradeUI>(true);
            if (panels.size() != 1 || panels[0]->content.Get() == nullptr) {
                return;
            }
            const engine::CanvasGroup& group = *panels[0]->content.Get();
            const bool shown = group.Object().IsActiveInScene() && group.Interactable();
            if (now > TapAt - 0.1 && now < TapAt) {
                shownBeforeTap = shown;
                buyOnBeforeTap = panels[0]->buyButton->Interactable();
            }
            if (now > LeaveAt - 0.5 && now < LeaveAt) {
                lastLevelFormBeforeLeaving =
                    shown && panels[0]->maxLevelBG->Object().IsActiveSelf();
            }
            if (now > LeaveAt + 1.5) {
                shownAfterLeaving = shownAfterLeaving || shown;
            }
        });
    }
    static void TearDownTestSuite() {
        delete run;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline bool shownBeforeTap = false;
    static inline bool buyOnBeforeTap = false;
    static inline bool lastLevelFormBeforeLeaving = false;
    static inline bool shownAfterLeaving = false;
    static inline bool newWeaponEffectSeen = false;
};

TEST_F(WorkbenchScenario, TheRunEndsCleanAndTheShowOffPlaysTheNewWeaponEffect) {
    ASSERT_EQ(run->code, 0) << run->problems;
    EXPECT_EQ(run->summary.errors, 0u);
    EXPECT_EQ(run->summary.warnings, 0u);
    EXPECT_TRUE(newWeaponEffectSeen) << "the hero's new-weapon effect follows the pipe";
}

TEST_F(WorkbenchScenario, TheHeroBuysThePipeAtTheWorkbenchAndKeepsIt) {
    ASSERT_EQ(run->code, 0) << run->problems;
    const std::size_t offered = FirstLine(*run, Bench + "offers 'pipe_2' for 6 of resource 1");
    const std::size_t bought = FirstLine(*run, Bench + "'pipe_2' bought");
    const std::size_t last = FirstLine(*run, Bench + "last level here ('pipe_2')");
    ASSERT_LT(offered, run->lines.size());
    EXPECT_LT(offered, bought);
    EXPECT_LT(bought, last) << "the show-off's end reopens the panel in its last-level form";
    EXPECT_EQ(run->Containing(Bench + "'pipe_2' bought").size(), 1u);
    EXPECT_EQ(run->Containing(Bench + "last level here").size(), 1u)
        << "the hero's collider coming back on at the show-off's end is no second entry";
    EXPECT_EQ(run->Containing("weapon_upgrade \t 1 \t 18 \t melee").size(), 1u);

    int held = -1;
    for (const auto& [type, count] : run->summary.inventory) {
        if (type == 1) {
            held = count;
        }
    }
    EXPECT_EQ(held, 4) << "10 collected, 6 paid";
    const auto weapons = StoredRecord(
        temp->Path() / "data", std::string("Player") + CharactersWeaponController::SaveKeySuffix);
    ASSERT_TRUE(weapons.has_value());
    EXPECT_EQ(weapons->at("curMelleeWeaponUdentificator"), "pipe_2");
}

TEST_F(WorkbenchScenario, ThePanelOpensAffordableShowsTheLastLevelAndClosesWhenTheHeroLeaves) {
    EXPECT_TRUE(shownBeforeTap);
    EXPECT_TRUE(buyOnBeforeTap) << "the hero holds the whole price";
    EXPECT_TRUE(lastLevelFormBeforeLeaving);
    EXPECT_FALSE(shownAfterLeaving);
}

} // namespace
} // namespace app_tests
