// The animation front of a character: keys played on every layer with their layer weights and
// look rule, the lock, the attack-speed perks, clip replacements by slot, the spine look, and the
// relay that turns clip events into the states' moments.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/progression/perks/ModifierKey.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Plays animation keys on a character rig built from the demo content and reads the results back
// from its animator: state names, layer weights, parameters and clips. A key starts its
// cross-fades within the call, so state names are checked at once, while layer weights are tweened
// and need frames stepped before they are checked. Clip replacements go through an override set
// held per character, and clip events reach listeners through a relay component on the model. The
// tests share one world, one content folder and one rig, and build further rigs from the same
// content where a second character or another setup is needed.
class CharacterAnimationTest : public ::testing::Test {
protected:
    CharacterAnimationTest() {
        // The registrations come before the content folder and the rig, so the types are known by
        // the time a character is built from content.
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        content = std::make_unique<engine::ContentFolder>(DemoContentPath());
        rig = std::make_unique<CharacterRig>(*content);
        world.StepFrames(1);
    }
    // The default step is a sixtieth of a second, so the frequent 40 frames make about 0.67 s and
    // outlast the 0.5 s weight tween. Tests of clip time pass one long frame instead.
    void Frames(int count, double seconds = 1.0 / 60.0) { world.StepFrames(count, seconds); }

    // Members are destroyed in reverse order: the rig goes first, then the content it was built
    // from, and the world last. Keep the world at the top.
    GameTestWorld world;
    std::unique_ptr<engine::ContentFolder> content;
    std::unique_ptr<CharacterRig> rig;
};

TEST_F(CharacterAnimationTest, AKeyCrossFadesEveryLayerThatHasItsStateAndTweensItsLayerWeights) {
    engine::Animator& animator = *rig->animator;
    rig->animation->SetAnimation(AnimationKeys::RangeAttack);
    // No frame has passed yet, so the current state name is already that of the state being faded
    // to, even though the transition is still running.
    EXPECT_EQ(animator.CurrentStateName(0), "RangeAttack");
    EXPECT_EQ(animator.CurrentStateName(1), "RangeAttack");
    EXPECT_TRUE(animator.IsInTransition(0)) << "over a tenth of the state it leaves";
    Frames(15); // 0.25 s of the 0.5 s weight tween toward 1
    // Only bounds are checked, because the exact value halfway depends on the tween's curve.
    EXPECT_GT(animator.GetLayerWeight(1), 0.3f);
    EXPECT_LT(animator.GetLayerWeight(1), 1.0f);

    // A second key for the same layer replaces the running tween: the weight heads for 0.
    rig->animation->SetAnimation(AnimationKeys::Run);
    // Long enough for both tweens to have ended. Had the first one survived, it would go on
    // writing values toward 1 and the weight could not be relied on to end at exactly 0.
    Frames(40);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator.CurrentStateName(0), "Run");

    // A layer without a state of the key's name is passed over: it keeps the state it had, and the
    // base layer changes alone.
    rig->animation->SetAnimation(AnimationKeys::MelleeAttack);
    EXPECT_EQ(animator.CurrentStateName(0), "MelleeAttack");
    EXPECT_EQ(animator.CurrentStateName(1), "Run") << "the upper layer has no melee state";
}

TEST_F(CharacterAnimationTest, TheLastOfTwoQuickKeysAloneDrivesTheLayerWeight) {
    engine::Animator& animator = *rig->animator;
    rig->animation->SetAnimation(AnimationKeys::RangeAttack); // layer 1 toward 1
    Frames(6);
    const float reached = animator.GetLayerWeight(1);
    // The later checks compare against this value, so it must be clearly above zero or a falling
    // weight would prove nothing.
    ASSERT_GT(reached, 0.1f);
    rig->animation->SetAnimation(AnimationKeys::Run); // layer 1 toward 0, at once
    float last = reached;
    // Reading the weight after each frame exposes two tweens writing in turn, which would make it
    // jump up and down. A check of the end value alone could miss that.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_LE(animator.GetLayerWeight(1), last) << "frame " << frame << ": only falling";
        last = animator.GetLayerWeight(1);
    }
    // Twenty frames are a third of a second. If the fall takes 0.5 s like the rise, a straight
    // line would still leave a third of the weight, so staying under a quarter needs a curve that
    // covers most of its way early.
    EXPECT_LT(animator.GetLayerWeight(1), reached * 0.25f) << "most of the way to 0";
    EXPECT_GT(animator.GetLayerWeight(1), 0.0f) << "and still on its way";
}

