// The market's puzzles on the alley (tile 205, which the market's bridge opens), over the data
// market-bridge.json leaves. market-puzzles.json walks the hero west past the crate and pushes it
// east from its west side (the push camera follows it) onto the plate: 2 of 2 in the done colour,
// the plate opens and its wiring opens the gate without payment and raises the gate's signal. The
// hero lets go, rides the raft from its east stop to its west stop and walks to the lever: the
// camera swings to what the lever works and stays there while the hero stands in the area, the
// lever comes on (lamps, sound, record) and the camera follows the hero again once it leaves. A
// lever's wiring opens the chest, powers the supermarket's blue cable (1/2) and drains the water;
// the hero takes the chest's 3 of resource 1 and taps "Use" at the generator: the pull, the
// factory door opens and the supermarket counts 2/2. A short second run finds the lever on and
// the plate and the gate open from 0.1 s (the chest opened again by the lever's replay, the
// generator running), the crate back at its scene place and nothing on the plate.

#include "tests/app/ScriptRun.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/interaction/blockers/GateBlocker.h"
#include "game/interaction/pushing/PushedItem.h"
#include "game/interaction/switches/PressurePlateController.h"
#include "game/interaction/switches/PressurePlateUI.h"
#include "game/interaction/switches/SwithController.h"
#include "game/player/camera/CameraController.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app_tests {
namespace {

// Plays three runs in turn over one data folder and lets the tests judge what they left behind.
// The suite's set-up makes the runs once, in a fixed order, since the second needs the alley the
// first opened and the third needs the records the second wrote. While the second and third run, a
// callback copies the live scene into a PuzzleLook, because the tests start only after the runs
// and can no longer ask the scene. The tests then compare those looks with the log lines, the
// final reports, the stored records and the sound counts. They change none of it, so their order
// doesn't matter.
constexpr double BridgeSeconds = 56.0;
constexpr double PuzzleSeconds = 31.0;
constexpr double ReturnSeconds = 3.0;
// Serves twice: its z and y are the line and height the push must keep, and the whole point is
// where the next run must find the crate again.
const glm::vec3 CrateStart{-22.0f, 0.6f, 24.0f};
const glm::vec3 PlateAt{-18.0f, 0.0f, 24.0f};

// Gives the first object found, or nullptr when there is none, so callers test the result. It
// doesn't check that the object is the only one; with several of a type, look it up by name as
// Look does for the gates.
template <class T>
T* Only() {
    for (T* found : engine::FindAllOfType<T>(true)) {
        return found;
    }
    return nullptr;
}

// What the frames of a run showed of the puzzles.
struct PuzzleLook {
    // Changes only, not one entry per frame: three frames of PlayerFollow and one of
    // PushItemsFollow leave two entries.
    std::vector<std::string> cameraStates;
    // The three times keep the first frame that showed the event and stay empty if none did. The
    // other fields are overwritten on each look, so after the run they hold its last state.
    std::optional<double> plateOpenAt;
    std::optional<double> leverOnAt;
    std::optional<double> gateOpenAt;
    glm::vec3 crate{0.0f};
    // Starts far above the crate's height so that the first look replaces it. If no crate is ever
    // found it stays at 100 and the height check fails.
    float lowestCrate = 100.0f;
    std::string plateText;
    engine::Color plateColor;
    // -1 means the signal was never found, which a count of 0 would hide.
    int signal = -1;
    bool leverLampOn = false;
    // Starts at true, the opposite of what the return run expects, so that test can't pass without
    // a plate having been seen.
    bool plateAreaWorks = true;

