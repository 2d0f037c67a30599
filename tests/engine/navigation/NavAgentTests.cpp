// Agents in the crowd: walking to a destination and arriving, the path state on the way,
// placement (Warp, Move, hand-made teleports), leaving and joining the crowd, and the steering
// settings (braking, turning, priority).

#include "engine/navigation/NavSystem.h"
#include "tests/engine/navigation/NavTestSupport.h"

namespace nav_test {
namespace {

// A 20 x 20 floor with a 4 x 2 x 4 block in its middle (x and z -2..2).
class OpenFloor : public NavTest {
protected:
    OpenFloor() {
        // The floor and the block have to stand before Build, since the mesh is made from the
        // geometry present then. The box is centred at y 1 and 2 high, so it rests on the floor at
        // y 0.
        Floor({0, 0, 0}, 20, 20);
        Box("Block", {0, 1, 0}, {4, 2, 4});
        Build();
    }
};

TEST_F(OpenFloor, AnAgentWalksAroundTheBlockToItsDestinationAndStops) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending()) << "the path is computed in the crowd's next update";
    EXPECT_NEAR(agent.Destination().x, goal.x, 0.01f);

    // Both flags are gathered with |= while the agent walks. Once it arrives the path is gone, so
    // a look at the corners after the loop would find nothing.
    bool enteredBlock = false;
    bool hadPath = false;
    int frames = StepUntil(
        [&] {
            glm::vec3 p = agent.GetTransform().WorldPosition();
            // The block reaches to 2 and the mesh stops an agent radius (0.5) before it, so the
            // agent's centre should stay near 2.5 or further out. The limit of 2.2 allows 0.3 for
            // the rounding of the mesh outline.
            enteredBlock |= std::abs(p.x) < 2.2f && std::abs(p.z) < 2.2f;
            // A straight path has two corners, start and end. A third one means at least one turn.
            hadPath |= agent.HasPath() && agent.PathCorners().size() >= 3;
            return Arrived(agent);
        },
        600);
    ASSERT_GT(frames, 0) << "never arrived";
    EXPECT_TRUE(hadPath) << "on the way the path turned around the block";
    EXPECT_FALSE(enteredBlock);
    EXPECT_FALSE(agent.HasPath()) << "the path ends at arrival";
    EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "it ends standing on the destination";
    EXPECT_LT(glm::distance(agent.GetTransform().WorldPosition(), goal), 0.25f);
    // One more second, so that the last speed is braked away. The position is then checked again
    // because the agent could still have drifted off the goal.
    Frames(60);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f)) << "braked to a stand-still";
    EXPECT_LT(glm::distance(agent.GetTransform().WorldPosition(), goal), 0.25f);
}

TEST_F(OpenFloor, TheRemainingDistanceShrinksAlongThePathAndTheStoppingDistanceEndsItEarly) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    agent.stoppingDistance = 2.0f;
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    // SetDestination only asks for the path and the crowd's next update computes it, so
    // RemainingDistance is worth reading only after a frame or two.
    Frames(2);
    ASSERT_FALSE(agent.PathPending());
    const float first = agent.RemainingDistance();
    EXPECT_NEAR(first, 12.0f, 0.5f) << "a straight path along z = -6 clears the block";
    Frames(30);
    // Half a second at 3.5 m/s covers at most 1.75 m, and the agent first has to get up to speed,
    // so only 1 m of progress is asked for.
    EXPECT_LT(agent.RemainingDistance(), first - 1.0f);
    ASSERT_GT(StepUntil([&] { return Arrived(agent); }, 600), 0);
    // Measured from the transform rather than taken from the agent, so that a wrong
    // RemainingDistance cannot hide an agent that walked all the way.
    const float left = glm::distance(agent.GetTransform().WorldPosition(), glm::vec3(6, 0, -6));
    EXPECT_LE(agent.RemainingDistance(), 2.0f);
    EXPECT_GT(left, 1.0f) << "it stopped short, at about the stopping distance";
}

TEST_F(OpenFloor, ADestinationOffTheMeshIsRefusedAndChangesNothing) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(5);
    // Read back from the agent instead of written as a literal, so the exact comparison below
    // holds even when the stored point differs a little from the requested one.
    const glm::vec3 before = agent.Destination();
    // One target lies far beside the floor, one far above the block and one 20 m straight below
    // the current destination. The last shares x and z with a valid point, so height has to count
    // in the refusal.
    const glm::vec3 refused[] = {{50, 0, 50}, {0, 30, 0}, {6, -20, -6}};
    for (glm::vec3 target : refused) {
        EXPECT_FALSE(agent.SetDestination(target)) << target.x << ", " << target.y;
    }
    EXPECT_EQ(agent.Destination(), before);
    EXPECT_TRUE(agent.HasPath()) << "the old path goes on";
}

