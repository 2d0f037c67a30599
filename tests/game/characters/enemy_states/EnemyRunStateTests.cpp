// Chasing: following a hostile character until it dies or stops being interactable, the 0.5 s
// re-path, the yell at most once per 20 s, and a stun in the middle of a chase.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"

#include <glm/geometric.hpp>

namespace enemy_state_tests {
namespace {

// Chase in sight, else stand (a patrol without an area).
const Rows ChaseRows = {{StatesEnum::RunToCharacter, true}, {StatesEnum::Patrol, true}};

// Distance on the floor plane. The victims are placed 0.5 m up, and that height would otherwise
// count against the tolerances.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(EnemyStateWorld, AReachedTargetIsFollowedUntilItDiesOrStopsBeingInteractable) {
    enum class End { Dies, Destroyed };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {{"it dies", End::Dies}, {"it is destroyed", End::Destroyed}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 home(25.0f * static_cast<float>(n++) - 12.0f, 0.0f, 40.0f);
        Gang g = MakeGang(std::string("chaser ") + c.name, {.rows = ChaseRows, .at = home});
        engine::NavMeshAgent& agent = *g.move->navMeshAgent;
        // The agent halts about 1 m short of its destination, so the checks for having arrived
        // allow 1.3 m.
        agent.stoppingDistance = 1.0f;
        CharacterInteractableObjectMarker& target =
            Victim("target", 5, home + glm::vec3(4.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        auto* chase = dynamic_cast<EnemyRunState*>(g.states->CurState());
        ASSERT_NE(chase, nullptr);
        EXPECT_EQ(chase->Target(), &target);

        StepSeconds(4.0);
        const glm::vec3 at = g.root->GetTransform().WorldPosition();
        EXPECT_LE(Flat(at, target.GetTransform().WorldPosition()), 1.3f) << "it stands at it";
        // The state stays the same object and does not report its end, so arriving leaves the
        // chaser waiting beside the target, ready to follow again.
        EXPECT_EQ(g.states->CurState(), chase) << "reaching it does not end the chase";
        EXPECT_FALSE(chase->IsStateEnd());

        // The target steps aside, still in sight: the chase follows.
        target.GetTransform().SetWorldPosition(at + glm::vec3(0.0f, 0.5f, 3.0f));
        // The move may come just after a re-path, so the new destination can take a full half
        // second to appear; two frames are added for rounding to whole steps.
        StepSeconds(0.5 + 2 * Frame);
        EXPECT_LT(Flat(agent.Destination(), target.GetTransform().WorldPosition()), 0.3f);
        StepSeconds(4.0);
        EXPECT_LE(
            Flat(g.root->GetTransform().WorldPosition(), target.GetTransform().WorldPosition()),
            1.3f);

        if (c.end == End::Dies) {
            target.Damagable()->Damage(1000.0f, false);
            // True as soon as Damage returns, because the death handler runs inside that call; the
            // chase itself notices later, at its re-path.
            EXPECT_FALSE(target.IsCanInteractable());
        } else {
            // From here on the reference is dead, so the code below touches the target again only
            // in the case where it died and its object still exists.
            engine::Destroy(target.Object());
        }
        ASSERT_TRUE(StepUntil([&] { return g.states->CurState() != chase; }, 0.5 + 2 * Frame))
            << "ended within one re-path";
        EXPECT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));
        if (c.end == End::Dies) {
            engine::Destroy(target.Object());
        }
        engine::Destroy(*g.root);
        world.StepFrames(1);
    }
}

// The target shifts 1 cm each frame, so each re-path yields a new destination and the moments at
// which the destination changes are the re-paths themselves.
TEST_F(EnemyStateWorld, AChaseRepathsToAMovingTargetEveryHalfSecond) {
    const glm::vec3 home(0.0f, 0.0f, 30.0f);
    Gang g = MakeGang("slow chaser", {.rows = ChaseRows, .at = home});
    engine::NavMeshAgent& agent = *g.move->navMeshAgent;
    // It never gets there, so only the re-path moves the destination.
    agent.speed = 0.0f;
    CharacterInteractableObjectMarker& target =
        Victim("runner", 3, home + glm::vec3(2.0f, 0.5f, 0.0f));
    world.StepFrames(3);
    ASSERT_TRUE(IsA<EnemyRunState>(g.states->CurState()));

    std::vector<double> changes;
    glm::vec3 last = agent.Destination();
    const double start = Now();
    while (Now() - start < 3.0) {
        target.GetTransform().SetWorldPosition(target.GetTransform().WorldPosition() +
                                               glm::vec3(0.01f, 0.0f, 0.0f));
        world.StepFrames(1, Frame);
        // With the agent's speed at zero the chaser stays put, and a changed destination can come
        // only from the chase asking for a new path.
        if (agent.Destination() != last) {
            last = agent.Destination();
            changes.push_back(Now());
        }
    }
    // Three seconds hold six half-second periods; one more or less is allowed because the loop
    // starts at an unknown point within a period.
    ASSERT_GE(changes.size(), 5u);
    EXPECT_LE(changes.size(), 7u);
    // Starts at the second change: the first has no earlier one to measure from, and its delay
    // from the start of the loop is arbitrary.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i] - changes[i - 1], 0.5, 1.5 * Frame);
    }
    EXPECT_TRUE(IsA<EnemyRunState>(g.states->CurState()));
}

