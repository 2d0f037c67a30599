// The second loop on the bundled content, two shipped scripts over one data folder. The first run
// (region-loop.json) plays the first loop to open the yard, where the slums region stands: three
// defence bosses come at the hero, the north one slamming the ground, the east one slamming and
// firing a ring of bullets, the west one spinning and striking all around it twice a second; the
// hero's knife kills them (a step back into the last one's watch after the second kill's show),
// and the last kill captures the region; each of the first two kills' celebrations, and the
// capture screen 5 s after it showed, ask for the world map, which the script closes each time
// ("Map Close"), the capture playing on the map at its third open; the hero hires the looter at the
// hire spot for 2 of resource 1, the looter empties the region's can, carries its 10 to the loot
// base on the region's own object and drops them into the stock, and the hero takes the stock in
// the collect area. The second run (region-offline.json) finds the player two hours away (its SDK
// file moves the server clock on by 7200 s plus the first run's 63 s): the screen offers what the
// one hired drifter earned, 1 unit a minute of resource 1 in the remote table, and continue credits
// exactly 120.
//
// The scene, as the assertions rely on it: the slums region (type 0) stands in the yard's north,
// away from the other scripts' paths, with three copies of the boss prefab (the north one on
// data/RegionBossStats_Demo.asset.json: 12 hit points, 5 damage, 1 m reach; an 8 m watch), the
// hire spot whose price is 2 of resource 1, and a copy of the first can. The looter (a gang member
// copy in band 1 with the looting chain and a 10-unit inventory) starts switched off, so the hire
// reaches a character that has never started: its state controller keeps the looting chain for its
// first initialisation. The remote OfflineIncomeData switches OnlyIdleMoneyIncome and
// OnlyMoneyIncome off and pays 1 of resource 1 a minute per hired drifter in location 2 (money,
// type 0, is not in the resource catalogue).

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/panels/EnemyRegionInfo.h"
#include "game/regions/panels/PlayerRegionResourceInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app_tests {
namespace {

constexpr double FirstRunSeconds = 63.0;
// When the script walks the hero from the hire spot to the collect area.
constexpr double WalkToStock = 59.1;
const std::string Region = "region 'Slums Region': ";
const std::vector<std::string> Bosses = {"Region Boss 1 Brute North", "Region Boss 2 Brute East",
                                         "Region Boss 3 Brute West"};

int Held(const ScriptRun& run, int type) {
    for (const auto& [held, count] : run.summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return 0;
}

class RegionLoopScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        timed = new engine::LogCapture();
        first = new ScriptRun(
            temp->Path() / "data", "region-loop.json", FirstRunSeconds,
            [] {
                const double now = engine::Engine::Get().GetClock().Time();
                frameEnds.emplace_back(now, timed->Entries().size());
                PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
                if (hero != nullptr && hero->Inventory() != nullptr && now < WalkToStock) {
                    heldBeforeStock = hero->Inventory()->GetResource(1);
                }
                WatchPanels();
            },
            "region-loop.sdk.json");
        std::size_t frame = 0;
        for (std::size_t i = 0; i < timed->Entries().size(); ++i) {
            while (frame < frameEnds.size() && frameEnds[frame].second <= i) {
                ++frame;
            }
            const engine::LogEntry& entry = timed->Entries()[i];
            if (entry.level == engine::LogLevel::Info && frame < frameEnds.size()) {
                timedLines.emplace_back(frameEnds[frame].first, entry.message);
            }
        }
        delete timed;
        timed = nullptr;
        record = StoredRecord(temp->Path() / "data", "RegionData");
        second = new ScriptRun(temp->Path() / "data", "region-offline.json", 6.0, {},
                               "region-offline.sdk.json");
    }
    static void TearDownTestSuite() {
        delete second;
        delete first;
        delete temp;
    }