TEST_F(OpenFloor, WarpPlacesTheAgentOnTheMeshOrRefuses) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(3);
    ASSERT_TRUE(agent.Warp({5, 1, 5})) << "a point one metre above the floor";
    glm::vec3 placed = agent.GetTransform().WorldPosition();
    EXPECT_NEAR(placed.x, 5.0f, 0.01f);
    EXPECT_NEAR(placed.y, 0.0f, 0.25f) << "snapped down onto the floor";
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath()) << "warping drops the path";

    // The point is 40 m outside the floor's edge in x and z. The comparison with the placed
    // position is exact, because a refusal must not even snap the agent again.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_EQ(agent.GetTransform().WorldPosition(), placed) << "a refused warp moves nothing";
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(OpenFloor, MoveSlidesAlongTheMeshAndStopsAtItsEdges) {
    struct Case {
        const char* what;
        glm::vec3 start;
        glm::vec3 offset;
        glm::vec3 expected;
    };
    // The mesh ends an agent radius (0.5) before solid faces and floor edges. Into the block, -4 +
    // 5 would give x = 1, but the face at -2 stops the agent at -2.5. Over the edge, 8 + 10 would
    // give 18, but the floor ends at 10 and the mesh at 9.5.
    const Case cases[] = {
        {"a free step", {-6, 0, -6}, {1, 0, 0.5f}, {-5, 0, -5.5f}},
        {"into the block", {-4, 0, 0}, {5, 0, 0}, {-2.5f, 0, 0}},
        {"over the floor's edge", {8, 0, 5}, {10, 0, 0}, {9.5f, 0, 5}},
        {"a lift off the floor is dropped", {6, 0, 6}, {0, 3, 0}, {6, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Agents of earlier cases are not removed here, so the cases start and end metres apart to
        // keep them out of each other's way.
        engine::NavMeshAgent& agent = Agent(c.what, c.start);
        agent.Move(c.offset);
        // Read before any frame has run, so Move itself must have written the transform. The frame
        // stepped below then shows that the crowd holds the same position and does not pull the
        // agent back.
        glm::vec3 p = agent.GetTransform().WorldPosition();
        EXPECT_NEAR(p.x, c.expected.x, 0.3f);
        EXPECT_NEAR(p.y, c.expected.y, 0.25f);
        EXPECT_NEAR(p.z, c.expected.z, 0.3f);
        EXPECT_TRUE(agent.IsOnNavMesh());
        Frames(1);
        EXPECT_NEAR(agent.GetTransform().WorldPosition().x, p.x, 0.01f)
            << "the crowd goes on from where Move left it";
    }
}

TEST_F(OpenFloor, MovingTheTransformByHandPlacesTheAgentThereAndKeepsItsDestination) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(10);
    // The new spot is on the mesh but 12 m from the destination in z, so arriving at z = -6 later
    // proves that the agent planned anew from here. In the single frame before the first check it
    // can walk only about 0.06 m.
    agent.GetTransform().SetWorldPosition({6, 0, 6});
    Frames(1);
    EXPECT_NEAR(agent.GetTransform().WorldPosition().z, 6.0f, 0.2f);
    EXPECT_NEAR(agent.Destination().x, 6.0f, 0.01f);
    ASSERT_GT(StepUntil([&] { return Arrived(agent); }, 600), 0);
    EXPECT_NEAR(agent.GetTransform().WorldPosition().z, -6.0f, 0.25f);

    agent.GetTransform().SetWorldPosition({40, 0, 40});
    Frames(1);
    EXPECT_FALSE(agent.IsOnNavMesh()) << "moved off every mesh";
    agent.GetTransform().SetWorldPosition({2, 0, 6});
    Frames(1);
    EXPECT_TRUE(agent.IsOnNavMesh()) << "and back on";
}

TEST_F(OpenFloor, ADisabledAgentLeavesTheCrowdAndRejoinsWhereItsTransformIs) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(10);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool onMesh;
    };
    // The steps run in this order, each on the state the one before it left. The move in the
    // second step matters only because the third must rejoin at the new place.
    const Step steps[] = {
        {"disabled", [&] { agent.SetEnabled(false); }, false},
        {"moved while disabled",
         [&] {
             agent.GetTransform().SetWorldPosition({5, 0, 5});
         },
         false},
        {"enabled again", [&] { agent.SetEnabled(true); }, true},
        {"its object deactivated", [&] { agent.Object().SetActive(false); }, false},
        {"its object active again", [&] { agent.Object().SetActive(true); }, true},
    };
    // No frame runs between the steps, so leaving and joining must take effect within the call
    // itself. The path is expected gone after rejoining too: an agent does not resume its old
    // walk.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(agent.IsOnNavMesh(), step.onMesh) << step.what;
        EXPECT_FALSE(agent.HasPath()) << step.what << ": the path was forgotten on leaving";
    }
    EXPECT_NEAR(agent.GetTransform().WorldPosition().x, 5.0f, 0.01f);
    Frames(30);
    EXPECT_NEAR(agent.GetTransform().WorldPosition().x, 5.0f, 0.01f) << "nowhere to go";
    EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
    agent.SetEnabled(false);
    // The point is on the mesh, so only the disabled state can cause this refusal. The one above
    // came from an enabled agent and a point off the mesh.
    EXPECT_FALSE(agent.SetDestination({6, 0, 6})) << "a disabled agent takes no destination";
}

