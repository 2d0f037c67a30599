// The states that hold a character: idle while a hostile is in sight, and the stun after a hit.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"

#include "engine/animation/Animator.h"
#include "game/player/animation/AnimationData.h"

#include <memory>
#include <set>
#include <string>

namespace enemy_state_tests {
namespace {

// The fighter is checked in patrol first, then with the other marker four metres away, then with
// that marker switched off. Every expectation in the middle part is tied to c.idles, so bands 5
// and 3 must bring idle, a stopped agent and no look target, while bands 2 and 1 must leave all
// three as they were.
TEST_F(EnemyStateWorld, IdleStopsTheAgentWhileAHostileIsInSightAndLetsItGoAfter) {
    struct Case {
        const char* name;
        int band;
        bool idles;
    };
    const Case cases[] = {
        {"the hero's band", 5, true},
        {"another gang", 3, true},
        {"its own gang", 2, false},
        {"a hired drifter", 1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives x = -30, -10, 10 and 30, a separate spot for each case.
        const glm::vec3 home(20.0f * static_cast<float>(n++) - 30.0f, 0.0f, 30.0f);
        Fighter f = MakeFighter(
            std::string("idler ") + c.name,
            {.rows = {{StatesEnum::Idle, true}, {StatesEnum::Patrol, true}}, .at = home});
        ASSERT_TRUE(IsA<EnemyPatrullState>(f.Current())) << "nobody in sight";
        ASSERT_TRUE(f.gang.move->IsCanMove());
        // A look target is set before the hostile appears, so that a null target afterwards can
        // come from idle alone; in the friendly cases it has to survive.
        engine::Transform& elsewhere = engine::SceneObject::Create("elsewhere").GetTransform();
        f.body->animation->SetBodyLookTarget(&elsewhere);

        auto& other = Other(c.name, c.band, home + glm::vec3(4.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        EXPECT_EQ(IsA<EnemyIdleState>(f.Current()), c.idles);
        EXPECT_EQ(f.gang.move->IsCanMove(), !c.idles) << "idle stops the agent";
        EXPECT_EQ(f.body->animation->BodyLookTarget() == nullptr, c.idles)
            << "idle looks straight ahead";

        // The marker stays where it is, so idle has to end because the hostile is no longer
        // interactable and not because it left the area.
        other.SetInteractabe(false);
        StepSeconds(0.7); // the next re-evaluation
        EXPECT_TRUE(IsA<EnemyPatrullState>(f.Current()));
        EXPECT_TRUE(f.gang.move->IsCanMove()) << "the end lets the agent go";
        engine::Destroy(other.Object());
        engine::Destroy(*f.gang.root);
        world.StepFrames(1);
    }
}

// Every round leaves idle and starts it again by switching one hostile off and on. If both clips
// are equally likely, thirty draws miss one of them about once in 2^29 runs.
TEST_F(EnemyStateWorld, EachIdleStartDrawsTheIdleClipFromTheKeysAlternatives) {
    const glm::vec3 home(0.0f, 0.0f, 20.0f);
    Fighter f = MakeFighter(
        "fidget", {.rows = {{StatesEnum::Idle, true}, {StatesEnum::Patrol, true}}, .at = home});
    // A copy is edited and then handed to this body, which leaves the data object it came with
    // unchanged.
    auto data = std::make_shared<AnimationData>(*f.body->animation->animationData);
    data->changableAnimations = {
        {AnimationKeys::Idle,
         {content->LoadAssetOf<engine::AnimationClip>("anim/KnifeStab.clip.json"),
          content->LoadAssetOf<engine::AnimationClip>("anim/PipeSwing.clip.json")}}};
    data->animationNames.push_back({AnimationKeys::Idle, "Idle"}); // the slot the clips go in
    f.body->animation->animationData = data;
    auto& hostile = Other("watched", 5, home + glm::vec3(4.0f, 0.5f, 0.0f));
    world.StepFrames(3); // in the look list
    // Ends the idle that began during the three frames, so the first round of the loop is a new
    // start like the others.
    hostile.SetInteractabe(false);
    f.gang.states->CalculateState();
    std::set<std::string> drawn;
    for (int start = 0; start < 30; ++start) {
        hostile.SetInteractabe(true);
        f.gang.states->CalculateState();
        ASSERT_TRUE(IsA<EnemyIdleState>(f.Current()));
        f.body->animation->SetAnimation(AnimationKeys::Idle, 0.0f);
        drawn.insert(f.body->animator->CurrentClip(0)->name);
        hostile.SetInteractabe(false);
        f.gang.states->CalculateState();
        ASSERT_TRUE(IsA<EnemyPatrullState>(f.Current()));
    }
    // Equality asks for both alternatives and nothing else: a clip that is not drawn fails it, and
    // so does a stray third one.
    EXPECT_EQ(drawn, (std::set<std::string>{"KnifeStab", "PipeSwing"}));
    engine::Destroy(hostile.Object());
}

// Idle as the default row, with a stun row that only a hit makes available.
GangOptions StunRows(glm::vec3 at) {
    // The stun row stands first, so if it began available it would answer ahead of idle. Starting
    // it at false makes the chain pass it by until a hit.
    return {
        .rows = {{StatesEnum::Stan, false}, {StatesEnum::Idle, true}, {StatesEnum::Patrol, true}},
        .at = at};
}

TEST_F(EnemyStateWorld, AHitStunsForTheStanTimeThenTheBestStateRunsAgain) {
    struct Case {
        const char* name;
        float stanTime;
        double secondHitAfter; // < 0: one hit only
    };
    const Case cases[] = {
        {"the default tenth of a second", 0.1f, -1.0},
        {"a longer stun", 0.5f, -1.0},
        {"a second hit while stunned does not lengthen it", 0.5f, 0.3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 home(25.0f * static_cast<float>(n++) - 25.0f, 0.0f, 50.0f);
        Gang g = MakeGang(std::string("stunned ") + c.name, StunRows(home));
        g.character->stanTime = c.stanTime;
        auto& hostile = Other("hostile", 5, home + glm::vec3(4.0f, 0.5f, 0.0f));
        world.StepFrames(3);
        ASSERT_TRUE(IsA<EnemyIdleState>(g.states->CurState())) << "the best state";
        StateBase* stun = g.states->FindState(StatesEnum::Stan);

        g.hp->Damage(1.0f, false);
        const double hit = Now();
        ASSERT_EQ(g.states->CurState(), stun) << "the hit interrupts at once";
        if (c.secondHitAfter >= 0.0) {
            // The hit at 0.3 s falls inside the 0.5 s stun. Had it restarted the stun, the end
            // would come at 0.8 s, well over the upper bound, which is still counted from the
            // first hit.
            StepSeconds(c.secondHitAfter);
            g.hp->Damage(1.0f, false);
            EXPECT_EQ(g.states->CurState(), stun);
        }
        ASSERT_TRUE(StepUntil([&] { return g.states->CurState() != stun; }, 2.0));
        const double stunned = Now() - hit;
        // The lower bound forgives rounding alone; the upper one allows two frames, as the end can
        // only show once a frame has been stepped.
        EXPECT_GE(stunned, c.stanTime - 1e-6);
        EXPECT_LE(stunned, c.stanTime + 2 * Frame);
        EXPECT_TRUE(IsA<EnemyIdleState>(g.states->CurState())) << "the chain chose anew";
        EXPECT_FALSE(stun->IsStateAvailable()) << "until the next hit";
        StepSeconds(1.0);
        EXPECT_TRUE(IsA<EnemyIdleState>(g.states->CurState()));
        engine::Destroy(hostile.Object());
        engine::Destroy(*g.root);
        world.StepFrames(1);
    }
}

TEST_F(EnemyStateWorld, AStunCutShortStaysAvailableUntilOneHasRunItsWholeTime) {
    Gang g = MakeGang("cut short", StunRows({0.0f, 0.0f, 40.0f}));
    g.character->stanTime = 0.5f;
    StateBase* stun = g.states->FindState(StatesEnum::Stan);
    g.hp->Damage(1.0f, false);
    ASSERT_EQ(g.states->CurState(), stun);
    StepSeconds(0.1);
    g.states->SetState(); // the default state answers first
    EXPECT_FALSE(IsA<EnemyStanState>(g.states->CurState()));
    EXPECT_TRUE(stun->IsStateAvailable());

    // No hit has come since the stun was cut short, so the answer rests on the availability it
    // kept.
    g.states->CalculateState();
    ASSERT_EQ(g.states->CurState(), stun) << "still available: it answers again";
    // Timing starts over here. If the 0.1 s already served were deducted, the stun would end after
    // 0.4 s and fail the check below.
    const double again = Now();
    ASSERT_TRUE(StepUntil([&] { return g.states->CurState() != stun; }, 2.0));
    EXPECT_GE(Now() - again, 0.5 - 1e-6) << "a whole stun from its new start";
    EXPECT_FALSE(stun->IsStateAvailable());
}

} // namespace
} // namespace enemy_state_tests