    // The boss counter's texts in the order they showed, its red figures, and the stock panel:
    // its row's counts from its first show on, that row's type, and whether it is up at the end.
    static void WatchPanels() {
        for (const EnemyRegionInfo* panel : engine::FindAllOfType<EnemyRegionInfo>()) {
            if (const engine::TextLabel* text = panel->counterText.Get()) {
                if (counterTexts.empty() || counterTexts.back() != text->Text()) {
                    counterTexts.push_back(text->Text());
                }
            }
            redFigures = 0;
            for (const auto& figure : panel->spawnedCharacterPart) {
                redFigures += figure.Get() != nullptr && figure->IsRed() ? 1 : 0;
            }
        }
        for (const PlayerRegionResourceInfo* panel :
             engine::FindAllOfType<PlayerRegionResourceInfo>()) {
            stockPanelUp = panel->showed;
            stockPanelShown = stockPanelShown || panel->showed;
            for (const auto& [type, row] : panel->uiParts) {
                if (stockPanelShown && row.Get() != nullptr &&
                    (stockRowCounts.empty() || stockRowCounts.back() != row->Count())) {
                    stockRowCounts.push_back(row->Count());
                    stockRowType = type;
                }
            }
        }
    }

    static inline std::vector<std::string> counterTexts;
    static inline int redFigures = 0;
    static inline bool stockPanelUp = false;
    static inline bool stockPanelShown = false;
    static inline std::vector<int> stockRowCounts;
    static inline int stockRowType = 0;
    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* first = nullptr;
    static inline ScriptRun* second = nullptr;
    static inline std::optional<nlohmann::json> record;
    static inline int heldBeforeStock = -1;
    // The first run's lines with the game time of the frame that wrote them.
    static inline engine::LogCapture* timed = nullptr;
    static inline std::vector<std::pair<double, std::size_t>> frameEnds;
    static inline std::vector<std::pair<double, std::string>> timedLines;

    // The game times of the first run's info lines that contain the text.
    static std::vector<double> TimesOf(const std::string& text) {
        std::vector<double> times;
        for (const auto& [time, line] : timedLines) {
            if (line.find(text) != std::string::npos) {
                times.push_back(time);
            }
        }
        return times;
    }
};

TEST_F(RegionLoopScenario, BothRunsEndCleanWithEveryStepPlayed) {
    for (const ScriptRun* run : {first, second}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << "every tap found a live, interactable button";
    }
    EXPECT_EQ(first->Containing("input step").size(), 20u);
    EXPECT_EQ(second->Containing("input step").size(), 1u);
    EXPECT_EQ(first->summary.openTiles, (std::vector<int>{201, 202, 204}));
}

TEST_F(RegionLoopScenario, TheHerosKnifeKillsEveryBossWhileTheyStrikeIt) {
    for (const std::string& boss : Bosses) {
        SCOPED_TRACE(boss);
        const std::string name = "region boss '" + boss + "': ";
        std::vector<std::string> hits = first->Containing(name + "hit, ");
        ASSERT_EQ(hits.size(), 3u) << "12 hit points, the knife takes 4 per hit";
        EXPECT_NE(hits[0].find("8 of 12 hit points left"), std::string::npos) << hits[0];
        EXPECT_NE(hits[2].find("0 of 12 hit points left"), std::string::npos) << hits[2];
        EXPECT_EQ(first->Containing(name + "died at").size(), 1u);
    }
    EXPECT_TRUE(first->Containing("The hero died").empty());
}

TEST_F(RegionLoopScenario, TheNorthBossSlamsTheGround) {
    const std::string name = "region boss '" + Bosses[0] + "': ";
    ASSERT_FALSE(first->Containing(name + "slams the ground").empty());
    EXPECT_TRUE(first->Containing(name + "fires").empty()) << "a slam without a ring";
    EXPECT_FALSE(first->Containing("The hero is hit by '" + Bosses[0] + "' for 5,").empty())
        << "the slam's ground circle reached the hero";
}

TEST_F(RegionLoopScenario, TheEastBossSlamsAndItsRingOfBulletsEndsOnTheHero) {
    const std::string name = "region boss '" + Bosses[1] + "': ";
    ASSERT_FALSE(first->Containing(name + "slams the ground").empty());
    const std::vector<std::string> rings = first->Containing(name + "fires a ring of 4 bullets");
    ASSERT_FALSE(rings.empty()) << "one bullet per spawn point at the blow";
    EXPECT_LT(FirstLine(*first, name + "slams the ground"), FirstLine(*first, name + "fires"));
    const std::size_t onHero = first->Containing(name + "a bullet ends on 'Player'").size();
    EXPECT_GE(onHero, 1u) << "the hero stands in the ring's way";
    // Each bullet that ends on the hero strikes it where it ends, on top of the slam's blow.
    EXPECT_GE(first->Containing("The hero is hit by '" + Bosses[1] + "' for 5,").size(), onHero);
}

