// Bone joints: a jointed chain falls as one limp body and keeps its anchors together, the swing
// and twist limits hold against hard pushes, kinematic bones stay where their transforms are,
// and taking either body or the joint away leaves nothing dangling.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/physics/BoneJoint.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace {

using engine::BoneJoint;
using engine::Rigidbody;
using engine::SceneObject;
using physics_test::PhysicsTest;

// A chain of three bones along +X at height 2, each nested in the one before it. A bone's object
// sits at its middle (a body's centre of mass is its object's origin) with a capsule along it;
// the second and third are jointed to the one before at their near ends. All kinematic, over a
// ground box whose top is at y = 0.
class JointChain : public PhysicsTest {
protected:
    static constexpr float Length = 0.6f;

    JointChain() {
        SceneObject& ground = Make("Ground", {0, -0.5f, 0});
        Box(ground, {20, 1, 20});
        engine::Transform* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            SceneObject& bone = Make("Bone" + std::to_string(i), Rest(i), parent);
            Capsule(bone, 0.08f, Length - 0.04f, 0);
            bones[i] = &Kinematic(bone);
            // Damped as limp limbs are, or the capsules would roll on for a long while.
            bones[i]->SetAngularDrag(0.5f);
            if (i > 0) {
                BoneJoint& joint = bone.Add<BoneJoint>();
                joint.SetConnectedBody(bones[i - 1]);
                joint.SetAnchor({-Length * 0.5f, 0, 0});
                joint.SetAxis({1, 0, 0});
                joint.SetSwingLimit(60.0f);
                joint.SetTwistLimit(20.0f);
                joints[i - 1] = &joint;
            }
            parent = &bone.GetTransform();
        }
    }

    static glm::vec3 Rest(int bone) { return {(static_cast<float>(bone) + 0.5f) * Length, 2, 0}; }

    void SetKinematic(bool value) {
        for (Rigidbody* bone : bones) {
            bone->SetKinematic(value);
        }
    }

    // The largest distance between jointed anchors seen over `frames` steps.
    // Under 7% of a bone's length; the worst comes as a limb lands.
    static constexpr float AnchorTolerance = 0.04f;

    float StepWatchingAnchors(int frames) {
        float worst = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            for (BoneJoint* joint : joints) {
                worst = std::max(worst,
                                 glm::length(joint->AnchorWorld() - joint->ConnectedAnchorWorld()));
            }
        }
        return worst;
    }

    glm::vec3 At(int bone) const { return bones[bone]->GetTransform().WorldPosition(); }

    std::array<Rigidbody*, 3> bones{};
    std::array<BoneJoint*, 2> joints{};
};

TEST_F(JointChain, SwitchedDynamicTheChainFallsAsOneBodyOntoTheGroundAndItsAnchorsHold) {
    Step(); // the joints take the rest pose
    ASSERT_TRUE(joints[0]->HasRestPose());
    EXPECT_FALSE(joints[0]->IsActing());
    SetKinematic(false);
    // The far end is kicked down and sideways so that the chain bends as it falls.
    bones[2]->SetVelocity({0, -4, 3});
    float worst = StepWatchingAnchors(150);

    EXPECT_TRUE(joints[0]->IsActing());
    EXPECT_TRUE(joints[1]->IsActing());
    EXPECT_LT(worst, AnchorTolerance);
    for (int i = 0; i < 3; ++i) {
        // Lying on the ground: a capsule's radius above it, at rest.
        EXPECT_LT(At(i).y, 0.2f) << "bone " << i;
        EXPECT_GT(At(i).y, 0.0f) << "bone " << i;
        EXPECT_LT(glm::length(bones[i]->Velocity()), 0.1f) << "bone " << i;
    }
    // The kick bent the chain: the last bone is no longer in line with the first.
    EXPECT_GT(joints[0]->SwingDegrees() + joints[1]->SwingDegrees(), 5.0f);
    EXPECT_LE(joints[0]->SwingDegrees(), 62.0f);
    EXPECT_LE(joints[1]->SwingDegrees(), 62.0f);
}