TEST_F(CharacterAnimationTest, EveryKeyOfTheDrifterSetsTheUpperLayerShowingTheAimOnlyForTheShot) {
    // Every key the drifter's controller has a state for, played after the shot.
    const AnimationKeys keys[] = {
        AnimationKeys::Idle,         AnimationKeys::Run,           AnimationKeys::SittingIdle,
        AnimationKeys::StandingIdle, AnimationKeys::SitDown,       AnimationKeys::StandUp,
        AnimationKeys::MelleeAttack, AnimationKeys::TrashCollect,  AnimationKeys::WaterTrashCollect,
        AnimationKeys::Stan,         AnimationKeys::Wave,          AnimationKeys::ClothCollect,
        AnimationKeys::NewWeapon,    AnimationKeys::QuestComplete, AnimationKeys::LevelUp,
    };
    const engine::AnimatorController& controller = *rig->animator->Controller();
    int played = 0;
    for (AnimationKeys key : keys) {
        // Keys without a base-layer state in this controller are skipped, not failed. The counter
        // below keeps the test from passing with nearly all of them skipped.
        if (controller.FindState(0, EnumName(key)) < 0) {
            continue;
        }
        SCOPED_TRACE(EnumName(key));
        ++played;
        // The shot is played again before each key to bring the upper layer back to 1. Otherwise
        // the weight would still be 0 from the previous key and the check would pass even if this
        // key set nothing.
        rig->animation->SetAnimation(AnimationKeys::RangeAttack);
        Frames(40);
        ASSERT_FLOAT_EQ(rig->animator->GetLayerWeight(1), 1.0f) << "the aim pose shows";
        rig->animation->SetAnimation(key);
        Frames(40);
        EXPECT_FLOAT_EQ(rig->animator->GetLayerWeight(1), 0.0f);
    }
    // At least nine of the fifteen listed keys must really have been played. Removing states from
    // the demo controller can therefore fail here although each remaining key behaves.
    EXPECT_GE(played, 9);
}

TEST_F(CharacterAnimationTest, AfterThePullEveryKeyOfTheDrifterGivesLayerZeroBackAndLayerTwoAway) {
    const AnimationKeys keys[] = {
        AnimationKeys::Idle,          AnimationKeys::Run,          AnimationKeys::MelleeAttack,
        AnimationKeys::RangeAttack,   AnimationKeys::TrashCollect, AnimationKeys::WaterTrashCollect,
        AnimationKeys::Stan,          AnimationKeys::ClothCollect, AnimationKeys::NewWeapon,
        AnimationKeys::QuestComplete, AnimationKeys::LevelUp,
    };
    engine::Animator& animator = *rig->animator;
    // The loop writes to layer index 2, so the test stops here if the controller has fewer layers.
    ASSERT_EQ(animator.LayerCount(), 3) << "base, upper body, pull";
    for (AnimationKeys key : keys) {
        SCOPED_TRACE(EnumName(key));
        // As the generator's pull leaves them.
        rig->animation->SetLayerWeight(0, 0.0f);
        rig->animation->SetLayerWeight(1, 0.0f);
        rig->animation->SetLayerWeight(2, 1.0f);
        // The fade goes to the animator directly, past the key logic, so the layer weights set
        // just above are not touched by a key's tween.
        animator.CrossFade("GeneratorPull", 0.2f);
        Frames(10);
        ASSERT_EQ(animator.CurrentStateName(2), "GeneratorPull");
        rig->animation->SetAnimation(key);
        Frames(40);
        // The pull leaves the base layer at 0, so a key that set only its own upper layer would
        // leave the character without its base pose. Layer 1 is not checked because it depends on
        // the key: the ranged attack raises it, while others lower it.
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.0f);
    }
}

