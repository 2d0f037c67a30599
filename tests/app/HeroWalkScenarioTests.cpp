// The shipped input scripts on the bundled content: the walk across the slums, over the data the
// first loop left (the yard open), moves the hero where the script steers it, the saved spawn
// point follows the nearest open spawn point with no gang member by it, and the next run over the
// same data places the hero 2 m above the saved point and then on the nearest point 1 s after the
// load; on fresh data the pile on the road holds the hero back from the closed yard; the walk off
// the edge kills the hero and puts it back on its spawn point.
//
// The walk across passes a billboard off the navigation mesh with a see-through material, standing
// between the camera and the path, so the camera's x-ray opens and closes a hole on it along the
// way, and so does the main camera's cut-out over the billboard's layer.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

TEST(HeroWalkScenario, TheWalkAcrossMovesTheHeroAndTheNextRunStartsWhereItWasSaved) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    {
        // The yard opens only once the pile on the road is paid: the first loop pays it.
        ScriptRun loop(data, "first-loop.json", 13.0);
        ASSERT_EQ(loop.code, drifters::ExitOk) << loop.problems;
        ASSERT_EQ(loop.summary.openTiles, (std::vector<int>{201, 202, 204}));
    }
    {
        ScriptRun walk(data, "walk-across.json", 13.0);
        ASSERT_EQ(walk.code, drifters::ExitOk) << walk.problems;
        EXPECT_EQ(walk.summary.errors, 0u);
        EXPECT_EQ(walk.summary.warnings, 0u);
        ExpectNear(walk.At(1.4), {0.0f, 0.0f, -4.0f}, 0.05f, "on tile 201's point before walking");
        // West at 5 m/s from 1.5 s to 3.5 s, then east from 5 s to 11 s.
        ExpectNear(walk.At(3.6), {-10.0f, 0.0f, -4.0f}, 0.2f, "at the docks' edge");
        ExpectNear(walk.At(5.0), {-10.0f, 0.0f, -4.0f}, 0.2f, "waiting");
        ExpectNear(walk.At(12.9), {20.0f, 0.0f, -4.0f}, 0.2f, "by the yard's point");
        EXPECT_EQ(walk.Containing("input step").size(), 4u) << "each step of the script ran";
        EXPECT_EQ(walk.Containing("The hero walks from").size(), 2u);
        EXPECT_EQ(walk.Containing("The hero stops at").size(), 2u);
        EXPECT_TRUE(walk.Containing("The hero died").empty());
        // The main camera's cut-out opens a hole over the billboard each time it hides the
        // hero (going west and coming back east) and closes it once he is past.
        EXPECT_EQ(walk.Containing("cut-out: hole opens over 'Billboard'").size(), 2u);
        EXPECT_EQ(walk.Containing("cut-out: hole closes").size(), 2u);
    }
    std::optional<nlohmann::json> saved = StoredRecord(data, "PlayerPlayerData");
    ASSERT_TRUE(saved) << "the hero's record";
    ExpectNear(Vec(saved->at("playerSpawnPosition")), {20.0f, 0.0f, -4.0f}, 1e-4f,
               "the yard's point, the nearest when the last save came");

    ScriptRun next(data, "", 3.0);
    ASSERT_EQ(next.code, drifters::ExitOk) << next.problems;
    std::vector<std::string> placed = next.Containing("The hero is placed at");
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NE(placed[0].find("(20.00, 2.00, -4.00)"), std::string::npos)
        << "2 m above the saved point at start: " << placed[0];
    EXPECT_NE(placed[1].find("(20.00, 0.00, -4.00)"), std::string::npos)
        << "the nearest point 1 s after the load: " << placed[1];
    ExpectNear(next.At(2.9), {20.0f, 0.0f, -4.0f}, 0.05f, "standing there");
}

TEST(HeroWalkScenario, OnFreshDataThePileHoldsTheHeroBackFromTheClosedYard) {
    TempFolder temp;
    ScriptRun walk(temp.Path() / "data", "walk-across.json", 13.0);
    ASSERT_EQ(walk.code, drifters::ExitOk) << walk.problems;
    EXPECT_EQ(walk.summary.errors, 0u);
    EXPECT_EQ(walk.summary.warnings, 0u);
    EXPECT_EQ(walk.summary.openTiles, (std::vector<int>{201, 204}));
    EXPECT_TRUE(walk.Containing("The hero died").empty()) << "it never walked off into the yard";
    const glm::vec3 end = walk.At(12.9);
    EXPECT_GT(end.x, 7.5f) << "in the pile's area";
    EXPECT_LT(end.x, 9.2f) << "west of the pile";
    EXPECT_TRUE(walk.Containing("blocker 'Yard Pile': takes").empty()) << "nothing to pay with";
}

TEST(HeroWalkScenario, TheWalkOffTheEdgeKillsTheHeroAndPutsItBackOnItsPoint) {
    TempFolder temp;
    ScriptRun fall(temp.Path() / "data", "walk-off-the-edge.json", 8.0);
    ASSERT_EQ(fall.code, drifters::ExitOk) << fall.problems;
    EXPECT_EQ(fall.summary.errors, 0u);
    EXPECT_EQ(fall.Containing("The hero fell below -3").size(), 1u);
    EXPECT_EQ(fall.Containing("The hero died").size(), 1u);
    std::vector<std::string> respawned = fall.Containing("The hero respawned at");
    ASSERT_EQ(respawned.size(), 1u);
    EXPECT_NE(respawned[0].find("(0.00, 1.00, -4.00)"), std::string::npos) << respawned[0];
    EXPECT_LT(fall.At(3.5).y, -3.0f) << "falling past the edge";
    ExpectNear(fall.At(7.9), {0.0f, 0.0f, -4.0f}, 0.05f, "back on tile 201's point");
    ASSERT_TRUE(fall.summary.hero);
    EXPECT_EQ(fall.summary.hero->hp, 100.0f);
}

} // namespace
} // namespace app_tests
