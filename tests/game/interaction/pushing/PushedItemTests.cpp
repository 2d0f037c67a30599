// The pushed item in the hero's world: a crate with a dynamic body on a floor of its own, pushed
// from its sides (the tests raise the sides' reports as the trigger raises them) with the real
// joystick, the hero's hands on a full-body solver. The facing test, the masked stick, the build,
// the hero's death and its speed, the pallet truck's report and the crate's height.

#include "tests/support/game/HeroWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ik/FullBodyIk.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/interaction/pushing/PushHelpers.h"
#include "game/interaction/pushing/PushedItem.h"
#include "game/map_travel/travel/PalletTrackItem.h"
#include "game/player/combat/Damagable.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/parts/PlayerIKController.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace push_tests {
namespace {

using Camera = CameraStateBase::CameraStates;
const glm::vec3 Floor{100.0f, 0.0f, 100.0f};
const glm::vec3 CrateAt{100.0f, 0.6f, 100.0f};

class PushedItemTest : public ::testing::Test {
protected:
    PushedItemTest() {
        RegisterGameTypes();
        w.StartAndPlace();
        engine::SceneObject& controls = engine::SceneObject::Create("Controls");
        controls.Add<ControllsController>();
        // The hero's hands: a solver on its model and the hero's IK part.
        solver = &w.rig->body.model->Add<engine::FullBodyIk>();
        ik = &w.rig->hero->Object().Add<PlayerIKController>();
        ik->fullBodyBipedIK = solver;
        ik->Init();
        w.rig->hero->playerIKController = ik;
        engine::SceneObject& ground = engine::SceneObject::Create("Crate Floor");
        ground.GetTransform().SetWorldPosition(Floor - glm::vec3(0.0f, 0.5f, 0.0f));
        ground.Add<engine::Collider>().SetSize({20.0f, 1.0f, 20.0f});
        w.world.StepFrames(1);
    }
    ~PushedItemTest() override { engine::Joystick::Release(); }

    // A crate with sides west (pushing +X) and north (pushing -Z); `built` false: its build part
    // has not been built yet.
    void MakeCrate(bool built = true) {
        engine::SceneObject& crate = engine::SceneObject::Create("Crate");
        crate.SetActive(false);
        crate.GetTransform().SetWorldPosition(CrateAt);
        body = &crate.Add<engine::Rigidbody>();
        body->SetMass(40.0f);
        crate.Add<engine::Collider>().SetSize({1.2f, 1.2f, 1.2f});
        build = &crate.Add<DecorationAnimationBulderPart>();
        engine::SceneObject& pushObject =
            engine::SceneObject::Create("Push", &crate.GetTransform());
        item = &pushObject.Add<PushedItem>();
        item->animationBulderPart = build;
        item->rigidbody = body;
        for (glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)}) {
            engine::SceneObject& side =
                engine::SceneObject::Create("Side", &pushObject.GetTransform());
            side.GetTransform().SetLocalPosition(-direction);
            auto& trigger = side.Add<InteractableAreaHelper>();
            engine::Transform& left =
                engine::SceneObject::Create("L", &crate.GetTransform()).GetTransform();
            engine::Transform& right =
                engine::SceneObject::Create("R", &crate.GetTransform()).GetTransform();
            item->directionTriggers.push_back({&trigger, direction, &left, &right});
        }
        crate.SetActive(true);
        if (built) {
            build->BuildPartsImmediatly();
        }
        Step(0.3);
    }
    InteractableAreaHelper& Side(std::size_t i) {
        return *item->directionTriggers[i].trigger.Get();
    }
    void Enter(std::size_t side) { Side(side).OnObjectAdd.Raise(*w.rig->marker); }
    void Leave(std::size_t side) { Side(side).OnObjectRemove.Raise(*w.rig->marker); }
    void Step(double seconds) { w.world.StepSeconds(seconds); }
    // The hero faces `degrees` off +X on the ground and stays so (its walking is off).
    void Face(float degrees) {
        w.rig->move->SetIsWork(false);
        const float yaw = glm::radians(90.0f - degrees);
        w.rig->hero->GetTransform().SetWorldRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
    glm::vec3 CratePosition() const { return body->GetTransform().WorldPosition(); }

    game_tests::HeroWorld w;
    engine::FullBodyIk* solver = nullptr;
    PlayerIKController* ik = nullptr;
    engine::Rigidbody* body = nullptr;
    DecorationAnimationBulderPart* build = nullptr;
    PushedItem* item = nullptr;
};