TEST_F(CharacterAnimationTest, ALayerWeightSetAtOnceReplacesTheKeysRunningChange) {
    engine::Animator& animator = *rig->animator;
    rig->animation->SetAnimation(AnimationKeys::RangeAttack); // layer 1 toward 1 over 0.5 s
    Frames(6);
    // At this point 0.1 s of the tween has run and 0.4 s is left. Setting the weight directly has
    // to end that tween; the 40 frames that follow give a surviving one time to bring the weight
    // back to 1.
    rig->animation->SetLayerWeight(1, 0.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f) << "the tween did not take it back";
}

TEST_F(CharacterAnimationTest, ThePlayerSpeedDrivesTheRunStatesPace) {
    // The run clip is 0.6 s long; 0.3 s at full speed is half of it.
    for (float speed : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "speed " << speed);
        // Going through Idle makes each round enter Run anew, with its time at zero. Without it
        // the second round would start from the time the first had reached. The zero fade length
        // keeps a transition out of the measurement.
        rig->animation->SetAnimation(AnimationKeys::Idle, 0.0f);
        rig->animation->SetPlayerSpeed(speed);
        EXPECT_FLOAT_EQ(rig->animator->GetFloat("RunSpeed"), speed);
        rig->animation->SetAnimation(AnimationKeys::Run, 0.0f);
        Frames(1, 0.3);
        // At speed 0.5 the single 0.3 s frame advances the 0.6 s clip by 0.15 s, a normalized time
        // of 0.25. At speed 0 the clip stands still at its start.
        EXPECT_NEAR(rig->animator->NormalizedTime(0), 0.5f * speed, 1e-4f);
    }
}

