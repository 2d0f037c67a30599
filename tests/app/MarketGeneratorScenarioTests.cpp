// The market's generator on the bundled content, over the data market-bridge.json leaves (the
// alley, tile 205, open). market-generator.json walks the hero south from the alley's spawn point
// into the generator's area, where the use button shows, and taps "Use": the generator's camera
// takes over, the hero is placed at the generator and pulls on its animator's layer 2 (layers 0
// and 1 at 0) while the pull sounds play at the generator; then the generator runs, its wired
// calls power the supermarket's red cable (1/2), open the factory door, start the red cable's
// sparks and light the factory's lamp, in the order placed, and the hero walks on with its layers
// back (0 at 1, 2 at 0). A short run after it finds the generator running from its record, its
// effects replayed 0.1 s after its start, and no button shown.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/interaction/mechanisms/FactoryOpenHelper.h"
#include "game/interaction/mechanisms/Generator.h"
#include "game/interaction/mechanisms/SupermarketOpenHelper.h"
#include "game/player/animation/CharacterAnimationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double BridgeSeconds = 56.0;
constexpr double GeneratorSeconds = 9.0;
constexpr double ReturnSeconds = 2.0;
constexpr const char* GeneratorId = "slums_market_generator";

template <class T>
T* First() {
    for (T* found : engine::FindAllOfType<T>(true)) {
        return found;
    }
    return nullptr;
}

// What the frames of a run showed of the generator, the hero's layers and the doors.
struct GeneratorLook {
    double sceneStart = -1.0;
    double activatedAt = -1.0;
    // The hero's layer weights over the pull's frames once the hero stood at the generator.
    float pullLayer0 = -1.0f;
    float pullLayer1 = -1.0f;
    float pullLayer2 = -1.0f;
    float endLayer0 = -1.0f;
    float endLayer2 = -1.0f;
    std::string counter;
    float factoryRing = -1.0f;
    float factorySign = -1.0f;
    float supermarketRing = -1.0f;

    void Look() {
        const double now = engine::Engine::Get().GetClock().Time();
        Generator* generator = First<Generator>();
        PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
        engine::Animator* animator = nullptr;
        if (hero != nullptr && hero->AnimationController() != nullptr) {
            animator = hero->AnimationController()->animator.Get();
        }
        if (generator != nullptr && generator->IsInScene() && sceneStart < 0.0) {
            sceneStart = now;
        }
        if (generator != nullptr && generator->IsActivated() && activatedAt < 0.0) {
            activatedAt = now;
        }
        if (animator != nullptr) {
            // Mid-pull: the scene began, the hero was placed 0.5 s later, the pull lasts 2 s.
            if (sceneStart >= 0.0 && now > sceneStart + 1.0 && now < sceneStart + 2.0) {
                pullLayer0 = animator->GetLayerWeight(0);
                pullLayer1 = animator->GetLayerWeight(1);
                pullLayer2 = animator->GetLayerWeight(Generator::PullLayer);
            }
            endLayer0 = animator->GetLayerWeight(0);
            endLayer2 = animator->GetLayerWeight(Generator::PullLayer);
        }
        if (SupermarketOpenHelper* shop = First<SupermarketOpenHelper>()) {
            counter = shop->electroUI.Get()->countText.Get()->Text();
            supermarketRing = shop->locationLoadTrigger.Get()->GetTransform().LocalScale().x;
        }
        if (FactoryOpenHelper* factory = First<FactoryOpenHelper>()) {
            factoryRing = factory->locationLoadTrigger.Get()->GetTransform().LocalScale().x;
            factorySign = factory->noPowerParent.Get()->LocalScale().x;
        }
    }
};

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text,
                    std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

class MarketGeneratorScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        bridgeRun = new ScriptRun(temp->Path() / "data", "market-bridge.json", BridgeSeconds);
        generatorRun = new ScriptRun(temp->Path() / "data", "market-generator.json",
                                     GeneratorSeconds, [] { first.Look(); });
        record = StoredRecord(temp->Path() / "data", GeneratorId);
        returnRun = new ScriptRun(temp->Path() / "data", "", ReturnSeconds, [] { again.Look(); });
    }
    static void TearDownTestSuite() {
        delete returnRun;
        delete generatorRun;
        delete bridgeRun;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* bridgeRun = nullptr;
    static inline ScriptRun* generatorRun = nullptr;
    static inline ScriptRun* returnRun = nullptr;
    static inline GeneratorLook first;
    static inline GeneratorLook again;
    static inline std::optional<nlohmann::json> record;
};

TEST_F(MarketGeneratorScenario, EveryRunEndsCleanAndTheReportShowsTheGeneratorRunning) {
    for (const ScriptRun* run : {bridgeRun, generatorRun, returnRun}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    }
    const nlohmann::json before = nlohmann::json::parse(drifters::ReportJson(bridgeRun->summary));
    EXPECT_EQ(before.at("puzzles").at("generators"),
              nlohmann::json::parse(R"([{"id":"slums_market_generator","isActivated":false,)"
                                    R"("running":false}])"));
    for (const ScriptRun* run : {generatorRun, returnRun}) {
        const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(run->summary));
        EXPECT_EQ(report.at("puzzles").at("generators"),
                  nlohmann::json::parse(R"([{"id":"slums_market_generator","isActivated":true,)"
                                        R"("running":true}])"));
        EXPECT_EQ(report.at("camera").at("state"), "PlayerFollow");
    }
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, nlohmann::json::parse(R"({"isActivated":true})"));
}