TEST_F(RegionLoopScenario, TheWestBossSpinsAndStrikesAllAroundItTwiceASecond) {
    const std::string name = "region boss '" + Bosses[2] + "': ";
    ASSERT_FALSE(first->Containing(name + "spins").empty());
    EXPECT_TRUE(first->Containing(name + "slams the ground").empty()) << "one pattern per boss";
    const std::vector<double> spins = TimesOf(name + "spins");
    const std::vector<double> strikes = TimesOf("The hero is hit by '" + Bosses[2] + "'");
    ASSERT_FALSE(strikes.empty()) << "the spin reached the hero";
    EXPECT_NEAR(strikes[0], spins[0], 1e-6) << "the first strike comes as the spin starts";
    for (std::size_t i = 1; i < strikes.size(); ++i) {
        const double gap = strikes[i] - strikes[i - 1];
        EXPECT_NEAR(gap - 0.5 * std::round(gap / 0.5), 0.0, 0.02)
            << "the spin strikes every 0.5 s: " << gap;
    }
}

TEST_F(RegionLoopScenario, TheLastKillCapturesTheRegionAndTheRecordHoldsTheKills) {
    for (const char* count : {"1 of 3", "2 of 3", "3 of 3"}) {
        ASSERT_EQ(first->Containing(Region + count + " defence bosses dead").size(), 1u) << count;
    }
    ASSERT_EQ(first->Containing(Region + "captured for the player").size(), 1u);
    EXPECT_LT(FirstLine(*first, "1 of 3 defence bosses dead"),
              FirstLine(*first, "2 of 3 defence bosses dead"));
    EXPECT_LT(FirstLine(*first, "2 of 3 defence bosses dead"),
              FirstLine(*first, "3 of 3 defence bosses dead"));
    // Seed 1: the north boss falls first, the west one second, the east one last.
    EXPECT_LT(FirstLine(*first, "region boss '" + Bosses[1] + "': died"),
              FirstLine(*first, "captured for the player"))
        << "counted from the boss's own death";
    ASSERT_TRUE(record);
    const nlohmann::json& region = record->at("regionDataList").at(0);
    EXPECT_EQ(region.at("uniqueId"), "slums_region");
    EXPECT_EQ(region.at("killedRegionDefenceBosses"), nlohmann::json::array({1, 3, 2}));
    EXPECT_EQ(region.at("regionDefenceBossCount"), 3);
    EXPECT_TRUE(region.at("isPlayerRegion").get<bool>());
    EXPECT_TRUE(region.at("isPlayerCathRegionOnce").get<bool>());
}

TEST_F(RegionLoopScenario, TheReportListsTheCapturedRegionWithItsStockTakenAndNoAttack) {
    ASSERT_EQ(first->summary.regions.size(), 1u);
    const drifters::RegionReport& region = first->summary.regions[0];
    EXPECT_EQ(region.location, 2);
    EXPECT_EQ(region.type, 0);
    EXPECT_TRUE(region.isPlayerRegion);
    for (const auto& [type, count] : region.stock) {
        EXPECT_EQ(count, 0) << "the hero took resource " << type;
    }
    EXPECT_FALSE(first->summary.regionAttack.has_value()) << "no attack before an hour is up";
}

TEST_F(RegionLoopScenario, EachBossKillGivesTheHeroTwoXpAndTheRunStaysBelowALevelUp) {
    for (const std::string& boss : Bosses) {
        SCOPED_TRACE(boss);
        const std::size_t died = FirstLine(*first, "region boss '" + boss + "': died");
        ASSERT_LT(died, first->lines.size());
        ASSERT_GT(died, 0u);
        EXPECT_NE(first->lines[died - 1].find("hero gains 2 XP"), std::string::npos)
            << first->lines[died - 1];
    }
    EXPECT_EQ(first->Containing("hero gains").size(), 4u) << "the pile's 3 and three kills";
    ASSERT_TRUE(first->summary.hero);
    EXPECT_EQ(first->summary.hero->xp, 9.0f);
    EXPECT_EQ(first->summary.hero->level, 1) << "no perk window in the way of the hire";
}