TEST_F(JointChain, KinematicBonesWithJointsDoNotMove) {
    Step(100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i), Rest(i)) << "bone " << i;
    }
    EXPECT_FALSE(joints[0]->IsActing());
    EXPECT_FALSE(joints[1]->IsActing());
}

TEST_F(JointChain, WhileOneBodyIsKinematicTheJointIsInertAndTheOtherFallsAlone) {
    bones[2]->SetKinematic(false);
    Step(30);
    EXPECT_FALSE(joints[1]->IsActing());
    EXPECT_EQ(At(1), Rest(1));
    // Fallen freely, well away from its anchor on the still bone.
    EXPECT_LT(At(2).y, 2.0f - 0.5f * 9.81f * 0.6f * 0.6f * 0.9f);
    EXPECT_GT(glm::length(joints[1]->AnchorWorld() - joints[1]->ConnectedAnchorWorld()), 1.0f);
}

TEST_F(JointChain, SwitchedBackToKinematicTheBonesStopAndFollowTheirTransformsThenActAgain) {
    Step();
    SetKinematic(false);
    Step(20); // mid-fall
    SetKinematic(true);
    EXPECT_FALSE(joints[0]->IsActing()) << "inert at once, before the next step";
    std::array<glm::vec3, 3> stopped{At(0), At(1), At(2)};
    Step(20);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At(i), stopped[i]) << "bone " << i;
    }
    // Animated again: the root is carried back up and the nested bones come with it.
    bones[0]->GetTransform().SetWorldPosition(Rest(0));
    bones[0]->GetTransform().SetWorldRotation(glm::quat(1, 0, 0, 0));
    bones[1]->GetTransform().SetLocalPosition({Length, 0, 0});
    bones[1]->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    bones[2]->GetTransform().SetLocalPosition({Length, 0, 0});
    bones[2]->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Step(10);
    EXPECT_EQ(At(2), Rest(2));
    EXPECT_FALSE(joints[1]->IsActing());

    // The joints survived: dynamic again, they hold the chain through a second fall.
    SetKinematic(false);
    bones[2]->SetVelocity({0, -4, 3});
    float worst = StepWatchingAnchors(100);
    EXPECT_TRUE(joints[0]->IsActing());
    EXPECT_TRUE(joints[1]->IsActing());
    EXPECT_LT(worst, AnchorTolerance);
    EXPECT_LT(At(2).y, 0.2f);
}

struct Removal {
    const char* name;
    // What is taken away: from the chain's middle bone, or its connected (first) bone.
    std::function<void(SceneObject& first, SceneObject& middle)> take;
    bool jointRemains;
    bool farJointHolds; // the middle-to-last joint, which loses a body only with the middle's
};

class JointRemoval : public JointChain, public ::testing::WithParamInterface<Removal> {};

