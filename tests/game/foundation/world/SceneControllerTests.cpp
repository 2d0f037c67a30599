// The scene controller's location loads: the order of events, the saved records through the real
// store, and the refusal of loads it cannot run.

#include "tests/support/game/LocationTestWorld.h"

#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/TileController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace location_tests {
namespace {

// Runs location loads frame by frame and compares what the scene controller leaves behind: the
// trail of events, the loaded scenes, the open tiles, the stored records and the error log.
// Loading the main scene brings up the controller, but the start-up load completes only while
// frames are stepped, so a test can extend the location table or attach an EventTrail between the
// two. Location 2 is where a fresh start lands and 10000 is the base; the refusal tests add
// entries 5 and 6 themselves. Each test has its own world, so records do not pass from one to the
// next.
class SceneControllerTest : public ::testing::Test {
protected:
    LocationTestWorld world;
};

// Keeps the engine's own order, so the comparisons also pin the main scene ahead of the location
// scene.
std::vector<std::string> LoadedSceneNames(engine::Engine& engine) {
    std::vector<std::string> names;
    for (engine::Scene* scene : engine.Scenes().LoadedScenes()) {
        names.push_back(scene->Name());
    }
    return names;
}

TEST_F(SceneControllerTest, AFirstLoadRaisesItsEventsInTheFixedOrder) {
    world.LoadMain();
    // Attached after LoadMain, which brings up the controller, and before the first stepped frame,
    // so that "start 2" is caught.
    EventTrail trail(world.Controller());

    ASSERT_TRUE(world.StepUntilLoaded());

    // The first unload has no scene to unload and reports its end once; the load reports its own
    // progress between 0.5 and 1; the tiles loaded open come before the hub's entry event.
    std::vector<std::string> lines = trail.lines;
    // Seven is the shortest trail allowed: the start, the 0.5 progress and the five closing lines.
    // Without this guard, index 1 and end() - 5 below could reach outside the vector.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines.front(), "start 2");
    EXPECT_EQ(lines[1], "progress 0.5");
    std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"tile 201", "enter 2", "changed 2", "end 2", "inited"}));
    // Everything between the two fixed ends must be progress: a trail of nine lines leaves indexes
    // 2 and 3 to check, one of seven leaves none.
    for (std::size_t i = 2; i + 5 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("progress ", 0), 0u) << lines[i];
        // The prefix "progress " is nine characters long, so the number starts at index 9.
        float p = std::stof(lines[i].substr(9));
        EXPECT_GE(p, 0.5f);
        EXPECT_LE(p, 1.0f);
    }
    EXPECT_EQ(world.Controller().curLocationKey, 2);
    EXPECT_EQ(world.Controller().OpenedTiles(), (std::vector<int>{201}));
    EXPECT_EQ(LoadedSceneNames(world.Engine()), (std::vector<std::string>{"Main", "Loc_A"}));
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SceneControllerTest, ASecondLoadUnloadsTheOldLocationFirstWithProgressToHalf) {
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    // Attached after the first load, so the trail holds the second load alone. It closes with "end
    // 3" because "inited" is not raised again.
    EventTrail trail(world.Controller());

    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_EQ(trail.lines.front(), "start 3");
    EXPECT_EQ(trail.lines.back(), "end 3");
    // The first value above 0.5 marks where the load's half begins. A report of exactly 0.5 falls
    // on the unload side, which the limit below allows.
    auto firstLoadProgress =
        std::find_if(trail.lines.begin(), trail.lines.end(), [](const std::string& line) {
            return line.rfind("progress ", 0) == 0 && std::stof(line.substr(9)) > 0.5f;
        });
    ASSERT_NE(firstLoadProgress, trail.lines.end()) << "the load reports its own progress";
    for (auto it = trail.lines.begin() + 1; it != firstLoadProgress; ++it) {
        // This is an ASSERT because the stof below would throw on a line without a number.
        ASSERT_EQ(it->rfind("progress ", 0), 0u) << *it;
        EXPECT_LE(std::stof(it->substr(9)), 0.5f) << "the unload reports up to 0.5";
    }
    EXPECT_EQ(LoadedSceneNames(world.Engine()), (std::vector<std::string>{"Main", "Loc_B"}))
        << "a configured name that differs in letter case (\"loc_b\") loads the build scene";
    // Tile 201 was opened with location 2 and stays listed after that scene is unloaded; opened
    // tiles add up across loads.
    EXPECT_EQ(world.Controller().OpenedTiles(), (std::vector<int>{201, 301}));
    // The count runs over both loads, the start-up one included.
    EXPECT_EQ(world.Engine().Scenes().UnloadUnusedAssetsCount(), 2);
}

