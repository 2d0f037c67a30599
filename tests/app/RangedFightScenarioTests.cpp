// The shipped ranged-fight script on the bundled content: the hero loots the first can, walks
// through the closed ranged workbench's area (its bubble, no offer) onto the pistol stash in the
// west of tile 201 (the ranged weapon is unlocked), back into the workbench's area, whose panel
// now offers the pistol, and buys it: the weapon switch
// shows and the pistol is in hand at once. It loots the ammo crate by the workbench (15 bullets),
// walks north to the gang shooter's corner and stands; the shooter fires at it and hits, and the
// standing hero shoots it down with three bullets. A tap on the switch takes the knife back. The
// report shows the shots of both, the weapons and the 12 bullets left; a restart over the same
// data has the pistol in hand again at once.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/screens/hud/WeaponChangeUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double RunSeconds = 30.0;
constexpr double BuyAt = 13.5;
constexpr double SwitchTapAt = 28.0;
constexpr int Ammo = 310;

// The hero's selected weapon and its bullets, each frame.
struct Frame {
    double time = 0.0;
    std::string selected;
    int ammo = 0;
    glm::vec3 position{0.0f};
    bool switchTakesTouches = false;
};

Frame Look() {
    Frame frame;
    frame.time = engine::Engine::Get().GetClock().Time();
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    if (hero == nullptr) {
        return frame;
    }
    frame.position = hero->GetPosition();
    if (const CharactersWeaponController* weapons = hero->PlayerWeaponController()) {
        if (const WeaponStatsBase* selected = weapons->CurSelectedWeaponStats()) {
            frame.selected = selected->WeaponUniqueIdentificator();
        }
    }
    if (const InventoryDataHolder* inventory = hero->Inventory()) {
        frame.ammo = inventory->GetResource(Ammo);
    }
    auto switches = engine::FindAllOfType<WeaponChangeUI>(true);
    if (switches.size() == 1 && switches[0]->content.Get() != nullptr) {
        const engine::CanvasGroup& group = *switches[0]->content.Get();
        frame.switchTakesTouches = group.Interactable() && group.BlocksTouches();
    }
    return frame;
}

// The count of a resource type in the report's inventory; -1 when it is not listed.
int Held(const drifters::RunSummary& summary, int type) {
    for (const auto& [held, count] : summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return -1;
}

class RangedFightScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        frames = new std::vector<Frame>();
        run = new ScriptRun(temp->Path() / "data", "ranged-fight.json", RunSeconds,
                            [] { frames->push_back(Look()); });
        weaponRecord = StoredRecord(temp->Path() / "data", "PlayerWeaponData");
        unlocked = StoredRecord(temp->Path() / "data", "IsRangeWeaponUnlocked");
        restartFrames = new std::vector<Frame>();
        restart =
            new ScriptRun(temp->Path() / "data", "", 3.0, [] { restartFrames->push_back(Look()); });
    }
    static void TearDownTestSuite() {
        delete restart;
        delete restartFrames;
        delete run;
        delete frames;
        delete temp;
    }
    static const Frame& At(double time) {
        for (const Frame& frame : *frames) {
            if (frame.time >= time - 1e-9) {
                return frame;
            }
        }
        return frames->back();
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline ScriptRun* restart = nullptr;
    static inline std::vector<Frame>* frames = nullptr;
    static inline std::vector<Frame>* restartFrames = nullptr;
    static inline std::optional<nlohmann::json> weaponRecord;
    static inline std::optional<nlohmann::json> unlocked;
};

TEST_F(RangedFightScenario, PlaysCleanly) {
    ASSERT_EQ(run->code, 0) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u);
    EXPECT_EQ(run->summary.errors, 0u);
    EXPECT_EQ(run->Containing("input step").size(), 14u) << "every step played";
}

TEST_F(RangedFightScenario, TheStashUnlocksTheWorkbenchWhichSellsThePistol) {
    const std::size_t closed =
        FirstLine(*run, "workbench 'Range Workbench': closed until the ranged weapon is unlocked");
    const std::size_t unlock =
        FirstLine(*run, "ranged weapon trigger: the ranged weapon is unlocked");
    const std::size_t offer =
        FirstLine(*run, "workbench 'Range Workbench': offers 'pistol_1' (ranged)");
    const std::size_t bought = FirstLine(*run, "workbench 'Range Workbench': 'pistol_1' bought");
    ASSERT_LT(unlock, run->lines.size());
    EXPECT_LT(closed, unlock) << "walked through while it was closed: its bubble, no offer";
    EXPECT_EQ(run->Containing("closed until the ranged weapon is unlocked").size(), 1u);
    EXPECT_LT(unlock, offer) << "opened on the next entry";
    EXPECT_LT(offer, bought);
    EXPECT_EQ(run->Containing("offers 'pistol_1'").size(), 1u);
    ASSERT_TRUE(unlocked.has_value());
    EXPECT_EQ(unlocked->at("currentValue"), true);
    EXPECT_EQ(Held(run->summary, 1) + Held(run->summary, 2), 7)
        << "10 looted, 6 paid, and the shooter's death drop of 3 (the gang's table: 1 or 2)";
}

