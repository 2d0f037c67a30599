// The market of the slums on the bundled content, two shipped scripts over one data folder.
// market-gate.json loots the first can, pays the gate at tile 201's northern edge (a gate
// blocker: its lamp blinks, its doors swing open, the market, tile 203, builds), then pays the
// market's outpost (its barrier lifts) and its bouncer (a character blocker). The scene's wiring
// does the rest through scene events: each one's eventer lights a lamp of the market's signal (a
// button gate), and the bouncer's open action opens the back gate without payment and sends its
// rope away. market-return.json, the next run, finds all of it loaded open: the eventers light the
// signal again at set-up, the open action stays silent, and the hero walks through the open gate.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/audio/AudioTriggers.h"
#include "game/foundation/loading/LocationDownloadAllUI.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/CameraShaker.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "game/interaction/blockers/ButtonActivateGate.h"
#include "game/interaction/blockers/GateBlocker.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

template <class T>
T* Named(const std::string& name) {
    for (T* found : engine::FindAllOfType<T>(true)) {
        if (found->Object().Name() == name) {
            return found;
        }
    }
    return nullptr;
}

// The text of the label on the child `child` of the object `parent`.
std::string LabelOf(const std::string& parent, const std::string& child) {
    for (engine::TextLabel* label : engine::FindAllOfType<engine::TextLabel>(true)) {
        const engine::Transform* up = label->GetTransform().Parent();
        if (label->Object().Name() == child && up != nullptr && up->Object().Name() == parent) {
            return label->Text();
        }
    }
    return "(none)";
}

// Whether the object of that name that draws a mesh is switched on.
bool ActiveNamed(const std::string& name) {
    for (engine::MeshView* view : engine::FindAllOfType<engine::MeshView>(true)) {
        if (view->Object().Name() == name) {
            return view->Object().IsActiveSelf();
        }
    }
    return false;
}

// What the run left in the market, read after its last frame.
struct Market {
    int signal = -1;
    bool backGateOpen = false;
    bool backGateGreen = false;
    bool gateGreen = false;
    // How far the left door stands from its open pose (a 100 degree swing), in degrees.
    float gateDoorOffOpen = 360.0f;
    bool ropeShown = true;
    std::string gateSign;
    std::string bouncerName;
    // The placed helpers: the gate's doors cast no shadow, its bubble turns with the camera, the
    // audio listener turns about the vertical with it, the camera's shaker is registered and the
    // download-all screen stands hidden.
    bool doorShadows = true;
    float bubbleOffCamera = 360.0f; // degrees
    float listenerYawOffCamera = 360.0f;
    bool shakerOnCamera = false;
    bool downloadAllHidden = false;
};

float DegreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Looks once, at the run's last frame.
void Look(Market& market, double seconds) {
    if (engine::Engine::Get().GetClock().Time() < seconds - 0.02) {
        return;
    }
    if (auto* signal = Named<ButtonActivateGate>("Market Signal")) {
        market.signal = signal->CurActivateCount();
    }
    if (auto* back = Named<GateBlocker>("Market Back Gate")) {
        market.backGateOpen = back->IsUnlocked();
        market.backGateGreen = back->IsGreenLampOn();
    }
    if (auto* gate = Named<GateBlocker>("Market Gate")) {
        market.gateGreen = gate->IsGreenLampOn();
        if (!gate->openDoorTargetRotation.empty() && gate->openDoorTargetRotation[0].door) {
            const glm::quat open =
                glm::angleAxis(glm::radians(-100.0f), glm::vec3(0.0f, 1.0f, 0.0f));
            market.gateDoorOffOpen =
                DegreesBetween(open, gate->openDoorTargetRotation[0].door->LocalRotation());
        }
    }
    market.ropeShown = ActiveNamed("Left Stanchion") || ActiveNamed("Right Stanchion");
    market.doorShadows = false;
    for (engine::MeshView* view : engine::FindAllOfType<engine::MeshView>(true)) {
        if (view->Object().Name() == "Leaf") {
            market.doorShadows = market.doorShadows || view->CastsShadows();
        }
    }
    engine::CameraView* camera = engine::CameraView::Main();
    if (camera != nullptr) {
        for (auto* turner : engine::FindAllOfType<LookToCameraHorizontal>()) {
            if (turner->Object().Name() == "Bubble") {
                market.bubbleOffCamera =
                    DegreesBetween(turner->GetTransform().WorldRotation(), camera->Rotation());
                break;
            }
        }
        if (auto* listener = engine::FindFirstOfType<AudioListenerRotator>()) {
            const float off = std::fmod(std::abs(listener->GetTransform().WorldEuler().y -
                                                 camera->GetTransform().WorldEuler().y),
                                        360.0f);
            market.listenerYawOffCamera = std::min(off, 360.0f - off);
        }
    }
    if (auto* shaker = Singleton::TryGetSingleton<CameraShaker>()) {
        market.shakerOnCamera = shaker->Camera() != nullptr && shaker->Camera() == camera;
    }
    if (auto* screen = engine::FindFirstOfType<LocationDownloadAllUI>(true)) {
        market.downloadAllHidden =
            screen->content.Get() != nullptr && !screen->content->Object().IsActiveInScene();
    }
    market.gateSign = LabelOf("Market Gate", "Sign");
    market.bouncerName = LabelOf("Market Bouncer", "Name");
}