TEST_F(PushedItemTest, TheHerosFacingDecidesWhetherTheItemMovesAndWhetherTheHandsStayOn) {
    struct Case {
        float degreesOff;
        bool moves;
        float handsWeight;
    };
    for (const Case& c : {Case{0.0f, true, 1.0f}, Case{14.0f, true, 1.0f}, Case{20.0f, false, 1.0f},
                          Case{31.0f, false, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.degreesOff) + " degrees off");
        MakeCrate();
        Enter(0);
        Face(0.0f);
        engine::Joystick::Set({1.0f, 0.0f});
        Step(0.6); // the hands come on while it faces the side
        Face(c.degreesOff);
        const glm::vec3 before = CratePosition();
        Step(1.0);
        const float moved = CratePosition().x - before.x;
        if (c.moves) {
            EXPECT_NEAR(moved, item->moveSpeed * 1.0f, 0.2f) << "at the push speed";
        } else {
            EXPECT_NEAR(moved, 0.0f, 0.02f);
        }
        EXPECT_NEAR(solver->PositionWeight(), c.handsWeight, 1e-3f);
        EXPECT_TRUE(item->IsCanControll()) << "turning away keeps the push mode";
        engine::Joystick::Release();
        Leave(0);
        engine::Destroy(body->Object());
        Step(0.1);
    }
}

// A side whose push direction points against an axis (here -Z, the hero standing on +Z) moves the
// item away from the hero along that axis, never back into the hero.
TEST_F(PushedItemTest, ASideFacingAgainstItsAxisPushesTheItemAwayFromTheHero) {
    MakeCrate();
    Enter(1);
    Face(-90.0f); // facing -Z
    engine::Joystick::Set({0.0f, -1.0f});
    Step(0.6);
    const glm::vec3 before = CratePosition();
    Step(1.0);
    const glm::vec3 moved = CratePosition() - before;
    EXPECT_NEAR(moved.z, -item->moveSpeed * 1.0f, 0.2f) << "away from the hero, at the push speed";
    EXPECT_NEAR(moved.x, 0.0f, 0.01f) << "the side's mask keeps X";
}

TEST_F(PushedItemTest, AStickAtFortyFiveDegreesMovesItOnlyAlongTheSidesAxisAtItsShare) {
    MakeCrate();
    Enter(0);
    Face(0.0f);
    engine::Joystick::Set({std::sqrt(0.5f), std::sqrt(0.5f)});
    Step(0.2);
    const glm::vec3 before = CratePosition();
    Step(1.0);
    const glm::vec3 moved = CratePosition() - before;
    EXPECT_NEAR(moved.x, item->moveSpeed * std::sqrt(0.5f), 0.15f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f) << "the side's mask keeps Z";
    EXPECT_NEAR(CratePosition().y, CrateAt.y, 0.05f) << "the constant fall is held by the floor";
}

TEST_F(PushedItemTest, MountAndDismountSwapTheCameraTheSidesAndTheHerosSpeedPerkIncluded) {
    MakeCrate();
    PlayerMoveController& move = *w.rig->move;
    const float base = move.BaseMoveSpeed();
    Enter(0);
    EXPECT_EQ(w.camera->CurStateKey(), Camera::PushItemsFollow);
    EXPECT_FALSE(Side(1).Object().IsActiveSelf()) << "the other side is off";
    EXPECT_TRUE(Side(0).Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), item->moveSpeed);
    EXPECT_FALSE(w.rig->states->IsWork());
    EXPECT_EQ(solver->Effector(engine::IkHand::Left).target.Get(),
              item->directionTriggers[0].leftHandIKPos.Get());
    move.SetSpeedWithModifier(1.5f); // a speed perk rises while it pushes
    EXPECT_FLOAT_EQ(move.MoveSpeed(), item->moveSpeed * 1.5f);
    Leave(0);
    EXPECT_EQ(w.camera->CurStateKey(), Camera::PlayerFollow);
    EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), base);
    EXPECT_FLOAT_EQ(move.MoveSpeed(), base * 1.5f) << "the raised perk counts on the old base";
    EXPECT_TRUE(w.rig->states->IsWork());
    EXPECT_TRUE(Side(1).Object().IsActiveSelf()) << "every side works again";
    EXPECT_FALSE(item->IsCanControll());
}

TEST_F(PushedItemTest, TheHerosDeathWhilePushingLetsGoAndEverySideWorksAgain) {
    MakeCrate();
    PlayerMoveController& move = *w.rig->move;
    const float base = move.BaseMoveSpeed();
    Enter(0);
    ASSERT_TRUE(item->IsCanControll());
    w.rig->hitPoints->Damage(100000.0f, false);
    Step(0.1);
    EXPECT_FALSE(item->IsCanControll());
    EXPECT_EQ(w.camera->CurStateKey(), Camera::PlayerFollow);
    EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), base);
    EXPECT_FALSE(item->SelectedSide()) << "no exit comes from a dead hero's capsule";
    EXPECT_TRUE(Side(0).Object().IsActiveSelf());
    EXPECT_TRUE(Side(1).Object().IsActiveSelf());
    Step(5.0); // the respawn
    Enter(1);
    EXPECT_TRUE(item->IsCanControll()) << "another side can be taken";
}

