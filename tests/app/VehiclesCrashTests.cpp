// The boat yard's payments with the game killed at any moment. boat-build.json runs on fresh data
// while the crash harness reads the store file after every flush: once the yard holds a record,
// each of the 10 looted resources is, in every state, either still in the hero's inventory or in
// the yard's record (paid into the current stage, or in a completed stage of 4), never both or
// neither; the paid amount only grows; and a run started from a state where the yard has a
// record goes on from exactly what that state holds.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* YardKey = "slums_boat_yard";

int YardPaid(const DiskState& state) {
    const auto record = state.Record(YardKey);
    if (!record) {
        return 0;
    }
    int paid = record->at("curUpgradeLevel").get<int>() >= 1 ? 4 : 0;
    for (const auto& row : record->at("addedResource").at("savedData")) {
        paid += row.at("resourceType") == 1 ? row.at("resourceCount").get<int>() : 0;
    }
    return paid;
}

TEST(BoatYardOnDisk, EveryFlushHoldsEachBatchInTheInventoryOrInTheYardOnce) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "boat-build.json", 24.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    std::string broken;
    int withRecord = 0;
    int lastPaid = 0;
    const DiskState* middle = nullptr;
    for (const DiskState& state : states) {
        if (!state.Record(YardKey)) {
            continue;
        }
        ++withRecord;
        const int paid = YardPaid(state);
        const int held = state.Held(1);
        if (held + paid != 10) {
            broken += "\n  " + state.Where() + ": held " + std::to_string(held) + " + paid " +
                      std::to_string(paid);
        }
        if (paid < lastPaid) {
            broken += "\n  " + state.Where() + ": paid went back to " + std::to_string(paid);
        }
        lastPaid = paid;
        if (middle == nullptr && paid > 4) {
            middle = &state; // inside stage 2
        }
    }
    EXPECT_TRUE(broken.empty()) << "states that lose or double a batch:" << broken;
    EXPECT_GE(withRecord, 8) << "one flush per batch at least";
    EXPECT_EQ(lastPaid, 10);
    EXPECT_EQ(YardPaid(states.back()), 10);

    // A run that starts from the crash inside stage 2 goes on from what the disk held.
    ASSERT_NE(middle, nullptr);
    TempFolder again;
    const std::filesystem::path copy = again.Path() / "data";
    WriteState(*middle, copy);
    ScriptRun resumed(copy, "", 1.0);
    ASSERT_EQ(resumed.code, drifters::ExitOk) << resumed.problems;
    ASSERT_EQ(resumed.summary.builders.size(), 2u);
    const auto record = middle->Record(YardKey);
    for (const drifters::BuilderReport& builder : resumed.summary.builders) {
        if (builder.id != YardKey) {
            continue;
        }
        EXPECT_EQ(builder.stage, record->at("curUpgradeLevel").get<int>());
        ASSERT_EQ(builder.paid.size(), 1u);
        EXPECT_EQ(builder.paid[0].second, YardPaid(*middle) - 4);
    }
    EXPECT_EQ(ReportedHeld(resumed, 1), middle->Held(1));
}

} // namespace
} // namespace app_tests