TEST_F(CharacterAnimationTest, WhileLockedAKeyChangesNeitherStatesNorWeightsNorTheLook) {
    // This start state differs from the ranged attack in each respect checked below: another state
    // name, an upper layer at 0 and the look switched off. Any part of the key that slipped past
    // the lock would show.
    rig->animation->SetAnimation(AnimationKeys::TrashCollect);
    ASSERT_FALSE(rig->animation->IsLookToTarget()) << "looting keys stop the spine";
    rig->animation->SetIsCanChangeAnimations(false);
    // The number of fades is compared as well as the state name, so a fade that started and was
    // then undone would also be noticed.
    const std::int64_t fades = rig->animator->CrossFadeCount();
    rig->animation->SetAnimation(AnimationKeys::RangeAttack);
    Frames(40);
    EXPECT_EQ(rig->animator->CrossFadeCount(), fades);
    EXPECT_EQ(rig->animator->CurrentStateName(0), "TrashCollect");
    EXPECT_FLOAT_EQ(rig->animator->GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(rig->animation->IsLookToTarget());

    rig->animation->SetIsCanChangeAnimations(true);
    rig->animation->SetAnimation(AnimationKeys::Run);
    EXPECT_TRUE(rig->animation->IsLookToTarget()) << "the next key not listed restarts it";
}

TEST_F(CharacterAnimationTest, TheAttackSpeedPerksDriveTheirParametersOnlyWhenBound) {
    struct Case {
        const char* name;
        bool melee;
        bool ranged;
        float meleeParameter;
        float rangedParameter;
    };
    // The melee perk decides for both: when it is null the ranged perk is not bound either. In the
    // last case the ranged modifier holds 1.2 and later 1.6, yet its parameter stays at 1.0.
    const Case cases[] = {
        {"both perks", true, true, 1.4f, 1.2f},
        {"only the melee perk", true, false, 1.4f, 1.0f},
        {"no melee perk: nothing is bound", false, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, so a binding made in one case cannot reach the parameters
        // read in the next.
        CharacterRig fresh(*content, c.name);
        Modifier melee(1.4f, 2.0f);
        Modifier ranged(1.2f, 2.0f);
        fresh.animation->Initialization(fresh.root->GetTransform(), c.melee ? &melee : nullptr,
                                        c.ranged ? &ranged : nullptr);
        // Binding writes the modifier's present value at once. A perk that already stands at 1.4
        // counts without having to change first.
        EXPECT_FLOAT_EQ(fresh.animator->GetFloat("MeleeAttackSpeedModifier"), c.meleeParameter);
        EXPECT_FLOAT_EQ(fresh.animator->GetFloat("RangeAttackSpeedModifier"), c.rangedParameter);
        // The parameters are read again with no frame in between, so a changed modifier must be
        // passed on within the call that sets it.
        melee.SetValue(1.8f);
        ranged.SetValue(1.6f);
        EXPECT_FLOAT_EQ(fresh.animator->GetFloat("MeleeAttackSpeedModifier"),
                        c.melee ? 1.8f : 1.0f);
        EXPECT_FLOAT_EQ(fresh.animator->GetFloat("RangeAttackSpeedModifier"),
                        c.melee && c.ranged ? 1.6f : 1.0f);
        // The character is destroyed and a frame stepped while both modifiers are still in scope,
        // so the component bound to them goes first.
        engine::Destroy(*fresh.root);
        Frames(1);
    }
}

TEST_F(CharacterAnimationTest, AReplacedClipPlaysForThisCharacterOnlyAndItsMomentsReachTheRelay) {
    CharacterRig other(*content, "Other");
    rig->animation->ChangeAnimation(
        AnimationKeys::MelleeAttack,
        content->LoadAssetOf<engine::AnimationClip>("anim/KnifeStab.clip.json"));
    rig->animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
    other.animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
    // Both rigs come from the same content and play the same key, so the differing clips show that
    // a replacement stays in one character's override set and leaves the shared controller alone.
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "KnifeStab");
    EXPECT_EQ(other.animator->CurrentClip(0)->name, "MelleeAttack_Default");

    std::vector<std::string> moments;
    // The returned handles are kept in locals because a scoped subscription lasts only as long as
    // its handle.
    auto start =
        rig->catcher->OnMelleeAttackStartEvent.SubscribeScoped([&] { moments.push_back("start"); });
    auto hit = rig->catcher->OnMelleeAttackEvent.SubscribeScoped([&] { moments.push_back("hit"); });
    auto end =
        rig->catcher->OnMelleeAttackEndEvent.SubscribeScoped([&] { moments.push_back("end"); });
    Frames(1, 0.3);
    EXPECT_EQ(moments, (std::vector<std::string>{"start"})) << "the stab starts at 0.1 s";
    // The hit and the end both fall within this one step, from 0.3 s to 0.6 s. Events passed over
    // by a long frame are still raised, and in clip order.
    Frames(1, 0.3);
    EXPECT_EQ(moments, (std::vector<std::string>{"start", "hit", "end"}));

    engine::LogCapture log;
    // Wave has no replaceable slot in this controller. The call reports that as an error rather
    // than ignoring it.
    rig->animation->ChangeAnimation(AnimationKeys::Wave, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no clip slot named"));
}

TEST_F(CharacterAnimationTest, ARandomAlternativeIsDrawnFromTheKeysOwnClips) {
    // The data is copied before its clip list is changed, and the rig is pointed at the copy, so
    // whoever else holds the original keeps the old list.
    auto data = std::make_shared<AnimationData>(*rig->animation->animationData);
    data->changableAnimations = {
        {AnimationKeys::MelleeAttack,
         {content->LoadAssetOf<engine::AnimationClip>("anim/KnifeStab.clip.json"),
          content->LoadAssetOf<engine::AnimationClip>("anim/PipeSwing.clip.json")}}};
    rig->animation->animationData = data;
    std::set<std::string> drawn;
    // With two equally likely clips, the chance that 40 independent draws miss one of them is 2 to
    // the power of -39, so a failure here means the draw is wrong, not unlucky.
    for (int draw = 0; draw < 40; ++draw) {
        rig->animation->ChangeAnimToRandom(AnimationKeys::MelleeAttack);
        rig->animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
        drawn.insert(rig->animator->CurrentClip(0)->name);
        rig->animation->SetAnimation(AnimationKeys::Idle, 0.0f);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"KnifeStab", "PipeSwing"}));

    engine::LogCapture log;
    // The new list has no entry for the ranged attack. Such a key gives only a warning and keeps
    // its default clip.
    rig->animation->ChangeAnimToRandom(AnimationKeys::RangeAttack);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no alternative clips"));
    rig->animation->SetAnimation(AnimationKeys::RangeAttack, 0.0f);
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "RangeAttack_Default");
}

