// The market's bridge on the bundled content, over one data folder. market-bridge.json loots
// tile 201's can twice (20 of resource 1), pays the market pile its 12 (tile 203 builds and the
// gate opens with it), walks to the bridge at the market's western edge and stands there: the
// bridge takes its three levels (2, 3 and 3) without the hero leaving, each level assembling one
// section out of junk and the bubble showing the next level's cost; the last opens tile 205 (the
// alley), and the hero walks over the bridge into it. The next run, a few seconds with the stick at
// rest, finds the bridge open from its records: its area off, no opening played again, its sections
// standing.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BridgeAppearing.h"
#include "game/interaction/blockers/BridgeUpgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app_tests {
namespace {

constexpr double BridgeSeconds = 42.0;
constexpr double ReturnSeconds = 4.0;
constexpr const char* BridgeId = "slums_market_bridge";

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

class MarketBridgeScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        bridgeRun = new ScriptRun(temp->Path() / "data", "market-bridge.json", BridgeSeconds,
                                  [] { first.Look(); });
        paidRecord = StoredRecord(temp->Path() / "data", std::string(BridgeId) + "_BlockerObject");
        levelRecord = StoredRecord(temp->Path() / "data", std::string(BridgeId) + "_AutoUpgrade");
        tileRecord = StoredRecord(temp->Path() / "data", "slums_tile_205");
        returnRun = new ScriptRun(temp->Path() / "data", "", ReturnSeconds, [] { again.Look(); });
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

} // namespace
} // namespace app_tests
