// The enemies' movement layer on a real mesh: its two speeds, the run-speed parameter it feeds the
// animation, the requests it drops off the mesh, and the avoidance priorities it draws at wake.

#include "tests/support/NavFloor.h"
#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/startup/RegisterGame.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Runs the enemy movement controller with a real agent and animator, then reads back the agent's
// speed, stop flag and path and the animator's parameter. Member() makes a rig and points the
// fixture's rig and agent at it, so the tests that loop over cases destroy the old root before the
// next one. Stepping the world moves the agent and updates the animation. The priority test makes
// bare objects instead of rigs, because it needs only the wake. Speeds are compared without their
// vertical part.
float HorizontalSpeed(const engine::NavMeshAgent& agent) {
    glm::vec3 velocity = agent.Velocity();
    velocity.y = 0.0f;
    return glm::length(velocity);
}

class EnemyMovement : public ::testing::Test {
protected:
    // The data members are constructed before this body runs, so the world already exists when the
    // floor is made. The types are registered before Member() makes a rig from the content.
    EnemyMovement() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        test_support::MakeNavFloor(60.0f);
    }

    // A gang member: the agent on the root, the movement beside it, the animation on the model.
    AIEnemyMoveController& Member(glm::vec3 at, float speed = 3.5f) {
        // The new rig is constructed before the assignment deletes the old holder. The agent
        // pointer is reseated in the same call, so the two describe the same member.
        rig = std::make_unique<CharacterRig>(content, "Gang Member");
        rig->root->GetTransform().SetWorldPosition(at);
        agent = &rig->root->Add<engine::NavMeshAgent>();
        // Set before the controller is added, so the case's value is the one speed it can take as
        // its start speed.
        agent->speed = speed;
        return rig->root->Add<AIEnemyMoveController>();
    }
    float RunSpeed() const { return rig->animator->GetFloat("RunSpeed"); }

    // Declared first and therefore destroyed last: the content and the rig go while the world
    // still exists.
    GameTestWorld world;
    engine::ContentFolder content{DemoContentPath()};
    std::unique_ptr<CharacterRig> rig;
    engine::NavMeshAgent* agent = nullptr;
};

TEST_F(EnemyMovement, ThePatrolSpeedIsTheStartSpeedOverThreeAndAHalf) {
    struct Case {
        float agentSpeed;
        float patrol;
    };
    // With a start speed of 7 the patrol speed is 7 / 3.5 = 2. Going back must give 7 again, so
    // the start speed has to be remembered and cannot be read from the agent, which holds 2 by
    // then. Zero stays zero both ways.
    for (const Case& c : std::vector<Case>{{3.5f, 1.0f}, {7.0f, 2.0f}, {0.0f, 0.0f}}) {
        AIEnemyMoveController& move = Member({0.0f, 0.0f, 0.0f}, c.agentSpeed);
        move.Initialization(rig->animation);
        move.SetPatrolSpeed();
        EXPECT_FLOAT_EQ(agent->speed, c.patrol) << c.agentSpeed;
        move.SetDefaultSpeed();
        EXPECT_FLOAT_EQ(agent->speed, c.agentSpeed) << c.agentSpeed;
        engine::Destroy(*rig->root);
    }
}

