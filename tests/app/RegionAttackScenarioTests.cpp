// The counter-attack on the bundled content. region-loop.json captures the slums and hires the
// looter; over its data region-attack.json (with region-attack.sdk.json: the server clock over an
// hour past the capture, the beach served, the map's interstitials unavailable) rides to the
// beach, where the attack check at 100 s announces the attack on the slums and the map opens with
// its count-down at 05:00; the script closes the map and rides back, which stops the count-down,
// and with the runner's default seed 1 a normal attack of three gang members led by a boss forms
// in the yard. The hero walks to the attack's spawn point, the knife kills them, and the attack
// is beaten off: "region_defended", the defended screen with the slums' name, the super coin
// (1 of resource 2 at the drop, its 5 when the hero walks over it).
//
// On a copy of region-loop.json's data, region-attack-lost.json (the same SDK file) stands in the
// yard while the looter fills the stock to 40, rides to the beach, closes the map after the
// announcement and waits: 300 s on the count-down runs out, the map opens on the lost screen
// ("-20" of resource 1), the stock is halved in the store and "Map Lost Close" closes it.
// AnalyticsController::RegionLost names the current region, and the beach has none: "region_lost"
// is not sent, and that one warning ("region_lost not sent: no current region") is the run's only
// one.
//
// What the assertions rely on: the slums region's attack spawn point at (28, 0, 4) with a
// god-mode reach the hero enters at (28, 2); the attack leader is drawn from the first two of
// location 2's boss templates (prefabs/AttackLeader.prefab.json and the yard's north boss), and
// with seed 1 and the script's timings it is the attack leader (the demo boss stats: 12 hit points,
// 5 damage); the looter brings 10 of resource 1 a haul; the
// hero has 9 XP after region-loop.json, so the first gang kill levels it up and opens the perk
// window, which the scripts answer.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/opening/MapContentUI.h"
#include "game/regions/attacks/RegionAttackController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double LoopSeconds = 63.0;
constexpr double AttackSeconds = 135.0;
constexpr double LostSeconds = 406.0;
constexpr const char* Sdk = "region-attack.sdk.json";

// What one moment of a run showed: the map's count-down, whether an attack was pending, and the
// lost screen's count texts of its shown cells.
struct Moment {
    std::optional<std::string> countdown;
    bool attacking = false;
    float lostAlpha = 0.0f;
    std::vector<std::string> lostCounts;
};

using Moments = std::map<double, Moment>;

std::function<void()> Watch(Moments& moments, std::vector<double> at) {
    return [&moments, at] {
        const double now = engine::Engine::Get().GetClock().Time();
        for (double t : at) {
            if (now < t || moments.count(t) == 1) {
                continue;
            }
            Moment m;
            if (std::optional<drifters::MapReport> map = drifters::CollectMap()) {
                m.countdown = map->countdown;
            }
            if (const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>()) {
                m.attacking = attacks->IsAttacking();
            }
            for (const MapContentUI* frame : engine::FindAllOfType<MapContentUI>()) {
                if (const engine::CanvasGroup* lost = frame->loseContent.Get()) {
                    m.lostAlpha = lost->Alpha();
                }
                // A cell in use shows its icon; its count text says what was taken.
                for (std::size_t i = 0; i < frame->itemsCount.size(); ++i) {
                    const engine::Image* icon =
                        i < frame->itemsImages.size() ? frame->itemsImages[i].Get() : nullptr;
                    const engine::TextLabel* text = frame->itemsCount[i].Get();
                    if (icon != nullptr && text != nullptr && icon->Object().IsActiveInScene() &&
                        text->Object().IsActiveInScene()) {
                        m.lostCounts.push_back(text->Text());
                    }
                }
            }
            moments[t] = m;
        }
    };
}