    // Reads the scene as it stands at the moment of the call. An object that isn't there is
    // skipped and its fields keep their earlier values.
    void Look() {
        const double now = engine::Engine::Get().GetClock().Time();
        if (auto* camera = Singleton::TryGetSingleton<CameraController>()) {
            const std::string state = std::string(CameraStateName(camera->CurStateKey()));
            // The empty check must come first, since back() on an empty vector is undefined.
            if (cameraStates.empty() || cameraStates.back() != state) {
                cameraStates.push_back(state);
            }
        }
        if (PushedItem* item = Only<PushedItem>()) {
            crate = item->rigidbody.Get()->GetTransform().WorldPosition();
            lowestCrate = std::min(lowestCrate, crate.y);
        }
        if (PressurePlateController* plate = Only<PressurePlateController>()) {
            // Takes the time only while none is stored, so a plate that stays open doesn't move it
            // to the last frame.
            if (plate->IsEnabled() && !plateOpenAt) {
                plateOpenAt = now;
            }
            plateAreaWorks = plate->interactableAreaHelper.Get()->isWork;
            PressurePlateUI* panel = plate->pressurePlateUI.Get();
            plateText = panel->weightText.Get()->Text();
            plateColor = panel->weightText.Get()->GetColor();
        }
        if (SwithController* lever = Only<SwithController>()) {
            if (lever->IsEnabled() && !leverOnAt) {
                leverOnAt = now;
            }
            // Both lamps must agree: with the enable lamp lit and the disable lamp still active,
            // this is false.
            leverLampOn = lever->enableLamp.Get()->Object().IsActiveSelf() &&
                          !lever->disableLamp.Get()->Object().IsActiveSelf();
        }
        for (GateBlocker* gate : engine::FindAllOfType<GateBlocker>(true)) {
            // The market has other gate blockers, so the name picks the one the plate is wired to.
            // Its green lamp stands for being open.
            if (gate->Object().Name() == "Market Plate Gate" && gate->IsGreenLampOn() &&
                !gateOpenAt) {
                gateOpenAt = now;
            }
        }
        for (ButtonActivateGate* lamp : engine::FindAllOfType<ButtonActivateGate>(true)) {
            if (lamp->Object().Name() == "Market Plate Signal") {
                signal = lamp->CurActivateCount();
            }
        }
    }
    // States without a case of their own share the name "other", so two of them in a row leave a
    // single entry. The returned views point at literals and stay valid.
    static std::string_view CameraStateName(CameraStateBase::CameraStates state) {
        using S = CameraStateBase::CameraStates;
        switch (state) {
        case S::PlayerFollow:
            return "PlayerFollow";
        case S::PushItemsFollow:
            return "PushItemsFollow";
        case S::LookToNewArea:
            return "LookToNewArea";
        default:
            return "other";
        }
    }
};

// The members are static because the test framework builds a new fixture object for each test,
// while the runs must be played once and shared. It also lets the callbacks reach the looks
// without capturing anything.
class MarketPuzzlesScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const auto data = temp->Path() / "data";
        bridgeRun = new ScriptRun(data, "market-bridge.json", BridgeSeconds);
        // Drops the sounds of the bridge run, so the count taken below belongs to the puzzle run
        // alone.
        engine::AudioLog::Clear();
        puzzleRun = new ScriptRun(data, "market-puzzles.json", PuzzleSeconds, [] { first.Look(); });
        leverSounds = engine::AudioLog::Count("interactions_lever_switch");
        // The records must be read here, before the return run starts on the same folder; read
        // later, they could no longer be credited to the puzzle run.
        plateRecord = StoredRecord(data, "slums_market_plate");
        leverRecord = StoredRecord(data, "slums_market_lever");
        gateRecord = StoredRecord(data, "slums_market_plate_gate_BlockerObject");
        // Cleared again, or the puzzle run's lever sound would count against the return run, which
        // must have none.
        engine::AudioLog::Clear();
        returnRun = new ScriptRun(data, "", ReturnSeconds, [] { again.Look(); });
        returnLeverSounds = engine::AudioLog::Count("interactions_lever_switch");
    }
    static void TearDownTestSuite() {
        // Deletes in the reverse order of creation, so the folder's owner goes after the runs that
        // used its path.
        delete returnRun;
        delete puzzleRun;
        delete bridgeRun;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* bridgeRun = nullptr;
    static inline ScriptRun* puzzleRun = nullptr;
    static inline ScriptRun* returnRun = nullptr;
    static inline PuzzleLook first;
    static inline PuzzleLook again;
    static inline std::size_t leverSounds = 0;
    static inline std::size_t returnLeverSounds = 0;
    static inline std::optional<nlohmann::json> plateRecord;
    static inline std::optional<nlohmann::json> leverRecord;
    static inline std::optional<nlohmann::json> gateRecord;
};

