// Patrolling: random mesh points of the character's patrol area at a 3.5th of its speed, the
// pauses between them, the area without mesh nearby and the agent off the mesh.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"

#include <glm/geometric.hpp>

#include <set>

namespace enemy_state_tests {
namespace {

class PatrolTest : public EnemyStateWorld {
protected:
    // A patrol area at `at`: one box of the given size whose centre is `offset` from the area.
    InteractableAreaHelper& PatrolArea(const std::string& name, glm::vec3 at, glm::vec3 size,
                                       glm::vec3 offset = glm::vec3(0.0f)) {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        root.GetTransform().SetWorldPosition(at);
        root.Add<engine::Rigidbody>();
        engine::SceneObject& box = engine::SceneObject::Create(name + " Box");
        box.GetTransform().SetParent(&root.GetTransform(), engine::ParentMode::KeepLocal);
        box.GetTransform().SetLocalPosition(offset);
        auto& collider = box.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Box);
        collider.SetSize(size);
        collider.SetTrigger(true);
        return root.Add<InteractableAreaHelper>();
    }

    // Idle while a hostile is in sight, else patrol.
    static GangOptions Patrolling(glm::vec3 at, InteractableAreaHelper* area, float speed = 3.5f) {
        return {.rows = {{StatesEnum::Idle, true}, {StatesEnum::Patrol, true}},
                .at = at,
                .beforeStart = [area, speed](Gang& g) {
                    g.character->characterPatrulArea = area;
                    g.move->navMeshAgent->speed = speed;
                }};
    }

    static std::size_t Picks(const engine::LogCapture& log, const std::string& area) {
        return log.Count(engine::LogLevel::Info, "Run area " + area);
    }
};

TEST_F(PatrolTest, PatrolWalksAtAThirdAndAHalfOfItsSpeedToMeshPointsOfItsArea) {
    struct Case {
        const char* name;
        float speed;
        float patrol;
    };
    const Case cases[] = {{"speed 3.5", 3.5f, 1.0f}, {"speed 7", 7.0f, 2.0f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const glm::vec3 home(30.0f * static_cast<float>(n++) - 15.0f, 0.0f, 40.0f);
        const std::string name = std::string("yard ") + c.name;
        InteractableAreaHelper& yard = PatrolArea(name, home, {8.0f, 2.0f, 8.0f});
        Gang g = MakeGang(std::string("walker ") + c.name, Patrolling(home, &yard, c.speed));
        engine::NavMeshAgent& agent = *g.move->navMeshAgent;
        ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));
        EXPECT_FLOAT_EQ(agent.speed, c.patrol);
        EXPECT_FALSE(agent.IsStopped());

        // Each destination is a mesh point inside the yard, found at the first try.
        std::vector<glm::vec3> destinations;
        glm::vec3 last = agent.Destination();
        for (int frame = 0; frame < 60 * 25; ++frame) {
            world.StepFrames(1, Frame);
            if (agent.Destination() != last) {
                last = agent.Destination();
                destinations.push_back(last);
            }
        }
        ASSERT_GE(destinations.size(), 2u) << "walks on after each pause";
        for (const glm::vec3& point : destinations) {
            EXPECT_LE(std::abs(point.x - home.x), 4.0f + 1e-3f);
            EXPECT_LE(std::abs(point.z - home.z), 4.0f + 1e-3f);
            EXPECT_NEAR(point.y, 0.0f, 0.25f) << "on the floor's mesh (a cell above it)";
        }
        EXPECT_GE(Picks(log, name), destinations.size());
        EXPECT_LE(Picks(log, name), destinations.size() + 1) << "one try each";
        EXPECT_FLOAT_EQ(agent.speed, c.patrol);

        // Another state: full speed and the default priority again.
        auto& hostile = Other("hostile", 5,
                              g.root->GetTransform().WorldPosition() + glm::vec3(3.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        EXPECT_TRUE(IsA<EnemyIdleState>(g.states->CurState()));
        EXPECT_FLOAT_EQ(agent.speed, c.speed);
        EXPECT_EQ(agent.avoidancePriority, 50);
        engine::Destroy(hostile.Object());
        engine::Destroy(*g.root);
        world.StepFrames(1);
    }
}

TEST_F(PatrolTest, AnAreaWithoutMeshWithinFiftyMetresSendsTheCharacterToItsCentreWithPauses) {
    engine::LogCapture log;
    const glm::vec3 centre(5.0f, 0.0f, 45.0f);
    // The box floats 200 m up: no mesh within 50 m of any point of it.
    InteractableAreaHelper& sky =
        PatrolArea("sky", centre, {4.0f, 2.0f, 4.0f}, {0.0f, 200.0f, 0.0f});
    Gang g = MakeGang("dreamer", Patrolling({0.0f, 0.0f, 45.0f}, &sky));
    engine::NavMeshAgent& agent = *g.move->navMeshAgent;
    ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));

