// The market's bridge on the bundled content, over one data folder. market-bridge.json loots
// tile 201's can twice (20 of resource 1), pays the market pile its 12 (tile 203 builds and the
// gate opens with it), walks to the bridge at the market's western edge and stands there: the
// bridge takes its three levels (2, 3 and 3) without the hero leaving, each level assembling one
// section out of junk and the bubble showing the next level's cost; the last opens tile 205 (the
// alley), and the hero walks over the bridge into it. There it walks up to the charge beside the
// wall that closes the alley's north-west corner, taps "Use" and walks off; the count-down shows 5
// to 1, the charge blows, the wall falls apart and the hero walks through where it stood. The next
// run, a few seconds with the stick at rest, finds the bridge open from its records: its area off,
// no opening played again, its sections standing; the saved charge blows again one frame after it
// starts, hits the wall (not the hero, on the spawn point out of reach) and the wall is broken
// again.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BridgeAppearing.h"
#include "game/interaction/blockers/BridgeUpgrade.h"
#include "game/interaction/puzzles/DamagableWall.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/interaction/puzzles/TNTTimeUI.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app_tests {
namespace {

constexpr double BridgeSeconds = 56.0;
constexpr double ReturnSeconds = 4.0;
constexpr const char* BridgeId = "slums_market_bridge";
constexpr const char* ChargeId = "slums_market_charge";

BridgeUpgrade* Bridge() {
    for (BridgeUpgrade* bridge : engine::FindAllOfType<BridgeUpgrade>(true)) {
        return bridge;
    }
    return nullptr;
}

// What a frame of a run showed of the bridge.
struct BridgeLook {
    // (levels paid, the level cost the bubble asks for) as they followed each other.
    std::vector<std::pair<int, int>> bubble;
    bool areaActive = true;
    bool areaWorks = true;
    float areaScale = 1.0f;
    bool barrierActive = true;
    // Pieces at their end scale at the last frame, of all pieces.
    int piecesStanding = 0;
    int pieces = 0;

    void Look() {
        BridgeUpgrade* bridge = Bridge();
        if (bridge == nullptr) {
            return;
        }
        if (BlockerInfoUI* bubbleUi = bridge->resourceCountBable.Get()) {
            if (const auto* row = bubbleUi->Row(1)) {
                std::pair<int, int> now{bridge->CurrentUpgradeLevel(), row->MaxCount()};
                if (bubble.empty() || bubble.back() != now) {
                    bubble.push_back(now);
                }
            }
        }
        InteractableAreaHelper& area = *bridge->interactableArea.Get();
        areaActive = area.Object().IsActiveSelf();
        areaWorks = area.isWork;
        areaScale = area.GetTransform().LocalScale().x;
        barrierActive = false;
        piecesStanding = 0;
        pieces = 0;
        for (const auto& section : bridge->appearingElements) {
            if (engine::Collider* barrier = section.Get()->colliderToHide.Get()) {
                barrierActive = barrier->Object().IsActiveSelf();
            }
            for (const auto& piece : section.Get()->appearObjects) {
                ++pieces;
                const float scale = piece.Get()->GetTransform().LocalScale().x;
                piecesStanding += scale == piece.Get()->EndScale() ? 1 : 0;
            }
        }
    }
};

// What a frame of a run showed of the alley's charge and wall.
struct ChargeLook {
    // The label's values as they followed each other, with the game time each first showed.
    std::vector<std::pair<int, double>> countdown;
    double lit = -1.0;
    double blown = -1.0;
    glm::vec3 heroAtBlast{0.0f};
    bool wallBroken = false;
    bool wallBlocks = true;

    void Look() {
        const double now = engine::Engine::Get().GetClock().Time();
        for (TNTController* charge : engine::FindAllOfType<TNTController>(true)) {
            if (lit < 0.0 && charge->IsCountingDown()) {
                lit = now;
            }
            const TNTTimeUI* label = charge->tNTTimeUI.Get();
            if (label != nullptr && charge->IsCountingDown() &&
                (countdown.empty() || countdown.back().first != label->Value())) {
                countdown.emplace_back(label->Value(), now);
            }
        }
        for (const TNTController::RunEntry& entry : TNTController::ChargesThisRun()) {
            if (entry.exploded && blown < 0.0) {
                blown = now;
                if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
                    heroAtBlast = hero->GetPosition();
                }
            }
        }
        for (DamagableWall* wall : engine::FindAllOfType<DamagableWall>(true)) {
            wallBroken = wall->IsBroken();
            const engine::Collider* blocking = wall->wallMainCollider.Get();
            wallBlocks = blocking != nullptr && blocking->IsEnabled() &&
                         blocking->Object().IsActiveInScene();
        }
    }
};

class MarketBridgeScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        bridgeRun = new ScriptRun(temp->Path() / "data", "market-bridge.json", BridgeSeconds, [] {
            first.Look();
            firstCharge.Look();
        });
        paidRecord = StoredRecord(temp->Path() / "data", std::string(BridgeId) + "_BlockerObject");
        levelRecord = StoredRecord(temp->Path() / "data", std::string(BridgeId) + "_AutoUpgrade");
        tileRecord = StoredRecord(temp->Path() / "data", "slums_tile_205");
        chargeRecord = StoredRecord(temp->Path() / "data", ChargeId);
        returnRun = new ScriptRun(temp->Path() / "data", "", ReturnSeconds, [] {
            again.Look();
            againCharge.Look();
        });
    }
    static void TearDownTestSuite() {
        delete returnRun;
        delete bridgeRun;
        delete temp;
    }

    static int Held(const ScriptRun& run, int type) {
        for (const auto& [held, count] : run.summary.inventory) {
            if (held == type) {
                return count;
            }
        }
        return 0;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* bridgeRun = nullptr;
    static inline ScriptRun* returnRun = nullptr;
    static inline BridgeLook first;
    static inline BridgeLook again;
    static inline ChargeLook firstCharge;
    static inline ChargeLook againCharge;
    static inline std::optional<nlohmann::json> chargeRecord;
    static inline std::optional<nlohmann::json> paidRecord;
    static inline std::optional<nlohmann::json> levelRecord;
    static inline std::optional<nlohmann::json> tileRecord;
};

TEST_F(MarketBridgeScenario, BothRunsEndCleanWithTheBridgeOpenAndTheAlleyInTheOpenTiles) {
    for (const ScriptRun* run : {bridgeRun, returnRun}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
        ASSERT_EQ(run->summary.bridges.size(), 1u);
        const drifters::BridgeReport& bridge = run->summary.bridges[0];
        EXPECT_EQ(bridge.id, BridgeId);
        EXPECT_EQ(bridge.levelsPaid, 3);
        EXPECT_EQ(bridge.levels, 3);
        EXPECT_TRUE(bridge.open);
        const auto& tiles = run->summary.openTiles;
        EXPECT_TRUE(std::count(tiles.begin(), tiles.end(), 203) == 1 &&
                    std::count(tiles.begin(), tiles.end(), 205) == 1);
        const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(run->summary));
        EXPECT_EQ(report.at("puzzles").at("charges"),
                  nlohmann::json::parse(R"([{"id":"slums_market_charge","exploded":true}])"));
        EXPECT_EQ(report.at("puzzles").at("bridges"),
                  nlohmann::json::parse(R"([{"id":"slums_market_bridge","levelsPaid":3,)"
                                        R"("levels":3,"open":true}])"));
    }
    EXPECT_EQ(Held(*bridgeRun, 1), 20 - 12 - (2 + 3 + 3)) << "two loots, the pile, three levels";
}

TEST_F(MarketBridgeScenario, TheHeroPaysEveryLevelWithoutLeavingAndTheBubbleFollowsTheLevels) {
    EXPECT_EQ(bridgeRun->Containing("the hero starts paying").size(), 4u)
        << "the pile once, then each of the three levels at once";
    EXPECT_EQ(bridgeRun->Containing("'Market Bridge': level 1 of 3 paid").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("'Market Bridge': level 2 of 3 paid").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("'Market Bridge': last level paid, it opens").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("Bridge Upgrade \t 1").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("Bridge Upgrade \t 2").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("Bridge Upgrade").size(), 2u) << "no report for the opening";
    EXPECT_EQ(bridgeRun->Containing("tile 205: opened").size(), 1u);
    // The last level's row stays in the hidden bubble once the level count reaches 3.
    EXPECT_EQ(first.bubble, (std::vector<std::pair<int, int>>{{0, 2}, {1, 3}, {2, 3}, {3, 3}}));
    // The hero stood in the area from its stop until it walked over the bridge.
    ExpectNear(bridgeRun->At(36.9), bridgeRun->At(32.5), 0.05f, "standing at the bridge");
    ExpectNear(bridgeRun->At(32.5), {-8.5f, 0.0f, 25.0f}, 1.0f, "the bridge's area");
    EXPECT_LT(bridgeRun->At(BridgeSeconds).x, -12.0f) << "over the bridge into the alley";
}