// Run under the sanitizers: a constraint left pointing at a freed body would be caught here.
TEST_P(JointRemoval, TakingABodyOrTheJointAwayLeavesTheRestSimulating) {
    const Removal& r = GetParam();
    Step();
    SetKinematic(false);
    Step(5);
    ASSERT_TRUE(joints[0]->IsActing());
    r.take(bones[0]->Object(), bones[1]->Object());
    Step(60);
    if (r.jointRemains) {
        EXPECT_FALSE(joints[0]->IsActing());
    }
    if (r.farJointHolds) {
        EXPECT_TRUE(joints[1]->IsActing());
        EXPECT_LT(glm::length(joints[1]->AnchorWorld() - joints[1]->ConnectedAnchorWorld()),
                  AnchorTolerance);
    } else {
        EXPECT_FALSE(joints[1]->IsActing());
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, JointRemoval,
                         ::testing::Values(Removal{"ConnectedBodyDestroyed",
                                                   [](SceneObject& first, SceneObject&) {
                                                       engine::Destroy(*first.Find<Rigidbody>());
                                                   },
                                                   true, true},
                                           Removal{"ConnectedBodyDisabled",
                                                   [](SceneObject& first, SceneObject&) {
                                                       first.Find<Rigidbody>()->SetEnabled(false);
                                                   },
                                                   true, true},
                                           Removal{"JointDisabled",
                                                   [](SceneObject&, SceneObject& middle) {
                                                       middle.Find<BoneJoint>()->SetEnabled(false);
                                                   },
                                                   true, true},
                                           Removal{"JointDestroyed",
                                                   [](SceneObject&, SceneObject& middle) {
                                                       engine::Destroy(*middle.Find<BoneJoint>());
                                                   },
                                                   false, true},
                                           Removal{"OwnBodyDestroyedAtFrameEnd",
                                                   [](SceneObject&, SceneObject& middle) {
                                                       engine::Destroy(*middle.Find<Rigidbody>());
                                                   },
                                                   true, false}),
                         [](const ::testing::TestParamInfo<Removal>& info) {
                             return std::string(info.param.name);
                         });

// One bone hanging from a heavy, weightless one, both dynamic, by its top end; the hanging bone's
// twist axis points down.
class JointLimit : public PhysicsTest {
protected:
    JointLimit() {
        SceneObject& top = Make("Top", {0, 5, 0});
        Sphere(top, 0.1f);
        Rigidbody& topBody = top.Add<Rigidbody>();
        topBody.SetMass(1000.0f);
        topBody.SetUseGravity(false);
        SceneObject& bone = Make("Bone", {0, 4.7f, 0}, &top.GetTransform());
        Capsule(bone, 0.05f, 0.5f, 1);
        body = &bone.Add<Rigidbody>();
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        joint = &bone.Add<BoneJoint>();
        joint->SetConnectedBody(&topBody);
        joint->SetAnchor({0, 0.3f, 0});
        joint->SetAxis({0, -1, 0});
    }

    Rigidbody* body = nullptr;
    BoneJoint* joint = nullptr;
};

TEST_F(JointLimit, NewLimitsKeepTheRestPoseAndANewAnchorTakesItAgain) {
    joint->SetSwingLimit(60.0f);
    Step();
    body->AddForce({3, 0, 0}, engine::ForceMode::VelocityChange);
    Step(5);
    float bent = joint->SwingDegrees();
    ASSERT_GT(bent, 10.0f);
    joint->SetSwingLimit(80.0f);
    joint->SetTwistLimit(40.0f);
    EXPECT_TRUE(joint->HasRestPose());
    EXPECT_FLOAT_EQ(joint->SwingDegrees(), bent);

    joint->SetAnchor({0, 0.25f, 0});
    EXPECT_FALSE(joint->HasRestPose());
    EXPECT_EQ(joint->SwingDegrees(), 0.0f);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    Step();
    EXPECT_TRUE(joint->HasRestPose());
    EXPECT_LT(joint->SwingDegrees(), 2.0f) << "measured from the pose it was in when set";
}

struct LimitCase {
    const char* name;
    float swing;
    float twist;
};

class JointLimits : public JointLimit, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(JointLimits, AHardPushSwingsOrTwistsTheBoneUpToItsLimitAndNoFurther) {
    const LimitCase& c = GetParam();
    joint->SetSwingLimit(c.swing);
    joint->SetTwistLimit(c.twist);
    Step();
    // Flung sideways at its centre, as by a blow: about 16 radians a second about its anchor.
    body->AddForce({4.5f, 0, 2.2f}, engine::ForceMode::VelocityChange);
    float swing = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        swing = std::max(swing, joint->SwingDegrees());
    }
    // The limit starts pushing back in the last fifth of its range.
    EXPECT_LE(swing, c.swing + 5.0f);
    EXPECT_GE(swing, c.swing * 0.75f) << "the push reached the limit";

    // Spun hard about its own axis.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, -10, 0});
    float twist = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        twist = std::max(twist, joint->TwistDegrees());
    }
    EXPECT_LE(twist, c.twist + 5.0f);
    EXPECT_GE(twist, c.twist * 0.75f) << "the spin reached the limit";
    EXPECT_LT(glm::length(joint->AnchorWorld() - joint->ConnectedAnchorWorld()), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Limits, JointLimits,
                         ::testing::Values(LimitCase{"Narrow", 15.0f, 10.0f},
                                           LimitCase{"Shoulder", 70.0f, 30.0f},
                                           LimitCase{"Wide", 120.0f, 90.0f}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
