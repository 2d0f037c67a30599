// The shipped collect-and-pay script on the bundled content: the hero walks to the demo loot bin,
// its collect state loots it one clip hit at a time until the bin pays out, then the hero walks
// into the demo payee's area and pays it in paced, growing steps, each saved; the next run over
// the same data finds the hero's new count and the payee's record as they were left.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace app_tests {
namespace {

int HeldOf(const drifters::RunSummary& summary, int type) {
    for (const auto& [held, count] : summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return -1;
}

// The amounts of the payee's "takes N of resource 1" lines, in order.
std::vector<int> PaidSteps(const ScriptRun& run) {
    std::vector<int> steps;
    const std::regex step("takes ([0-9]+) of resource 1 ");
    for (const std::string& line : run.Containing("demo payee 'Payee': takes")) {
        std::smatch match;
        if (std::regex_search(line, match, step)) {
            steps.push_back(std::stoi(match[1].str()));
        }
    }
    return steps;
}

TEST(CollectAndPayScenario, TheHeroLootsTheBinPaysThePayeeInStepsAndTheNextRunKeepsBoth) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        ScriptRun run(data, "collect-and-pay.json", 10.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        EXPECT_EQ(run.summary.errors, 0u);
        EXPECT_EQ(run.summary.warnings, 0u);
        EXPECT_EQ(run.Containing("input step").size(), 4u) << "each step of the script ran";

        // Three hit points, one collect hit per clip: three hits, then the payout.
        EXPECT_EQ(run.Containing("demo loot 'Loot Bin': collected").size(), 3u);
        std::vector<std::string> emptied = run.Containing("demo loot 'Loot Bin': emptied");
        ASSERT_EQ(emptied.size(), 1u);
        EXPECT_NE(emptied[0].find("the hero gets 10 of resource 1 (now 10)"), std::string::npos)
            << emptied[0];

        // Paced: steps of 1 at first, never shrinking, summing to the cost of 8.
        std::vector<int> steps = PaidSteps(run);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps.front(), 1);
        int sum = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            sum += steps[i];
            if (i > 0) {
                EXPECT_GE(steps[i], steps[i - 1]) << "step " << i;
            }
        }
        EXPECT_EQ(sum, 8);
        EXPECT_GT(steps.back(), 1) << "the amount per step grew";
        EXPECT_EQ(run.Containing("demo payee 'Payee': paid in full").size(), 1u);
        EXPECT_EQ(HeldOf(run.summary, 1), 2) << "10 looted, 8 paid";
    }
    std::optional<nlohmann::json> paid = StoredRecord(data, "slums_demo_payee");
    ASSERT_TRUE(paid) << "the payee's record";
    EXPECT_EQ(paid->at("paid").at(0).at("type"), 1);
    EXPECT_EQ(paid->at("paid").at(0).at("count"), 8);

    ScriptRun next(data, "", 3.0);
    ASSERT_EQ(next.code, drifters::ExitOk) << next.problems;
    EXPECT_EQ(HeldOf(next.summary, 1), 2) << "the hero's count after the restart";
    EXPECT_TRUE(next.Containing("demo payee 'Payee': takes").empty());
    EXPECT_TRUE(next.Containing("demo loot 'Loot Bin': collected").empty())
        << "the hero stands on its point, away from the bin";
    EXPECT_EQ(StoredRecord(data, "slums_demo_payee"), paid) << "nothing paid twice";
}

} // namespace
} // namespace app_tests