TEST_F(MarketGeneratorScenario, TheButtonShowsAtTheGeneratorAndThePressRunsThePullUnderItsCamera) {
    const std::vector<std::string>& lines = generatorRun->lines;
    const std::size_t shown = IndexOf(lines, "use button: shown at 'Use Anchor'");
    const std::size_t tap = IndexOf(lines, "input step 2: tap 'Use'");
    const std::size_t pulls = IndexOf(lines, "generator 'Market Generator': the hero pulls it");
    const std::size_t hidden = IndexOf(lines, "use button: hidden", pulls);
    const std::size_t camera = IndexOf(lines, "camera: blend to 'Generator Camera'", pulls);
    const std::size_t activated = IndexOf(lines, "onActivateGenerator makes 4 call(s)", pulls);
    const std::size_t back = IndexOf(lines, "camera: blend to 'Player Follow Camera'", activated);
    EXPECT_LT(shown, tap);
    EXPECT_EQ(pulls, tap + 1);
    EXPECT_LT(hidden, camera);
    EXPECT_LT(camera, activated);
    EXPECT_LT(activated, back);
    EXPECT_LT(back, lines.size());
    // The pull's clip moments play their sounds at the generator, each before the activation.
    const auto tries = generatorRun->Containing("play 'generator_pull_try' on 'Sound Player' at "
                                                "(-14.00, 0.00, 18.50)");
    const auto successes = generatorRun->Containing(
        "play 'generator_pull_succes' on 'Sound Player' at (-14.00, 0.00, 18.50)");
    EXPECT_EQ(tries.size(), 2u);
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_LT(IndexOf(lines, "play 'generator_pull_succes'"), activated);
    EXPECT_EQ(generatorRun->Containing("play 'generator_work_loop'").size(), 1u);
    ASSERT_GE(first.sceneStart, 0.0);
    EXPECT_NEAR(first.activatedAt - first.sceneStart, 0.5 + 2.0, 0.05)
        << "0.5 s to the generator, 2 s of pull";
}

TEST_F(MarketGeneratorScenario, ThePullHoldsLayerTwoAloneAndTheRunKeyGivesLayerZeroBack) {
    EXPECT_FLOAT_EQ(first.pullLayer0, 0.0f);
    EXPECT_FLOAT_EQ(first.pullLayer1, 0.0f);
    EXPECT_FLOAT_EQ(first.pullLayer2, 1.0f);
    EXPECT_FLOAT_EQ(first.endLayer0, 1.0f);
    EXPECT_FLOAT_EQ(first.endLayer2, 0.0f);
    // Free again: the stick walks the hero north from the generator.
    const glm::vec3 atGenerator = generatorRun->At(6.4);
    const glm::vec3 end = generatorRun->At(GeneratorSeconds);
    EXPECT_GT(end.z - atGenerator.z, 3.0f);
}

TEST_F(MarketGeneratorScenario, TheWiredCallsRunInTheOrderPlacedAndOpenTheFactoryDoor) {
    const std::vector<std::string>& lines = generatorRun->lines;
    const std::size_t activated = IndexOf(lines, "onActivateGenerator makes 4 call(s)");
    const std::size_t red = IndexOf(lines, "the red cable is powered, 1/2", activated);
    const std::size_t door = IndexOf(lines, "'Market Factory Door': the cable is powered", red);
    const std::size_t sparks = IndexOf(lines, "'Market Red Cable': 3 spark(s) start", door);
    const std::size_t lamp = IndexOf(lines, "lamp 'Market Factory Lamp': powered", sparks);
    EXPECT_EQ(red, activated + 1);
    EXPECT_LT(lamp, lines.size()) << "supermarket, factory door, sparks, lamp";
    EXPECT_EQ(first.counter, "1/2") << "the blue cable is the lever's";
    EXPECT_FLOAT_EQ(first.factoryRing, 1.0f) << "the door reveals its way to location 3";
    EXPECT_FLOAT_EQ(first.factorySign, 0.0f);
    EXPECT_FLOAT_EQ(first.supermarketRing, 0.0f) << "the supermarket waits for both cables";
    EXPECT_TRUE(bridgeRun->Containing("generator 'Market Generator'").empty())
        << "nothing before the press";
}

TEST_F(MarketGeneratorScenario, TheNextRunFindsItRunningAndReplaysItsEffectsWithoutAButton) {
    const std::vector<std::string>& lines = returnRun->lines;
    const std::size_t loaded = IndexOf(lines, "activated in an earlier run, it runs");
    const std::size_t replay = IndexOf(lines, "its effects replay, 4 call(s)", loaded);
    ASSERT_LT(replay, lines.size());
    EXPECT_LT(IndexOf(lines, "the red cable is powered, 1/2", replay), lines.size());
    EXPECT_TRUE(returnRun->Containing("use button: shown").empty());
    EXPECT_TRUE(returnRun->Containing("the hero pulls it").empty());
    EXPECT_EQ(again.counter, "1/2");
    EXPECT_FLOAT_EQ(again.factoryRing, 1.0f);
    EXPECT_GE(again.activatedAt, 0.0);
    EXPECT_LT(again.activatedAt, 0.2) << "running from its first frames";
}

} // namespace
} // namespace app_tests