// The boss counter counts the kills; each of the first two kills' celebrations flies back into its
// corner 2.5 s on and asks for the map, the capture screen asks 5 s after it showed; each open is
// closed by the script's "Map Close", and the map plays the capture at the open after it.
TEST_F(RegionLoopScenario, EachKillsCelebrationAndTheCaptureScreenOpenTheMap) {
    EXPECT_EQ(counterTexts, (std::vector<std::string>{"0/0", "0/3", "1/3", "2/3", "3/3"}))
        << "the placed text, then the count at the region's entry and at each kill";
    EXPECT_EQ(redFigures, 3) << "one figure per boss, each turned red by its kill";
    const std::vector<double> opens = TimesOf("map: open on the hero's location");
    const std::vector<double> closes = TimesOf("tap 'Map Close'");
    ASSERT_EQ(opens.size(), 3u);
    ASSERT_EQ(closes.size(), 3u);
    EXPECT_EQ(TimesOf("map: closed"), closes) << "each tap closed the open map";
    const std::vector<double> firstKill = TimesOf(Region + "1 of 3 defence bosses dead");
    const std::vector<double> secondKill = TimesOf(Region + "2 of 3 defence bosses dead");
    const std::vector<double> screen = TimesOf("region captured screen: 'Slums'");
    ASSERT_EQ(firstKill.size(), 1u);
    ASSERT_EQ(secondKill.size(), 1u);
    ASSERT_EQ(screen.size(), 1u) << "the capture screen shows once, with the location's name";
    // A frame, 0.5 s, 2 s of celebration, then the button's 0.05 s and the map's first frame.
    EXPECT_NEAR(opens[0] - firstKill[0], 2.6, 0.1);
    EXPECT_NEAR(opens[1] - secondKill[0], 2.6, 0.1);
    EXPECT_NEAR(opens[2] - screen[0], 5.05, 0.1);
    for (std::size_t i = 0; i < opens.size(); ++i) {
        EXPECT_LT(opens[i], closes[i]);
        if (i + 1 < opens.size()) {
            EXPECT_LT(closes[i], opens[i + 1]) << "closed before the next one asks";
        }
    }
    const std::vector<double> captured = TimesOf("map: the region of location 2 is captured");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_GT(captured[0], opens[2]);
    EXPECT_LT(captured[0], closes[2]);
}

// While the hero stands in the collect area the stock panel floats over it with the stock's row,
// which follows every batch handed over (the first goes in the frame the panel shows); the last
// batch empties the row and the panel hides.
TEST_F(RegionLoopScenario, TheStockPanelFollowsTheBatchesAndHidesWhenTheStockIsTaken) {
    std::vector<int> left;
    for (const std::string& line : first->Containing(Region + "hands ")) {
        const std::size_t at = line.rfind('(');
        ASSERT_NE(at, std::string::npos) << line;
        left.push_back(std::stoi(line.substr(at + 1)));
    }
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), 0);
    EXPECT_EQ(stockRowCounts, left);
    EXPECT_EQ(stockRowType, 1);
    EXPECT_FALSE(stockPanelUp) << "every row at 0";
}

TEST_F(RegionLoopScenario, TheHireTapPaysThePriceAndTheRecordKeepsTheDrifter) {
    ASSERT_EQ(first->Containing("tap 'Hire Buy'").size(), 1u);
    EXPECT_EQ(first->Containing(Region + "drifter 1 hired ('Hire Spot Looter')").size(), 1u);
    EXPECT_EQ(first->Containing("region_drifter_hired").size(), 1u);
    EXPECT_LT(FirstLine(*first, "captured for the player"), FirstLine(*first, "drifter 1 hired"))
        << "the spot opens with the capture";
    EXPECT_EQ(heldBeforeStock, 0) << "the pile left 2 of resource 1; the hire took both";
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("regionDataList").at(0).at("hiredRegionDrifter"),
              nlohmann::json::array({1}));
}

