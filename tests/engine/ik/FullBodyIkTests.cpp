// The full-body IK settings applied in the animator's IK pass: which hands reach their targets
// with which weights, once per animator step, and what happens without an animator.

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/FullBodyIk.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Runs a FullBodyIk beside an Animator and reads back what its latest IK pass applied. A test sets
// weights and targets, steps the engine by a frame so that the animator runs its pass, then
// inspects the pass count and LastApplied. The controller built here has two layers with the same
// looping clip, and their weights decide which layer's pass carries the solve. Later tests cover a
// solver with no animator on its object and one whose settings come from scene content.
std::shared_ptr<AnimatorController> TwoLayers(float baseWeight, float upperWeight) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->loop = true;
    auto controller = std::make_shared<AnimatorController>();
    controller->layers = {{"Base", baseWeight, {{"Idle", clip, 1.0f, "", {}}}},
                          {"Upper", upperWeight, {{"Idle", clip, 1.0f, "", {}}}}};
    return controller;
}

// Builds one object with an Animator and the solver, plus two target objects that no hand uses
// until a test calls SetEffector.
class FullBodyIkTest : public ::testing::Test {
protected:
    FullBodyIkTest() : FullBodyIkTest(1.0f, 1.0f) {}
    // Takes the layer weights as parameters so that a derived fixture can choose another pair
    // before the controller is set.
    FullBodyIkTest(float baseWeight, float upperWeight) {
        SceneObject& object = SceneObject::Create("Drifter");
        animator = &object.Add<Animator>();
        animator->SetController(TwoLayers(baseWeight, upperWeight));
        ik = &object.Add<FullBodyIk>();
        left = &Target("LeftTarget", {-1, 1, 2});
        right = &Target("RightTarget", {1, 1, 2});
    }

    static Transform& Target(const char* name, glm::vec3 position) {
        Transform& target = SceneObject::Create(name).GetTransform();
        target.SetWorldPosition(position);
        return target;
    }

    void Frame() { engine.StepFrames(1, 0.02); }

    // Constructed before the constructor body runs, so the engine exists when the scene objects
    // are created. The pointers below do not own what they point to.
    Engine engine;
    Animator* animator = nullptr;
    FullBodyIk* ik = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
};

TEST_F(FullBodyIkTest, HandsWithATargetAndAWeightReachItWithTheSolversWeightApplied) {
    ik->SetPositionWeight(0.5f);
    // A hand's applied weights are its own times the solver's: 0.8 * 0.5 = 0.4 for position and
    // 0.4 * 0.5 = 0.2 for rotation.
    ik->SetEffector(IkHand::Left, left, 0.8f, 0.4f);
    ik->SetEffector(IkHand::Right, right, 1.0f, 0.0f);
    // Turned after SetEffector on purpose: the goal is read from the target during the pass, not
    // stored when the effector is set.
    left->SetWorldRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(ik->AppliedPassCount(), 0);
    Frame();

    ASSERT_EQ(ik->AppliedPassCount(), 1);
    const AppliedIkPass& pass = ik->LastApplied();
    EXPECT_EQ(pass.number, 1);
    EXPECT_FLOAT_EQ(pass.positionWeight, 0.5f);
    ASSERT_TRUE(pass.leftHand.has_value());
    EXPECT_FLOAT_EQ(pass.leftHand->positionWeight, 0.4f);
    EXPECT_FLOAT_EQ(pass.leftHand->rotationWeight, 0.2f);
    EXPECT_EQ(pass.leftHand->goalPosition, glm::vec3(-1, 1, 2));
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(pass.leftHand->goalRotation, left->WorldRotation()), 1.0f, 1e-6f);
    ASSERT_TRUE(pass.Hand(IkHand::Right).has_value());
    EXPECT_FLOAT_EQ(pass.rightHand->positionWeight, 0.5f);
    EXPECT_FLOAT_EQ(pass.rightHand->rotationWeight, 0.0f);

    // The goal follows the target from pass to pass.
    left->SetWorldPosition({-2, 1.5f, 3});
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 2);
    EXPECT_EQ(ik->LastApplied().leftHand->goalPosition, glm::vec3(-2, 1.5f, 3));
}

