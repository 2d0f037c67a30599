// Whole runs of the bundled game through locations: the first location loads on a fresh data
// folder, a tile opened in play is still open at the next start, and a start whose last location
// is delivered as remote content downloads, checks and loads it.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app_tests {
namespace {

// Key of the stored record that holds lastLoadedLocation and outBaseLocation; one test overwrites
// it to choose where the next start begins.
constexpr const char* controllerRecord = "SceneController_4b1e9d";

// GoogleTest builds a new fixture for each test, so each starts on its own data folder, while all
// runs inside one test share that folder. That sharing is how a second RunOk acts as a restart.
class LocationScenario : public ::testing::Test {
protected:
    drifters::RunOptions Options(double seconds) const {
        drifters::RunOptions options;
        options.content = DemoContent();
        options.data = temp.Path() / "data";
        options.seconds = seconds;
        return options;
    }
    // Uses EXPECT and not ASSERT because a fatal assertion cannot return from a function with a
    // result; a failed run is recorded and the caller carries on with the summary.
    drifters::RunSummary RunOk(const drifters::RunOptions& options) {
        drifters::RunSummary summary;
        std::ostringstream errors;
        engine::LogCapture log;
        EXPECT_EQ(drifters::Run(options, summary, errors), drifters::ExitOk) << errors.str();
        // The message is evaluated only when the check fails, so front() is not called after a run
        // with zero errors.
        EXPECT_EQ(summary.errors, 0u) << log.Messages(engine::LogLevel::Error).front();
        return summary;
    }
    // Reads through the prefs command, so call it between runs to see what was left on disk. A
    // failing lookup gives an empty string, which the tests read as "no record"; a found value
    // ends with the command's newline.
    std::string Stored(const std::string& key) {
        MainResult result = CallMain({"prefs", "--data", temp.Sub("data"), "get", key});
        return result.code == 0 ? result.out : "";
    }
    // The names of the plain analytics events in analytics.jsonl, in order.
    std::vector<std::string> CustomEvents() {
        std::ifstream file(temp.Path() / "data" / "analytics.jsonl");
        std::vector<std::string> names;
        for (std::string line; std::getline(file, line);) {
            nlohmann::json entry = nlohmann::json::parse(line);
            // Other operations share the file and are skipped; for trackEvent the first parameter
            // is the event's name.
            if (entry.at("operation") == "trackEvent") {
                names.push_back(entry.at("parameters").at(0).get<std::string>());
            }
        }
        return names;
    }

    TempFolder temp;
};

TEST_F(LocationScenario, ATileOpenedInPlayIsStillOpenAfterARestart) {
    drifters::RunOptions first = Options(4);
    bool opened = false;
    first.afterFrame = [&opened](std::int64_t frame) {
        if (frame == 120) {
            // A failed ASSERT here leaves only the lambda, not the test; opened then stays false
            // and the check after the run stops the test.
            auto& controller = Singleton::GetSingleton<SceneController>();
            ASSERT_EQ(controller.curLocationKey, 2) << "location 2 has loaded by 2 s";
            controller.OpenTile(202);
            opened = controller.CurLocationController()->IsOpenTile(202);
        }
    };
    RunOk(first);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Stored("slums_tile_202"), "{\"isOpenedLocation\":true}\n");
    EXPECT_EQ(Stored(controllerRecord), "{\"lastLoadedLocation\":2,\"outBaseLocation\":2}\n");
    EXPECT_EQ(Stored("slums_tile_203"), "") << "a tile never opened has no record";

    // Same data folder and no OpenTile call, so tile 202 can be open here only through the record
    // the first run stored.
    drifters::RunOptions second = Options(3);
    std::vector<int> openedTiles;
    bool stillOpen = false;
    second.afterFrame = [&](std::int64_t frame) {
        if (frame == 120) {
            auto& controller = Singleton::GetSingleton<SceneController>();
            openedTiles = controller.OpenedTiles();
            stillOpen = controller.CurLocationController()->IsOpenTile(202);
            EXPECT_EQ(controller.LastLoadedLocation(), 2);
        }
    };
    // RunOk has a capture of its own; this outer one is needed because that one is gone when RunOk
    // returns.
    engine::LogCapture log;
    RunOk(second);

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(openedTiles, (std::vector<int>{201, 202, 204}));
    // The two messages tell a restored tile from one opened in play: the restart must log the
    // first and not the second.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "tile 202: shown open"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "tile 202: opened"));
}

TEST_F(LocationScenario, ClosedTilesAreCutOutOfTheNavigationMeshUntilTheyOpen) {
    // A spot on each tile's ground, clear of its houses and props.
    struct Tile {
        int key;
        glm::vec3 spot;
    };
    const Tile tiles[] = {
        {201, {-5, 0, -5}}, {202, {25, 0, -5}}, {203, {5, 0, 25}}, {204, {-25, 0, -5}}};
    // A tile counts as walkable when the mesh has a point within 0.3 of its spot. Keys come out in
    // the order of the array, so the expected lists must keep that order.
    auto walkable = [&] {
        std::vector<int> open;
        for (const Tile& tile : tiles) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(tile.spot, 0.3f, hit)) {
                open.push_back(tile.key);
            }
        }
        return open;
    };
    std::vector<int> atStart;
    std::vector<int> afterOpening;
    drifters::RunOptions options = Options(3);
    options.afterFrame = [&](std::int64_t frame) {
        if (frame == 120) {
            atStart = walkable();
            Singleton::GetSingleton<SceneController>().OpenTile(202);
        } else if (frame == 121) {
            // Sampled one frame after OpenTile, so the mesh must have taken the tile in by the
            // next frame: {201, 204} becomes {201, 202, 204}.
            afterOpening = walkable();
        }
    };
    RunOk(options);
    EXPECT_EQ(atStart, (std::vector<int>{201, 204})) << "the closed tiles' obstacles carve";
    EXPECT_EQ(afterOpening, (std::vector<int>{201, 202, 204}));
}

TEST_F(LocationScenario, AStartInTheRemoteLocationDownloadsChecksAndLoadsIt) {
    // A first run fills the data folder; the record is then rewritten to make location 3 the last
    // one while outBaseLocation stays 2.
    RunOk(Options(2));
    EXPECT_EQ(CallMain({"prefs", "--data", temp.Sub("data"), "set", controllerRecord,
                        "{\"lastLoadedLocation\":3,\"outBaseLocation\":2}"})
                  .code,
              0);

    engine::LogCapture log;
    drifters::RunSummary summary = RunOk(Options(4));

    EXPECT_EQ(summary.loadedScenes, (std::vector<std::string>{"MainScene", "Location_Beach"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "location download started"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "location download ended"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "location 3: loaded"));
    EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"level_bundle_load_started",
                                                        "level_bundle_load_completed"}));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "content-cache" / "Location_Beach" /
                                        "Location_Beach.scene.json"));
    // Loading location 3 moves outBaseLocation from 2 to 3 as well.
    EXPECT_EQ(Stored(controllerRecord), "{\"lastLoadedLocation\":3,\"outBaseLocation\":3}\n");

    // The next start finds it on the device: nothing more to download.
    RunOk(Options(2));
    // Still the one started and completed pair from the run before; another download would add two
    // more and make four.
    EXPECT_EQ(CustomEvents().size(), 2u);
}

} // namespace
} // namespace app_tests