TEST_F(NavTest, AnAgentMadeBeforeTheMeshJoinsOnceTheMeshIsBuilt) {
    Floor({0, 0, 0}, 20, 20);
    engine::NavMeshAgent& agent = Agent("Early", {3, 0, 3});
    EXPECT_FALSE(agent.IsOnNavMesh());
    // The same destination is accepted at the end of the test, so it is the absent mesh that
    // refuses it here.
    EXPECT_FALSE(agent.SetDestination({-3, 0, -3}));
    Build();
    Frames(1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({-3, 0, -3}));
}

TEST_F(OpenFloor, AStoppedAgentBrakesKeepsItsPathAndWalksOnWhenReleased) {
    struct Case {
        const char* what;
        bool autoBraking;
        float stopWithin; // stopped once the remaining distance is under this
    };
    const Case cases[] = {
        {"half way", true, 6.0f},
        // Within two radii of the end a coasting agent walks by velocity; it brakes 0.77 m.
        {"on the last stretch, walked without braking", false, 0.9f},
    };
    // The first agent walks along z = -6 and the second along z = 6, on the other side of the
    // block, so the one that already arrived does not disturb the next.
    float z = -6.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NavMeshAgent& agent = Agent(c.what, {-6, 0, z});
        agent.autoBraking = c.autoBraking;
        ASSERT_TRUE(agent.SetDestination({6, 0, z}));
        // RemainingDistance is also 0 when there is no path, so the pending and path checks keep
        // such a reading from passing for an agent near its end.
        ASSERT_GT(StepUntil(
                      [&] {
                          return !agent.PathPending() && agent.HasPath() &&
                                 agent.RemainingDistance() < c.stopWithin;
                      },
                      600),
                  0);
        agent.SetIsStopped(true);
        // A second is enough to stand still. In the coasting case 0.9 m remain and braking takes
        // 0.77 m, so the agent halts just short of the end and still has a path to keep.
        Frames(60);
        EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
        EXPECT_TRUE(agent.HasPath());
        const float x = agent.GetTransform().WorldPosition().x;
        Frames(10);
        EXPECT_EQ(agent.GetTransform().WorldPosition().x, x);
        agent.SetIsStopped(false);
        EXPECT_GT(StepUntil([&] { return Arrived(agent); }, 600), 0);
        z += 12.0f;
    }
}

TEST_F(OpenFloor, AgentsThatStandPlanNoAvoidanceAndAStoppedOnePlansAgainWhenReleased) {
    // The crowd's velocity samples, summed over a number of frames.
    auto samplesOver = [&](int frames) {
        int samples = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            samples += engine::nav_detail::NavSystem::Current().VelocitySamples();
        }
        return samples;
    };
    Agent("Idle", {-6, 0, -6}); // no path at all
    engine::NavMeshAgent& fighter = Agent("Fighter", {-6, 0, -4});
    ASSERT_TRUE(fighter.SetDestination({6, 0, -4}));
    EXPECT_GT(samplesOver(20), 0) << "a walking agent plans its velocity";
    fighter.SetIsStopped(true);
    Frames(60);
    // Both are preconditions for the zero below: the agent must still have a path and must have
    // finished braking, or the count would not show what being stopped does.
    ASSERT_TRUE(fighter.HasPath());
    ASSERT_EQ(fighter.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(samplesOver(30), 0) << "neither the agent without a path nor the stopped one";
    fighter.SetIsStopped(false);
    EXPECT_GT(samplesOver(10), 0) << "released, it plans its velocity again";
    EXPECT_GT(StepUntil([&] { return Arrived(fighter); }, 600), 0);
}

TEST_F(OpenFloor, ResetPathDropsTheDestination) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(20);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_TRUE(agent.PathCorners().empty());
    Frames(60);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

