// The look-at solver's settings applied in the animator's IK pass: the goal is the target's place
// at each pass, with the weight applied; without a target, weight or animator nothing applies.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/FullBodyIk.h"
#include "engine/ik/LookAtIk.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Runs a LookAtIk under an Animator and reads back the goal and weight recorded by its latest
// pass. Each test sets a target and a weight, steps the engine and inspects the pass count and
// LastApplied. A pass is counted even when it has no goal, so the count tells whether the solver
// ran and the goal tells whether it had something to look at. The tests without the fixture place
// the animator above or beside the solver to show where it is searched for. The controller built
// here has a single layer at full weight.
std::shared_ptr<AnimatorController> OneLayer() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->loop = true;
    auto controller = std::make_shared<AnimatorController>();
    controller->layers = {{"Base", 1.0f, {{"Idle", clip, 1.0f, "", {}}}}};
    return controller;
}

// Puts the animator and the solver on the same object. The target exists from the start but is not
// assigned, so a test must call SetTarget to use it.
class LookAtIkTest : public ::testing::Test {
protected:
    LookAtIkTest() {
        SceneObject& dog = SceneObject::Create("Dog");
        dog.Add<Animator>().SetController(OneLayer());
        head = &dog.Add<LookAtIk>();
        target = &SceneObject::Create("HeadTarget").GetTransform();
        target->SetWorldPosition({1, 1, 3});
    }

    void Frame() { engine.StepFrames(1, 0.02); }

    // Declared first and built before the constructor body, which creates objects that need a
    // running engine.
    Engine engine;
    LookAtIk* head = nullptr;
    Transform* target = nullptr;
};

TEST_F(LookAtIkTest, EachPassRecordsWhereTheTargetIsWithTheWeight) {
    head->SetTarget(target);
    head->SetWeight(0.6f);
    EXPECT_EQ(head->AppliedPassCount(), 0);
    Frame();
    ASSERT_EQ(head->AppliedPassCount(), 1);
    EXPECT_EQ(head->LastApplied().number, 1);
    EXPECT_EQ(head->LastApplied().layer, 0);
    EXPECT_FLOAT_EQ(head->LastApplied().weight, 0.6f);
    ASSERT_TRUE(head->LastApplied().goal.has_value());
    EXPECT_EQ(*head->LastApplied().goal, glm::vec3(1, 1, 3));

    target->SetWorldPosition({-2, 0.5f, 4});
    // The target moved without another SetTarget call; the new goal shows that its position is
    // read again at each pass.
    Frame();
    EXPECT_EQ(head->AppliedPassCount(), 2);
    EXPECT_EQ(*head->LastApplied().goal, glm::vec3(-2, 0.5f, 4));
}

TEST_F(LookAtIkTest, NoTargetOrNoWeightIsAPassWithoutAGoal) {
    struct Case {
        const char* name;
        bool target;
        float weight;
        float applied;
        bool goal;
    };
    const Case cases[] = {
        {"no target", false, 1.0f, 1.0f, false},
        {"weight 0", true, 0.0f, 0.0f, false},
        {"weight above 1 clamps", true, 1.5f, 1.0f, true},
        {"negative weight clamps", true, -0.5f, 0.0f, false},
        {"NaN weight counts as 0", true, std::nanf(""), 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = head->AppliedPassCount();
        head->SetTarget(c.target ? target : nullptr);
        // The stored weight is limited to 0 to 1: 1.5 applies as 1, while -0.5 and NaN apply as 0.
        head->SetWeight(c.weight);
        Frame();
        EXPECT_EQ(head->AppliedPassCount(), before + 1);
        // The weight is recorded even without a goal: with no target it still reads 1.
        EXPECT_FLOAT_EQ(head->LastApplied().weight, c.applied);
        // A goal needs both a target and a weight above 0 after clamping.
        EXPECT_EQ(head->LastApplied().goal.has_value(), c.goal);
    }
}

TEST_F(LookAtIkTest, OnlyWhileEnabledAndTheTargetAlive) {
    head->SetTarget(target);
    head->SetEnabled(false);
    Frame();
    // Disabled before the first frame, the solver has not taken part in any pass yet.
    EXPECT_EQ(head->AppliedPassCount(), 0);
    head->SetEnabled(true);
    Frame();
    EXPECT_EQ(head->AppliedPassCount(), 1);
    Destroy(target->Object());
    Frame();
    // A destroyed object lasts until the end of the frame, so the second frame is the first whose
    // pass finds no target.
    Frame();
    EXPECT_FALSE(head->LastApplied().goal.has_value());
}

TEST(LookAtIkAlone, ASolverUnderTheRigFollowsTheRigsAnimator) {
    Engine engine;
    SceneObject& dog = SceneObject::Create("Dog");
    dog.Add<Animator>().SetController(OneLayer());
    SceneObject& spineChain = SceneObject::Create("Spine", &dog.GetTransform());
    // Two levels below the animator: the search climbs through the parents and does not stop at
    // the first one. FullBodyIk, in contrast, accepts only an animator on its own object.
    LookAtIk& spine = SceneObject::Create("Look", &spineChain.GetTransform()).Add<LookAtIk>();
    spine.SetTarget(&dog.GetTransform());
    engine.StepFrames(2, 0.02);
    EXPECT_EQ(spine.AppliedPassCount(), 2);
    EXPECT_TRUE(spine.LastApplied().goal.has_value());
}

TEST(LookAtIkAlone, WithoutAnAnimatorOnItsObjectOrAboveItDoesNothingAndSaysSoOnce) {
    Engine engine;
    LogCapture capture;
    SceneObject& rig = SceneObject::Create("Rig");
    // This animator sits on a sibling of the solver's object. Sharing a parent does not count,
    // since only the object itself and those above it are searched.
    SceneObject::Create("Tail", &rig.GetTransform()).Add<Animator>().SetController(OneLayer());
    LookAtIk& spine = SceneObject::Create("Dog", &rig.GetTransform()).Add<LookAtIk>();
    engine.StepFrames(2, 0.02);
    spine.SetEnabled(false);
    // Enabling again must neither find the sibling's animator nor repeat the warning.
    spine.SetEnabled(true);
    engine.StepFrames(2, 0.02);
    EXPECT_EQ(spine.AppliedPassCount(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "LookAtIk on 'Dog': no Animator on its object "
                                                    "or above it"));
}

class LookAtIkContentTest : public test_support::OneSceneTest {
protected:
    // The component type has to be registered before LoadMain meets its name in the content.
    LookAtIkContentTest() { RegisterIkTypes(); }
};

TEST_F(LookAtIkContentTest, ContentSetsTheTargetAndTheWeight) {
    Scene& scene = LoadMain(R"([
        { "id": "look", "name": "Look", "position": [0, 0.5, 1] },
        { "name": "Dog", "components": [ { "type": "LookAtIk", "fields": { "weight": 0.4,
          "target": { "ref": "look", "component": "Transform" } } } ] } ])");
    const LookAtIk* ik = Named(scene, "Dog").Find<LookAtIk>();
    ASSERT_NE(ik, nullptr);
    EXPECT_FLOAT_EQ(ik->Weight(), 0.4f);
    // Checked before the dereference below, so an unresolved reference fails the test here instead
    // of crashing it.
    ASSERT_NE(ik->Target(), nullptr);
    EXPECT_EQ(ik->Target()->Object().Name(), "Look");
}

} // namespace
} // namespace engine