    std::vector<double> batches; // when each pick of 50 tries ended
    std::size_t seen = 0;
    const double start = Now();
    while (Now() - start < 40.0) {
        const std::size_t picks = Picks(log, "sky");
        if (picks != seen) {
            EXPECT_EQ(picks % 50, 0u) << "50 tries a pick";
            seen = picks;
            batches.push_back(Now());
            // The first pick was made while the character was still inert, its agent off.
            if (batches.size() > 1) {
                EXPECT_LT(glm::distance(agent.Destination(), centre), 0.25f) << "the centre";
            }
        }
        world.StepFrames(1, Frame);
    }
    ASSERT_GE(batches.size(), 6u);
    EXPECT_LT(glm::distance(g.root->GetTransform().WorldPosition(), centre), 0.5f) << "walked";
    // The first pick went to the inert agent and the second walks 5 m; from the third on the
    // character stands at the centre, so the gaps are the pauses alone.
    double shortest = 10.0;
    double longest = 0.0;
    for (std::size_t i = 3; i < batches.size(); ++i) {
        const double gap = batches[i] - batches[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
        EXPECT_GE(gap, 1.0 - 1e-6);
        EXPECT_LE(gap, 5.0 + 4 * Frame);
    }
    EXPECT_GT(longest - shortest, 0.1) << "the pauses are drawn";
}

TEST_F(PatrolTest, AnAgentOffTheMeshGetsNoDestinationAndPicksOnlyOnce) {
    engine::LogCapture log;
    // Far beyond the floor: the agent never joins a mesh.
    const glm::vec3 away(200.0f, 0.0f, 200.0f);
    InteractableAreaHelper& yard = PatrolArea("lost yard", away, {8.0f, 2.0f, 8.0f});
    Gang g = MakeGang("lost", Patrolling(away, &yard));
    engine::NavMeshAgent& agent = *g.move->navMeshAgent;
    ASSERT_FALSE(agent.IsOnNavMesh());
    ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));
    StepSeconds(8.0);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), agent.GetTransform().WorldPosition()) << "none asked";
    EXPECT_EQ(Picks(log, "lost yard"), 50u) << "one pick, then it waits to arrive";
}

TEST_F(PatrolTest, EachStartLetsTheAgentGoEvenOffTheMeshWithAFreshAvoidancePriority) {
    // Off the mesh the movement ignores stop and go requests: only a start that goes to the
    // agent itself lets a stopped agent go.
    const glm::vec3 away(-200.0f, 0.0f, 200.0f);
    InteractableAreaHelper& yard = PatrolArea("far yard", away, {8.0f, 2.0f, 8.0f});
    Gang g = MakeGang("far walker", Patrolling(away, &yard));
    engine::NavMeshAgent& agent = *g.move->navMeshAgent;
    ASSERT_FALSE(agent.IsOnNavMesh());
    auto& hostile = Other("far hostile", 5, away + glm::vec3(3.0f, 0.5f, 0.0f));
    world.StepFrames(3); // in the look list
    std::set<int> drawn;
    for (int start = 0; start < 20; ++start) {
        hostile.SetInteractabe(true);
        g.states->CalculateState();
        ASSERT_TRUE(IsA<EnemyIdleState>(g.states->CurState()));
        EXPECT_EQ(agent.avoidancePriority, 50) << "the end put the default back";
        agent.SetIsStopped(true);
        hostile.SetInteractabe(false);
        g.states->CalculateState();
        ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));
        EXPECT_FALSE(agent.IsStopped()) << "let go on the agent itself";
        EXPECT_GE(agent.avoidancePriority, 0);
        EXPECT_LE(agent.avoidancePriority, 98);
        drawn.insert(agent.avoidancePriority);
    }
    EXPECT_GE(drawn.size(), 5u) << "drawn anew at each start";
    engine::Destroy(hostile.Object());
}

TEST_F(PatrolTest, WithoutAPatrolAreaItStandsAndAsAnEarlierRowItNeverAnswersUntilItKnowsOne) {
    engine::LogCapture log;
    Gang lone = MakeGang("no yard", Patrolling({-10.0f, 0.0f, 30.0f}, nullptr));
    ASSERT_TRUE(IsA<EnemyPatrullState>(lone.states->CurState())) << "the last row answers";
    StepSeconds(3.0);
    EXPECT_FALSE(lone.move->navMeshAgent->HasPath()) << "it stands";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Run area"), 0u);

    // Patrol before idle: not learnt yet, so it passes on; once it ran it answers first.
    InteractableAreaHelper& yard = PatrolArea("first yard", {10.0f, 0.0f, 30.0f}, {6, 2, 6});
    Gang g =
        MakeGang("patrol first", {.rows = {{StatesEnum::Patrol, true}, {StatesEnum::Idle, true}},
                                  .at = {10.0f, 0.0f, 30.0f},
                                  .beforeStart = [&yard](Gang& made) {
                                      made.character->characterPatrulArea = &yard;
                                  }});
    EXPECT_TRUE(IsA<EnemyIdleState>(g.states->CurState()));
    g.states->SetState(StatesEnum::Patrol);
    EXPECT_TRUE(IsA<EnemyIdleState>(g.states->CurState())) << "forced, it starts the next answer";
    auto* patrol = static_cast<EnemyPatrullState*>(g.states->FindState(StatesEnum::Patrol));
    patrol->StartState(); // as it would have run as a default state once
    patrol->StateEnd({});
    g.states->CalculateState();
    EXPECT_TRUE(IsA<EnemyPatrullState>(g.states->CurState())) << "known now: it answers";
}

} // namespace
} // namespace enemy_state_tests