class MarketScenario : public ::testing::Test {
protected:
    static constexpr double PaidSeconds = 22.0;
    static constexpr double AgainSeconds = 7.0;

    static void SetUpTestSuite() {
        temp = new TempFolder();
        paid = new ScriptRun(temp->Path() / "data", "market-gate.json", PaidSeconds,
                             [] { Look(afterPaying, PaidSeconds); });
        backGate = StoredRecord(temp->Path() / "data", "slums_market_back_gate_BlockerObject");
        pile = StoredRecord(temp->Path() / "data", "slums_market_pile_BlockerObject");
        again = new ScriptRun(temp->Path() / "data", "market-return.json", AgainSeconds,
                              [] { Look(afterLoading, AgainSeconds); });
    }
    static void TearDownTestSuite() {
        delete again;
        delete paid;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* paid = nullptr;
    static inline ScriptRun* again = nullptr;
    static inline std::optional<nlohmann::json> backGate;
    static inline std::optional<nlohmann::json> pile;
    static inline Market afterPaying;
    static inline Market afterLoading;
};

TEST_F(MarketScenario, BothRunsPlayCleanly) {
    for (const ScriptRun* run : {paid, again}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u);
        EXPECT_EQ(run->summary.warnings, 0u);
    }
    EXPECT_EQ(paid->Containing("input step").size(), 10u);
    EXPECT_EQ(again->Containing("input step").size(), 2u);
}

TEST_F(MarketScenario, TheGateIsPaidItsDoorsSwingAndTheMarketOpens) {
    EXPECT_EQ(paid->Containing("blocker 'Market Gate': takes ").size(), 4u) << "1 at a time";
    EXPECT_EQ(paid->Containing("blocker 'Market Gate': opens tile 203").size(), 1u);
    EXPECT_EQ(paid->Containing("tile 203: opened").size(), 1u);
    EXPECT_TRUE(afterPaying.gateGreen);
    EXPECT_LT(afterPaying.gateDoorOffOpen, 1.0f) << "the left door stands open";
    EXPECT_EQ(paid->summary.openTiles, (std::vector<int>{201, 203, 204}));
    ASSERT_FALSE(paid->summary.inventory.empty());
    EXPECT_EQ(paid->summary.inventory.front(), (std::pair<int, int>{1, 2}))
        << "10 looted, 4 + 2 + 2 paid";
    EXPECT_EQ(afterPaying.gateSign, "Market");
    EXPECT_FALSE(afterPaying.doorShadows);
    EXPECT_LT(afterPaying.bubbleOffCamera, 0.01f);
    EXPECT_LT(afterPaying.listenerYawOffCamera, 0.01f);
    EXPECT_TRUE(afterPaying.shakerOnCamera);
    EXPECT_TRUE(afterPaying.downloadAllHidden) << "nothing downloads everything in this run";
    EXPECT_EQ(afterPaying.bouncerName, "Bouncer\nLevel 2");
}

