// The first loop with the game killed at any moment. The shipped first-loop script runs on fresh
// data while the crash harness reads the store file after every flush: from the pile's first paid
// batch on, what the hero holds and what the pile holds as paid add up to the 10 the can gave
// (a batch is never in both, nor in neither), and the pile is open on disk exactly when the yard
// tile is, with its whole cost paid and the hero left 2. Then the disk as a kill just before the
// opening flush leaves it, and as the opening flush leaves it, each start a second run of the
// script: the can gives its 10 again and the pile is charged only what it still lacked, so both
// end with 12.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Bottles = 1;
constexpr int CanGives = 10;
constexpr int PileCost = 8;

struct Pile {
    int held = 0;
    int paid = 0;
    bool open = false;
    bool yard = false;

    explicit Pile(const DiskState& state)
        : held(state.Held(Bottles)), paid(state.Paid(PileKey, Bottles)),
          open(state.Flag(PileKey, "isOpen")), yard(state.Flag(YardTileKey, "isOpenedLocation")) {}
    std::string Text() const {
        return "hero " + std::to_string(held) + ", pile " + std::to_string(paid) + " of " +
               std::to_string(PileCost) + (open ? " open" : " closed") + ", yard " +
               (yard ? "open" : "closed");
    }
};

// Every state of the disk that breaks the loop's invariant, one line each.
std::vector<std::string> Broken(const std::vector<DiskState>& states) {
    std::vector<std::string> broken;
    for (const DiskState& state : states) {
        const Pile pile(state);
        const bool whole = (pile.paid == 0 || pile.held + pile.paid == CanGives) &&
                           (!pile.open || (pile.paid == PileCost && pile.held == 2)) &&
                           pile.open == pile.yard;
        if (!whole) {
            broken.push_back(state.Where() + ": " + pile.Text());
        }
    }
    return broken;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST(FirstLoopOnDisk, EveryFlushHoldsThePaymentWholeAndAKillBeforeAnyOfThemCostsNothing) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "first-loop.json", 13.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    const std::vector<std::string> broken = Broken(states);
    EXPECT_TRUE(broken.empty()) << broken.size() << " of " << states.size()
                                << " states on disk are not whole:" << Lines(broken);

    // The last state with the pile part paid (killed just before the flush that opens it) and the
    // first with the pile or the yard open (killed just after it).
    const DiskState* beforeOpening = nullptr;
    const DiskState* opened = nullptr;
    for (const DiskState& state : states) {
        const Pile pile(state);
        if (!pile.open && !pile.yard && pile.paid > 0) {
            beforeOpening = &state;
        }
        if ((pile.open || pile.yard) && opened == nullptr) {
            opened = &state;
        }
    }
    ASSERT_NE(beforeOpening, nullptr) << "the watch saw the pile part paid";
    ASSERT_NE(opened, nullptr) << "the watch saw the pile open";
    EXPECT_EQ(Pile(states.back()).Text(), "hero 2, pile 8 of 8 open, yard open");

    for (const DiskState* crash : {beforeOpening, opened}) {
        SCOPED_TRACE("killed after " + crash->Where() + " (" + Pile(*crash).Text() + ")");
        const std::filesystem::path again = temp.Path() / ("again-" + std::to_string(crash->flush));
        WriteState(*crash, again);
        DiskWatch next(again);
        ScriptRun run(again, "first-loop.json", 13.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        ASSERT_FALSE(next.States().empty());
        EXPECT_EQ(Pile(next.Last()).Text(), "hero 12, pile 8 of 8 open, yard open")
            << "the can's 10 twice, the pile's 8 once";
        EXPECT_EQ(ReportedHeld(run, Bottles), 12);
    }
}

} // namespace
} // namespace app_tests