TEST_F(CharacterAnimationTest, WithoutAnOverrideSetClipReplacementsChangeNothing) {
    // The last argument builds the rig without an override set, which the two null checks below
    // confirm.
    CharacterRig plain(*content, "Plain", true, false);
    auto data = std::make_shared<AnimationData>(*plain.animation->animationData);
    const auto stab = content->LoadAssetOf<engine::AnimationClip>("anim/KnifeStab.clip.json");
    data->changableAnimations = {{AnimationKeys::MelleeAttack, {stab}}};
    plain.animation->animationData = data;
    EXPECT_EQ(plain.animation->AnimatorOverride(), nullptr);
    EXPECT_EQ(plain.animator->Override(), nullptr);

    engine::LogCapture log;
    // The missing set is noticed before the slot is looked up. That is why Wave, which logs an
    // error on a rig with an override set, stays silent here.
    plain.animation->ChangeAnimation(AnimationKeys::MelleeAttack, stab);
    plain.animation->ChangeAnimToRandom(AnimationKeys::MelleeAttack);
    plain.animation->ChangeAnimation(AnimationKeys::Wave, stab); // no slot: not even looked at
    plain.animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
    EXPECT_EQ(plain.animator->CurrentClip(0)->name, "MelleeAttack_Default");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CharacterAnimationTest, AnotherControllerGetsAFreshOverrideSetKeepingTheReplacements) {
    rig->animation->ChangeAnimation(
        AnimationKeys::MelleeAttack,
        content->LoadAssetOf<engine::AnimationClip>("anim/KnifeStab.clip.json"));
    // The copy has the same states and slots but another address, which is enough to count as a
    // different controller.
    auto other = std::make_shared<engine::AnimatorController>(*rig->animator->Controller());
    rig->animator->SetController(other);

    ASSERT_NE(rig->animation->AnimatorOverride(), nullptr);
    // The controller was changed on the animator, not through the character's own component. If
    // that component kept its old set, later replacements would edit a set that nobody plays.
    EXPECT_EQ(rig->animation->AnimatorOverride(), rig->animator->Override())
        << "the set the character edits is the one the animator plays";
    EXPECT_EQ(rig->animator->Controller(), other.get());
    rig->animation->SetAnimation(AnimationKeys::MelleeAttack, 0.0f);
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "KnifeStab") << "the weapon's clip stays";
    rig->animation->ChangeAnimation(
        AnimationKeys::MelleeAttack,
        content->LoadAssetOf<engine::AnimationClip>("anim/PipeSwing.clip.json"));
    // No key is played after this replacement: the state that is already current takes the new
    // clip at once.
    EXPECT_EQ(rig->animator->CurrentClip(0)->name, "PipeSwing");
}

