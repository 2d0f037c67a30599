// The hero's hand IK over the full-body solver on the fighter rig's model: the start at weight 0,
// the weight changes and their replacement, and the hand targets reaching the solver's pass.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/ik/FullBodyIk.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/player/parts/PlayerIKController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace game_tests {
namespace {

// Weight changes and hand targets go in through a PlayerIKController on the hero's root and are
// read back from the FullBodyIk solver on the model below it. The fixture builds the hero from
// demo content and steps one frame, but leaves Init() to each test, so the state before it can be
// checked. A weight change runs over the following frames, which the tests count at 60 per second.
// Targets are set on the solver at once, yet show in its applied pass only while the weight is
// above zero. A last test runs the same calls on a hero without a solver.
class PlayerIK : public ::testing::Test {
protected:
    PlayerIK() {
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        demo = std::make_unique<engine::ContentFolder>(DemoContentPath());
        body = std::make_unique<CharacterRig>(*demo, "Hero");
        solver = &body->model->Add<engine::FullBodyIk>();
        // The effectors' own weights are content; the controller drives the solver's weight.
        solver->SetEffector(engine::IkHand::Left, nullptr, 1.0f, 1.0f);
        // Neither hand has a target yet, so a goal seen in a later pass must have come through the
        // controller.
        solver->SetEffector(engine::IkHand::Right, nullptr, 1.0f, 0.0f);
        ik = &body->root->Add<PlayerIKController>();
        body->Initialize();
        world.StepFrames(1);
    }
    // The fixed step turns frame counts into times: 15 frames are a quarter of a second.
    void Frames(int count) { world.StepFrames(count, 1.0 / 60.0); }

