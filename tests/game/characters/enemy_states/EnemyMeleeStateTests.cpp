// The melee attack: driven by the clip's events, the target kept for the whole run, the ended
// state that goes on while another hostile stands in reach, and the attack areas sized whenever
// the chain reaches the melee row.

#include "tests/game/characters/enemy_states/EnemyStateWorld.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/progression/weapons/WeaponModels.h"

#include <glm/geometric.hpp>

namespace enemy_state_tests {
namespace {

// The order is the priority: melee stands before the chase, so a hostile in reach is struck and
// not run after, and patrol is left for when no other row answers. The stun is first but
// unavailable until a hit.
const Rows FightRows = {{StatesEnum::Stan, false},
                        {StatesEnum::AttackMeelee, true},
                        {StatesEnum::RunToCharacter, true},
                        {StatesEnum::Patrol, true}};

class MeleeTest : public EnemyStateWorld {
protected:
    // A fighter whose clip events come only from the test: its animator is off.
    Fighter QuietFighter(const std::string& name, glm::vec3 at) {
        Fighter f = MakeFighter(name, {.rows = FightRows, .at = at});
        f.body->animator->SetEnabled(false);
        return f;
    }

    // Null while any other kind of state runs, so a test can use it both to ask whether the
    // fighter is in melee and to reach the state's target.
    EnemyMelleeAttackState* Melee(const Fighter& f) const {
        return dynamic_cast<EnemyMelleeAttackState*>(f.Current());
    }
};

// The test raises each clip event by hand, so every change in health can be traced to one call:
// the knife takes 4, and the first victim goes from 100 to 96 and then to 92.
TEST_F(MeleeTest, BlowsLandOnlyOnClipEventsWithTheHolderAsHitterAndTheTargetIsKept) {
    const glm::vec3 home(0.0f, 0.0f, 40.0f);
    Fighter f = QuietFighter("stabber", home);
    auto& first = Victim("first", 5, home + glm::vec3(0.6f, 0.5f, 0.0f));
    world.StepFrames(3);
    EnemyMelleeAttackState* melee = Melee(f);
    ASSERT_NE(melee, nullptr);
    ASSERT_EQ(melee->Target(), &first);
    EXPECT_NE(f.Weapons().CurWeaponModel(), nullptr) << "the knife is in the hand";

    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(first.Damagable()->CurHPCount(), 100.0f) << "no clip event, no blow";

    // The subscription below holds a reference to this local and writes to it on each later blow
    // too, so it has to live as long as the first victim can be hit.
    engine::SceneObject* hitter = nullptr;
    first.Damagable()->OnDamageOwner.Subscribe(
        [&hitter](engine::SceneObject* owner, float) { hitter = owner; });
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(first.Damagable()->CurHPCount(), 96.0f) << "the knife's damage";
    EXPECT_EQ(hitter, &f.Weapons().Object());

    // A nearer hostile: the same class answers, the state and its target stay.
    auto& nearer = Victim("nearer", 3, home + glm::vec3(-0.2f, 0.5f, 0.0f));
    // Long enough for the chain to be asked again with the nearer hostile in reach; without that
    // pause, keeping the target would prove nothing.
    StepSeconds(0.7);
    EXPECT_EQ(f.Current(), melee);
    EXPECT_EQ(melee->Target(), &first) << "a melee attacker does not switch";
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(first.Damagable()->CurHPCount(), 92.0f);
    EXPECT_FLOAT_EQ(nearer.Damagable()->CurHPCount(), 100.0f);

    // The weapon's sounds play at the chain; none in the list, none heard.
    engine::AudioLog::Clear();
    f.Catcher().OnAttackSoundEventInvoke();
    EXPECT_TRUE(engine::AudioLog::Played().empty());
    // The list is changed while the attack is already running, so the sound has to be looked up
    // when the event comes and not when the state starts.
    knife->weaponSounds = {AudioKey::Footstep_01};
    f.Catcher().OnAttackSoundEventInvoke();
    ASSERT_EQ(engine::AudioLog::Count("Footstep_01"), 1u);
    EXPECT_LT(glm::distance(engine::AudioLog::Played().back().position,
                            f.gang.states->GetTransform().WorldPosition()),
              1e-4f);
}

// A second subscriber counts the events the clip raises, and the health lost must be 4 for each: 3
// blows would leave 988. With 1000 health it would take 250 blows to kill the victim, so the
// attack cannot end early.
TEST_F(MeleeTest, WithItsClipPlayingTheAttackerHitsAtTheClipsRate) {
    const glm::vec3 home(10.0f, 0.0f, 40.0f);
    Fighter f = MakeFighter("clip stabber", {.rows = FightRows, .at = home});
    auto& victim = Victim("victim", 5, home + glm::vec3(0.6f, 0.5f, 0.0f), 1000.0f);
    world.StepFrames(3);
    ASSERT_NE(Melee(f), nullptr);
    int blows = 0;
    f.Catcher().OnMelleeAttackEvent.Subscribe([&blows] { ++blows; });
    StepSeconds(3.0);
    // Needed besides the sum below, which would also hold at full health if the clip raised no
    // event at all.
    EXPECT_GT(blows, 0) << "the clip raises the blows";
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 1000.0f - 4.0f * static_cast<float>(blows));
}

TEST_F(MeleeTest, ATargetThatLeavesTheMeleeAreaKeepsTheStateUntilTheChainIsAskedAgain) {
    const glm::vec3 home(-10.0f, 0.0f, 40.0f);
    Fighter f = QuietFighter("holder", home);
    auto& victim = Victim("leaver", 5, home + glm::vec3(0.6f, 0.5f, 0.0f));
    world.StepFrames(3);
    EnemyMelleeAttackState* melee = Melee(f);
    ASSERT_NE(melee, nullptr);

    // The area misses the exit (it does when a marker leaves while it is off): only the chain's
    // own pause can notice.
    f.gang.character->melleeArea->isWork = false;
    // Four metres is out of melee reach but still in sight, so the row that takes over later is
    // the chase and not patrol.
    victim.GetTransform().SetWorldPosition(home + glm::vec3(4.0f, 0.5f, 0.0f));
    world.StepFrames(2);
    EXPECT_EQ(f.Current(), melee);
    EXPECT_FALSE(melee->IsStateEnd()) << "the target is alive: the state goes on";
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 96.0f) << "blows still reach it";

