// The shipped fight-the-guard script on the bundled content: the hero walks up to the demo guard,
// its melee state swings the knife on the clip's events until the guard's hit points run out,
// the guard's death follows (its death and the killer's report, once each), and the hero goes
// back to its run state with the knife put away. The log's lines about the guard agree with what
// it does.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

TEST(FightTheGuardScenario, TheHerosMeleeStateKillsTheGuardOnClipHitsAndItsDeathFollows) {
    TempFolder temp;
    ScriptRun run(temp.Path() / "data", "fight-the-guard.json", 12.0);
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    EXPECT_EQ(run.summary.errors, 0u);
    EXPECT_EQ(run.summary.warnings, 0u);
    EXPECT_EQ(run.Containing("input step").size(), 4u) << "each step of the script ran";
    ExpectNear(run.At(7.5), {6.0f, 0.0f, 5.25f}, 0.2f, "standing by the guard");

    // 12 hit points, the knife's 4 per hit: three hits, each on a swing of the clip.
    std::vector<std::string> hits = run.Containing("guard 'Guard': hit,");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NE(hits[0].find("8 hit points left"), std::string::npos) << hits[0];
    EXPECT_NE(hits[2].find("0 hit points left"), std::string::npos) << hits[2];
    EXPECT_EQ(run.Containing("guard 'Guard': died at (6.00, 0.00, 6.00)").size(), 1u);
    EXPECT_EQ(run.Containing("guard 'Guard': killed by 'Player'").size(), 1u);

    // What the log says of the guard agrees with what it does: its object chooses states and
    // takes hits (through the demo guard), so no line may say that it chooses none or cannot be
    // hit; its bare body's own line speaks only of its controller.
    EXPECT_FALSE(run.Containing("character 'Guard': state ").empty());
    for (const std::string& line : run.Containing("'Guard'")) {
        EXPECT_EQ(line.find("chooses no state"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be hit"), std::string::npos) << line;
    }
    EXPECT_EQ(run.Containing("character 'Guard': a bare body (no parts wired)").size(), 1u);

    ASSERT_TRUE(run.summary.hero);
    EXPECT_EQ(run.summary.hero->state, "PlayerRunState") << "nothing left to fight";
    EXPECT_EQ(run.summary.hero->hp, 100.0f);
}

} // namespace
} // namespace app_tests