    GameTestWorld world;
    engine::LogCapture log;
    // Members are destroyed in reverse order, so the rig goes before the content folder it was
    // built from, and both go before the world.
    std::unique_ptr<engine::ContentFolder> demo;
    std::unique_ptr<CharacterRig> body;
    engine::FullBodyIk* solver = nullptr;
    PlayerIKController* ik = nullptr;
};

TEST_F(PlayerIK, InitFindsTheSolverAndStartsAtWeightZero) {
    // The weight must be 1 beforehand, or the 0 after Init() would not prove that Init() wrote it.
    ASSERT_EQ(solver->PositionWeight(), 1.0f) << "the solver's own default";
    ik->Init();
    EXPECT_EQ(ik->fullBodyBipedIK.Get(), solver) << "found on the model below the hero";
    EXPECT_EQ(solver->PositionWeight(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(PlayerIK, AWeightChangeTakesItsTimeAndAZeroTimeTakesAThousandthOfASecond) {
    ik->Init();
    struct Case {
        float target, time;
        int framesHalfway; // frames after which the weight is between start and target; 0: none
    };
    // The cases chain, each starting at the weight the previous one reached: 0 to 1, back to 0, up
    // to 1, then down to 0.25.
    for (const Case c :
         {Case{1.0f, 0.0f, 0}, Case{0.0f, -1.0f, 0}, Case{1.0f, 0.5f, 15}, Case{0.25f, 1.0f, 30}}) {
        SCOPED_TRACE("to " + std::to_string(c.target) + " in " + std::to_string(c.time));
        const float start = solver->PositionWeight();
        ik->SetIKWeight(c.target, c.time);
        if (c.framesHalfway > 0) {
            Frames(c.framesHalfway);
            const float w = solver->PositionWeight();
            // The bounds are loose on purpose: the weight has left its start and not yet arrived,
            // whatever curve it follows.
            EXPECT_GT(std::abs(w - start), 0.05f);
            EXPECT_GT(std::abs(w - c.target), 0.01f);
        }
        Frames(1);
        if (c.framesHalfway == 0) {
            // Zero and negative times both count as 0.001 s, far below the frame's 0.0167 s, so
            // one frame completes the change.
            EXPECT_FLOAT_EQ(solver->PositionWeight(), c.target) << "0.001 s is within one frame";
        }
        // This carries the timed cases past their end: 15 + 1 + 16 = 32 frames for the 30 of half
        // a second, 30 + 1 + 31 = 62 for the 60 of a full one.
        Frames(c.framesHalfway + 1);
        EXPECT_FLOAT_EQ(solver->PositionWeight(), c.target);
    }
}

TEST_F(PlayerIK, ANewWeightChangeStopsTheRunningOne) {
    ik->Init();
    ik->SetIKWeight(1.0f, 2.0f);
    // Half a second into a change of two, so the first change is still under way when the next one
    // starts.
    Frames(30);
    const float reached = solver->PositionWeight();
    ASSERT_GT(reached, 0.1f);
    ik->SetIKWeight(0.0f, 1.0f);
    float last = reached;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // The old change heads for 1; were it still running, it would push the weight up in some
        // frame.
        EXPECT_LE(solver->PositionWeight(), last) << "frame " << i << ": only the new one runs";
        last = solver->PositionWeight();
    }
    EXPECT_EQ(solver->PositionWeight(), 0.0f);

    // Now the replaced change is the longer one. Left alone, it would end at 1 well within the 90
    // frames that follow, so a steady 0.5 shows it was stopped.
    ik->SetIKWeight(1.0f, 1.0f);
    Frames(10);
    ik->SetIKWeight(0.5f, 0.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(solver->PositionWeight(), 0.5f) << "the longer first change was stopped";
}

TEST_F(PlayerIK, HandTargetsReachTheSolversPass) {
    ik->Init();
    engine::SceneObject& handle = engine::SceneObject::Create("Crate Handle Left");
    handle.GetTransform().SetWorldPosition({1.0f, 1.2f, 0.5f});
    engine::SceneObject& other = engine::SceneObject::Create("Crate Handle Right");
    other.GetTransform().SetWorldPosition({-1.0f, 1.2f, 0.5f});
    ik->SetLeftHandTarget(&handle.GetTransform());
    ik->SetRightHandTarget(&other.GetTransform());
    EXPECT_EQ(solver->Effector(engine::IkHand::Left).target.Get(), &handle.GetTransform());
    EXPECT_EQ(solver->Effector(engine::IkHand::Right).target.Get(), &other.GetTransform());

    Frames(2);
    EXPECT_FALSE(solver->LastApplied().leftHand.has_value()) << "at weight 0 the hands stay";
    ik->SetIKWeight(1.0f, 0.0f);
    // Two frames leave room for the weight to arrive and for a pass to be solved with it.
    Frames(2);
    const engine::AppliedIkPass& pass = solver->LastApplied();
    ASSERT_TRUE(pass.leftHand.has_value());
    ASSERT_TRUE(pass.rightHand.has_value());
    EXPECT_EQ(pass.leftHand->goalPosition, glm::vec3(1.0f, 1.2f, 0.5f));
    EXPECT_EQ(pass.rightHand->goalPosition, glm::vec3(-1.0f, 1.2f, 0.5f));
    EXPECT_FLOAT_EQ(pass.leftHand->positionWeight, 1.0f);

    ik->SetLeftHandTarget(nullptr);
    Frames(1);
    // Only the left target was taken away; the right hand's goal must survive it.
    EXPECT_FALSE(solver->LastApplied().leftHand.has_value()) << "no target, no reach";
    EXPECT_TRUE(solver->LastApplied().rightHand.has_value());
}

TEST(PlayerIKWithoutSolver, InitSaysSoAndTheOtherCallsDoNoHarm) {
    GameTestWorld world;
    engine::LogCapture log;
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    PlayerIKController& ik = hero.Add<PlayerIKController>();
    ik.Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no full-body solver"), 1u);
    engine::SceneObject& handle = engine::SceneObject::Create("Handle");
    ik.SetLeftHandTarget(&handle.GetTransform());
    ik.SetRightHandTarget(&handle.GetTransform());
    ik.SetIKWeight(1.0f, 0.5f);
    // The frames give a weight change the chance to run, so one that reached for the missing
    // solver would show up.
    world.StepFrames(60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace game_tests