// Holds that end with no exit from the side: the hero is teleported (his collider goes off and
// on) or the item is destroyed under him (a location load). Either way he gets his speed, state
// driver and camera back.
TEST_F(PushedItemTest, AHoldEndedWithoutAnExitGivesTheHeroBack) {
    enum class End { Teleport, ItemDestroyed };
    for (End end : {End::Teleport, End::ItemDestroyed}) {
        SCOPED_TRACE(end == End::Teleport ? "teleport" : "item destroyed");
        MakeCrate();
        PlayerMoveController& move = *w.rig->move;
        const float base = move.BaseMoveSpeed();
        Enter(0);
        ASSERT_TRUE(item->IsCanControll());
        if (end == End::Teleport) {
            w.rig->hero->TeleportPlayer(Floor + glm::vec3(8.0f, 0.0f, 8.0f));
            EXPECT_FALSE(item->IsCanControll());
            EXPECT_FALSE(item->SelectedSide());
            EXPECT_TRUE(Side(1).Object().IsActiveSelf()) << "every side works again";
        }
        engine::Destroy(body->Object()); // in the teleport's round, only the next round's room
        Step(0.1);
        EXPECT_EQ(w.camera->CurStateKey(), Camera::PlayerFollow);
        EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), base);
        EXPECT_TRUE(w.rig->states->IsWork());
    }
}

// The hero's collider switched off and on while he holds (the map does it) reports the side's
// enter again: the hold is re-applied, and the speed given back is still his own.
TEST_F(PushedItemTest, ASecondEnterWhileHoldingKeepsTheSpeedToGiveBack) {
    MakeCrate();
    PlayerMoveController& move = *w.rig->move;
    const float base = move.BaseMoveSpeed();
    ASSERT_NE(base, item->moveSpeed);
    Enter(0);
    Enter(0);
    EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), item->moveSpeed);
    Leave(0);
    EXPECT_FLOAT_EQ(move.BaseMoveSpeed(), base);
}

TEST_F(PushedItemTest, AnUnbuiltItemCanBeHeldButMovesOnlyOnceBuilt) {
    MakeCrate(false);
    EXPECT_FALSE(item->IsWork());
    Enter(0);
    Face(0.0f);
    engine::Joystick::Set({1.0f, 0.0f});
    Step(0.5);
    EXPECT_TRUE(item->IsCanControll());
    EXPECT_NEAR(CratePosition().x, CrateAt.x, 1e-3f);
    build->BuildPartsImmediatly();
    Step(0.5);
    EXPECT_TRUE(item->IsWork());
    EXPECT_GT(CratePosition().x, CrateAt.x + 1.0f);
}

TEST_F(PushedItemTest, APalletTruckTakingTheItemEndsThePushingUntilTheNextLoad) {
    MakeCrate();
    engine::SceneObject& palletObject = engine::SceneObject::Create("Pallet");
    palletObject.SetActive(false);
    auto& marker = palletObject.Add<InteractableObjectMarkerBase>();
    auto& pallet = palletObject.Add<PalletTrackItem>();
    pallet.objectMarker = &marker;
    auto& connector = palletObject.Add<PalletTrackItemConnector>();
    connector.palletTrackItem = &pallet;
    connector.pushedItem = item;
    palletObject.SetActive(true);
    Enter(0);
    pallet.InteractableControll(true);
    EXPECT_TRUE(item->IsCanControll()) << "a report of true does nothing";
    EXPECT_TRUE(item->Object().IsActiveSelf());
    pallet.InteractableControll(false);
    EXPECT_FALSE(pallet.IsInteractable());
    EXPECT_FALSE(item->IsCanControll()) << "the pushing hero is let go";
    EXPECT_FALSE(item->Object().IsActiveSelf());
    EXPECT_FALSE(Side(0).Object().IsActiveSelf());
    EXPECT_FALSE(Side(1).Object().IsActiveSelf());
    EXPECT_EQ(w.camera->CurStateKey(), Camera::PlayerFollow);
    pallet.InteractableControll(true);
    EXPECT_TRUE(pallet.IsInteractable());
    EXPECT_FALSE(item->Object().IsActiveSelf()) << "until the location loads again";
}

TEST_F(PushedItemTest, TheCameraTargetFollowsTheItemWhilePushed) {
    MakeCrate();
    ASSERT_NE(item->CameraTarget(), nullptr);
    EXPECT_EQ(item->CameraTarget()->Object().Name(), "CameraTarget");
    Enter(0);
    Face(0.0f);
    engine::Joystick::Set({1.0f, 0.0f});
    Step(0.5);
    EXPECT_LT(glm::distance(item->CameraTarget()->WorldPosition(), CratePosition()), 0.1f);
}

} // namespace
} // namespace push_tests
