// The market's bridge with the game killed at any moment. The shipped market-bridge script runs
// on fresh data while the crash harness reads the store file after every flush: once the bridge
// has a record, what the hero holds, the market pile's 12 and what the bridge holds as paid (the
// levels below its stored level in full, plus the paid amounts of its current level) add up to the
// 20 the can gave; its two records agree on the paid amounts; and it is open on disk exactly when
// its last level is stored and tile 205 is open. A paid level is a flush of its own (the level
// up, the amounts emptied), the opening another. Then the disk as a kill just before the opening
// flush leaves it starts a second run of the script: the can gives its 20 again and the bridge
// takes only what its last level still lacked. The alley's charge, lit after the opening, is
// exploded on disk exactly from the flush of its blast's frame on: the blast forces its own flush.

#include "tests/app/CrashHarness.h"

#include "game/interaction/puzzles/TNTController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Bottles = 1;
constexpr int CanGives = 20;
constexpr int PileCost = 12;
constexpr int LevelCosts[] = {2, 3, 3};
constexpr const char* PaidKey = "slums_market_bridge_BlockerObject";
constexpr const char* LevelKey = "slums_market_bridge_AutoUpgrade";
constexpr const char* AlleyKey = "slums_tile_205";
constexpr const char* ChargeKey = "slums_market_charge";
constexpr double ScriptSeconds = 56.0;

struct Bridge {
    bool stored = false;
    int held = 0;
    int level = 0;
    int paid = 0;     // of the current level, as the blocker record holds it
    int autoPaid = 0; // the same, as the level record holds it
    bool open = false;
    bool alley = false;

    explicit Bridge(const DiskState& state)
        : stored(state.Record(LevelKey).has_value()), held(state.Held(Bottles)),
          paid(state.Paid(PaidKey, Bottles)), open(state.Flag(PaidKey, "isOpen")),
          alley(state.Flag(AlleyKey, "isOpenedLocation")) {
        if (const auto record = state.Record(LevelKey)) {
            level = record->value("currentUpgradeLevel", 0);
            for (const auto& row : record->at("ResourceData").at("savedData")) {
                autoPaid +=
                    row.at("resourceType") == Bottles ? row.at("resourceCount").get<int>() : 0;
            }
        }
    }
    // Every level below the stored one in full, plus the current level's paid amounts; once all
    // three are paid the records keep the last level's amounts, which that sum already holds.
    int Taken() const {
        int taken = level < 3 ? paid : 0;
        for (int i = 0; i < level && i < 3; ++i) {
            taken += LevelCosts[i];
        }
        return taken;
    }
    std::string Text() const {
        return "hero " + std::to_string(held) + ", bridge level " + std::to_string(level) +
               " with " + std::to_string(paid) + " (" + std::to_string(autoPaid) + ") paid" +
               (open ? " open" : " closed") + ", alley " + (alley ? "open" : "closed");
    }
};

std::vector<std::string> Broken(const std::vector<DiskState>& states) {
    std::vector<std::string> broken;
    for (const DiskState& state : states) {
        const Bridge bridge(state);
        if (!bridge.stored) {
            continue;
        }
        const bool whole = bridge.held + PileCost + bridge.Taken() == CanGives &&
                           bridge.paid == bridge.autoPaid && bridge.open == (bridge.level == 3) &&
                           bridge.open == bridge.alley;
        if (!whole) {
            broken.push_back(state.Where() + ": " + bridge.Text());
        }
    }
    return broken;
}

TEST(MarketBridgeOnDisk, EveryFlushHoldsTheLevelsWholeAndAKillBeforeTheOpeningCostsNothing) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    double blown = -1.0;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "market-bridge.json", ScriptSeconds, [&] {
            for (const TNTController::RunEntry& entry : TNTController::ChargesThisRun()) {
                if (entry.exploded && blown < 0.0) {
                    blown = engine::Engine::Get().GetClock().Time();
                }
            }
        });
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    const std::vector<std::string> broken = Broken(states);
    std::string lines;
    for (const std::string& line : broken) {
        lines += "\n  " + line;
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << states.size()
                                << " states on disk are not whole:" << lines;

    // Each paid level reached the disk in a flush of its own, and the last state is the open one.
    std::vector<int> levelsSeen;
    const DiskState* beforeOpening = nullptr;
    for (const DiskState& state : states) {
        const Bridge bridge(state);
        if (bridge.stored && (levelsSeen.empty() || levelsSeen.back() != bridge.level)) {
            levelsSeen.push_back(bridge.level);
        }
        if (bridge.stored && !bridge.open) {
            beforeOpening = &state;
        }
    }
    // A flush of the first level's part payment (level 0) may come before; the paid levels each
    // have theirs, forced.
    if (!levelsSeen.empty() && levelsSeen.front() == 0) {
        levelsSeen.erase(levelsSeen.begin());
    }
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Bridge(states.back()).Text(),
              "hero 0, bridge level 3 with 3 (3) paid open, alley open");
    ASSERT_NE(beforeOpening, nullptr);

    // The charge: exploded on disk from its blast's frame on, never before.
    ASSERT_GT(blown, 0.0);
    bool blastFlushed = false;
    for (const DiskState& state : states) {
        const bool exploded = state.Flag(ChargeKey, "isExplosion");
        const bool after = state.time < 0.0 || state.time >= blown - 1e-9;
        EXPECT_EQ(exploded, after) << state.Where();
        blastFlushed = blastFlushed || (exploded && std::abs(state.time - blown) < 1e-9);
    }
    EXPECT_TRUE(blastFlushed) << "the blast's own frame flushed its record";

    const Bridge crashed(*beforeOpening);
    SCOPED_TRACE("killed after " + beforeOpening->Where() + " (" + crashed.Text() + ")");
    const std::filesystem::path again = temp.Path() / "again";
    WriteState(*beforeOpening, again);
    DiskWatch next(again);
    ScriptRun run(again, "market-bridge.json", 42.0);
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    ASSERT_FALSE(next.States().empty());
    const Bridge end(next.Last());
    EXPECT_TRUE(end.open && end.alley) << end.Text();
    EXPECT_EQ(end.held, crashed.held + CanGives - (LevelCosts[2] - crashed.paid))
        << "the can's 20 again, the last level's remainder once";
    EXPECT_EQ(ReportedHeld(run, Bottles), end.held);
}

} // namespace
} // namespace app_tests