// The pile before tile 201's north fence opens the market too. The gate opened it first: the
// pile, never paid, opens with it (the tile opened once) and is loaded open on the next run.
TEST_F(MarketScenario, TheGateOpeningTheMarketOpensThePileBesideItWithoutPayment) {
    EXPECT_EQ(
        paid->Containing("blocker 'Market Pile': tile 203 was opened by another, it opens too")
            .size(),
        1u);
    EXPECT_TRUE(paid->Containing("blocker 'Market Pile': takes").empty()) << "off the walk";
    EXPECT_TRUE(paid->Containing("blocker 'Market Pile': opens tile").empty());
    ASSERT_TRUE(pile);
    EXPECT_EQ(pile->at("isOpen"), true);
    EXPECT_TRUE(pile->at("addedResource").empty()) << "opened, not paid";
    EXPECT_EQ(again->Containing("blocker 'Market Pile': loaded open").size(), 1u);
}

TEST_F(MarketScenario, TheRelaysLightTheSignalAndTheBouncersActionOpensTheBackGate) {
    const std::vector<std::string> lamps = paid->Containing("button gate 'Market Signal'");
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_NE(lamps[0].find("1 of 2 parts up"), std::string::npos);
    EXPECT_NE(lamps[1].find("2 of 2 parts up"), std::string::npos);
    EXPECT_EQ(afterPaying.signal, 2);
    EXPECT_EQ(paid->Containing("blocker eventer 'Market Outpost': 'Market Outpost' is open, "
                               "OnBlockerOpened makes 1 call(s)")
                  .size(),
              1u);
    EXPECT_EQ(paid->Containing("blocker open action 'Market Bouncer': 'Market Bouncer' opened, "
                               "OnBlockerOpenEvent makes 2 call(s)")
                  .size(),
              1u);
    EXPECT_EQ(
        paid->Containing("gate 'Market Back Gate': OpenGate, it opens without payment").size(), 1u);
    EXPECT_EQ(paid->Containing("objects disabler 'Rope': 2 object(s) shrink away").size(), 1u);
    EXPECT_FALSE(afterPaying.ropeShown);
    EXPECT_TRUE(afterPaying.backGateOpen);
    EXPECT_TRUE(afterPaying.backGateGreen);
    ASSERT_TRUE(backGate);
    EXPECT_EQ(backGate->at("isOpen"), true);
    EXPECT_TRUE(backGate->at("addedResource").empty()) << "opened, not paid";
    EXPECT_TRUE(paid->Containing("blocker 'Market Back Gate': takes").empty());
}

TEST_F(MarketScenario, LoadedOpenTheEventersLightTheSignalAgainAndTheOpenActionStaysSilent) {
    EXPECT_EQ(again->Containing("blocker 'Market Outpost': loaded open").size(), 1u);
    EXPECT_EQ(again->Containing("blocker 'Market Bouncer': loaded open").size(), 1u);
    EXPECT_EQ(again->Containing("gate 'Market Gate': loaded open").size(), 1u);
    EXPECT_EQ(again->Containing("gate 'Market Back Gate': loaded open").size(), 1u);
    EXPECT_EQ(again->Containing("OnBlockerOpened makes 1 call(s)").size(), 2u);
    EXPECT_TRUE(again->Containing("OnBlockerOpenEvent").empty()) << "no real opening this run";
    EXPECT_TRUE(again->Containing("OpenGate").empty());
    EXPECT_EQ(afterLoading.signal, 2);
    EXPECT_TRUE(afterLoading.backGateOpen);
    EXPECT_TRUE(afterLoading.gateGreen);
    // North from tile 201's spawn point through the gate (z = 9.6) into the market.
    ASSERT_TRUE(again->summary.hero);
    EXPECT_GT(again->summary.hero->position.z, 11.0f) << "the open gate let the hero through";
    EXPECT_TRUE(again->Containing("died").empty());
}

} // namespace
} // namespace app_tests