// The parameter is written in the frame's updates, from the velocity the crowd left in the frame
// before: each frame's value is checked against the speed seen after the previous frame.
TEST_F(EnemyMovement, TheRunSpeedReachesOneOnlyAtFullSpeed) {
    // The target is 50 units away. Three seconds at 1 and a short chase at no more than 3.5 use up
    // a small part of that, so slowing down on arrival cannot disturb the readings.
    AIEnemyMoveController& move = Member({-25.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    move.Initialization(rig->animation);
    move.SetPatrolSpeed();
    move.SetDestanation({25.0f, 0.0f, 0.0f});
    world.StepSeconds(3.0);
    EXPECT_NEAR(HorizontalSpeed(*agent), 1.0f, 0.01f) << "patrols at 1";
    world.StepFrames(1);
    // The parameter is the speed over the start speed, about 0.286 here. Dividing by the patrol
    // speed in force would give 1 and play a full run while patrolling.
    EXPECT_NEAR(RunSpeed(), 1.0f / 3.5f, 0.01f);

    move.SetDefaultSpeed();
    bool reachedOne = false;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = HorizontalSpeed(*agent);
        world.StepFrames(1);
        const std::string at = "frame " + std::to_string(frame);
        EXPECT_NEAR(RunSpeed(), std::min(before / 3.5f, 1.0f), 1e-5f) << at;
        // The two branches rule out rounding up: at a speed of 3.4 the ratio is about 0.971 and
        // has to stay below 1. The flag then proves that the first branch was taken at all.
        if (RunSpeed() >= 1.0f) {
            EXPECT_GE(before, 3.5f - 1e-3f) << at << ": 1 only at full speed";
            reachedOne = true;
        } else {
            EXPECT_LT(before, 3.5f) << at;
        }
    }
    EXPECT_TRUE(reachedOne) << "chases at 3.5";
    EXPECT_NEAR(HorizontalSpeed(*agent), 3.5f, 0.01f);
}

TEST_F(EnemyMovement, OffTheMeshDestinationsAndStopsAreIgnored) {
    struct Case {
        const char* name;
        glm::vec3 at;
        std::function<void(engine::NavMeshAgent&)> prepare;
        bool obeys;
    };
    const std::vector<Case> cases = {
        {"on the mesh", {0.0f, 0.0f, 0.0f}, [](engine::NavMeshAgent&) {}, true},
        {"beyond the mesh", {80.0f, 0.0f, 80.0f}, [](engine::NavMeshAgent&) {}, false},
        {"disabled agent",
         {0.0f, 0.0f, 0.0f},
         [](engine::NavMeshAgent& a) { a.SetEnabled(false); },
         false},
        {"inactive object",
         {0.0f, 0.0f, 0.0f},
         [](engine::NavMeshAgent& a) { a.Object().SetActive(false); },
         false},
    };
    for (const Case& c : cases) {
        AIEnemyMoveController& move = Member(c.at);
        world.StepFrames(2);
        move.Initialization(rig->animation);
        EXPECT_TRUE(move.IsCanMove()) << c.name;
        // Runs after Initialization, so the disabled and inactive cases are initialised with a
        // working agent and lose it afterwards.
        c.prepare(*agent);

        move.SetIsCanMove(false);
        // A dropped stop leaves the agent unstopped and IsCanMove() true, so IsCanMove() tells the
        // agent's real state and not the last request.
        EXPECT_EQ(agent->IsStopped(), c.obeys) << c.name;
        EXPECT_EQ(move.IsCanMove(), !c.obeys) << c.name;
        move.SetIsCanMove(true);
        EXPECT_FALSE(agent->IsStopped()) << c.name;

        move.SetDestanation(c.at + glm::vec3(0.0f, 0.0f, 5.0f));
        // A path that is still being computed counts too, since no frame has passed since the
        // request.
        EXPECT_EQ(agent->PathPending() || agent->HasPath(), c.obeys) << c.name;
        engine::Destroy(*rig->root);
        world.StepFrames(1);
    }
}

TEST_F(EnemyMovement, InitializationLetsAStoppedAgentGo) {
    AIEnemyMoveController& move = Member({0.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    // Stopped directly on the agent, without the controller, which must still report that it
    // cannot move.
    agent->SetIsStopped(true);
    EXPECT_FALSE(move.IsCanMove());
    move.Initialization(rig->animation);
    EXPECT_TRUE(move.IsCanMove());
    EXPECT_FLOAT_EQ(move.StartSpeed(), 3.5f);
}

// Each wake draws one priority from the engine's seeded source, 0 to 98; the agent may sit below
// the movement's object.
TEST_F(EnemyMovement, EveryWakeDrawsAnAvoidancePriorityFromTheSeededSource) {
    constexpr std::uint64_t Seed = 2024;
    constexpr int Members = 300;
    engine::GameRandom().SetSeed(Seed);
    std::vector<int> drawn;
    for (int i = 0; i < Members; ++i) {
        // Off the mesh, so that three hundred of them do not crowd one spot.
        engine::SceneObject& root = engine::SceneObject::Create("Member");
        root.GetTransform().SetWorldPosition({200.0f, 0.0f, 200.0f});
        engine::SceneObject& body = engine::SceneObject::Create("Body", &root.GetTransform());
        auto& member = body.Add<engine::NavMeshAgent>();
        // Added after the agent below it exists, because the wake looks for the agent and writes
        // the priority to it. No frame is stepped before the priority is read.
        root.Add<AIEnemyMoveController>();
        ASSERT_EQ(root.Find<AIEnemyMoveController>()->Agent(), &member);
        drawn.push_back(member.avoidancePriority);
    }
    // A second generator with the same seed replays the sequence. The comparison holds only if
    // each wake takes exactly one draw and nothing else uses the shared source in between. The
    // upper bound of Range is exclusive, hence 98 as the highest.
    engine::Random same(Seed);
    for (int i = 0; i < Members; ++i) {
        ASSERT_EQ(drawn[i], same.Range(0, 99)) << "draw " << i;
    }
    // The fixed seed makes this repeatable: these 300 draws over 99 values reach both ends.
    // Another seed or fewer members might miss one.
    EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 0);
    EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), 98);
}

} // namespace
} // namespace game_tests
