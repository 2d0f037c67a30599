// The force area over the real physics step: loose bodies listed per collider inside and pushed
// away from its centre every step; kinematic bodies left alone; bodies that leave the world
// inside dropped without an exit.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/pushing/PushHelpers.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace push_tests {
namespace {

class ForceAreaTest : public ::testing::Test {
protected:
    ForceAreaTest() {
        RegisterGameTypes();
        engine::SceneObject& object = engine::SceneObject::Create("Force Area");
        object.Add<engine::Collider>().SetSize({6.0f, 6.0f, 6.0f});
        object.Find<engine::Collider>()->SetTrigger(true);
        area = &object.Add<ForceArea>();
        area->addForce = 10.0f;
    }
    // A loose body of 1 kg without gravity, `colliders` small boxes on it (the second on a child).
    engine::Rigidbody& Body(const std::string& name, glm::vec3 at, int colliders,
                            bool kinematic = false) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        auto& body = object.Add<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetKinematic(kinematic);
        object.Add<engine::Collider>().SetSize({0.4f, 0.4f, 0.4f});
        for (int i = 1; i < colliders; ++i) {
            engine::SceneObject& part = engine::SceneObject::Create("Part", &object.GetTransform());
            part.GetTransform().SetLocalPosition({0.0f, 0.5f * i, 0.0f});
            part.Add<engine::Collider>().SetSize({0.4f, 0.4f, 0.4f});
        }
        return body;
    }
    // Whole physics steps.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Engine().Step(0.02);
        }
    }

    game_tests::GameTestWorld world;
    ForceArea* area = nullptr;
};

TEST_F(ForceAreaTest, EachColliderInsideListsItsBodySoABodyWithTwoIsPushedTwice) {
    engine::Rigidbody& one = Body("One", {1.0f, 0.0f, 0.0f}, 1);
    engine::Rigidbody& two = Body("Two", {-1.0f, 0.0f, 0.0f}, 2);
    Steps(2);
    ASSERT_EQ(area->ListedCount(), 3u);
    Steps(5);
    const glm::vec3 v1 = one.Velocity();
    const glm::vec3 v2 = two.Velocity();
    EXPECT_GT(v1.x, 0.0f) << "away from the centre";
    EXPECT_LT(v2.x, 0.0f);
    EXPECT_NEAR(-v2.x / v1.x, 2.0f, 0.1f) << "pushed twice per step";
}

TEST_F(ForceAreaTest, KinematicBodiesAreNotListedAndBodiesGoneInsideAreDropped) {
    engine::Rigidbody& still = Body("Kinematic", {0.0f, 0.0f, 1.0f}, 1, true);
    engine::Rigidbody& gone = Body("Gone", {1.0f, 0.0f, 0.0f}, 1);
    engine::Rigidbody& off = Body("Off", {-1.0f, 0.0f, 0.0f}, 1);
    Steps(2);
    EXPECT_EQ(area->ListedCount(), 2u) << "the kinematic body is left alone";
    EXPECT_EQ(still.GetTransform().WorldPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
    engine::Destroy(gone.Object());
    off.Object().SetActive(false);
    Steps(2);
    EXPECT_EQ(area->ListedCount(), 0u) << "no exit came; the step dropped them";
    const glm::vec3 kept = off.GetTransform().WorldPosition();
    off.Object().SetActive(true);
    off.SetVelocity(glm::vec3(0.0f)); // what it kept from its earlier pushes
    Steps(2);
    EXPECT_EQ(area->ListedCount(), 1u) << "back in the world, it enters again";
    EXPECT_LT(off.Velocity().x, 0.0f) << "pushed away from the centre again";
    EXPECT_LT(off.GetTransform().WorldPosition().x, kept.x + 1e-4f);
}

TEST_F(ForceAreaTest, ABodyThatLeavesIsTakenOutOnceAndPushedNoMore) {
    engine::Rigidbody& body = Body("Leaving", {2.0f, 0.0f, 0.0f}, 1);
    Steps(2);
    ASSERT_EQ(area->ListedCount(), 1u);
    body.GetTransform().SetWorldPosition({20.0f, 0.0f, 0.0f});
    Steps(2); // the exit is sensed after the step that moved it
    EXPECT_EQ(area->ListedCount(), 0u);
    body.SetVelocity(glm::vec3(0.0f));
    Steps(3);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-4f) << "outside, nothing pushes it";
}

} // namespace
} // namespace push_tests
