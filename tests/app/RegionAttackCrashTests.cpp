// The counter-attack beaten off (region-attack.json over region-loop.json's data) with the game
// killed at any moment: the crash harness reads the store after every flush of the defence run.
// The super coin pays twice, its first unit when it drops and its count when the hero walks over
// it; each grant reaches the disk whole, in order, and only once the attack is beaten off, and
// every state on disk still holds the region as the hero's, with its hired looter and its killed
// bosses: a crash anywhere in the defence loses neither the region nor a grant, and pays none
// twice.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int CoinType = 2;
constexpr int FirstUnit = 1;
constexpr int AtPickup = 5;

TEST(RegionAttackOnDisk, TheCoinsGrantsAndTheRegionAreWholeOnDiskAfterEveryFlush) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun loop(data, "region-loop.json", 63.0, {}, "region-loop.sdk.json");
        ASSERT_EQ(loop.code, drifters::ExitOk) << loop.problems;
    }
    const int base = OnDisk(data).Held(CoinType);
    std::vector<DiskState> states;
    double beaten = -1.0;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "region-attack.json", 135.0, {}, "region-attack.sdk.json");
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
        ASSERT_EQ(run.Containing("region 'Slums Region': the attack is beaten off").size(), 1u);
    }
    ASSERT_FALSE(states.empty());

    std::vector<int> held;
    for (const DiskState& state : states) {
        SCOPED_TRACE(state.Where());
        const int coin = state.Held(CoinType) - base;
        EXPECT_TRUE(coin == 0 || coin == FirstUnit || coin == FirstUnit + AtPickup)
            << "a grant on disk in part: " << coin;
        if (held.empty() || held.back() != coin) {
            held.push_back(coin);
        }
        const nlohmann::json region = state.Region();
        ASSERT_TRUE(region.contains("isPlayerRegion"));
        EXPECT_TRUE(region.at("isPlayerRegion").get<bool>());
        EXPECT_EQ(region.at("hiredRegionDrifter"), nlohmann::json::array({1}));
        EXPECT_EQ(region.at("killedRegionDefenceBosses"), nlohmann::json::array({1, 3, 2}));
        if (coin > 0 && beaten < 0.0) {
            beaten = state.time;
        }
    }
    EXPECT_EQ(held, (std::vector<int>{0, FirstUnit, FirstUnit + AtPickup}))
        << "each grant once, in order, none taken back";
    EXPECT_GT(beaten, 125.0) << "no grant on disk before the attack is beaten off (at 125.43 s)";
    EXPECT_EQ(states.back().Held(CoinType) - base, FirstUnit + AtPickup);
}

} // namespace
} // namespace app_tests
