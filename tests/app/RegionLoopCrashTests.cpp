// The second loop's first run (region-loop.json) with the game killed at any moment: the crash
// harness reads the store file after every flush. The hire is stored with its price paid: before
// the looter is recorded as hired the hero still holds the 2 the pile left, after it none, and no
// state on disk has one without the other. The stock the looter delivered goes to the hero batch
// by batch, and from the moment the disk holds the full stock of 10, the stock and the hero
// together hold exactly those 10: no batch is on disk in both or in neither.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Bottles = 1;
constexpr int HirePrice = 2;
constexpr int Delivered = 10;

std::string Text(const DiskState& state) {
    return "hero " + std::to_string(state.Held(Bottles)) + ", stock " +
           std::to_string(state.Stock(Bottles)) + ", " + std::to_string(state.Hired()) +
           " hired, pile " + (state.Flag(PileKey, "isOpen") ? "open" : "closed");
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST(RegionLoopOnDisk, TheHireAndEveryStockBatchAreWholeOnDiskAfterEveryFlush) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "region-loop.json", 63.0, {}, "region-loop.sdk.json");
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());

    std::vector<std::string> hire;
    std::vector<std::string> stock;
    bool stockFull = false;
    bool sawUnhired = false;
    for (const DiskState& state : states) {
        stockFull = stockFull || state.Stock(Bottles) == Delivered;
        const bool open = state.Flag(PileKey, "isOpen");
        // Between the pile's opening and the looter's first delivery the hero's count changes
        // only by the hire.
        if (open && state.Stock(Bottles) == 0 && !stockFull) {
            sawUnhired = sawUnhired || state.Hired() == 0;
            const int expected = state.Hired() == 0 ? HirePrice : 0;
            if (state.Held(Bottles) != expected) {
                hire.push_back(state.Where() + ": " + Text(state));
            }
        }
        if (stockFull && state.Held(Bottles) + state.Stock(Bottles) != Delivered) {
            stock.push_back(state.Where() + ": " + Text(state));
        }
    }
    EXPECT_TRUE(sawUnhired) << "the watch saw the region before the hire";
    EXPECT_TRUE(stockFull) << "the watch saw the full stock";
    EXPECT_TRUE(hire.empty()) << hire.size() << " states on disk have the hire without its "
                              << "price or the price without the hire:" << Lines(hire);
    EXPECT_TRUE(stock.empty()) << stock.size() << " states on disk have a stock batch in both "
                               << "holders or in neither:" << Lines(stock);
    EXPECT_EQ(Text(states.back()), "hero 10, stock 0, 1 hired, pile open");
}

} // namespace
} // namespace app_tests