    // The next rescan drops it from the melee list, and the chain chases.
    f.gang.character->melleeArea->isWork = true;
    ASSERT_TRUE(StepUntil([&] { return IsA<EnemyRunState>(f.Current()); }, 2.0));
    EXPECT_FALSE(gang_tests::Contains(f.gang.character->melleeAreaObjects, victim));
}

// The doomed victim has exactly the 4 health that one blow takes, and at 0.3 it is nearer than the
// next one at 0.6, so it is chosen first and dies on the first event.
TEST_F(MeleeTest, AKillWithAnotherHostileInReachLeavesTheEndedStateHittingTheDeadUntilAStun) {
    const glm::vec3 home(20.0f, 0.0f, 50.0f);
    Fighter f = QuietFighter("killer", home);
    auto& doomed = Victim("doomed", 5, home + glm::vec3(0.3f, 0.5f, 0.0f), 4.0f);
    auto& next = Victim("next", 3, home + glm::vec3(-0.6f, 0.5f, 0.0f));
    world.StepFrames(3);
    EnemyMelleeAttackState* melee = Melee(f);
    ASSERT_NE(melee, nullptr);
    ASSERT_EQ(melee->Target(), &doomed);

    f.Catcher().OnMelleeAttackEventInvoke(); // the kill
    EXPECT_FALSE(doomed.IsCanInteractable());
    // Gives the chain time to be asked again. Since the same class answers, the running state is
    // not restarted and keeps both its dead target and its ended mark.
    StepSeconds(1.0);
    EXPECT_EQ(f.Current(), melee) << "the same class answered for the next hostile";
    EXPECT_TRUE(melee->IsStateEnd());
    EXPECT_EQ(melee->Target(), &doomed);
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(next.Damagable()->CurHPCount(), 100.0f) << "its blows go at the dead";

    // A hit stuns it; afterwards the chain starts the melee afresh at the next hostile.
    f.gang.hp->Damage(1.0f, false);
    ASSERT_TRUE(IsA<EnemyStanState>(f.Current()));
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(next.Damagable()->CurHPCount(), 100.0f) << "an ended run hits nothing more";
    // The pointer may well equal the earlier one, so a fresh start is shown by the target, which
    // is now the next hostile.
    ASSERT_TRUE(StepUntil([&] { return Melee(f) != nullptr; }, 1.0));
    EXPECT_EQ(Melee(f)->Target(), &next);
    f.Catcher().OnMelleeAttackEventInvoke();
    EXPECT_FLOAT_EQ(next.Damagable()->CurHPCount(), 96.0f);
}

