// The ragdoll switch of a character model: what it collects when it wakes, and what switching on
// and off does to the animator, the colliders and the bodies, destroyed parts included.

#include "tests/support/game/GameTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/RagdollEnabler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game_tests {
namespace {

// A model with an animator, a capsule and a body; a spine (box and body) below it, an arm (box
// and body) switched off and a hand (box only) below the arm. Everything starts enabled and
// dynamic with gravity, the animator off, so that the wake's switch shows.
class Ragdoll : public ::testing::Test {
protected:
    Ragdoll() {
        model = &engine::SceneObject::Create("Model");
        model->SetActive(false);
        animator = &model->Add<engine::Animator>();
        animator->SetEnabled(false);
        Part(*model, true);
        spine = &Child("Spine", *model, true);
        arm = &Child("Arm", *spine, true);
        arm->SetActive(false);
        Child("Hand", *arm, false);
        ragdoll = &model->Add<RagdollEnabler>();
        model->SetActive(true);
    }
    engine::SceneObject& Child(const char* name, engine::SceneObject& parent, bool withBody) {
        engine::SceneObject& child = engine::SceneObject::Create(name, &parent.GetTransform());
        Part(child, withBody);
        return child;
    }
    void Part(engine::SceneObject& object, bool withBody) {
        colliders.push_back(&object.Add<engine::Collider>());
        if (withBody) {
            engine::Rigidbody& body = object.Add<engine::Rigidbody>();
            body.SetKinematic(false);
            body.SetUseGravity(true);
            bodies.push_back(&body);
        }
    }
    // Every collected part in the ragdoll's state (on) or the animated state (off).
    void ExpectRagdoll(bool on) {
        EXPECT_EQ(ragdoll->IsRagdollOn(), on);
        EXPECT_EQ(animator->IsEnabled(), !on);
        for (engine::Collider* c : colliders) {
            EXPECT_EQ(c->IsEnabled(), on) << c->Object().Name();
        }
        for (engine::Rigidbody* b : bodies) {
            EXPECT_EQ(b->IsKinematic(), !on) << b->Object().Name();
            EXPECT_EQ(b->UsesGravity(), on) << b->Object().Name();
        }
    }

    GameTestWorld world;
    engine::LogCapture log;
    engine::SceneObject* model = nullptr;
    engine::SceneObject* spine = nullptr;
    engine::SceneObject* arm = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Rigidbody*> bodies;
    RagdollEnabler* ragdoll = nullptr;
};

TEST_F(Ragdoll, AtWakeItCollectsTheWholeModelSwitchedOffPartsIncludedAndStartsAnimated) {
    EXPECT_EQ(ragdoll->ColliderCount(), 4u);
    EXPECT_EQ(ragdoll->RigidbodyCount(), 3u);
    ExpectRagdoll(false);
}

TEST_F(Ragdoll, OnHandsTheModelToPhysicsAndOffBackToTheAnimator) {
    ragdoll->EnableRagdoll();
    ExpectRagdoll(true);
    world.StepFrames(3);
    ExpectRagdoll(true);
    ragdoll->DisableRagdoll();
    ExpectRagdoll(false);
    ragdoll->DisableRagdoll();
    ExpectRagdoll(false);
    ragdoll->EnableRagdoll();
    ExpectRagdoll(true);
}

TEST_F(Ragdoll, DestroyedPartsAreSkippedAndLaterPartsAreNotCollected) {
    // The arm goes with its hand, and the spine loses its body; the test forgets them too.
    engine::Rigidbody* spineBody = spine->Find<engine::Rigidbody>();
    const std::vector<engine::Collider*> goneColliders =
        arm->FindAllInChildren<engine::Collider>(true);
    const std::vector<engine::Rigidbody*> goneBodies = {arm->Find<engine::Rigidbody>(), spineBody};
    std::erase_if(colliders, [&](engine::Collider* c) {
        return std::find(goneColliders.begin(), goneColliders.end(), c) != goneColliders.end();
    });
    std::erase_if(bodies, [&](engine::Rigidbody* b) {
        return std::find(goneBodies.begin(), goneBodies.end(), b) != goneBodies.end();
    });
    ASSERT_EQ(colliders.size(), 2u);
    ASSERT_EQ(bodies.size(), 1u);
    engine::Destroy(*arm);
    engine::Destroy(*spineBody);
    world.StepFrames(1);
    engine::Collider& later =
        engine::SceneObject::Create("Shield", &spine->GetTransform()).Add<engine::Collider>();

    ragdoll->EnableRagdoll();
    ExpectRagdoll(true);
    ragdoll->DisableRagdoll();
    ExpectRagdoll(false);
    EXPECT_TRUE(later.IsEnabled()) << "a part added after the wake is left as it was made";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A ragdoll switch on a character's root (beside its mover) must not take the mover with the
// limbs: the character would leave the world while it is still animated.
TEST(RagdollOnARoot, TheCharactersMoverIsNoLimbAndStaysOn) {
    GameTestWorld world;
    engine::SceneObject& root = engine::SceneObject::Create("Character");
    root.SetActive(false);
    auto& mover = root.Add<engine::CharacterController>();
    engine::SceneObject& limb = engine::SceneObject::Create("Limb", &root.GetTransform());
    auto& bone = limb.Add<engine::Collider>();
    RagdollEnabler& ragdoll = root.Add<RagdollEnabler>();
    root.SetActive(true);
    EXPECT_EQ(ragdoll.ColliderCount(), 1u);
    EXPECT_TRUE(mover.IsEnabled());
    EXPECT_FALSE(bone.IsEnabled());
    ragdoll.EnableRagdoll();
    EXPECT_TRUE(mover.IsEnabled());
    EXPECT_TRUE(bone.IsEnabled());
    ragdoll.DisableRagdoll();
    EXPECT_TRUE(mover.IsEnabled()) << "the mover is left as it was";
}

} // namespace
} // namespace game_tests
