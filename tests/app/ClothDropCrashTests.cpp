// The cloth drops with the game killed at any moment. The shipped cloth-drop script runs on fresh
// data while the crash harness reads the store file after every flush: each of the cloth member's
// two pieces is, in every state, still on the member (its record lists it, or there is no record
// yet and it wears its editor list) or owned by the hero (the collection record lists it), never
// lost to both; and a piece the hero owns is no longer on the member once the member's record
// exists.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* MemberKey = "slums_docks_cloth_member";
constexpr const char* CollectionKey = "PlayerClothInventorydataSaveKey";
constexpr int Biker = 5;

bool MemberHas(const DiskState& state, int slot) {
    const auto record = state.Record(MemberKey);
    if (!record) {
        return true; // the editor list: both pieces
    }
    for (const auto& piece : record->at("allDropCloth")) {
        if (piece.at("skinType") == Biker && piece.at("clothType") == slot) {
            return true;
        }
    }
    return false;
}

bool HeroOwns(const DiskState& state, int slot) {
    const auto record = state.Record(CollectionKey);
    if (!record) {
        return false;
    }
    for (const auto& row : record->at("collectedPlayerCloth")) {
        if (row.at("key") != Biker) {
            continue;
        }
        for (const auto& owned : row.at("value")) {
            if (owned == slot) {
                return true;
            }
        }
    }
    return false;
}

TEST(ClothDropOnDisk, EveryFlushHoldsEachPieceOnTheMemberOrInTheCollection) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "cloth-drop.json", 40.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::string broken;
    int owningBoth = 0;
    for (const DiskState& state : states) {
        for (int slot : {0, 1}) {
            const bool member = MemberHas(state, slot);
            const bool hero = HeroOwns(state, slot);
            if (!member && !hero) {
                broken += "\n  " + state.Where() + ": slot " + std::to_string(slot) + " lost";
            }
            if (member && hero && state.Record(MemberKey)) {
                broken += "\n  " + state.Where() + ": slot " + std::to_string(slot) +
                          " on the member and owned";
            }
        }
        owningBoth += HeroOwns(state, 0) && HeroOwns(state, 1) ? 1 : 0;
    }
    EXPECT_TRUE(broken.empty()) << "states that lose or double a piece:" << broken;
    EXPECT_GT(owningBoth, 0) << "the watch saw both pieces reach the collection";
    const auto member = states.back().Record(MemberKey);
    ASSERT_TRUE(member.has_value());
    EXPECT_TRUE(member->at("allDropCloth").empty());
}

} // namespace
} // namespace app_tests