TEST_F(MarketPuzzlesScenario, EveryRunEndsCleanAndTheReportHoldsTheSwitchesWithTheirRecords) {
    for (const ScriptRun* run : {bridgeRun, puzzleRun, returnRun}) {
        // Stops at the first run that failed, with its problems as the message, as the reports
        // read below would mean little after that.
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    }
    // The bridge run is left out: the lever and the plate are first worked in the puzzle run. Only
    // what holds for both later runs is checked here; the plate's weight differs between them (2,
    // then 0) and is checked apart.
    for (const ScriptRun* run : {puzzleRun, returnRun}) {
        const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(run->summary));
        EXPECT_EQ(report.at("puzzles").at("levers"),
                  nlohmann::json::parse(R"([{"id":"slums_market_lever","on":true,"saved":true}])"));
        const nlohmann::json& plates = report.at("puzzles").at("plates");
        ASSERT_EQ(plates.size(), 1u);
        EXPECT_EQ(plates[0].at("id"), "slums_market_plate");
        EXPECT_EQ(plates[0].at("open"), true);
        EXPECT_EQ(plates[0].at("target"), 2.0);
        EXPECT_EQ(plates[0].at("saved"), true);
        // Both optionals must hold a value before the next line reads through them.
        ASSERT_TRUE(run->summary.camera && run->summary.camera->state);
        EXPECT_EQ(*run->summary.camera->state, "PlayerFollow");
    }
    EXPECT_EQ(nlohmann::json::parse(drifters::ReportJson(puzzleRun->summary))
                  .at("puzzles")
                  .at("plates")[0]
                  .at("weight"),
              2.0)
        << "the crate stands on it";
    ASSERT_TRUE(plateRecord && leverRecord && gateRecord);
    EXPECT_EQ(*plateRecord, nlohmann::json::parse(R"({"isOpened":true})"));
    EXPECT_EQ(*leverRecord, nlohmann::json::parse(R"({"isEnabled":true})"));
    // Compares one key instead of the whole record, because a blocker's record also holds other
    // fields, such as the resources paid in.
    EXPECT_EQ(gateRecord->at("isOpen"), true) << "opened by the plate, without payment";
}

