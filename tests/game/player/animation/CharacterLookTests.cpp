// The upper-body look of a character: the look points hung under the root, the spine target under
// the head point, its drift toward the look target (or back to one unit ahead) once per animator
// step whichever layers are weighted, and the spine turning only while the look is on.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/startup/RegisterGame.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <memory>

namespace game_tests {
namespace {

// Checks the upper-body look one animator step at a time, against the formula for how far the
// spine target should have moved. Each test builds its own rig and initialises it, which creates
// the spine target, and then sets or clears the look target and steps frames of fixed length. The
// drift of the target and the turning of the spine are checked separately, because switching the
// look off stops only the turning.
constexpr double Frame = 1.0 / 60.0;
// The share of the remaining way the spine target goes in one frame: clamp01(frame time x 5).
constexpr float FrameShare = static_cast<float>(Frame) * 5.0f;

class CharacterLookTest : public ::testing::Test {
protected:
    CharacterLookTest() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        content = std::make_unique<engine::ContentFolder>(DemoContentPath());
        world.StepFrames(1);
        // One fixed point to the character's right serves as the look target. The fixture keeps a
        // plain pointer and does not delete the object, which lives in the world's scene.
        enemy = &engine::SceneObject::Create("Enemy");
        enemy->GetTransform().SetWorldPosition({5.0f, 1.7f, 0.0f});
    }
    void Frames(int count) { world.StepFrames(count, Frame); }
    static glm::quat Spine(const CharacterRig& rig) {
        return rig.animator->FindBone(CharacterAnimationController::SpineBone)->LocalRotation();
    }
    // For a turn about the vertical, y is the sine of half the angle, so the limit of 0.001 lies
    // near 0.1 degrees: above rounding noise, below any visible turn.
    static bool Turned(const glm::quat& spine) { return std::abs(spine.y) > 1e-3f; }

