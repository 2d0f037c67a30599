// The shipped docks-guns script on fresh data: the hero loots tile 201's can (the strip shows its
// first row), walks west into the docks onto the pistol pick-up, whose level-1 pistol outranks
// the locked level-0 one and is selected at once (the switch shows 0 bullets), and loots the ammo
// box: bullets, rags and scrap, three rows in the strip and the open button. A patrolling
// member comes at him; he shoots them, a bullet a shot, and the dock turret, once aimed, fires its
// bursts at those in its rays. The full list opens with four rows and shuts itself 10 s later;
// the inventory screen opens and closes; the switch takes the knife, the turret hint shows the
// pistol's picture, the switch takes the pistol back. The report shows the weapon in hand and the
// head-up display; a restart over the same data has the pistol in hand and the pick-up gone.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/ui/TextLabel.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/screens/hud/EquipBowPopup.h"
#include "game/screens/hud/FastResourcePanel.h"
#include "game/screens/hud/WeaponChangeUI.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace app_tests {
namespace {

// The latest check below reads 30.5 s (OpenListAt + 11.5), so the run has to last beyond that;
// past its end At would hand back the last frame instead.
constexpr double RunSeconds = 32.0;
// These three are the game times the checks are measured from, sampled a little before and after
// each. They have to agree with the times of the steps in docks-guns.json, so a step moved there
// has to be moved here too.
constexpr double OpenListAt = 19.0;
constexpr double KnifeAt = 22.0;
constexpr double PistolBackAt = 25.0;
// The same number is written out in the pattern of BulletsGiven; change both together.
constexpr int Bullets = 310;

// One frame's readings, kept as plain copies so that the tests can compare moments after the run
// without reaching into game objects. A field whose object was not found keeps its default.
struct Frame {
    double time = 0.0;
    std::string selected;
    std::string switchText;
    int bullets = 0;
    int rowsShown = 0;
    bool openButton = false;
    bool listOpen = false;
    int hints = 0;
};

// Runs as the frame callback of both runs. Without a hero it returns early, so that frame carries
// its time and defaults, the head-up display's fields included.
Frame Look() {
    Frame frame;
    frame.time = engine::Engine::Get().GetClock().Time();
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    if (hero == nullptr) {
        return frame;
    }
    if (const CharactersWeaponController* weapons = hero->PlayerWeaponController()) {
        if (const WeaponStatsBase* selected = weapons->CurSelectedWeaponStats()) {
            frame.selected = selected->WeaponUniqueIdentificator();
        }
    }
    if (const InventoryDataHolder* inventory = hero->Inventory()) {
        frame.bullets = inventory->GetResource(Bullets);
    }
    // The text is read when exactly one switch exists. With none or two it stays empty, and a
    // check that expects a count, such as the "0" at the pick-up, then fails.
    if (auto switches = engine::FindAllOfType<WeaponChangeUI>(); switches.size() == 1) {
        if (const engine::TextLabel* text = switches[0]->bulletCountText.Get()) {
            frame.switchText = text->Text();
        }
    }
    if (auto panels = engine::FindAllOfType<FastResourcePanel>(); panels.size() == 1) {
        const FastResourcePanel& panel = *panels[0];
        for (const auto& [type, ref] : panel.UiParts()) {
            const FastResourceUIPart* row = ref.Get();
            // Adds 1 for a row that is both active in the scene and showing, otherwise 0; the null
            // test comes first, so an empty reference is never followed.
            frame.rowsShown += row != nullptr && row->Object().IsActiveInScene() && row->IsShowed();
        }
        const engine::Button* open = panel.openFullInventoryButton.Get();
        frame.openButton = open != nullptr && open->Object().IsActiveInScene();
        frame.listOpen = panel.IsOpenFullInventory();
    }
    // Summed over the hints found in the scene, so a value of 1 in a check also means that no
    // second hint is showing.
    for (const EquipBowPopup* hint : engine::FindAllOfType<EquipBowPopup>()) {
        frame.hints += hint->ShownCount();
    }
    return frame;
}

// The sum of N over the lines "... gives N of resource 310 ...".
int BulletsGiven(const ScriptRun& run) {
    // The receiver is part of the pattern, so bullets given to anyone else are left out. With
    // lines giving 5 and then 3 to 'Player' the total is 8.
    const std::regex given("gives ([0-9]+) of resource 310 to 'Player'");
    int total = 0;
    for (const std::string& line : run.lines) {
        std::smatch match;
        if (std::regex_search(line, match, given)) {
            total += std::stoi(match[1]);
        }
    }
    return total;
}

// Both runs are played once for the whole suite and the tests only read what they left, so the
// tests can run in any order or alone.
class DocksGunsScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        // The list has to exist before the run is built, because the callback pushes into it
        // through the static pointer.
        frames = new std::vector<Frame>();
        run = new ScriptRun(temp->Path() / "data", "docks-guns.json", RunSeconds,
                            [] { frames->push_back(Look()); });
        // Read between the two runs: the restart works on the same folder, so a later read could
        // show its writes instead of what the first run stored.
        pickUpRecord = StoredRecord(temp->Path() / "data", "slums_pistol_pickup");
        weaponRecord = StoredRecord(temp->Path() / "data", "PlayerWeaponData");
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
    // The first frame at or after the given time, with 1e-9 s of slack for rounding. If frames
    // fall at 19.04 and 19.06, At(19.05) is the one at 19.06. A time beyond the run gives the last
    // frame, and there must be at least one frame.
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
    static inline std::optional<nlohmann::json> pickUpRecord;
    static inline std::optional<nlohmann::json> weaponRecord;
};

