// The alley's plate with the game killed at any moment. market-bridge.json opens the alley, then
// market-puzzles.json runs while the crash harness reads the store after every flush: the plate's
// record says it was ever opened exactly when the gate it opens is stored open (the plate's save
// and the gate's opening share one flush), and the opening reaches the disk while the run goes on,
// not only at its end. The lever's record reaches the disk in the frame it comes on.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* PlateKey = "slums_market_plate";
constexpr const char* GateKey = "slums_market_plate_gate_BlockerObject";
constexpr const char* LeverKey = "slums_market_lever";

TEST(MarketPuzzlesOnDisk, ThePlateAndTheGateItOpensReachTheDiskInOneFlush) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun bridge(data, "market-bridge.json", 56.0);
        ASSERT_EQ(bridge.code, drifters::ExitOk) << bridge.problems;
    }
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "market-puzzles.json", 31.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::vector<std::string> broken;
    const DiskState* firstOpen = nullptr;
    const DiskState* firstLever = nullptr;
    for (const DiskState& state : states) {
        const bool plate = state.Flag(PlateKey, "isOpened");
        const bool gate = state.Flag(GateKey, "isOpen");
        if (plate != gate) {
            broken.push_back(state.Where() + ": plate " + (plate ? "opened" : "never opened") +
                             ", gate " + (gate ? "open" : "closed"));
        }
        if (plate && firstOpen == nullptr) {
            firstOpen = &state;
        }
        if (state.Flag(LeverKey, "isEnabled") && firstLever == nullptr) {
            firstLever = &state;
        }
    }
    std::string lines;
    for (const std::string& line : broken) {
        lines += "\n  " + line;
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << states.size()
                                << " states on disk split the opening:" << lines;
    ASSERT_NE(firstOpen, nullptr);
    EXPECT_GT(firstOpen->time, 5.0) << "flushed in the frame the crate pressed it";
    EXPECT_LT(firstOpen->time, 6.5);
    ASSERT_NE(firstLever, nullptr);
    EXPECT_GT(firstLever->time, 19.0) << "flushed in the frame the lever came on";
    EXPECT_LT(firstLever->time, 20.5);
}

} // namespace
} // namespace app_tests
