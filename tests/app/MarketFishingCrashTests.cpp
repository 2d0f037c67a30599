// The fishing spot's grant with the game killed at any moment. Over the data market-bridge.json
// leaves and a stored extra-drop perk of one half, market-fishing.json fishes the spot while the
// crash harness reads the store file after every flush: the hero holds 0, 1 or 3 of resource 2,
// never 2, since the second catch and the extra unit its loot completes reach the disk in one
// flush. A kill after the first catch's flush starts a second run of the script over that state:
// the spot is full again, its bar and the perk's carried half start from nothing, and the run
// ends with what the first catch stored plus two catches and one extra unit.

#include "tests/app/CrashHarness.h"

#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Fish = 2;
constexpr double BridgeSeconds = 56.0;
constexpr double FishingSeconds = 18.0;

TEST(MarketFishingOnDisk, ACatchAndItsExtraUnitReachTheDiskTogether) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun bridge(data, "market-bridge.json", BridgeSeconds);
        ASSERT_EQ(bridge.code, drifters::ExitOk) << bridge.problems;
        auto store = engine::PreferenceStore::Open(data);
        store->SetString("Modifiers_Data",
                         R"({"extraDrop":{"value":0.5,"defaultValue":0,"maxValue":1}})");
    }
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "market-fishing.json", FishingSeconds);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::vector<int> seen;
    const DiskState* firstCatch = nullptr;
    for (const DiskState& state : states) {
        const int held = state.Held(Fish);
        EXPECT_TRUE(held == 0 || held == 1 || held == 3) << state.Where() << ": " << held;
        if (seen.empty() || seen.back() != held) {
            seen.push_back(held);
        }
        if (held == 1 && firstCatch == nullptr) {
            firstCatch = &state;
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));
    ASSERT_NE(firstCatch, nullptr);

    SCOPED_TRACE("killed after " + firstCatch->Where());
    const std::filesystem::path again = temp.Path() / "again";
    WriteState(*firstCatch, again);
    DiskWatch next(again);
    ScriptRun run(again, "market-fishing.json", FishingSeconds);
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    ASSERT_FALSE(next.States().empty());
    EXPECT_EQ(next.Last().Held(Fish), 1 + 2 + 1)
        << "the stored catch, two more and one extra unit from a carried half that restarted at 0";
    EXPECT_EQ(ReportedHeld(run, Fish), next.Last().Held(Fish));
}

} // namespace
} // namespace app_tests