TEST_F(SceneControllerTest, TheRecordsFollowTheLocationsAndTheBaseRules) {
    struct Step {
        int load;
        std::string record;
        int outBase;
        int maxLocation;
    };
    // A fresh install starts at location 2; the base is recorded as the last location but never
    // as the last one outside it nor as the highest reached.
    const std::vector<Step> steps = {
        {0, R"({"lastLoadedLocation":2,"outBaseLocation":2})", 2, 2},
        {3, R"({"lastLoadedLocation":3,"outBaseLocation":3})", 3, 3},
        {10000, R"({"lastLoadedLocation":10000,"outBaseLocation":3})", 3, 3},
        {2, R"({"lastLoadedLocation":2,"outBaseLocation":2})", 2, 3},
    };
    world.LoadMain();
    // The rows run in one world and build on each other. The last one shows the two records
    // parting: going back to 2 lowers the location outside the base from 3 to 2, while the highest
    // stays 3.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.load);
        // 0 stands for the load that start-up begins by itself, so the first row asks for none.
        if (step.load != 0) {
            world.Controller().LoadLocation(step.load);
        }
        ASSERT_TRUE(world.StepUntilLoaded());
        EXPECT_EQ(world.Stored("SceneController_test"), step.record);
        EXPECT_EQ(world.Controller().GetOutBaseLocation(), step.outBase);
        // fmt turns doubled braces into single ones, so 3 gives {"maxLocation":3}.
        EXPECT_EQ(world.Stored("max_location"),
                  fmt::format(R"({{"maxLocation":{}}})", step.maxLocation));
    }
    // What was written is what the next start reads.
    world.ReopenStore();
    EXPECT_EQ(world.Stored("SceneController_test"),
              R"({"lastLoadedLocation":2,"outBaseLocation":2})");
}

TEST_F(SceneControllerTest, TheHighestLocationRecordKeepsItsRules) {
    struct Case {
        std::string name;
        std::string stored;
        int key;
        std::string expected;
    };
    const std::vector<Case> table = {
        {"nothing stored", "", 5, R"({"maxLocation":5})"},
        {"the base stored is replaced", R"({"maxLocation":10000})", 5, R"({"maxLocation":5})"},
        {"a lower key leaves it", R"({"maxLocation":5})", 3, R"({"maxLocation":5})"},
        {"a higher key raises it", R"({"maxLocation":5})", 7, R"({"maxLocation":7})"},
        {"the base never counts", R"({"maxLocation":5})", 10000, R"({"maxLocation":5})"},
    };
    // No frame is stepped in this test, so no load completes and writes the record; the changes
    // come from SaveMaxLocation.
    world.LoadMain();
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Deleting first keeps the rows independent, and leaves the key absent in the first row
        // instead of present with empty text.
        world.Store().DeleteKey("max_location");
        if (!c.stored.empty()) {
            world.Store().SetString("max_location", c.stored);
        }
        // The base key is numerically the largest, so a plain maximum would fail two rows: 10000
        // stored against key 5 must give 5, and 5 stored against key 10000 must stay 5.
        world.Controller().SaveMaxLocation(c.key);
        EXPECT_EQ(world.Stored("max_location"), c.expected);
    }
}

TEST_F(SceneControllerTest, TheMaximumLocationReplacesAStoredBaseByTheCurrentLocation) {
    world.LoadMain();
    EXPECT_EQ(world.Controller().GetMaximumLocation(), 0) << "before any load has ended";
    ASSERT_TRUE(world.StepUntilLoaded());
    // Stored after the load has ended, because a load writes this record itself.
    world.Store().SetString("max_location", R"({"maxLocation":10000})");

    EXPECT_EQ(world.Controller().GetMaximumLocation(), 2);
    // The getter also writes: the 2 it returns takes the place of the base in the store.
    EXPECT_EQ(world.Stored("max_location"), R"({"maxLocation":2})");
}

TEST_F(SceneControllerTest, ASavedUnknownLocationStartsAtTheFirstLocation) {
    // 77 has no entry in the location table. It is stored before the main scene loads, so that
    // start-up finds it as the last location.
    world.SaveLastLocation(77);
    world.LoadMain();

    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_EQ(world.Controller().curLocationKey, 2);
    EXPECT_EQ(world.Stored("SceneController_test"),
              R"({"lastLoadedLocation":2,"outBaseLocation":2})");
}