TEST_F(CharacterAnimationTest, TheRelayRaisesEachMomentByItsMethodNameAndIgnoresOthers) {
    struct Case {
        const char* function;
        engine::Event<> AnimCatcher::*event;
    };
    // Most handler names are the event's name plus "Invoke", but OnGeneratorPullSuccess answers to
    // a name with "EventInvoke" added. A new event therefore needs its handler name spelled out,
    // not derived.
    const Case cases[] = {
        {"OnMelleeAttackEventInvoke", &AnimCatcher::OnMelleeAttackEvent},
        {"OnRangeAttackEventInvoke", &AnimCatcher::OnRangeAttackEvent},
        {"OnItemsCollectEventInvoke", &AnimCatcher::OnItemsCollectEvent},
        {"OnWaterItemsCollectEndEventInvoke", &AnimCatcher::OnWaterItemsCollectEndEvent},
        {"OnRightFootInGroundEventInvoke", &AnimCatcher::OnRightFootInGroundEvent},
        {"OnGeneratorPullSuccessEventInvoke", &AnimCatcher::OnGeneratorPullSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        int raised = 0;
        // The parentheses are required, since a call binds tighter than the member-pointer
        // operator.
        auto listening = (rig->catcher->*c.event).SubscribeScoped([&] { ++raised; });
        rig->animator->FireEvent(c.function);
        EXPECT_EQ(raised, 1);
        rig->animator->FireEvent("OnDig"); // the older relay's moment: not this relay's
        EXPECT_EQ(raised, 1);
    }
    // The return value tells whether the name belongs to this relay, not whether anyone heard it.
    // It is false for the older relay's name and true for its own name even with no listener left.
    EXPECT_FALSE(rig->catcher->ReceiveAnimationEvent("OnMelleeAttack"));
    EXPECT_TRUE(rig->catcher->ReceiveAnimationEvent("OnMelleeAttackEventInvoke"))
        << "a moment nobody listens to is taken and does nothing";
}

TEST_F(CharacterAnimationTest, TheOlderRelayRaisesItsMomentsByTheirPlainNames) {
    // The older relay is added to the rig's model, where events fired by the animator reach it.
    auto& older = rig->model->Add<AnimCather>();
    struct Case {
        const char* function;
        engine::Event<> AnimCather::*event;
    };
    const Case cases[] = {
        {"OnLeftFootDown", &AnimCather::OnLeftFootDownEvent},
        {"OnRightFootDown", &AnimCather::OnRightFootDownEvent},
        {"OnMelleeAttack", &AnimCather::OnMelleeAttackEvent},
        {"OnRangeAttack", &AnimCather::OnRangeAttackEvent},
        {"OnDig", &AnimCather::OnDigEvent},
        {"OnCollectInGround", &AnimCather::OnCollectInGroundEvent},
        {"OnPanchAttack", &AnimCather::OnPanchAttackEvent},
        {"OnTrailAttackStart", &AnimCather::OnTrailAttackStartEvent},
        {"OnTrailAttackEnd", &AnimCather::OnTrailAttackEndEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        int raised = 0;
        auto listening = (older.*c.event).SubscribeScoped([&] { ++raised; });
        rig->animator->FireEvent(c.function);
        EXPECT_EQ(raised, 1);
    }
    int melee = 0;
    auto listening = older.OnMelleeAttackEvent.SubscribeScoped([&] { ++melee; });
    // The two relays must keep separate names. If this one also accepted the newer spelling, a
    // single clip event could raise a hit in both.
    EXPECT_FALSE(older.ReceiveAnimationEvent("OnMelleeAttackEventInvoke"));
    EXPECT_EQ(melee, 0) << "the newer relay's names are not its own";
}

TEST_F(CharacterAnimationTest, TheSpineDriftsTowardTheLookTargetAndTurnsTheModel) {
    rig->Initialize();
    ASSERT_NE(rig->animation->HeadPoint(), nullptr);
    engine::Transform* target = rig->animation->GeneratedSpineLookTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->LocalPosition(), glm::vec3(0.0f, 0.0f, 1.0f));

    engine::SceneObject& enemy = engine::SceneObject::Create("Enemy");
    enemy.GetTransform().SetWorldPosition({5.0f, 1.7f, 0.0f});
    rig->animation->SetBodyLookTarget(&enemy.GetTransform());
    // Two seconds at one twelfth of the remaining way per frame leave about 0.00003 of the
    // distance, far inside the tolerance of 0.05.
    Frames(120);
    EXPECT_NEAR(glm::distance(target->WorldPosition(), enemy.GetTransform().WorldPosition()), 0.0f,
                0.05f);
    const glm::vec3 facing = rig->model->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 0.05f) << "the model turned about the vertical toward it";
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    const glm::quat spine = rig->animator->FindBone("Spine")->LocalRotation();
    // The y part of the rotation is the turn about the vertical; its sign depends on the side,
    // hence the absolute value.
    EXPECT_GT(std::abs(spine.y), 0.1f) << "the spine looks along the head-to-target line";
}

} // namespace
} // namespace game_tests