// Patrol answers in all the cases, so the sizes cannot come from an attack that starts; they come
// from the chain asking the melee row, active or not. The weapon's range goes into x and z while y
// stays 1, so 1.5 gives (1.5, 1, 1.5).
TEST_F(MeleeTest, ReachingTheMeleeRowSizesBothAttackAreasWhateverAnswers) {
    struct Case {
        const char* name;
        Rows rows;
        bool sized;
    };
    const Case cases[] = {
        {"melee row, patrol answers",
         {{StatesEnum::AttackMeelee, true}, {StatesEnum::Patrol, true}},
         true},
        {"inactive melee row",
         {{StatesEnum::AttackMeelee, false}, {StatesEnum::Patrol, true}},
         true},
        {"no attack row", {{StatesEnum::Idle, true}, {StatesEnum::Patrol, true}}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter f = MakeFighter(
            std::string("sizer ") + c.name,
            {.rows = c.rows, .at = {20.0f * static_cast<float>(n++) - 20.0f, 0.0f, 25.0f}});
        ASSERT_TRUE(IsA<EnemyPatrullState>(f.Current()));
        // Two different ranges, neither of them 1, so that swapped weapons or an area left alone
        // would show.
        knife->weaponAttackRange = 1.5f;
        pistol->weaponAttackRange = 2.5f;
        engine::Transform& melee = f.gang.character->melleeArea->GetTransform();
        engine::Transform& range = f.gang.character->rangeArea->GetTransform();
        // The chain has already run once by now, as the patrol check shows, and may have sized the
        // areas. Setting them back to 1 leaves the call below as the one source of what is
        // measured.
        melee.SetLocalScale(glm::vec3(1.0f));
        range.SetLocalScale(glm::vec3(1.0f));
        f.gang.states->CalculateState();
        EXPECT_TRUE(IsA<EnemyPatrullState>(f.Current()));
        EXPECT_EQ(melee.LocalScale(), c.sized ? glm::vec3(1.5f, 1.0f, 1.5f) : glm::vec3(1.0f));
        EXPECT_EQ(range.LocalScale(), c.sized ? glm::vec3(2.5f, 1.0f, 2.5f) : glm::vec3(1.0f));
        // Both weapons are shared by all the cases, so the ranges go back to 1 before the next
        // fighter is made.
        knife->weaponAttackRange = 1.0f;
        pistol->weaponAttackRange = 1.0f;
        engine::Destroy(*f.gang.root);
        world.StepFrames(1);
    }
}

// Raises the start and end events without the hit event between them, which keeps the trail apart
// from the damage.
TEST_F(MeleeTest, TheClipsStartAndEndEventsSwitchTheKnifesTrailOnAndOff) {
    const glm::vec3 home(-20.0f, 0.0f, 30.0f);
    Fighter f = QuietFighter("trail stabber", home);
    auto& victim = Victim("trail victim", 5, home + glm::vec3(0.6f, 0.5f, 0.0f));
    world.StepFrames(3);
    ASSERT_NE(Melee(f), nullptr);
    // The trail is a member of the melee model, so the cast is needed to reach it and also
    // confirms which kind of weapon is in the hand.
    auto* model = dynamic_cast<MelleeWeaponModel*>(f.Weapons().CurWeaponModel());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->weaponTrail.Get(), nullptr);
    EXPECT_FALSE(model->weaponTrail->Emitting()) << "off in the hand";
    f.Catcher().OnMelleeAttackStartEventInvoke();
    EXPECT_TRUE(model->weaponTrail->Emitting());
    f.Catcher().OnMelleeAttackEndEventInvoke();
    EXPECT_FALSE(model->weaponTrail->Emitting());
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 100.0f) << "only the hit event hurts";
}

} // namespace
} // namespace enemy_state_tests
