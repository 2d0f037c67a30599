// The animator: cross-fades on every layer, clip time under a speed parameter, clip events at
// their times (also across long frames and loops), transitions, overrides, the IK pass, and an
// animator switched off.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Builds a new clip on each call. Event times are in seconds from the clip's start, and the list
// is stored in the order given, unsorted.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->events = std::move(events);
    return clip;
}

// Records every clip event it is handed, with the frame count at which it came.
class Journal final : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> events;
    std::vector<int> ikLayers;
    bool ReceiveAnimationEvent(std::string_view function) override {
        // The event is recorded before the hook runs, so an event whose hook changes the state or
        // the controller is still in the journal.
        events.emplace_back(function);
        if (onEvent) {
            onEvent(function);
        }
        return true;
    }
    void OnWake() override {
        // The animator is looked up without a null check, so it must already be on the object when
        // the Journal wakes.
        Object().Find<Animator>()->OnIkPass.Subscribe(*this, [this](Animator& animator, int layer) {
            ikLayers.push_back(layer);
            // Turns the bone from inside the pass: 0.5 radians about the y axis, the value the IK
            // test reads back.
            animator.SetBoneLocalRotation("Spine", glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        });
    }
    // Optional hook that lets a test act on the animator while an event is being delivered.
    std::function<void(std::string_view)> onEvent;
};

// Gives each test a running engine and one model with an Animator and a Journal. The engine is the
// first member, so it exists before the constructor body creates scene objects and is destroyed
// after the other members. The two raw pointers refer to components of the model and own nothing.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        controller = std::make_shared<AnimatorController>();
        // RunSpeed starts at 0, so Run's clip time stands still until a test raises it. The
        // attack's modifier starts at 1, its plain speed.
        controller->parameters = {{"RunSpeed", AnimatorParameterKind::Float, 0.0f},
                                  {"MeleeAttackSpeedModifier", AnimatorParameterKind::Float, 1.0f},
                                  {"Wave", AnimatorParameterKind::Trigger, 0.0f}};
        // Both layers share this one clip object. Tests expect Start, Hit, End, so playback has to
        // go by time and not by list order.
        swing = Clip("Swing", 1.0f, true,
                     {{0.6f, "Hit"}, {0.2f, "Start"}, {0.9f, "End"}}); // out of order on purpose
        AnimatorLayer base{"Base", 1.0f, {}};
        // A state lists its name, clip, speed, speed parameter and transitions. A transition lists
        // its target, trigger, exit time and fade: Cheer leaves for Idle at exit time 1 with a 0.1
        // fade and no trigger.
        base.states = {{"Idle", Clip("Idle", 2.0f, true), 1.0f, "", {}},
                       {"Run", Clip("Run", 0.5f, true), 1.0f, "RunSpeed", {}},
                       {"MelleeAttack", swing, 1.0f, "MeleeAttackSpeedModifier", {}},
                       {"Cheer",
                        Clip("Cheer", 1.0f, false, {{1.0f, "CheerEnd"}}),
                        1.0f,
                        "",
                        {{"Idle", "", 1.0f, 0.1f}}}};
        // Idle leaves for Cheer on the Wave trigger alone: the negative exit time adds no time
        // condition, and the fade of 0 makes it a cut.
        base.states[0].transitions = {{"Cheer", "Wave", -1.0f, 0.0f}};
        // The upper layer starts at weight 0 and has neither Run nor Cheer, which lets tests tell
        // the layers apart.
        AnimatorLayer upper{"Upper", 0.0f, {}};
        upper.states = {{"Idle", Clip("UpperIdle", 1.0f, true), 1.0f, "", {}},
                        {"MelleeAttack", swing, 1.0f, "MeleeAttackSpeedModifier", {}}};
        controller->layers = {base, upper};

        SceneObject& object = SceneObject::Create("Model");
        SceneObject& spine = SceneObject::Create("Spine");
        spine.GetTransform().SetParent(&object.GetTransform());
        // The model is put together while inactive and switched on last, so the controller is
        // assigned and the animator is there by the time the Journal wakes.
        object.SetActive(false);
        animator = &object.Add<Animator>();
        animator->controller = controller;
        journal = &object.Add<Journal>();
        object.SetActive(true);
        Frames(1, 0.0); // joins the animators of the engine
    }
    void Frames(int count, double seconds) { engine.StepFrames(count, seconds); }

    Engine engine;
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<AnimationClip> swing;
    Animator* animator = nullptr;
    Journal* journal = nullptr;
};