int Held(const ScriptRun& run, int type) {
    for (const auto& [held, count] : run.summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return 0;
}

int StoredStock(const std::optional<nlohmann::json>& record, int type) {
    int total = 0;
    for (const nlohmann::json& row :
         record->at("regionDataList").at(0).at("resourceData").at("savedData")) {
        if (row.at("resourceType") == type) {
            total += row.at("resourceCount").get<int>();
        }
    }
    return total;
}

class RegionAttackScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const std::filesystem::path data = temp->Path() / "data";
        const std::filesystem::path copy = temp->Path() / "lost";
        loop = new ScriptRun(data, "region-loop.json", LoopSeconds, {}, "region-loop.sdk.json");
        std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
        attack = new ScriptRun(data, "region-attack.json", AttackSeconds,
                               Watch(attackMoments, {100.5, 104.5, 110.0}), Sdk);
        attackRecord = StoredRecord(data, "RegionData");
        lost = new ScriptRun(copy, "region-attack-lost.json", LostSeconds,
                             Watch(lostMoments, {59.0, 100.5, 399.9, 402.0, 405.0}), Sdk);
        lostRecord = StoredRecord(copy, "RegionData");
    }
    static void TearDownTestSuite() {
        delete lost;
        delete attack;
        delete loop;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* loop = nullptr;
    static inline ScriptRun* attack = nullptr;
    static inline ScriptRun* lost = nullptr;
    static inline Moments attackMoments;
    static inline Moments lostMoments;
    static inline std::optional<nlohmann::json> attackRecord;
    static inline std::optional<nlohmann::json> lostRecord;
};

TEST_F(RegionAttackScenario, TheRunsEndCleanWithEveryStepPlayed) {
    struct Case {
        const ScriptRun* run;
        std::size_t steps;
        std::size_t warnings;
    };
    for (const Case& c : {Case{loop, 20, 0}, Case{attack, 14, 0}, Case{lost, 6, 1}}) {
        ASSERT_EQ(c.run->code, drifters::ExitOk) << c.run->problems;
        EXPECT_EQ(c.run->summary.errors, 0u) << c.run->problems;
        EXPECT_EQ(c.run->summary.warnings, c.warnings) << c.run->problems;
        EXPECT_EQ(c.run->Containing("input step").size(), c.steps);
    }
}

TEST_F(RegionAttackScenario, TheCheckOnTheBeachAnnouncesTheAttackAndTheMapCountsDown) {
    for (const ScriptRun* run : {attack, lost}) {
        EXPECT_EQ(
            run->Containing("RegionAttackController: region 0 in location 2 is attacked").size(),
            1u);
        EXPECT_EQ(run->Containing("region_attacked").size(), 1u);
        EXPECT_EQ(run->Containing("map: location 2 is attacked; the count-down starts").size(), 1u);
    }
    for (const Moments* moments : {&attackMoments, &lostMoments}) {
        ASSERT_EQ(moments->count(100.5), 1u);
        EXPECT_EQ(moments->at(100.5).countdown, std::optional<std::string>("05:00"));
        EXPECT_TRUE(moments->at(100.5).attacking);
    }
    EXPECT_EQ(attackMoments.at(104.5).countdown, std::optional<std::string>("04:56"))
        << "one step a second, on after the map's close";
    EXPECT_FALSE(lostMoments.at(59.0).attacking) << "no attack while the hero holds the slums";
}

TEST_F(RegionAttackScenario, TheRideBackStopsTheCountDownAndANormalAttackFormsInTheYard) {
    EXPECT_FALSE(attackMoments.at(110.0).countdown) << "the arrival stopped it";
    EXPECT_TRUE(attackMoments.at(110.0).attacking);
    EXPECT_EQ(
        attack->Containing("RegionAttackController: a normal attack of 3 on location 2").size(),
        1u);
    EXPECT_EQ(attack->Containing("region 'Slums Region': a normal attack of 3 in formation").size(),
              1u);
    EXPECT_TRUE(attack->Containing("the count-down has run out").empty());
    EXPECT_EQ(attack->Containing("the hero is at the attack; the leader can be hurt").size(), 1u);
}