TEST_F(EnemyStateWorld, ChasesWithinTwentySecondsYellOnceAndEachCharacterYellsForItself) {
    const glm::vec3 home(-10.0f, 0.0f, 30.0f);
    Gang g = MakeGang("yeller", {.rows = ChaseRows, .at = home});
    // 20 m away, so a hostile placed 3 m from one character is still about 17 m from the other and
    // does not start its chase.
    Gang other = MakeGang("other yeller", {.rows = ChaseRows, .at = home + glm::vec3(20, 0, 0)});
    engine::AudioLog::Clear();

    // Chase, stop, chase again, each against a new hostile; `after` is game time from the first.
    struct Chase {
        double after;
        // A running total since the log was cleared, not the yells of this chase alone.
        std::size_t yells;
    };
    // The first chase yells; those at 5 s and 19 s fall inside the 20 s and leave the total at 1;
    // the one at 20.5 s raises it to 2. The extra half second covers the few frames between taking
    // the start time and the first yell.
    const Chase chases[] = {{0.0, 1}, {5.0, 1}, {19.0, 1}, {20.5, 2}};
    const double first = Now();
    std::size_t heard = 0;
    for (const Chase& chase : chases) {
        SCOPED_TRACE(chase.after);
        // Waits for what remains until the chase's moment, since the earlier chases have already
        // used up part of the time.
        if (Now() - first < chase.after) {
            StepSeconds(chase.after - (Now() - first));
        }
        // Taken before the hostile appears, because the chaser may already be moving during the
        // three frames that follow.
        const glm::vec3 before = g.root->GetTransform().WorldPosition();
        auto& hostile = Victim("hostile", 5, before + glm::vec3(3.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        ASSERT_TRUE(IsA<EnemyRunState>(g.states->CurState()));
        ASSERT_EQ(Yells().size(), chase.yells);
        if (chase.yells > heard) {
            // Heard where the chaser stood when the chase began.
            EXPECT_LT(Flat(Yells().back().position, before), 0.25f) << "at the chaser";
        }
        heard = chase.yells;
        // Ends the chase without a death; the marker's object is still there, so it is destroyed
        // once the patrol is back.
        hostile.SetInteractabe(false);
        StepSeconds(0.5 + 2 * Frame); // one re-path
        ASSERT_TRUE(IsA<EnemyPatrullState>(g.states->CurState()));
        engine::Destroy(hostile.Object());
        world.StepFrames(1);
    }

    // Another character's cool-down is its own.
    auto& near = Victim("near other", 5,
                        other.root->GetTransform().WorldPosition() + glm::vec3(3.0f, 0.5f, 0.0f));
    world.StepFrames(3);
    ASSERT_TRUE(IsA<EnemyRunState>(other.states->CurState()));
    // The first character yelled for the second time about half a second of game time ago, so a
    // cool-down shared between characters would have kept the total at 2.
    EXPECT_EQ(Yells().size(), 3u);
    engine::Destroy(near.Object());
}

TEST_F(EnemyStateWorld, AHitStopsAChaseForTheStunTimeAndTheChaseGoesOn) {
    const glm::vec3 home(10.0f, 0.0f, 50.0f);
    Gang g = MakeGang("hit chaser", {.rows = {{StatesEnum::Stan, false},
                                              {StatesEnum::RunToCharacter, true},
                                              {StatesEnum::Patrol, true}},
                                     .at = home});
    // Far enough that the chaser is still on its way after 0.3 s, so the hit lands in the middle
    // of a run and not beside the target.
    auto& target = Victim("far target", 5, home + glm::vec3(5.5f, 0.5f, 0.0f));
    world.StepFrames(3);
    ASSERT_TRUE(IsA<EnemyRunState>(g.states->CurState()));
    StepSeconds(0.3);
    ASSERT_TRUE(g.move->IsCanMove());

    g.hp->Damage(1.0f, false);
    // Checked with no frame stepped since the damage: the hit itself switches the state and stops
    // the movement.
    EXPECT_TRUE(IsA<EnemyStanState>(g.states->CurState()));
    EXPECT_FALSE(g.move->IsCanMove()) << "stopped for the stun";
    const double hit = Now();
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyRunState>(g.states->CurState()); }, 1.0));
    // The stun lasts 0.1 s; the 1 s limit above merely keeps the wait from going on forever if the
    // chase never resumes.
    EXPECT_NEAR(Now() - hit, 0.1, 2 * Frame);
    EXPECT_TRUE(g.move->IsCanMove()) << "running again";
    engine::Destroy(target.Object());
}

} // namespace
} // namespace enemy_state_tests