TEST_F(DocksGunsScenario, PlaysCleanly) {
    ASSERT_EQ(run->code, 0) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u);
    EXPECT_EQ(run->summary.errors, 0u);
    // Tied to the number of steps in the script: adding or removing one there changes this count.
    EXPECT_EQ(run->Containing("input step").size(), 13u) << "every step played";
}

TEST_F(DocksGunsScenario, ThePickUpsPistolOutranksTheLockedOneAndIsSelectedAtOnce) {
    const std::size_t taken =
        FirstLine(*run, "weapon pick-up 'Pistol Pick-up' taken: pistol_1 (level 1) equipped");
    // FirstLine gives a position in the run's lines; one below the size means the line was found.
    ASSERT_LT(taken, run->lines.size());
    EXPECT_EQ(run->Containing("weapon switch 'WeaponChangeUI': shown, 'pistol_1' selected").size(),
              1u);
    // Before it the knife (once the hero's weapons are set up) and the locked pistol, which is
    // never selected; from the pick-up on the pistol, with 0 bullets.
    double takenAt = -1.0;
    // Stops at the first frame with the pistol in hand. If there is none, takenAt stays at -1 and
    // the check after the loop fails.
    for (const Frame& frame : *frames) {
        if (frame.selected == "pistol_1") {
            takenAt = frame.time;
            EXPECT_EQ(frame.switchText, "0") << "no bullets yet, at " << frame.time;
            break;
        }
        ASSERT_TRUE(frame.selected.empty() || frame.selected == "knife_1")
            << frame.selected << " at " << frame.time;
    }
    ASSERT_GT(takenAt, 7.5);
    ASSERT_TRUE(pickUpRecord.has_value());
    EXPECT_EQ(pickUpRecord->at("isAddedWeapon"), true);
    ASSERT_TRUE(weaponRecord.has_value());
    EXPECT_EQ(weaponRecord->at("curRangeWeaponIdentificator"), "pistol_1");
}

TEST_F(DocksGunsScenario, TheAmmoBoxFillsTheStripAndTheSwitchCountsTheBullets) {
    EXPECT_EQ(run->Containing("trash can 'Ammo Box': hit by 'Player'").size(), 5u);
    // Just before the full list opens, so these are the strip's own rows.
    EXPECT_EQ(At(OpenListAt - 0.1).rowsShown, 3) << "three rows of four kinds";
    EXPECT_TRUE(At(OpenListAt - 0.1).openButton);
    EXPECT_EQ(At(3.0).rowsShown, 1) << "the can's bottles alone";
    EXPECT_FALSE(At(3.0).openButton);
    for (const Frame& frame : *frames) {
        if (frame.selected == "pistol_1") {
            // Asserted rather than expected, so one wrong frame ends the test instead of filling
            // the output with the frames after it.
            ASSERT_EQ(frame.switchText, std::to_string(frame.bullets)) << "at " << frame.time;
        } else if (frame.selected == "knife_1" && frame.time > KnifeAt) {
            ASSERT_EQ(frame.switchText, "") << "at " << frame.time;
        }
    }
}

TEST_F(DocksGunsScenario, TheHeroShootsTheMembersABulletAShotAndTheTurretFiresOnceAimed) {
    // The name's closing quote is left off, so a shot at any member whose name begins this way
    // counts.
    const std::vector<std::string> shots =
        run->Containing("'Player' fires a bullet at 'Gang Member");
    ASSERT_FALSE(shots.empty());
    // The run starts on fresh data with no bullets, so gains minus shots is what remains: 12 given
    // and 5 fired would leave 7.
    EXPECT_EQ(BulletsGiven(*run) - static_cast<int>(shots.size()), frames->back().bullets)
        << "every shot took one bullet";
    EXPECT_GE(run->Containing("killed by 'Player'").size(), 1u);
    const std::size_t targets = FirstLine(*run, "turret 'Dock Turret': targets 'Gang Member");
    const std::size_t aimed = FirstLine(*run, "turret 'Dock Turret': aimed at 'Gang Member");
    const std::size_t fired = FirstLine(*run, "'Barrel' fires a bullet at 'Gang Member");
    // Checking the last of the three positions is enough: with targets < aimed < fired, the other
    // two lines were found as well.
    ASSERT_LT(fired, run->lines.size());
    EXPECT_LT(targets, aimed);
    EXPECT_LT(aimed, fired) << "the barrels wait for the aim";
    EXPECT_FALSE(run->Containing("turret barrel 'Barrel': burst of 2 at 'Gang Member").empty());
    // Equal counts also mean that no target is still held when the run ends.
    EXPECT_EQ(run->Containing("turret 'Dock Turret': targets").size(),
              run->Containing("turret 'Dock Turret': loses its target").size())
        << "each target is dropped once it is down";
    EXPECT_FALSE(run->Containing("audio: play 'turret_shot_01'").empty());
    EXPECT_TRUE(run->Containing("The hero died").empty());
}

