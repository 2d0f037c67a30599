// The shipped input scripts on the bundled content: the walk across the slums moves the hero
// where the script steers it, the saved spawn point follows the nearest open spawn point with no
// gang member by it, and the next run over the same data places the hero 2 m above the saved
// point and then on the nearest point 1 s after the load; the walk off the edge kills the hero
// and puts it back on its spawn point.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

struct Sample {
    double time;
    glm::vec3 position;
};

// One run of the demo with a script, sampling the hero every frame.
struct ScriptRun {
    ScriptRun(const std::filesystem::path& data, const std::string& script, double seconds) {
        drifters::RunOptions options;
        options.content = DemoContent();
        options.data = data;
        options.seconds = seconds;
        if (!script.empty()) {
            options.input = std::filesystem::path(DemoContent()) / "input" / script;
        }
        options.afterFrame = [&](std::int64_t) {
            if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
                samples.push_back({engine::Engine::Get().GetClock().Time(), hero->GetPosition()});
            }
        };
        std::ostringstream errors;
        code = drifters::Run(options, summary, errors);
        problems = errors.str();
        lines = log.Messages(engine::LogLevel::Info);
    }
    // The hero's position at the first sample at or after `time`.
    glm::vec3 At(double time) const {
        for (const Sample& s : samples) {
            if (s.time >= time - 1e-9) {
                return s.position;
            }
        }
        return samples.empty() ? glm::vec3(0.0f) : samples.back().position;
    }
    // The info lines that contain the text, in order.
    std::vector<std::string> Containing(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    engine::LogCapture log;
    drifters::RunSummary summary;
    int code = -1;
    std::string problems;
    std::vector<std::string> lines;
    std::vector<Sample> samples;
};

std::optional<nlohmann::json> StoredRecord(const std::filesystem::path& data,
                                           const std::string& key) {
    auto store = engine::PreferenceStore::Open(data);
    if (!store->HasKey(key)) {
        return std::nullopt;
    }
    return nlohmann::json::parse(store->GetString(key));
}

glm::vec3 Vec(const nlohmann::json& v) {
    return {v.at("x").get<float>(), v.at("y").get<float>(), v.at("z").get<float>()};
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(HeroWalkScenario, TheWalkAcrossMovesTheHeroAndTheNextRunStartsWhereItWasSaved) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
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
