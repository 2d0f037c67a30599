// The raft of the docks on the bundled content: first-loop.json, then raft-ride.json over the same
// data. The raft (a moving platform) waits 8 s at the pier on the docks' south edge, crosses 8 m
// of water at 2 m/s, waits 3 s at the buoy and comes back, round after round. The hero walks west
// along z = -4 and south across the dock's shore (a player trigger: the sea is heard while the
// hero is on it) onto the raft, rides out over the water and back, and walks off. The buoy's
// scene events raise the pier's flag while the raft is out; a gull keeps above the raft; the
// guide the raft was laid out with is gone at start.

#include "tests/app/ScriptRun.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/interaction/MovablePlatformController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double RideSeconds = 24.0;
const glm::vec3 Pier{-12.0f, 0.0f, -11.5f};
const glm::vec3 Offshore{-12.0f, 0.0f, -19.5f};

class RaftScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        first = new ScriptRun(temp->Path() / "data", "first-loop.json", 13.0);
        ride = new ScriptRun(temp->Path() / "data", "raft-ride.json", RideSeconds, [] {
            const double now = engine::Engine::Get().GetClock().Time();
            if (auto* raft = engine::FindFirstOfType<MovablePlatformController>()) {
                raftAt.push_back({now, raft->Position()});
            }
            if (auto* gull = engine::FindFirstOfType<MoveToTarget>()) {
                gullAt.push_back({now, gull->GetTransform().WorldPosition()});
            }
            if (now > 1.0) {
                for (engine::MeshView* view : engine::FindAllOfType<engine::MeshView>(true)) {
                    guideLeft = guideLeft || view->Object().Name() == "Raft Guide";
                }
            }
        });
    }
    static void TearDownTestSuite() {
        delete ride;
        delete first;
        delete temp;
    }
    static glm::vec3 At(const std::vector<Sample>& samples, double time) {
        for (const Sample& s : samples) {
            if (s.time >= time - 1e-9) {
                return s.position;
            }
        }
        return samples.empty() ? glm::vec3(0.0f) : samples.back().position;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* first = nullptr;
    static inline ScriptRun* ride = nullptr;
    static inline std::vector<Sample> raftAt;
    static inline std::vector<Sample> gullAt;
    static inline bool guideLeft = false;
};

TEST_F(RaftScenario, BothRunsPlayCleanly) {
    for (const ScriptRun* run : {first, ride}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u);
        EXPECT_EQ(run->summary.warnings, 0u);
    }
    EXPECT_EQ(ride->Containing("input step").size(), 5u);
}

TEST_F(RaftScenario, TheHeroBoardsRidesOutOverTheWaterAndBackAndWalksOff) {
    ASSERT_EQ(ride->Containing("platform 'Raft': 'Player' steps aboard").size(), 1u);
    ASSERT_EQ(ride->Containing("platform 'Raft': 'Player' steps off").size(), 1u);
    EXPECT_EQ(ride->Containing("platform 'Raft': leaves for stop 'Offshore' with 1 aboard").size(),
              1u);
    EXPECT_EQ(ride->Containing("platform 'Raft': at stop 'Offshore' with 1 aboard").size(), 1u);
    EXPECT_EQ(ride->Containing("platform 'Raft': at stop 'Pier' with 1 aboard").size(), 1u);
    EXPECT_LT(FirstLine(*ride, "steps aboard"), FirstLine(*ride, "leaves for stop 'Offshore'"));
    EXPECT_LT(FirstLine(*ride, "at stop 'Pier' with 1"), FirstLine(*ride, "steps off"));
    EXPECT_TRUE(ride->Containing("died").empty()) << "the hero never fell off";

    // At the buoy the hero stands on the raft out over the water, past the docks' ground.
    ExpectNear(At(raftAt, 14.0), Offshore, 0.01f, "the raft at the buoy");
    ExpectNear(ride->At(14.0), Offshore + glm::vec3(0.0f, 0.01f, 0.0f), 0.1f, "the hero aboard");
    ExpectNear(ride->At(20.5), Pier + glm::vec3(0.0f, 0.01f, 0.0f), 0.1f, "back at the pier");
    // Halfway out it moves 2 m a second.
    EXPECT_NEAR(glm::distance(At(raftAt, 10.0), At(raftAt, 11.0)), 2.0f, 0.05f);
    ASSERT_TRUE(ride->summary.hero);
    EXPECT_GT(ride->summary.hero->position.z, -10.0f) << "off the raft, on the docks";
    EXPECT_LT(ride->summary.hero->position.z, -6.0f);
}

TEST_F(RaftScenario, TheBuoysEventsRaiseThePiersFlagWhileTheRaftIsOut) {
    const std::vector<std::string> flag = ride->Containing("button gate 'Raft Signal'");
    ASSERT_GE(flag.size(), 2u);
    EXPECT_NE(flag[0].find("activated by 1, 1 of 1 parts up"), std::string::npos) << flag[0];
    EXPECT_NE(flag[1].find("deactivated by 1, 0 of 1 parts up"), std::string::npos) << flag[1];
    EXPECT_LT(FirstLine(*ride, "at stop 'Offshore' with 1"), FirstLine(*ride, "activated by 1"));
}

TEST_F(RaftScenario, TheShoreIsHeardWhileTheHeroStandsOnItTheGullFollowsTheGuideIsGone) {
    // Across the shore onto the raft, and back across it at the end.
    EXPECT_EQ(ride->Containing("play 'tile_unlock_water_01'").size(), 2u);
    EXPECT_EQ(ride->Containing("play 'tile_unlock_water_02'").size(), 1u)
        << "the hero left the shore once (onto the raft)";
    EXPECT_EQ(ride->Containing("play 'ambient_sea_beach'").size(), 2u);
    EXPECT_LT(FirstLine(*ride, "play 'tile_unlock_water_01'"), FirstLine(*ride, "steps aboard"));
    // The gull hangs 4 m over the raft once it has caught up with it.
    ExpectNear(At(gullAt, 14.9), At(raftAt, 14.9) + glm::vec3(0.0f, 4.0f, 0.0f), 0.5f,
               "the gull over the raft waiting at the buoy");
    EXPECT_FALSE(guideLeft) << "the layout guide destroys itself when it starts";
}

} // namespace
} // namespace app_tests