TEST_F(AnimatorTest, ACrossFadeMovesEveryLayerThatHasTheStateOverAShareOfTheLeavingState) {
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->CurrentStateName(1), "Idle");

    // The result is the number of layers that began a fade. The target counts as the current state
    // at once, while the state being left stays readable as the previous one.
    EXPECT_EQ(animator->CrossFade("MelleeAttack", 0.1f), 2);
    for (int layer : {0, 1}) {
        EXPECT_EQ(animator->CurrentStateName(layer), "MelleeAttack");
        EXPECT_EQ(animator->PreviousStateName(layer), "Idle");
        EXPECT_TRUE(animator->IsInTransition(layer));
    }
    // 0.1 of Idle's 2 s on the base layer, 0.1 of UpperIdle's 1 s on the upper one.
    Frames(1, 0.15);
    // 0.15 s is past the upper layer's 0.1 s fade but short of the base layer's 0.2 s. The next
    // 0.1 s brings the total to 0.25 s and ends that one too.
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->IsInTransition(1));
    Frames(1, 0.1);
    EXPECT_FALSE(animator->IsInTransition(0));

    EXPECT_EQ(animator->CrossFade("MelleeAttack", 0.1f), 0) << "already there: nothing changes";
    EXPECT_EQ(animator->CrossFade("Run", 0.1f), 1) << "only the base layer has Run";
    EXPECT_EQ(animator->CurrentStateName(1), "MelleeAttack");
    EXPECT_EQ(animator->CrossFade("NoSuchState", 0.1f), 0);
}

TEST_F(AnimatorTest, ACrossFadeLastsAShareOfTheLeavingClipWhateverTheStatesSpeed) {
    // The swing is 1 s long: a 0.1 fade out of it lasts 0.1 s at any attack speed.
    for (float modifier : {0.25f, 1.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "speed " << modifier);
        animator->SetFloat("MeleeAttackSpeedModifier", modifier);
        animator->Play("MelleeAttack", 0);
        Frames(1, 0.05);
        ASSERT_EQ(animator->CrossFade("Idle", 0.1f, 0), 1);
        // 0.09 s is just inside the 0.1 s fade and the next 0.02 s takes it to 0.11 s. If speed
        // counted, the fade would last 0.4 s at modifier 0.25 and 0.05 s at modifier 2, and one of
        // the checks would fail.
        Frames(1, 0.09);
        EXPECT_TRUE(animator->IsInTransition(0));
        Frames(1, 0.02);
        EXPECT_FALSE(animator->IsInTransition(0));
    }
}

TEST_F(AnimatorTest, ClipEventsComeAtTheirTimesInOrderOncePerLoopScaledByTheSpeedParameter) {
    struct Case {
        const char* name;
        float modifier;
        std::vector<double> frames;
        std::vector<std::string> expected;
    };
    // Events lie at 0.2, 0.6 and 0.9 s of a 1 s loop. The small frames add up to 0.85 s, short of
    // End; 1.3 s is a full loop plus 0.3 s, so Start comes again; 0.35 s at double rate is 0.7 s
    // of clip time; 2.5 s is two loops of three events plus the third loop's Start at 2.2 s.
    const std::vector<Case> cases = {
        {"small frames", 1.0f, {0.1, 0.15, 0.2, 0.2, 0.2}, {"Start", "Hit"}},
        {"one long frame crosses two events", 1.0f, {0.7}, {"Start", "Hit"}},
        {"a frame past the loop's end goes round", 1.0f, {1.3}, {"Start", "Hit", "End", "Start"}},
        {"the perk doubles the rate", 2.0f, {0.35}, {"Start", "Hit"}},
        {"two and a half loops in one frame",
         1.0f,
         {2.5},
         {"Start", "Hit", "End", "Start", "Hit", "End", "Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to Idle makes each case enter the swing afresh from time 0. The journal is
        // cleared only after that, so nothing from the case before is counted.
        animator->Play("Idle");
        Frames(1, 0.0);
        animator->SetFloat("MeleeAttackSpeedModifier", c.modifier);
        animator->Play("MelleeAttack", 0);
        journal->events.clear();
        for (double seconds : c.frames) {
            Frames(1, seconds);
        }
        EXPECT_EQ(journal->events, c.expected);
    }
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldStatesEventsOfThatFrame) {
    journal->onEvent = [this](std::string_view function) {
        if (function == "Hit") {
            // The frame of 0.95 s also passes End at 0.9 s, but the cut to Run happens while Hit
            // is being delivered, so the rest of the swing's events must be dropped.
            animator->CrossFade("Run", 0.0f, 0);
        }
    };
    animator->Play("MelleeAttack", 0);
    Frames(1, 0.95);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"Start", "Hit"})) << "no End after Hit";
    EXPECT_EQ(animator->CurrentStateName(0), "Run");
}