TEST_F(RegionLoopScenario, TheDrifterEmptiesTheCanAndDropsItsLoadIntoTheStock) {
    const std::string can = "trash can 'Region Trash Can': ";
    EXPECT_EQ(first->Containing(can + "hit by 'Looter'").size(), 5u) << "5 hit points";
    ASSERT_FALSE(first->Containing(can + "gives 2 of resource 1 to 'Looter' (now 10)").empty());
    const std::size_t full = FirstLine(*first, "to 'Looter' (now 10)");
    const std::size_t run = FirstLine(*first, "'Looter': state EnemyRunStateToLootBase");
    const std::size_t drop = FirstLine(*first, "'Looter': state EnemyItemsDropState");
    // Seed 1: the load goes in paced batches, four of 1 and then 2s; at 58.75 s a state check
    // takes the looter out of its drop state and back in within the frame, that frame's batch is
    // 1, and so the last of its 10 comes in a batch of 1 too (1, 1, 1, 1, 1, 2, 2, 1). When that
    // check falls follows the run's one random source.
    const std::size_t stocked = FirstLine(*first, "region stock 'Slums Region': gets 1 of "
                                                  "resource 1 (now 10)");
    EXPECT_LT(full, run) << "a full load of 10 sends it to the loot base";
    EXPECT_LT(run, drop);
    EXPECT_LT(drop, stocked);
    EXPECT_LT(stocked, FirstLine(*first, "input step 17")) << "before the hero goes to the stock";
}

// The looter's wired relays: its badge coming into view as it is hired lights the hire signal
// once, and each haul moment of its can clip raises the haul signal one flag (three at most), in
// the run that hires it and again in the next, where it is out from the start.
TEST_F(RegionLoopScenario, TheHiredLooterLightsTheHireSignalAndEachHaulRaisesAHaulFlag) {
    const std::string seen = "visible checker 'Hired Badge': seen, OnBecomeVisible makes 1 call(s)";
    const std::string lit = "button gate 'Hire Signal': activated by 1, 1 of 1 parts up";
    const std::string haul = "anim cather 'Model': OnCollectInGround makes 1 call(s)";
    const std::string flag = "button gate 'Haul Signal': activated by 1, ";
    EXPECT_EQ(first->Containing(seen).size(), 1u);
    EXPECT_EQ(first->Containing(lit).size(), 1u);
    EXPECT_LT(FirstLine(*first, "drifter 1 hired"), FirstLine(*first, seen))
        << "switched off until the hire";
    EXPECT_EQ(FirstLine(*first, seen) + 1, FirstLine(*first, lit)) << "the wired call follows";

    const std::size_t hauls = first->Containing(haul).size();
    EXPECT_EQ(hauls, first->Containing("trash can 'Region Trash Can': hit by 'Looter'").size())
        << "one haul moment per swing at the can";
    const std::vector<std::string> flags = first->Containing(flag);
    ASSERT_EQ(flags.size(), hauls);
    ASSERT_GE(flags.size(), 3u);
    EXPECT_NE(flags[0].find("1 of 3 parts up"), std::string::npos) << flags[0];
    EXPECT_NE(flags[1].find("2 of 3 parts up"), std::string::npos) << flags[1];
    EXPECT_NE(flags.back().find("3 of 3 parts up"), std::string::npos) << flags.back();
    EXPECT_LT(FirstLine(*first, seen), FirstLine(*first, haul));

    EXPECT_EQ(second->Containing(lit).size(), 1u) << "the signal's count lives in memory only";
    EXPECT_FALSE(second->Containing(haul).empty());
}

TEST_F(RegionLoopScenario, TheHeroTakesTheWholeStockInTheCollectArea) {
    std::vector<std::string> batches = first->Containing(Region + "hands ");
    ASSERT_FALSE(batches.empty());
    EXPECT_NE(batches.back().find("(0 left)"), std::string::npos) << batches.back();
    EXPECT_LT(FirstLine(*first, "input step 17"), FirstLine(*first, Region + "hands "));
    EXPECT_EQ(Held(*first, 1), 10) << "the stock's 10 on top of nothing";
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("regionDataList").at(0).at("resourceData").at("savedData"),
              nlohmann::json::array())
        << "each batch saved the emptier stock";
}

TEST_F(RegionLoopScenario, TwoHoursLaterContinueCreditsTheDriftersPay) {
    // 120 minutes x 1 of resource 1 a minute (the remote ResourceIncomeTable row of location 2)
    // x 1 hired drifter.
    EXPECT_EQ(second->Containing("offline income granted: 120 of resource 1").size(), 1u);
    EXPECT_EQ(second->Containing("counted; earned 120 of resource 1").size(), 1u)
        << "worked out once, when the clock started";
    EXPECT_LT(FirstLine(*second, "load overlay: hidden"),
              FirstLine(*second, "ad_rewarded_getx2_offline_income"))
        << "offered when the loading overlay has hidden";
    EXPECT_EQ(Held(*second, 1), Held(*first, 1) + 120) << "on top of what the first run kept";
}

} // namespace
} // namespace app_tests