TEST_F(DocksGunsScenario, TheFullListShutsTenSecondsAfterItOpened) {
    EXPECT_EQ(run->Containing("resource strip: full list open, 4 rows").size(), 1u);
    EXPECT_TRUE(At(OpenListAt + 0.05).listOpen);
    EXPECT_EQ(At(OpenListAt + 0.6).rowsShown, 4);
    // These two samples bracket the ten seconds: still open at 28.9 s, shut by 29.1 s. The weapon
    // switches at 22 s and 25 s fall in between and must not shut the list.
    EXPECT_TRUE(At(OpenListAt + 9.9).listOpen);
    EXPECT_FALSE(At(OpenListAt + 10.1).listOpen);
    EXPECT_EQ(At(OpenListAt + 11.5).rowsShown, 3) << "compacted again after shutting";
    EXPECT_EQ(run->Containing("inventory screen: open").size(), 1u);
    EXPECT_EQ(run->Containing("inventory screen: closed").size(), 1u);
}

TEST_F(DocksGunsScenario, TheTurretHintShowsThePistolWhileTheKnifeIsInHand) {
    EXPECT_EQ(At(KnifeAt + 0.05).selected, "knife_1");
    EXPECT_EQ(run->Containing("bow hint 'Bow Hint': shows 'pistol_1'").size(), 1u);
    EXPECT_EQ(At(KnifeAt - 0.1).hints, 0);
    // Sampled at the end of the knife's three seconds, which leaves the hint time to appear.
    EXPECT_EQ(At(PistolBackAt - 0.1).hints, 1);
    EXPECT_EQ(At(PistolBackAt + 0.05).selected, "pistol_1");
    EXPECT_EQ(run->Containing("the hero takes 'knife_1'").size(), 1u);
    // The pistol is selected twice in the run, but the pick-up's own selection must not write this
    // line; the one expected comes from the switch.
    EXPECT_EQ(run->Containing("the hero takes 'pistol_1'").size(), 1u);
}

TEST_F(DocksGunsScenario, TheReportShowsTheWeaponInHandAndTheHeadUpDisplay) {
    ASSERT_TRUE(run->summary.hero.has_value());
    EXPECT_EQ(run->summary.hero->weapon, std::optional<std::string>("pistol_1"));
    ASSERT_TRUE(run->summary.hud.has_value());
    const drifters::HudReport& hud = *run->summary.hud;
    // Guards the reads of hud.rows[0] and the loop; a fourth row must exist to prove that it is
    // hidden.
    ASSERT_GE(hud.rows.size(), 4u);
    for (std::size_t i = 0; i < hud.rows.size(); ++i) {
        EXPECT_EQ(hud.rows[i].shown, i < 3) << "row " << i;
    }
    EXPECT_EQ(hud.rows[0].type, Bullets) << "the last gain on top";
    EXPECT_TRUE(hud.stripShown);
    EXPECT_TRUE(hud.openButton);
    EXPECT_FALSE(hud.closeButton);
    EXPECT_FALSE(hud.fullListOpen);
    // Compared as optionals, so a report without the value fails here instead of passing as false
    // or empty.
    EXPECT_EQ(hud.switchShown, std::optional<bool>(true));
    EXPECT_EQ(hud.switchCount, std::optional<std::string>(std::to_string(frames->back().bullets)));
    EXPECT_EQ(hud.inventoryOpen, std::optional<bool>(false));
}

TEST_F(DocksGunsScenario, ARestartHasThePistolInHandAndThePickUpGone) {
    ASSERT_EQ(restart->code, 0) << restart->problems;
    ASSERT_FALSE(restartFrames->empty());
    // The last frame is used because the first ones may come before the hero's weapons are set up.
    EXPECT_EQ(restartFrames->back().selected, "pistol_1");
    EXPECT_TRUE(restart->Containing("weapon pick-up 'Pistol Pick-up' taken").empty());
    EXPECT_EQ(
        restart->Containing("weapon switch 'WeaponChangeUI': shown, 'pistol_1' selected").size(),
        1u);
}

} // namespace
} // namespace app_tests