TEST_F(RegionAttackScenario, TheHeroKillsTheAttackAndTheDefenceIsRewarded) {
    EXPECT_EQ(attack->Containing("character 'Gang Attacker': killed by 'Player'").size(), 3u);
    EXPECT_EQ(attack->Containing("region boss 'Attack Leader': died at").size(), 1u);
    EXPECT_EQ(attack->Containing("region 'Slums Region': the attack is beaten off").size(), 1u);
    EXPECT_EQ(attack->Containing("RegionAttackController: location 2 is defended").size(), 1u);
    EXPECT_EQ(attack->Containing("region_defended").size(), 1u);
    EXPECT_EQ(attack->Containing("region defended screen: 'Slums'").size(), 1u);
    EXPECT_EQ(attack->Containing("super coin of resource 2 (1 now, 5 at pickup)").size(), 1u);
    EXPECT_EQ(attack->Containing("drop 'Drop Item': picked up, 5 of resource 2 added").size(), 1u);
    EXPECT_EQ(Held(*attack, 2), Held(*loop, 2) + 1 + 5);
    EXPECT_TRUE(attack->Containing("region_lost").empty());
    // The report: the region kept, its stock as the looter left it, no attack pending.
    ASSERT_EQ(attack->summary.regions.size(), 1u);
    EXPECT_EQ(attack->summary.regions[0].location, 2);
    EXPECT_EQ(attack->summary.regions[0].type, 0);
    EXPECT_TRUE(attack->summary.regions[0].isPlayerRegion);
    EXPECT_FALSE(attack->summary.regionAttack);
    const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(attack->summary));
    EXPECT_TRUE(report.at("regionAttack").is_null());
    ASSERT_TRUE(attackRecord);
    EXPECT_TRUE(attackRecord->at("regionDataList").at(0).at("isPlayerRegion").get<bool>());
}

TEST_F(RegionAttackScenario, TheCountDownRunsOutOnTheBeachAndTheStockIsHalvedAndSaved) {
    const std::vector<std::string> halved =
        lost->Containing("map: location 2 is lost; its stock loses 20 of 1");
    ASSERT_EQ(halved.size(), 1u) << "40 of resource 1 in the stock, half taken";
    EXPECT_EQ(lost->Containing("map: the count-down has run out; the region is lost").size(), 1u);
    EXPECT_EQ(lost->Containing("RegionAttackController: the defence of location 2 is lost").size(),
              1u);
    // The one warning of the run: the loss is booked on the beach, which has no region.
    const std::vector<std::string> warnings = lost->log.Messages(engine::LogLevel::Warning);
    EXPECT_EQ(warnings, std::vector<std::string>{"region_lost not sent: no current region"});
    EXPECT_EQ(lostMoments.at(399.9).countdown, std::optional<std::string>("00:01"));
    EXPECT_TRUE(lostMoments.at(399.9).attacking);
    EXPECT_FALSE(lostMoments.at(402.0).countdown);
    EXPECT_FALSE(lostMoments.at(402.0).attacking);
    EXPECT_GT(lostMoments.at(402.0).lostAlpha, 0.0f) << "the lost screen is up";
    EXPECT_EQ(lostMoments.at(402.0).lostCounts, std::vector<std::string>{"-20"});
    EXPECT_EQ(lostMoments.at(405.0).lostAlpha, 0.0f) << "closed by 'Map Lost Close'";
    EXPECT_EQ(lost->Containing("tap 'Map Lost Close'").size(), 1u);
    ASSERT_TRUE(lostRecord);
    EXPECT_EQ(StoredStock(lostRecord, 1), 20);
    EXPECT_TRUE(lostRecord->at("regionDataList").at(0).at("isPlayerRegion").get<bool>())
        << "the region stays the hero's";
    ASSERT_EQ(lost->summary.regions.size(), 1u);
    EXPECT_EQ(lost->summary.regions[0].stock, (std::vector<std::pair<int, int>>{{1, 20}}));
    EXPECT_FALSE(lost->summary.regionAttack);
    EXPECT_EQ(lost->summary.location, 3);
}

} // namespace
} // namespace app_tests
