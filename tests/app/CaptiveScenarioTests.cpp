// The freed captive and the market key gate on the bundled content, three runs over one data
// folder. region-loop.json kills the yard's three bosses; the east one holds the captive, so its
// death opens his liberate area and draws his guide line. captive.json then picks up the yard's
// dungeon key, walks into the captive's area (the ranged weapon unlocks, he says his freed line,
// cheers, runs off and vanishes in a puff) and stands at the market key gate, whose ticket
// checker handed over at set-up the two gold tickets of the dead bosses of types 1 and 2 (the
// demo's bosses drop none); the gate takes the tickets and the key and the market (tile 203)
// opens. On the way the hero passes the parked taxi on tile 201 (the driver's greeting) and
// stands in the yard's trade house (2 bottles for 5 money a tick: the trader's deal line, then his
// empty-pockets line once the 10 bottles are gone). A third run on that data, with no script,
// finds him gone and silent and the gate open.
//
// The scene, as the assertions rely on it: the taxi stop (a stand-in that relays only the
// driver's look and boarding areas) at (8.5, -8.5), its driver at (7.5, -6); the trade house at
// (11.5, -6.5), its trader south of it; the captive stands at (25.5, -7.5) in the yard's
// south strip, his run target at (27, -1); the key's pick-up at (18, -8); the key gate (cost key
// 8: two of resource 150 and one of resource 400 in the remote table) at (22, -9.6), its area
// north of it; all off the other scripts' paths.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double CaptiveSeconds = 30.0;
const std::string Captive = "captive 'Captive': ";
const std::string Gate = "'Market Key Gate'";
constexpr int Tickets = 150;
constexpr int Key = 400;
constexpr int Bottles = 1;
constexpr int Money = 0;

int Held(const ScriptRun& run, int type) {
    for (const auto& [held, count] : run.summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return 0;
}

bool Written(const ScriptRun& run, const std::string& key) {
    const auto& keys = run.summary.storeKeysWritten;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool Open(const ScriptRun& run, int tile) {
    const auto& tiles = run.summary.openTiles;
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

class CaptiveScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        loop = new ScriptRun(temp->Path() / "data", "region-loop.json", 63.0, {},
                             "region-loop.sdk.json");
        freeing = new ScriptRun(temp->Path() / "data", "captive.json", CaptiveSeconds, {},
                                "captive.sdk.json");
        again = new ScriptRun(temp->Path() / "data", "", 6.0, {}, "captive.sdk.json");
    }
    static void TearDownTestSuite() {
        delete again;
        delete freeing;
        delete loop;
        delete temp;
    }
    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* loop = nullptr;
    static inline ScriptRun* freeing = nullptr;
    static inline ScriptRun* again = nullptr;
};

TEST_F(CaptiveScenario, EveryRunEndsClean) {
    for (const ScriptRun* run : {loop, freeing, again}) {
        EXPECT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u);
        EXPECT_EQ(run->summary.errors, 0u);
    }
}

TEST_F(CaptiveScenario, TheEastBossDeathOpensTheLiberateAreaAndDrawsTheLine) {
    const std::size_t dead =
        FirstLine(*loop, Captive + "his boss is dead; the liberate area opens");
    ASSERT_LT(dead, loop->lines.size());
    const std::size_t died = FirstLine(*loop, "region boss 'Region Boss 2 Brute East': died");
    ASSERT_LT(died, loop->lines.size());
    EXPECT_GT(dead, died) << "the east boss's death, not another's, frees the area";
    EXPECT_GT(FirstLine(*loop, "captive line: "), dead) << "the line after the area";
    EXPECT_LT(FirstLine(*loop, "captive line: "), loop->lines.size());
    EXPECT_EQ(FirstLine(*loop, Captive + "the hero frees him"), loop->lines.size())
        << "region-loop never walks into his area";
    EXPECT_FALSE(loop->Containing("bubble of 'Captive': \"").empty()) << "he calls out";
    const auto record = StoredRecord(temp->Path() / "data", "slums_yard_captive");
    ASSERT_TRUE(record.has_value());
}