TEST_F(AnimatorTest, AnEventThatSwapsTheControllerEndsTheOldClipsEventsAndTheClipMayGo) {
    // Only the animator holds this controller (and so its clip): the swap frees both while the
    // layer is still in its first state, the one the new controller starts in too.
    {
        auto first = std::make_shared<AnimatorController>();
        AnimatorLayer layer{"Base", 1.0f, {}};
        layer.states = {
            {"Intro", Clip("Intro", 1.0f, false, {{0.2f, "Swap"}, {0.6f, "Late"}}), 1.0f, "", {}}};
        first->layers = {layer};
        animator->SetController(first);
    }
    int changed = 0;
    // Subscribed after the first SetController, so the count holds only the swap made from the
    // event.
    auto listening = animator->OnControllerChanged.SubscribeScoped([&](Animator&) { ++changed; });
    journal->onEvent = [this](std::string_view function) {
        if (function == "Swap") {
            // This runs while the old clip's events are being delivered and lets go of the clip's
            // last owner. Delivery must not go on reading that clip afterwards unless it holds it
            // itself.
            animator->SetController(controller);
        }
    };
    Frames(1, 0.7);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"Swap"})) << "no Late from the old clip";
    EXPECT_EQ(changed, 1);
    // Intro and Idle are both state 0 of their layer, so comparing state indexes alone would miss
    // the swap and let Late through.
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->Override(), nullptr);
}

TEST_F(AnimatorTest, WeightlessLayersAndASwitchedOffAnimatorRaiseNothing) {
    // With no layer given, both layers enter the swing, at the same time and with no fade.
    animator->CrossFade("MelleeAttack", 0.0f);
    Frames(1, 0.7);
    EXPECT_EQ(journal->events.size(), 2u) << "the upper layer at weight 0 adds none";
    animator->SetLayerWeight(1, 1.0f);
    Frames(1, 0.25);
    // The second frame takes both clips to 0.95 s, past End at 0.9 s. End comes twice because the
    // upper layer's time had been running at weight 0 too; only its events were held back.
    EXPECT_EQ(journal->events, (std::vector<std::string>{"Start", "Hit", "End", "End"}));

    journal->events.clear();
    animator->SetEnabled(false);
    const float before = animator->NormalizedTime(0);
    Frames(5, 0.5);
    EXPECT_TRUE(journal->events.empty());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), before) << "it stands still";
    animator->SetEnabled(true);
    Frames(1, 0.1);
    EXPECT_GT(animator->NormalizedTime(0), before) << "and goes on from there";
}

TEST_F(AnimatorTest, TriggersAndExitTimesTakeTheStatesTransitions) {
    animator->SetTrigger("Wave");
    Frames(1, 0.01);
    EXPECT_EQ(animator->CurrentStateName(0), "Cheer");
    EXPECT_FALSE(animator->GetBool("Wave")) << "the trigger is used up";
    Frames(1, 0.5);
    EXPECT_EQ(animator->CurrentStateName(0), "Cheer");
    // The clip time passes 1 s here. CheerEnd sits exactly at the clip's length and still comes,
    // once, before the state is left.
    Frames(1, 0.6);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"CheerEnd"}));
    EXPECT_EQ(animator->CurrentStateName(0), "Idle") << "a clip that ends leaves at exit time 1";
    // Idle starts at its beginning: the part of the frame left over after Cheer's end is not
    // carried into it.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.0f);
}

