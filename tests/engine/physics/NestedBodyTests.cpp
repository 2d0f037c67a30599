// Bodies on nested transforms, as a character's bones are: dynamic bodies under dynamic bodies
// write their world poses back whatever order they joined in, and kinematic bodies under a
// moving parent are simulated where their transform now is.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <glm/geometric.hpp>

#include <cmath>

#include <string>

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using physics_test::PhysicsTest;

struct NestedCase {
    const char* name;
    bool childJoinsFirst;
    bool parentSpins; // without gravity, about world up; otherwise both fall
};

class NestedDynamicBodies : public PhysicsTest, public ::testing::WithParamInterface<NestedCase> {};

// A child body is simulated on its own: after each step its world pose is the one the simulation
// gave it, not that pose carried along once more by its parent's move.
TEST_P(NestedDynamicBodies, TheChildsWorldPoseIsItsOwnAfterEveryStep) {
    const NestedCase& c = GetParam();
    SceneObject& parent = Make("Parent", {0, 5, 0});
    Box(parent, glm::vec3(0.5f));
    SceneObject& child = Make("Child", {2, 5, 0}, &parent.GetTransform());
    Box(child, glm::vec3(0.5f));
    Rigidbody* parentBody = nullptr;
    Rigidbody* childBody = nullptr;
    if (c.childJoinsFirst) {
        childBody = &child.Add<Rigidbody>();
        parentBody = &parent.Add<Rigidbody>();
    } else {
        parentBody = &parent.Add<Rigidbody>();
        childBody = &child.Add<Rigidbody>();
    }
    // A body on its own, to say where the child should be.
    SceneObject& free = Make("Free", {4, 5, 0});
    Box(free, glm::vec3(0.5f));
    Rigidbody& freeBody = free.Add<Rigidbody>();
    if (c.parentSpins) {
        parentBody->SetUseGravity(false);
        childBody->SetUseGravity(false);
        freeBody.SetUseGravity(false);
        parentBody->SetAngularDrag(0.0f);
        parentBody->SetAngularVelocity({0, 2, 0});
    }

    for (int step = 1; step <= 25; ++step) {
        Step();
        ASSERT_LT(free.GetTransform().WorldPosition().y, c.parentSpins ? 5.01f : 5.0f);
        glm::vec3 expected = free.GetTransform().WorldPosition() - glm::vec3(2, 0, 0);
        glm::vec3 at = child.GetTransform().WorldPosition();
        ASSERT_LT(glm::length(at - expected), 1e-3f)
            << "step " << step << " at " << at.x << ", " << at.y << ", " << at.z;
        ASSERT_GT(std::abs(glm::dot(child.GetTransform().WorldRotation(), glm::quat(1, 0, 0, 0))),
                  1.0f - 1e-4f)
            << "step " << step;
    }
    if (c.parentSpins) {
        // The parent did turn: the child's local pose was recomputed against it.
        EXPECT_LT(std::abs(glm::dot(parent.GetTransform().WorldRotation(), glm::quat(1, 0, 0, 0))),
                  0.95f);
    }
}

INSTANTIATE_TEST_SUITE_P(JoinOrders, NestedDynamicBodies,
                         ::testing::Values(NestedCase{"ParentFirstFalling", false, false},
                                           NestedCase{"ChildFirstFalling", true, false},
                                           NestedCase{"ParentFirstSpinning", false, true},
                                           NestedCase{"ChildFirstSpinning", true, true}),
                         [](const ::testing::TestParamInfo<NestedCase>& info) {
                             return std::string(info.param.name);
                         });

// How the parent of a kinematic deck moves.
enum class ParentMotion { KinematicMoves, TransformSetEachFrame, FallingDynamicBody };

class KinematicUnderMovingParent : public PhysicsTest,
                                   public ::testing::WithParamInterface<ParentMotion> {};

// A ball rests on a kinematic deck whose parent goes down a metre: the simulated deck must go
// with it, or the ball would stay up on where the deck was.
TEST_P(KinematicUnderMovingParent, ABallOnTheDeckGoesDownWithIt) {
    const ParentMotion motion = GetParam();
    SceneObject& lift = Make("Lift", {0, 0, 0});
    Rigidbody* liftBody = nullptr;
    if (motion == ParentMotion::KinematicMoves) {
        liftBody = &Kinematic(lift);
    } else if (motion == ParentMotion::FallingDynamicBody) {
        liftBody = &lift.Add<Rigidbody>();
        liftBody->SetUseGravity(false); // until the ball has settled
    }
    SceneObject& deck = Make("Deck", {0, 0, 0}, &lift.GetTransform());
    Box(deck, {4, 0.2f, 4});
    Kinematic(deck);
    SceneObject& ball = Make("Ball", {0, 0.6f, 0});
    Sphere(ball, 0.5f);
    ball.Add<Rigidbody>();
    Step(25); // settled on the deck
    ASSERT_NEAR(ball.GetTransform().WorldPosition().y, 0.6f, 0.05f);
    if (motion == ParentMotion::FallingDynamicBody) {
        liftBody->SetUseGravity(true);
    }

    for (int step = 1; step <= 50; ++step) {
        if (motion == ParentMotion::KinematicMoves) {
            liftBody->MovePosition({0, -0.02f * static_cast<float>(step), 0});
        } else if (motion == ParentMotion::TransformSetEachFrame) {
            lift.GetTransform().SetWorldPosition({0, -0.02f * static_cast<float>(step), 0});
        }
        Step();
    }
    float deckY = deck.GetTransform().WorldPosition().y;
    ASSERT_LT(deckY, -0.9f);
    // The simulated deck takes its transform's pose at the next step: it may lag one step's
    // travel of the parent behind.
    float lag =
        motion == ParentMotion::FallingDynamicBody ? -liftBody->Velocity().y * 0.02f : 0.02f;
    float ballY = ball.GetTransform().WorldPosition().y;
    EXPECT_GT(ballY, deckY + 0.55f);
    EXPECT_LT(ballY, deckY + 0.65f + lag);
}

INSTANTIATE_TEST_SUITE_P(Motions, KinematicUnderMovingParent,
                         ::testing::Values(ParentMotion::KinematicMoves,
                                           ParentMotion::TransformSetEachFrame,
                                           ParentMotion::FallingDynamicBody),
                         [](const ::testing::TestParamInfo<ParentMotion>& info) {
                             switch (info.param) {
                             case ParentMotion::KinematicMoves:
                                 return std::string("KinematicMoves");
                             case ParentMotion::TransformSetEachFrame:
                                 return std::string("TransformSetEachFrame");
                             case ParentMotion::FallingDynamicBody:
                                 return std::string("FallingDynamicBody");
                             }
                             return std::string();
                         });

} // namespace