TEST_F(MarketPuzzlesScenario, TheHeroPushesTheCrateEastOntoThePlateWhichOpensTheGate) {
    EXPECT_EQ(
        puzzleRun->Containing("pushed item 'Market Crate': the hero takes hold from side 0").size(),
        1u);
    EXPECT_EQ(puzzleRun->Containing("pushed item 'Market Crate': the hero lets go").size(), 1u);
    // Guards the two indexed reads below.
    ASSERT_GE(first.cameraStates.size(), 2u);
    EXPECT_EQ(first.cameraStates[0], "PlayerFollow");
    EXPECT_EQ(first.cameraStates[1], "PushItemsFollow");
    // Pushed along X only, onto the plate, at its own height all the way.
    EXPECT_NEAR(first.crate.z, CrateStart.z, 0.2f);
    // With the plate at x = -18 the crate must end between -18.8 and -17.2. From its start at -22
    // that is a push of at least 3.2.
    EXPECT_GT(first.crate.x, PlateAt.x - 0.8f);
    EXPECT_LT(first.crate.x, PlateAt.x + 0.8f);
    // Uses the lowest height of the run, not the last, so a crate that dipped and came back up
    // would still fail.
    EXPECT_NEAR(first.lowestCrate, CrateStart.y, 0.05f) << "the crate keeps its height";
    EXPECT_EQ(puzzleRun->Containing("pressure plate 'Market Plate': weighs 2 of 2").size(), 1u);
    EXPECT_EQ(puzzleRun->Containing("pressure plate 'Market Plate': opens").size(), 1u);
    // The hero has let go and walked off by the end, so it is the crate's weight that must keep
    // the plate open.
    EXPECT_TRUE(puzzleRun->Containing("pressure plate 'Market Plate': closes").empty());
    EXPECT_EQ(first.plateText, "2/2");
    // The extra parentheses keep the macro from splitting the colour at its commas.
    EXPECT_EQ(first.plateColor, (engine::Color{0.2f, 0.8f, 0.2f, 1.0f})) << "the done colour";
    ASSERT_TRUE(first.plateOpenAt && first.gateOpenAt);
    EXPECT_NEAR(*first.gateOpenAt, *first.plateOpenAt, 0.2) << "the plate's wiring opens it";
    EXPECT_EQ(puzzleRun->Containing("'Market Plate Gate': OpenGate").size(), 1u);
    EXPECT_EQ(first.signal, 1);
}

TEST_F(MarketPuzzlesScenario, TheRaftCarriesTheHeroFromItsEastStopToItsWestStop) {
    EXPECT_EQ(puzzleRun->Containing("platform 'Market Raft': 'Player' steps aboard").size(), 1u);
    EXPECT_EQ(puzzleRun
                  ->Containing("platform 'Market Raft': leaves for stop 'Raft Stop West' with 1 "
                               "aboard")
                  .size(),
              1u);
    EXPECT_EQ(
        puzzleRun->Containing("platform 'Market Raft': at stop 'Raft Stop West' with 1 aboard")
            .size(),
        1u);
    EXPECT_EQ(puzzleRun->Containing("platform 'Market Raft': 'Player' steps off").size(), 1u);
    // The two positions lie 8 apart along x with the same z. The first is taken while the hero
    // waits at the east stop, the second once the raft has brought it west.
    ExpectNear(puzzleRun->At(12.0), {-14.0f, 0.0f, 16.0f}, 0.8f, "on the raft at its east stop");
    ExpectNear(puzzleRun->At(18.5), {-22.0f, 0.0f, 16.0f}, 0.8f, "carried to its west stop");
}

TEST_F(MarketPuzzlesScenario, AtTheLeverTheCameraSwingsAndTheLeverComesOnThenTheCameraComesBack) {
    ASSERT_TRUE(first.leverOnAt);
    EXPECT_EQ(puzzleRun->Containing("lever 'Market Lever': switched on").size(), 1u);
    EXPECT_EQ(leverSounds, 1u);
    EXPECT_TRUE(first.leverLampOn);
    // The camera's states in order: the hero, the push, the hero, the lever's view, the hero.
    ASSERT_GE(first.cameraStates.size(), 5u);
    // Compares the first five changes only, as the run goes on to the chest and the generator
    // afterwards. The size check above keeps begin() + 5 inside the vector.
    EXPECT_EQ(std::vector<std::string>(first.cameraStates.begin(), first.cameraStates.begin() + 5),
              (std::vector<std::string>{"PlayerFollow", "PushItemsFollow", "PlayerFollow",
                                        "LookToNewArea", "PlayerFollow"}));
    // The time the look stored picks the hero's position, so the check holds even if the lever
    // comes on a little earlier or later.
    ExpectNear(puzzleRun->At(*first.leverOnAt), {-26.6f, 0.0f, 16.0f}, 0.6f, "at the lever");
}

