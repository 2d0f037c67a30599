// The alley's fishing spot on the bundled content, over the data market-bridge.json leaves (the
// alley, tile 205, open; the saved charge blows the wall open again at every start) and a hero
// with half a unit of extra drop stored as its perk. market-fishing.json walks the hero from the
// alley's spawn point through where the wall stood into the corner it closed and stands by the
// spot: the bar shows, the hero fishes with the rod, every cast fills the bar by one and only the
// cast that overfills it (the third) counts: 1 of resource 2, and with the second catch the perk's
// carried half completes an extra unit. The second catch empties the spot and its bar goes. The
// casts are never cut short: the hero stands with the spot's centre just outside its reach, and
// the hero's area refresh every 0.1 s keeps the spot only by its shore check point (without it the
// refresh dropped the spot and the area reported it again at once, which started the fishing
// state afresh every 0.1 s: no cast ever reached its catch). A short run after it finds the spot
// full again with an empty bar, and the catches in the hero's stored inventory.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/interaction/trash/ExtraDrop.h"
#include "game/interaction/trash/WaterTrashCan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double BridgeSeconds = 56.0;
constexpr double FishingSeconds = 18.0;
constexpr double ReturnSeconds = 3.0;
constexpr int Fish = 2;
constexpr const char* PerkRecord = R"({"extraDrop":{"value":0.5,"defaultValue":0,"maxValue":1}})";

WaterTrashCan* Spot() {
    for (WaterTrashCan* spot : engine::FindAllOfType<WaterTrashCan>(true)) {
        return spot;
    }
    return nullptr;
}

// What the frames of the fishing run showed of the spot.
struct SpotLook {
    bool barShown = false;
    bool extraCounterShown = false;
    void Look() {
        WaterTrashCan* spot = Spot();
        if (spot == nullptr) {
            return;
        }
        barShown = barShown || spot->isProgressBarShowed;
        if (const ExtraDrop* extra = spot->Object().Find<ExtraDrop>()) {
            extraCounterShown = extraCounterShown || extra->IsExtraDropCounterSpawned();
        }
    }
};

class MarketFishingScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const std::filesystem::path data = temp->Path() / "data";
        bridgeRun = new ScriptRun(data, "market-bridge.json", BridgeSeconds);
        {
            auto store = engine::PreferenceStore::Open(data);
            store->SetString("Modifiers_Data", PerkRecord);
        }
        fishingRun =
            new ScriptRun(data, "market-fishing.json", FishingSeconds, [] { look.Look(); });
        returnRun = new ScriptRun(data, "", ReturnSeconds);
    }
    static void TearDownTestSuite() {
        delete returnRun;
        delete fishingRun;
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
    // The spot's lines, shortened to what follows its name.
    static std::vector<std::string> SpotLines(const ScriptRun& run) {
        std::vector<std::string> found;
        const std::string prefix = "fishing spot 'Fishing Spot': ";
        for (const std::string& line : run.lines) {
            if (const auto at = line.find(prefix); at != std::string::npos) {
                found.push_back(line.substr(at + prefix.size()));
            }
        }
        return found;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* bridgeRun = nullptr;
    static inline ScriptRun* fishingRun = nullptr;
    static inline ScriptRun* returnRun = nullptr;
    static inline SpotLook look;
};

TEST_F(MarketFishingScenario, EveryRunEndsCleanAndTheReportShowsTheSpot) {
    for (const ScriptRun* run : {bridgeRun, fishingRun, returnRun}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    }
    const auto spots = [](const ScriptRun& run) {
        return nlohmann::json::parse(drifters::ReportJson(run.summary))
            .at("puzzles")
            .at("fishingSpots");
    };
    EXPECT_EQ(spots(*fishingRun),
              nlohmann::json::parse(R"([{"name":"Fishing Spot","bar":0.0,"barUseCount":2,)"
                                    R"("hitPoints":0.0,"barShown":false,"catches":2}])"))
        << "emptied by its second catch, which took the bar away";
    EXPECT_EQ(spots(*returnRun),
              nlohmann::json::parse(R"([{"name":"Fishing Spot","bar":0.0,"barUseCount":2,)"
                                    R"("hitPoints":2.0,"barShown":false,"catches":0}])"))
        << "nothing of the spot is saved: full again, its bar empty";
    EXPECT_EQ(Held(*bridgeRun, Fish), 0);
    EXPECT_EQ(Held(*fishingRun, Fish), 2 + 1) << "two catches and the perk's extra unit";
    EXPECT_EQ(Held(*returnRun, Fish), 3) << "stored";
}

TEST_F(MarketFishingScenario, EveryThirdCastCountsAndTheCastsAreNeverCutShort) {
    EXPECT_EQ(SpotLines(*fishingRun),
              (std::vector<std::string>{"the bar fills, 1 of 2", "the bar fills, 2 of 2",
                                        "the bar is full (3 of 2), the catch counts",
                                        "the bar fills, 1 of 2", "the bar fills, 2 of 2",
                                        "the bar is full (3 of 2), the catch counts"}));
    EXPECT_EQ(fishingRun->Containing("trash can 'Fishing Spot': gives 1 of resource 2").size(), 2u);
    // The water state started once at the spot: its swoosh plays at each start. A refresh that
    // dropped the spot (no check point in the hero's reach) would start it again every 0.1 s and
    // no cast would ever land.
    EXPECT_EQ(fishingRun->Containing("play 'weapon_swoosh_01'").size(), 1u);
    EXPECT_EQ(fishingRun->Containing("play 'fishing_pull_out_fish_0").size(), 2u)
        << "a pull-out sound with each catch";
    EXPECT_EQ(fishingRun->Containing("play 'boat_mount'").size(), 2u);
    EXPECT_TRUE(look.barShown) << "the bar showed while the hero stood by the spot";
}

TEST_F(MarketFishingScenario, TheSecondCatchCompletesThePerksExtraUnit) {
    const auto extra = fishingRun->Containing("extra drop 'Fishing Spot': ");
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_NE(extra[0].find("1 more of resource 2 to 'Player' (now 3)"), std::string::npos)
        << extra[0];
    EXPECT_TRUE(look.extraCounterShown);
    EXPECT_TRUE(bridgeRun->Containing("extra drop").empty())
        << "no perk stored yet: the bridge run's loots pay nothing extra";
}

} // namespace
} // namespace app_tests
