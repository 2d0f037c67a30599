// The captive's run (captive.json after region-loop.json) with the game killed at any moment: the
// crash harness reads the store file after every flush. The tickets the checker hands over, the
// key's pick-up and the gate's payment move value: on disk, from the first state that holds the
// handed tickets, the hero's tickets and the gate's paid tickets add up to the two earned; the
// key is held or paid exactly when its pick-up is recorded as collected; the trade house's ticks
// are whole (every 2 bottles paid are 5 money received); and the gate is never open on disk
// without both payments or without tile 203.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Tickets = 150;
constexpr int Key = 400;
constexpr int Bottles = 1;
constexpr int Money = 0;
// What region-loop.json leaves the hero.
constexpr int BottlesAtStart = 10;
const std::string GateKey = "slums_market_key_gate_BlockerObject";
const std::string PickupKey = "slums_yard_key_pickup";
const std::string MarketTileKey = "slums_tile_203";

std::string Text(const DiskState& state) {
    return "bottles " + std::to_string(state.Held(Bottles)) + ", money " +
           std::to_string(state.Held(Money)) + ", tickets held " +
           std::to_string(state.Held(Tickets)) + " paid " +
           std::to_string(state.Paid(GateKey, Tickets)) + ", key held " +
           std::to_string(state.Held(Key)) + " paid " + std::to_string(state.Paid(GateKey, Key)) +
           ", pick-up " + (state.Flag(PickupKey, "isCollected") ? "taken" : "there") + ", gate " +
           (state.Flag(GateKey, "isOpen") ? "open" : "closed") + ", market " +
           (state.Flag(MarketTileKey, "isOpenedLocation") ? "open" : "closed");
}

TEST(CaptiveOnDisk, TicketsKeyAndGateAreWholeOnDiskAfterEveryFlush) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun loop(data, "region-loop.json", 63.0, {}, "region-loop.sdk.json");
        ASSERT_EQ(loop.code, drifters::ExitOk) << loop.problems;
    }
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "captive.json", 30.0, {}, "captive.sdk.json");
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::vector<std::string> broken;
    bool handed = false;
    bool sawKeyHeld = false;
    for (const DiskState& state : states) {
        const int tickets = state.Held(Tickets) + state.Paid(GateKey, Tickets);
        handed = handed || tickets > 0;
        const int key = state.Held(Key) + state.Paid(GateKey, Key);
        sawKeyHeld = sawKeyHeld || state.Held(Key) == 1;
        const bool open = state.Flag(GateKey, "isOpen");
        // Each trade tick pays 2 bottles and gives 5 money within one frame.
        const bool halfTraded = 2 * state.Held(Money) != 5 * (BottlesAtStart - state.Held(Bottles));
        const bool bad =
            halfTraded || (handed && tickets != 2) ||
            key != (state.Flag(PickupKey, "isCollected") ? 1 : 0) ||
            (open && (state.Paid(GateKey, Tickets) != 2 || state.Paid(GateKey, Key) != 1 ||
                      !state.Flag(MarketTileKey, "isOpenedLocation")));
        if (bad) {
            broken.push_back(state.Where() + ": " + Text(state));
        }
    }
    EXPECT_TRUE(handed) << "the watch saw the handed tickets";
    EXPECT_TRUE(sawKeyHeld) << "the watch saw the key held before it was paid";
    std::string text;
    for (const std::string& line : broken) {
        text += "\n  " + line;
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " states on disk move value by halves:" << text;
    EXPECT_EQ(Text(states.back()),
              "bottles 0, money 25, tickets held 0 paid 2, key held 0 paid 1, pick-up taken, gate "
              "open, market open");
}

} // namespace
} // namespace app_tests