TEST_F(MarketPuzzlesScenario, TheLeverWorksTheChestTheBlueCableAndTheDrainAndThePullTheRest) {
    // The lever's wiring, in the order placed, in the frame it comes on.
    const std::vector<std::string> wired = {
        "lever 'Market Lever': switched on",
        "chest 'Market Chest': used, 1 of 1",
        "chest 'Market Chest': opens",
        "supermarket 'Market Supermarket': the blue cable is powered, 1/2",
        "cable 'Market Blue Cable':",
        "water drain 'Market Drain': drains"};
    std::size_t from = 0;
    for (const std::string& text : wired) {
        bool found = false;
        for (std::size_t i = from; i < puzzleRun->lines.size() && !found; ++i) {
            if (puzzleRun->lines[i].find(text) != std::string::npos) {
                from = i + 1;
                found = true;
            }
        }
        EXPECT_TRUE(found) << text << " (in order)";
    }
    EXPECT_EQ(puzzleRun->Containing("pick-up 'Chest Item': collected by 'Player' (3 of resource 1)")
                  .size(),
              1u);
    EXPECT_EQ(puzzleRun->Containing("generator 'Market Generator': the hero pulls it").size(), 1u);
    EXPECT_EQ(
        puzzleRun->Containing("factory door 'Market Factory Door': the cable is powered").size(),
        1u);
    // The count reaches 2/2 here because the lever had already powered the blue cable; in a run
    // where only the generator works, the same red cable gives 1/2.
    EXPECT_EQ(
        puzzleRun->Containing("supermarket 'Market Supermarket': the red cable is powered, 2/2")
            .size(),
        1u);
    const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(puzzleRun->summary));
    EXPECT_EQ(report.at("puzzles").at("generators"),
              nlohmann::json::parse(
                  R"([{"id":"slums_market_generator","isActivated":true,"running":true}])"));
    EXPECT_EQ(report.at("inventory").at("1"), 3) << "the chest's 3 of resource 1";
}

TEST_F(MarketPuzzlesScenario,
       TheNextStartShowsTheLeverOnAndThePlateAndGateOpenFromATenthOfASecond) {
    // The lever must be seen on in this run too, though no "switched on" line may appear: it comes
    // from the record, not from the hero.
    ASSERT_TRUE(again.leverOnAt && again.plateOpenAt && again.gateOpenAt);
    EXPECT_LT(*again.plateOpenAt, 0.5) << "0.1 s after the plate started";
    EXPECT_EQ(returnRun->Containing("lever 'Market Lever': loaded on, its actions replay").size(),
              1u);
    EXPECT_EQ(returnRun->Containing("pressure plate 'Market Plate': loaded open").size(), 1u);
    EXPECT_TRUE(returnRun->Containing("lever 'Market Lever': switched on").empty());
    EXPECT_EQ(returnLeverSounds, 0u) << "the replay is silent";
    EXPECT_TRUE(again.leverLampOn);
    // The area is off, so the empty plate can't weigh itself and close again.
    EXPECT_FALSE(again.plateAreaWorks) << "loaded open, it senses nothing";
    EXPECT_EQ(again.signal, 1) << "the plate's wiring replayed";
    EXPECT_EQ(returnRun->Containing("chest 'Market Chest': opens").size(), 1u)
        << "the lever's replay counts the chest again";
    EXPECT_EQ(
        returnRun->Containing("generator 'Market Generator': activated in an earlier run").size(),
        1u);
    // The crate's place isn't carried over, yet the plate stays open. With a weight of 0 below,
    // its open state can come only from its record.
    ExpectNear(again.crate, CrateStart, 0.05f, "the crate back at its scene place");
    EXPECT_EQ(nlohmann::json::parse(drifters::ReportJson(returnRun->summary))
                  .at("puzzles")
                  .at("plates")[0]
                  .at("weight"),
              0.0)
        << "nothing on it";
}

} // namespace
} // namespace app_tests