TEST_F(OpenFloor, AnAgentTurnsTowardWhereItWalksAtItsAngularSpeed) {
    engine::NavMeshAgent& agent = Agent("Walker", {-6, 0, -6});
    agent.angularSpeed = 90.0f;
    ASSERT_TRUE(agent.SetDestination({6, 0, -6})); // along +x; it starts facing +z
    Frames(30);                                    // half a second: at most 45 degrees
    glm::vec3 forward = agent.GetTransform().Forward();
    // With x as the first argument the angle runs from +z toward +x: facing +z gives 0 and facing
    // +x gives 90 degrees.
    float turned = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_GT(turned, 30.0f);
    EXPECT_LE(turned, 46.0f);
    // In all 90 frames allow 135 degrees, more than the 90 needed. A forward x above 0.99 means
    // within about 8 degrees of +x.
    Frames(60);
    EXPECT_GT(agent.GetTransform().Forward().x, 0.99f);
}

TEST_F(OpenFloor, WithoutAutoBrakingTheLastStretchIsWalkedAtFullSpeed) {
    auto speedNearTheEnd = [&](bool braking, float z) {
        engine::NavMeshAgent& agent = Agent(braking ? "Braking" : "Coasting", {-8, 0, z});
        agent.autoBraking = braking;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a lambda that returns float.
        EXPECT_TRUE(agent.SetDestination({6, 0, z}));
        // Negative means not measured yet, so only the first frame past x = 5.7 is kept, 0.3 m
        // before the goal and well inside the stretch where braking acts.
        float speed = -1.0f;
        StepUntil(
            [&] {
                glm::vec3 p = agent.GetTransform().WorldPosition();
                if (p.x > 5.7f && speed < 0.0f) {
                    speed = glm::length(agent.Velocity());
                }
                return Arrived(agent);
            },
            600);
        return speed;
    };
    const float braking = speedNearTheEnd(true, -6.0f);
    const float coasting = speedNearTheEnd(false, 6.0f);
    EXPECT_LT(braking, 0.5f * 3.5f) << "slowing over the last two radii";
    EXPECT_GT(coasting, 0.9f * 3.5f);
}

TEST_F(NavTest, TheMoreImportantOfTwoAgentsMeetingHeadOnKeepsToItsLine) {
    // Nothing stands on this floor, so avoiding the other agent is the only reason to leave the
    // line z = 0.
    Floor({0, 0, 0}, 30, 30);
    Build();
    engine::NavMeshAgent& important = Agent("Important", {-8, 0, 0});
    engine::NavMeshAgent& yielding = Agent("Yielding", {8, 0, 0});
    important.avoidancePriority = 0;
    yielding.avoidancePriority = 99;
    ASSERT_TRUE(important.SetDestination({8, 0, 0}));
    ASSERT_TRUE(yielding.SetDestination({-8, 0, 0}));
    // Sway is the largest distance from z = 0 over the whole walk. The final position would not
    // do, since both agents head back to the line after passing.
    float importantSway = 0.0f;
    float yieldingSway = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        importantSway =
            std::max(importantSway, std::abs(important.GetTransform().WorldPosition().z));
        yieldingSway = std::max(yieldingSway, std::abs(yielding.GetTransform().WorldPosition().z));
    }
    EXPECT_GT(yieldingSway, 0.3f) << "they did not walk through each other";
    EXPECT_LT(importantSway, yieldingSway);
}

TEST_F(NavTest, ACrowdTakesInMoreAgentsThanItFirstHadRoomFor) {
    Floor({0, 0, 0}, 40, 40);
    Build();
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // A grid of ten columns and ten rows, 3 m apart, from -15 to 12. Agent 37, for example, is
        // in column 7 and row 3, at x = 6 and z = -6.
        agents.push_back(&Agent("Agent", {-15.0f + static_cast<float>(i % 10) * 3.0f, 0,
                                          -15.0f + static_cast<float>(i / 10) * 3.0f}));
    }
    for (engine::NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->IsOnNavMesh());
        glm::vec3 p = agent->GetTransform().WorldPosition();
        // Each agent is sent to its mirror image in x. Column 5 stands at x = 0 and so is already
        // at its destination, which leaves 90 agents with a way to go; the limit of 80 below also
        // allows for some held up in the crossing.
        ASSERT_TRUE(agent->SetDestination({-p.x, 0, p.z}));
    }
    Frames(30);
    int moved = 0;
    for (engine::NavMeshAgent* agent : agents) {
        moved += glm::length(agent->Velocity()) > 0.5f ? 1 : 0;
    }
    EXPECT_GT(moved, 80) << "the agents that joined after the crowd grew walk too";
}

} // namespace
} // namespace nav_test