    GameTestWorld world;
    std::unique_ptr<engine::ContentFolder> content;
    engine::SceneObject* enemy = nullptr;
};

TEST_F(CharacterLookTest, InitialisationHangsTheLookPointsUnderTheRootAndTheTargetAheadOfTheHead) {
    CharacterRig rig(*content);
    // The parent is checked before initialisation too, so the check after it proves a move and not
    // just the way the rig was built.
    ASSERT_EQ(rig.lookPoints->GetTransform().Parent(), &rig.model->GetTransform());
    rig.Initialize();
    EXPECT_EQ(rig.lookPoints->GetTransform().Parent(), &rig.root->GetTransform())
        << "the look points follow the root, not the animated model";
    engine::Transform* head = rig.animation->HeadPoint();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Object().Name(), "Head");
    engine::Transform* target = rig.animation->GeneratedSpineLookTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Object().Name(), "GeneratedSpineTarget");
    EXPECT_EQ(target->Parent(), head);
    EXPECT_EQ(target->LocalPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(CharacterLookTest, TheLookRunsOncePerStepWhicheverLayersAreWeighted) {
    struct Case {
        const char* name;
        float baseWeight;
        float upperWeight;
    };
    // In the last case a drift run once per weighted layer would cover 23/144 of the way, about
    // 0.16, instead of 1/12, about 0.083. Over some five units that is far beyond the tolerance.
    const Case cases[] = {
        {"the base layer only", 1.0f, 0.0f},
        {"the upper layer only", 0.0f, 1.0f},
        {"both layers: still one step of drift", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRig rig(*content, c.name);
        rig.Initialize();
        rig.animator->SetLayerWeight(0, c.baseWeight);
        rig.animator->SetLayerWeight(1, c.upperWeight);
        rig.animation->SetBodyLookTarget(&enemy->GetTransform());
        engine::Transform& target = *rig.animation->GeneratedSpineLookTarget();
        // World positions are used because the spine target hangs under the head, while the enemy
        // stands free in the scene.
        const glm::vec3 before = target.WorldPosition();
        Frames(1);
        const glm::vec3 expected =
            before + (enemy->GetTransform().WorldPosition() - before) * FrameShare;
        EXPECT_NEAR(glm::distance(target.WorldPosition(), expected), 0.0f, 1e-4f);
        EXPECT_TRUE(Turned(Spine(rig))) << "the spine turned toward it";
        EXPECT_GT(rig.model->GetTransform().Forward().x, 0.0f) << "and so did the model";
        // The rig is removed, and a frame stepped, so that the next case runs with only its own
        // character.
        engine::Destroy(*rig.root);
        Frames(1);
    }
}

TEST_F(CharacterLookTest, WithTheLookOffTheSpineStaysWhileTheTargetStillDrifts) {
    struct Case {
        const char* name;
        std::function<void(CharacterAnimationController&)> stop;
        std::function<void(CharacterAnimationController&)> restart;
    };
    const Case cases[] = {
        {"a key without body look, then one with it",
         [](CharacterAnimationController& a) { a.SetAnimation(AnimationKeys::TrashCollect); },
         [](CharacterAnimationController& a) {
             a.SetAnimation(AnimationKeys::Run);
         }},
        {"the look switched off and on",
         [](CharacterAnimationController& a) { a.BodyLookControll(false); },
         [](CharacterAnimationController& a) {
             a.BodyLookControll(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRig rig(*content, c.name);
        rig.Initialize();
        rig.animation->SetBodyLookTarget(&enemy->GetTransform());
        c.stop(*rig.animation);
        EXPECT_FALSE(rig.animation->IsLookToTarget());
        const glm::vec3 before = rig.animation->GeneratedSpineLookTarget()->WorldPosition();
        Frames(30);
        EXPECT_FALSE(Turned(Spine(rig))) << "the spine does not turn";
        // Thirty frames cover about 93 percent of the way to the enemy, so one unit is an easy
        // bound.
        EXPECT_GT(glm::distance(rig.animation->GeneratedSpineLookTarget()->WorldPosition(), before),
                  1.0f)
            << "the spine target goes on drifting";
        c.restart(*rig.animation);
        EXPECT_TRUE(rig.animation->IsLookToTarget());
        // A single frame is enough. The target kept drifting while the look was off, so the spine
        // has a well-turned direction to take up immediately.
        Frames(1);
        EXPECT_TRUE(Turned(Spine(rig))) << "turning again";
        engine::Destroy(*rig.root);
        Frames(1);
    }
}

TEST_F(CharacterLookTest, WithoutALookTargetTheSpineTargetDriftsBackToOneUnitAhead) {
    CharacterRig rig(*content);
    rig.Initialize();
    engine::Transform& target = *rig.animation->GeneratedSpineLookTarget();
    rig.animation->SetBodyLookTarget(&enemy->GetTransform());
    Frames(60);
    // The target has to be well away from its resting place first, or the way back would show
    // nothing.
    ASSERT_GT(glm::distance(target.LocalPosition(), glm::vec3(0.0f, 0.0f, 1.0f)), 2.0f);

    rig.animation->SetBodyLookTarget(nullptr);
    // The way back is measured in local space, unlike the drift toward an enemy, because the
    // resting place is defined relative to the head: one unit along its forward axis.
    const glm::vec3 before = target.LocalPosition();
    Frames(1);
    const glm::vec3 expected = before + (glm::vec3(0.0f, 0.0f, 1.0f) - before) * FrameShare;
    EXPECT_NEAR(glm::distance(target.LocalPosition(), expected), 0.0f, 1e-4f);
    // After 180 more frames about 0.0000002 of the distance is left, so the limit of 0.001 holds
    // however far the target had gone.
    Frames(180);
    EXPECT_NEAR(glm::distance(target.LocalPosition(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.model->GetTransform().Forward().z, 1.0f, 1e-3f) << "facing ahead again";
}

} // namespace
} // namespace game_tests