TEST_F(CaptiveScenario, TheHeroPicksUpTheKeyFreesTheCaptiveAndOpensTheMarketGate) {
    const ScriptRun& run = *freeing;
    const std::vector<std::string> order = {
        "gold tickets " + Gate + ": 2 earned ticket(s) handed back",
        "bubble of 'Taxi Driver': \"Hey! Need a ride?\"",
        "trade house 'Trade House': trading 2 of resource 1 for 5 of resource 0",
        "bubble of 'Trader': \"Deal! Two bottles, five coins.\"",
        "trade house 'Trade House': stops",
        "bubble of 'Trader': \"Empty pockets? Bring me bottles.\"",
        "collected keys: 'slums_yard_key' recorded (1 in all)",
        Captive + "the hero frees him",
        "bubble of 'Captive': \"Free at last! Take my pistol, amigo!\"",
        Captive + "runs to 'Run Target'",
        Captive + "arrived, the puff at",
        Captive + "gone",
        "blocker " + Gate + ": paid in full, it opens",
        "blocker " + Gate + ": opens tile 203",
    };
    std::size_t at = 0;
    for (const std::string& text : order) {
        const std::size_t found = FirstLine(run, text);
        EXPECT_LT(found, run.lines.size()) << "missing: " << text;
        EXPECT_GE(found, at) << "out of order: " << text;
        at = std::max(at, found);
    }
    EXPECT_TRUE(run.Containing(Captive + "his boss is dead").size() == 1)
        << "the area and the line again at the load";
    // The checker's numbers at the hero's entry, at the debug level.
    const std::vector<std::string> debug = run.log.Messages(engine::LogLevel::Debug);
    const auto count = std::count_if(debug.begin(), debug.end(), [](const std::string& line) {
        return line.find("gold tickets 'Market Key Gate': Minus player resourse in inve") !=
               std::string::npos;
    });
    EXPECT_GE(count, 2) << "at the set-up and at the entry";

    EXPECT_TRUE(Open(run, 203));
    EXPECT_EQ(Held(run, Tickets), 0) << "both tickets paid in";
    EXPECT_EQ(Held(run, Key), 0) << "the key paid in";
    EXPECT_EQ(Held(run, Bottles), 0) << "the 10 bottles region-loop left were traded";
    EXPECT_EQ(Held(run, Money), 25) << "five exchanges of 2 for 5";
    for (const char* key :
         {"IsRangeWeaponUnlocked", "slums_yard_captive", "RequiredCollectedItemsData_SaveKey",
          "slums_market_key_gate_BlockerObject"}) {
        EXPECT_TRUE(Written(run, key)) << key;
    }
    const auto captive = StoredRecord(temp->Path() / "data", "slums_yard_captive");
    ASSERT_TRUE(captive.has_value());
    EXPECT_EQ(captive->dump(), R"({"isBossKilled":true,"isLiberated":true})");
    const auto keys = StoredRecord(temp->Path() / "data", "RequiredCollectedItemsData_SaveKey");
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->dump(), R"({"collectedKeys":["slums_yard_key"]})");
}

TEST_F(CaptiveScenario, AnotherRunFindsHimGoneAndSilentAndTheGateOpen) {
    const ScriptRun& run = *again;
    EXPECT_LT(FirstLine(run, Captive + "freed in an earlier run; gone"), run.lines.size());
    EXPECT_TRUE(run.Containing("bubble of 'Captive'").empty()) << "silent";
    EXPECT_TRUE(run.Containing("captive line: ").empty());
    EXPECT_TRUE(Open(run, 203));
    EXPECT_TRUE(run.Containing("earned ticket(s) handed back").empty())
        << "an open gate hands nothing back";
    EXPECT_EQ(Held(run, Tickets), 0);
}

} // namespace
} // namespace app_tests