TEST_F(RangedFightScenario, BuyingThePistolPutsItInHandAndShowsTheSwitch) {
    EXPECT_EQ(At(BuyAt - 0.1).selected, "knife_1");
    EXPECT_FALSE(At(BuyAt - 0.1).switchTakesTouches);
    // A tap is played before the frame that follows its time.
    EXPECT_EQ(At(BuyAt + 0.01).selected, "pistol_1") << "selected in the frame of the purchase";
    EXPECT_EQ(run->Containing("weapon switch 'WeaponChangeUI': shown, 'pistol_1' selected").size(),
              1u);
    EXPECT_TRUE(At(BuyAt + 1.1).switchTakesTouches) << "after its 1 s fade";
    for (const Frame& frame : *frames) {
        if (frame.time > BuyAt + 0.01 && frame.time < SwitchTapAt) {
            ASSERT_EQ(frame.selected, "pistol_1") << "at " << frame.time;
        }
    }
    ASSERT_TRUE(weaponRecord.has_value());
    EXPECT_EQ(weaponRecord->at("curRangeWeaponIdentificator"), "pistol_1");
    EXPECT_EQ(weaponRecord->at("curMelleeWeaponUdentificator"), "knife_1");
}

TEST_F(RangedFightScenario, TheHeroShootsTheGangShooterDownWhileStanding) {
    EXPECT_EQ(run->Containing("trash can 'Ammo Crate': gives 3 of resource 310").size(), 5u);
    const std::vector<std::string> shots =
        run->Containing("'Player' fires a bullet at 'Gang Shooter' (3 damage)");
    EXPECT_EQ(shots.size(), 3u) << "8 hit points, 3 a bullet";
    EXPECT_EQ(run->Containing("character 'Gang Shooter': hit for 3, 5 of 8").size(), 1u);
    EXPECT_EQ(run->Containing("character 'Gang Shooter': hit for 2, 0 of 8").size(), 1u);
    EXPECT_EQ(run->Containing("character 'Gang Shooter': killed by 'Player'").size(), 1u);
    // Every bullet the hero spent was spent standing, one at a time.
    int spent = 0;
    for (std::size_t i = 1; i < frames->size(); ++i) {
        const Frame& before = (*frames)[i - 1];
        const Frame& now = (*frames)[i];
        if (now.ammo < before.ammo) {
            spent += before.ammo - now.ammo;
            EXPECT_EQ(before.ammo - now.ammo, 1) << "at " << now.time;
            EXPECT_LT(glm::distance(now.position, before.position), 1e-4f)
                << "the hero shot while walking, at " << now.time;
        }
    }
    EXPECT_EQ(spent, 3);
}

TEST_F(RangedFightScenario, TheGangShooterFiresAtTheHero) {
    const std::vector<std::string> fired =
        run->Containing("'Gang Shooter' fires a bullet at 'Player'");
    ASSERT_FALSE(fired.empty());
    EXPECT_NE(fired[0].find("(1.5 damage)"), std::string::npos)
        << "the gang pistol's 3 at the gang's attack factor 0.5: " << fired[0];
    EXPECT_FALSE(run->Containing("The hero is hit by 'Gang Shooter' for 1.5").empty());
    EXPECT_TRUE(run->Containing("The hero died").empty());
    EXPECT_TRUE(run->Containing("state EnemyRangeAttackState").size() >= 1u);
}

TEST_F(RangedFightScenario, TheReportShowsTheShotsTheWeaponsAndTheBulletsLeft) {
    const std::size_t fired = run->Containing("fires a bullet at").size();
    EXPECT_EQ(static_cast<std::size_t>(run->summary.shots), fired);
    EXPECT_GE(run->summary.shots, 4) << "three by the hero and at least one at it";
    ASSERT_TRUE(run->summary.hero.has_value());
    ASSERT_TRUE(run->summary.hero->weapons.has_value());
    EXPECT_EQ(run->summary.hero->weapons->melee, "knife_1");
    EXPECT_EQ(run->summary.hero->weapons->ranged, "pistol_1");
    EXPECT_EQ(run->summary.hero->ammo, 12) << "15 looted, 3 shot";
    EXPECT_EQ(Held(run->summary, Ammo), 12);
}

TEST_F(RangedFightScenario, TheSwitchTakesTheKnifeBackAndARestartThePistol) {
    EXPECT_EQ(run->Containing("weapon switch 'WeaponChangeUI': the hero takes 'knife_1'").size(),
              1u);
    EXPECT_EQ(frames->back().selected, "knife_1");
    ASSERT_EQ(restart->code, 0) << restart->problems;
    EXPECT_EQ(restart->summary.warnings, 0u);
    ASSERT_FALSE(restartFrames->empty());
    EXPECT_EQ(restartFrames->back().selected, "pistol_1") << "the saved pistol is usable";
    EXPECT_TRUE(restartFrames->back().switchTakesTouches);
    ASSERT_TRUE(restart->summary.hero.has_value());
    EXPECT_EQ(restart->summary.hero->ammo, 12);
    EXPECT_EQ(restart->summary.shots, 0);
}

} // namespace
} // namespace app_tests