TEST_F(AnimatorTest, AnOverrideReplacesAClipBySlotForThisAnimatorOnly) {
    auto set = std::make_shared<AnimatorOverrideController>();
    set->controller = controller;
    // Replace looks for the slot among the clips of the set's controller, so the controller is
    // assigned first. A name that no clip has is refused with false.
    EXPECT_FALSE(set->Replace("NoSuchSlot", Clip("X", 1.0f, true)));
    ASSERT_TRUE(set->Replace("Swing", Clip("Axe", 0.5f, true, {{0.25f, "AxeHit"}})));
    animator->SetOverride(set);
    animator->Play("MelleeAttack", 0);
    // 0.3 s passes AxeHit at 0.25 s. It would also pass Start at 0.2 s of the replaced clip, so
    // the journal shows that only the new clip's events come.
    Frames(1, 0.3);
    EXPECT_EQ(animator->CurrentClip(0)->name, "Axe");
    EXPECT_EQ(journal->events, (std::vector<std::string>{"AxeHit"}));
    EXPECT_EQ(controller->layers[0].states[2].clip->name, "Swing") << "the shared asset is kept";
}

TEST_F(AnimatorTest, ParametersKeepTheirKindsAndTheIkPassTurnsTheSpine) {
    animator->SetFloat("RunSpeed", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.75f);
    animator->SetInteger("RunSpeed", 3); // wrong kind: ignored
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.75f);
    // Setting an unknown parameter neither fails nor creates it.
    animator->SetFloat("Missing", 1.0f);
    EXPECT_FALSE(animator->HasParameter("Missing"));

    // Cleared so that only the pass of the next frame is counted.
    journal->ikLayers.clear();
    Frames(1, 0.02);
    EXPECT_EQ(journal->ikLayers, (std::vector<int>{0})) << "one pass per layer with weight";
    Transform* spine = animator->FindBone("Spine");
    ASSERT_NE(spine, nullptr);
    // The Journal's handler set this rotation during the pass. Its w is cos(0.25), about 0.97,
    // while an unturned bone would have 1.
    EXPECT_FLOAT_EQ(spine->LocalRotation().w, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)).w);
}

TEST_F(AnimatorTest, ABoneIsTheShallowestOfItsNameInChildOrder) {
    // Model > [Spine, Arm > [Hand > Tip, Tip], Leg > Hand]: a name met at two depths is the
    // shallower one even when the deeper one comes first in a depth-first walk.
    Transform& model = animator->GetTransform();
    // Children are attached in the order of the calls, and that order decides between bones of
    // equal depth.
    auto child = [](const char* name, Transform& parent) -> Transform& {
        Transform& made = SceneObject::Create(name).GetTransform();
        made.SetParent(&parent);
        return made;
    };
    Transform& arm = child("Arm", model);
    Transform& hand = child("Hand", arm);
    Transform& deepTip = child("Tip", hand);
    Transform& tip = child("Tip", arm);
    Transform& leg = child("Leg", model);
    child("Hand", leg);
    struct Case {
        const char* bone;
        const Transform* expected;
    };
    // Tip under Arm wins over the one a level deeper under Hand. The two Hands are equally deep,
    // so Arm's comes first. The model counts as a bone itself, and Toe gives null. Tip is asked
    // for twice, since a repeated search must give the same answer.
    const Case cases[] = {{"Model", &model}, {"Tip", &tip},    {"Hand", &hand},
                          {"Leg", &leg},     {"Toe", nullptr}, {"Tip", &tip}};
    for (const Case& c : cases) {
        EXPECT_EQ(animator->FindBone(c.bone), c.expected) << c.bone;
    }
    // Tip has already been found twice by now, so an answer kept from an earlier search must not
    // outlive a change in the hierarchy.
    tip.SetParent(nullptr);
    EXPECT_EQ(animator->FindBone("Tip"), &deepTip) << "moved away, the deeper one is found";
}

TEST_F(AnimatorTest, AnEventFiredByHandReachesTheReceivers) {
    // No clip here has an event of this name: firing by hand goes straight to the receivers. The
    // count of 1 also shows that the zero-length frame of the set-up raised none.
    animator->FireEvent("OnMelleeAttackEventInvoke");
    EXPECT_EQ(journal->events, (std::vector<std::string>{"OnMelleeAttackEventInvoke"}));
    EXPECT_EQ(animator->EventCount(), 1);
}

} // namespace
} // namespace engine