TEST_F(FullBodyIkTest, AHandWithoutATargetOrWithoutWeightReachesForNothing) {
    struct Case {
        const char* name;
        float solver;
        bool target;
        float position;
        float rotation;
        bool applied;
    };
    const Case cases[] = {
        {"target and weight", 1.0f, true, 1.0f, 0.0f, true},
        {"rotation weight only", 1.0f, true, 0.0f, 0.5f, true},
        {"no weights", 1.0f, true, 0.0f, 0.0f, false},
        {"no target", 1.0f, false, 1.0f, 1.0f, false},
        {"solver weight 0", 0.0f, true, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One solver serves all the cases and its count keeps growing, so each case compares with
        // the count just before it.
        const std::int64_t before = ik->AppliedPassCount();
        ik->SetPositionWeight(c.solver);
        // A null target leaves the hand without one, which also clears the target set by an
        // earlier case.
        ik->SetEffector(IkHand::Right, c.target ? right : nullptr, c.position, c.rotation);
        Frame();
        // The pass happens either way; only the hand's part depends on the case.
        EXPECT_EQ(ik->AppliedPassCount(), before + 1);
        // Either weight alone is enough to engage the hand, but the solver's weight scales both,
        // so at 0 it switches the hand off whatever the hand's own weights are.
        EXPECT_EQ(ik->LastApplied().rightHand.has_value(), c.applied);
        EXPECT_FALSE(ik->LastApplied().leftHand.has_value());
    }
}

TEST_F(FullBodyIkTest, ADestroyedTargetIsNoTarget) {
    ik->SetEffector(IkHand::Left, left, 1.0f, 1.0f);
    Frame();
    ASSERT_TRUE(ik->LastApplied().leftHand.has_value());
    Destroy(left->Object());
    Frame(); // destroyed at the end of this frame
    // The first pass to run with the target already gone. From here on the fixture's left pointer
    // must not be used.
    Frame();
    EXPECT_FALSE(ik->LastApplied().leftHand.has_value());
}

TEST_F(FullBodyIkTest, WeightsAreClampedToZeroToOne) {
    ik->SetPositionWeight(1.5f);
    EXPECT_FLOAT_EQ(ik->PositionWeight(), 1.0f);
    ik->SetPositionWeight(-0.5f);
    EXPECT_FLOAT_EQ(ik->PositionWeight(), 0.0f);
    // Each weight is clamped by itself: 2 becomes 1 and -1 becomes 0.
    ik->SetEffector(IkHand::Left, left, 2.0f, -1.0f);
    EXPECT_FLOAT_EQ(ik->Effector(IkHand::Left).positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(ik->Effector(IkHand::Left).rotationWeight, 0.0f);
    // Written directly (as content does), they are clamped where they are applied.
    ik->Effector(IkHand::Left).positionWeight = 3.0f;
    ik->SetPositionWeight(0.5f);
    Frame();
    // The hand's weight is clamped before the solver's is multiplied in: 3 becomes 1, then 1 * 0.5
    // = 0.5. Clamping only the product, 1.5, would give 1.
    EXPECT_FLOAT_EQ(ik->LastApplied().leftHand->positionWeight, 0.5f);
}

TEST_F(FullBodyIkTest, ItAppliesOncePerAnimatorStepAndOnlyWhileEnabled) {
    ik->SetEffector(IkHand::Left, left, 1.0f, 0.0f);
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 1); // two weighted layers, one solve
    // With both layers weighted, the solve belongs to the first one.
    EXPECT_EQ(ik->LastApplied().layer, 0);

    ik->SetEnabled(false);
    Frame();
    // Disabling stops the count but does not reset it.
    EXPECT_EQ(ik->AppliedPassCount(), 1);
    ik->SetEnabled(true);
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 2); // enabled again, still followed once

    animator->SetEnabled(false); // a ragdoll: no animator step, no IK pass
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 2);
}

// Same rig with the base layer at weight 0, so only the upper layer carries weight.
class IkOnUpperLayerTest : public FullBodyIkTest {
protected:
    IkOnUpperLayerTest() : FullBodyIkTest(0.0f, 1.0f) {}
};

TEST_F(IkOnUpperLayerTest, WithTheBaseLayerWeightlessItAppliesInTheNextLayersPass) {
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 1);
    EXPECT_EQ(ik->LastApplied().layer, 1);
    // The layer is chosen anew at each step: once the base layer has weight, the solve moves back
    // to it on the next frame, still once per step.
    animator->SetLayerWeight(0, 1.0f);
    Frame();
    EXPECT_EQ(ik->AppliedPassCount(), 2);
    EXPECT_EQ(ik->LastApplied().layer, 0);
}

TEST(FullBodyIkAlone, WithoutAnAnimatorOnItsObjectItDoesNothingAndSaysSoOnce) {
    Engine engine;
    // Starts capturing before the solver exists, so a warning is counted whether it comes on
    // adding, stepping or enabling again.
    LogCapture capture;
    SceneObject& parent = SceneObject::Create("Rig");
    // This animator has weighted layers, so a count of 0 below shows that the solver does not look
    // to its parent for one.
    parent.Add<Animator>().SetController(TwoLayers(1.0f, 1.0f));
    SceneObject& child = SceneObject::Create("Drifter", &parent.GetTransform());
    FullBodyIk& ik = child.Add<FullBodyIk>(); // the animator is on the parent: not its own
    engine.StepFrames(3, 0.02);
    ik.SetEnabled(false);
    // Enabling again is a second chance to warn; the count of 1 below shows that it stays silent.
    ik.SetEnabled(true);
    engine.StepFrames(3, 0.02);
    EXPECT_EQ(ik.AppliedPassCount(), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "FullBodyIk on 'Drifter': no Animator"));
}

class FullBodyIkContentTest : public test_support::OneSceneTest {
protected:
    // Registers the IK component types before a test loads content that names them.
    FullBodyIkContentTest() { RegisterIkTypes(); }
};

TEST_F(FullBodyIkContentTest, ContentSetsTheWeightsAndTheTargets) {
    Scene& scene = LoadMain(R"([
        { "id": "grip", "name": "Grip", "position": [0.5, 1, 0.25] },
        { "name": "Drifter", "components": [
          { "type": "FullBodyIk", "fields": { "positionWeight": 0.75,
            "leftHand": { "target": { "ref": "grip", "component": "Transform" },
                          "positionWeight": 1, "rotationWeight": 0.5 } } } ] } ])");
    const FullBodyIk* ik = Named(scene, "Drifter").Find<FullBodyIk>();
    ASSERT_NE(ik, nullptr);
    EXPECT_FLOAT_EQ(ik->PositionWeight(), 0.75f);
    const IkEffector& hand = ik->Effector(IkHand::Left);
    // Compares addresses: the reference by id must lead to the Transform of the loaded Grip object
    // itself.
    EXPECT_EQ(hand.target.Get(), &Named(scene, "Grip").GetTransform());
    EXPECT_FLOAT_EQ(hand.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(hand.rotationWeight, 0.5f);
    // The content leaves this hand out, and it stays without a target.
    EXPECT_EQ(ik->Effector(IkHand::Right).target.Get(), nullptr);
}

} // namespace
} // namespace engine