TEST_F(SceneControllerTest, LoadsItCannotRunAreRefusedWithAHandleThatHasEnded) {
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    EventTrail trail(world.Controller());

    // A refused load leaves the controller free, as the accepted load of 3 right after it shows.
    engine::RoutineHandle unknown = world.Controller().LoadLocation(99);
    EXPECT_FALSE(unknown.IsRunning());
    engine::RoutineHandle first = world.Controller().LoadLocation(3);
    EXPECT_TRUE(first.IsRunning());
    // No frame has been stepped since the load of 3 began, so it is still running. Location 2 is
    // configured, which leaves the running load as the only ground for refusal.
    engine::RoutineHandle second = world.Controller().LoadLocation(2);
    EXPECT_FALSE(second.IsRunning()) << "a load while one runs is refused";
    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_EQ(world.Controller().curLocationKey, 3);
    EXPECT_EQ(std::count(trail.lines.begin(), trail.lines.end(), "start 3"), 1);
    EXPECT_EQ(std::count_if(trail.lines.begin(), trail.lines.end(),
                            [](const std::string& line) { return line.rfind("start", 0) == 0; }),
              1);
    // One error for 99 and one for the second load; the start-up before them logs none.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "no scene is configured"));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "still running"));
}

TEST_F(SceneControllerTest, SpawnQueriesBeforeAnyLoadAnswerTwoUnitsUp) {
    world.LoadMain();
    // Only y changes: 2 + 2 = 4. The answer comes without any location, as the key is still 0.
    EXPECT_EQ(world.Controller().GetClosestPlayerSpawnPoint({1, 2, 3}, true), glm::vec3(1, 4, 3));
    EXPECT_EQ(world.Controller().curLocationKey, 0);
}

TEST_F(SceneControllerTest, ALocationWhoseSceneIsTheGamesOwnIsRefusedWhenTheTableIsRead) {
    world.LoadMain();
    // "Main" is both build scene 0 and the scene the controller lives in.
    world.Controller().locationScenesData.push_back({5, {"Main"}});
    // This entry differs from the scene's name in letter case only and must be caught all the
    // same.
    world.Controller().locationScenesData.push_back({6, {"MAIN"}});
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "location 5 is refused"));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "location 6 is refused"));
    EXPECT_EQ(world.Controller().curLocationKey, 2) << "the start-up goes on";

    // The refused entry no longer counts as configured, so asking for 5 fails like an unknown key.
    // The 30 frames give a load that was started after all time to change the key or the scenes.
    world.Controller().LoadLocation(5);
    world.StepFrames(30);
    EXPECT_EQ(world.Controller().curLocationKey, 2);
    EXPECT_EQ(LoadedSceneNames(world.Engine()), (std::vector<std::string>{"Main", "Loc_A"}));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "no scene is configured for it"));
}

TEST(SceneControllerLoadingScene, TheLoadingSceneAndTheMainSceneAreBothRefusedByTheirEntries) {
    LocationTestWorld world(BuildStart::LoadingScene);
    world.LoadMain();
    // Build scene 0 is "Loading"; the controller lives in "Main", build scene 1.
    world.Controller().locationScenesData.push_back({5, {"Loading"}});
    world.Controller().locationScenesData.push_back({6, {"Main"}});
    ASSERT_TRUE(world.StepUntilLoaded());

    // The counts are exact and the texts name the reason, so an entry reported twice, or under the
    // other scene's rule, fails here.
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error,
                              "location 5 is refused: its scene 'Loading' is the loading scene"),
              1u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error,
                              "location 6 is refused: its scene 'Main' is the main scene"),
              1u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error, "is refused"), 2u) << "the others stay";
    for (int kept : {2, 3, 4, 10000}) {
        EXPECT_TRUE(world.Controller().IsLocationConfigured(kept)) << kept;
    }
    for (int refused : {5, 6}) {
        EXPECT_FALSE(world.Controller().IsLocationConfigured(refused)) << refused;
    }
    EXPECT_EQ(world.Controller().curLocationKey, 2) << "the start-up goes on";
    EXPECT_EQ(LoadedSceneNames(world.Engine()), (std::vector<std::string>{"Main", "Loc_A"}));

    // With "Loading" in front, "Main" moves from build index 0 to 1, so this load shows that the
    // location's scene is still found in the changed build order.
    world.Controller().LoadLocation(3);
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(world.Controller().curLocationKey, 3) << "a kept location at its new build index";
}

} // namespace
} // namespace location_tests