TEST_F(MarketBridgeScenario, EverySectionStandsTheBarrierIsGoneAndBothRecordsHoldTheOpening) {
    EXPECT_EQ(first.pieces, 12);
    EXPECT_EQ(first.piecesStanding, 12);
    EXPECT_FALSE(first.barrierActive) << "switched off after the last section";
    EXPECT_FALSE(first.areaWorks);
    EXPECT_EQ(first.areaScale, 0.0f) << "scaled away; switched off at the next start only";
    ASSERT_TRUE(paidRecord && levelRecord && tileRecord);
    EXPECT_EQ(paidRecord->at("isOpen"), true);
    EXPECT_EQ(levelRecord->at("currentUpgradeLevel"), 3);
    EXPECT_EQ(tileRecord->at("isOpenedLocation"), true);
}

TEST_F(MarketBridgeScenario, TheNextStartFindsTheBridgeOpenWithItsAreaOffAndPlaysNoOpening) {
    EXPECT_EQ(returnRun->Containing("'Market Bridge': loaded open at level 3 of 3").size(), 1u);
    EXPECT_TRUE(returnRun->Containing("opens tile 205").empty());
    EXPECT_TRUE(returnRun->Containing("tile 205: opened").empty());
    EXPECT_TRUE(returnRun->Containing("Bridge Upgrade").empty());
    EXPECT_FALSE(again.areaActive);
    EXPECT_EQ(again.piecesStanding, 12) << "every paid section appeared again";
    EXPECT_FALSE(again.barrierActive);
}

TEST_F(MarketBridgeScenario, TheHeroLightsTheChargeWalksOffAndTheBlastOpensTheAlley) {
    EXPECT_EQ(bridgeRun->Containing("use button: shown at 'Use Anchor'").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("charge 'Market Charge': lit, it blows in 5 s").size(), 1u);
    std::vector<int> shown;
    for (const auto& [value, at] : firstCharge.countdown) {
        shown.push_back(value);
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));
    ASSERT_EQ(firstCharge.countdown.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(firstCharge.countdown[i].second - firstCharge.lit, static_cast<double>(i),
                    1.5 / 60.0)
            << "one value per second";
    }
    // The blast one frame after the 5 s count-down.
    ASSERT_GT(firstCharge.lit, 0.0);
    EXPECT_NEAR(firstCharge.blown - firstCharge.lit, 5.0 + 1.0 / 60.0, 1.5 / 60.0);
    EXPECT_GT(glm::distance(firstCharge.heroAtBlast, glm::vec3(-24.5f, 0.0f, 27.5f)), 4.5f)
        << "the hero walked out of the blast's 4 m";
    EXPECT_EQ(bridgeRun->Containing("charge 'Market Charge': blows at").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("charge 'Market Charge': hits 'Whole Wall'").size(), 1u);
    EXPECT_TRUE(bridgeRun->Containing("charge 'Market Charge': hits 'Player'").empty());
    EXPECT_EQ(bridgeRun->Containing("wall 'Market Wall': broken by 'Market Charge'").size(), 1u);
    EXPECT_EQ(bridgeRun->Containing("wall 'Market Wall': its parts are gone").size(), 1u);
    EXPECT_TRUE(firstCharge.wallBroken);
    EXPECT_FALSE(firstCharge.wallBlocks);
    // The wall runs from (-30, 24) to (-24, 30), where x - z = -54: the hero stood outside the
    // corner until it fell and ends inside it.
    const glm::vec3 atBlast = bridgeRun->At(firstCharge.blown);
    EXPECT_GT(atBlast.x - atBlast.z, -53.0f);
    const glm::vec3 atEnd = bridgeRun->At(BridgeSeconds);
    EXPECT_LT(atEnd.x - atEnd.z, -55.0f) << "in the corner behind the wall";
    ASSERT_TRUE(chargeRecord);
    EXPECT_EQ(*chargeRecord, nlohmann::json::parse(R"({"isExplosion":true})"));
}

TEST_F(MarketBridgeScenario, TheNextStartBlowsTheSavedChargeAgainAndTheWallIsBrokenAgain) {
    EXPECT_EQ(
        returnRun->Containing("charge 'Market Charge': loaded exploded; it blows again").size(),
        1u);
    EXPECT_TRUE(returnRun->Containing("use button").empty());
    EXPECT_TRUE(againCharge.countdown.empty()) << "no count-down";
    EXPECT_GT(againCharge.blown, 0.0);
    EXPECT_LT(againCharge.blown, 0.5) << "at start";
    EXPECT_EQ(returnRun->Containing("charge 'Market Charge': hits 'Whole Wall'").size(), 1u);
    EXPECT_TRUE(returnRun->Containing("charge 'Market Charge': hits 'Player'").empty())
        << "the hero is placed out of reach";
    EXPECT_EQ(returnRun->Containing("wall 'Market Wall': broken by 'Market Charge'").size(), 1u);
    EXPECT_TRUE(againCharge.wallBroken);
    EXPECT_FALSE(againCharge.wallBlocks);
}

} // namespace
} // namespace app_tests
