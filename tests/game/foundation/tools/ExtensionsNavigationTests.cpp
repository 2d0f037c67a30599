// The navigation helpers on a real mesh: whether an agent stands on it, and whether it has
// arrived where it was sent.

#include "tests/support/NavFloor.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/foundation/tools/Extensions.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// Asks the two navigation helpers about agents that stand, walk, are switched off or are away from
// the floor. The fixture builds the floor once the world exists, and tests add agents afterwards.
// Each test steps frames before it queries a new agent, giving it time to settle on the mesh.
class ExtensionsNavigation : public ::testing::Test {
protected:
    ExtensionsNavigation() { test_support::MakeNavFloor(20.0f); }
    engine::NavMeshAgent& Agent(glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create("Agent");
        // Placed before the agent component is added, so the agent starts at this spot and not at
        // the origin.
        object.GetTransform().SetWorldPosition(at);
        return object.Add<engine::NavMeshAgent>();
    }

    GameTestWorld world;
};

TEST_F(ExtensionsNavigation, OnTheMeshOnlyWhileTheAgentIsLiveAndStandsOnIt) {
    EXPECT_FALSE(Extensions::IsOnNavMesh(nullptr));
    EXPECT_FALSE(Extensions::IsInDestanation(nullptr));

    engine::NavMeshAgent& standing = Agent({0.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    EXPECT_TRUE(Extensions::IsOnNavMesh(&standing));
    EXPECT_TRUE(Extensions::IsInDestanation(&standing)) << "no path: it is where it should be";

    standing.SetEnabled(false);
    EXPECT_FALSE(Extensions::IsOnNavMesh(&standing));
    EXPECT_FALSE(Extensions::IsInDestanation(&standing));
    // Enabled again first, so that the inactive object is the only reason left for the false
    // below.
    standing.SetEnabled(true);
    standing.Object().SetActive(false);
    EXPECT_FALSE(Extensions::IsOnNavMesh(&standing));
}

TEST_F(ExtensionsNavigation, AnAgentHasArrivedOnlyOnceItsPathIsWalkedAndItStandsStill) {
    engine::NavMeshAgent& walker = Agent({-6.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    ASSERT_TRUE(walker.SetDestination({6.0f, 0.0f, 0.0f}));
    // Asked with no frame in between: the agent has not moved yet, and standing still must not be
    // taken for having arrived.
    EXPECT_FALSE(Extensions::IsInDestanation(&walker)) << "its path is being computed or walked";
    bool arrived = false;
    // Allows up to 600 frames, ten seconds at 60 a second, and stops at the first arrival so that
    // the position below is the one at that moment.
    for (int frame = 0; frame < 60 * 10 && !arrived; ++frame) {
        world.StepFrames(1);
        arrived = Extensions::IsInDestanation(&walker);
        if (!arrived) {
            // The walk goes from -6 to 6, so an agent behind -6.5 has gone the wrong way.
            EXPECT_GT(walker.GetTransform().WorldPosition().x, -6.5f);
        }
    }
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(walker.GetTransform().WorldPosition().x, 6.0f, 0.2f)
        << "arrived means at the destination";
}

TEST_F(ExtensionsNavigation, AnAgentThatStoppedOffTheMeshHasNotArrived) {
    // Well outside the floor, which is made with size 20 around the origin.
    engine::NavMeshAgent& lost = Agent({40.0f, 0.0f, 40.0f});
    world.StepFrames(2);
    // Stopped and motionless, it looks like an agent that has arrived; only not being on the mesh
    // tells the two apart.
    lost.SetIsStopped(true);
    world.StepFrames(2);
    EXPECT_EQ(lost.Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(Extensions::IsOnNavMesh(&lost));
    EXPECT_FALSE(Extensions::IsInDestanation(&lost));
}

} // namespace
} // namespace game_tests
