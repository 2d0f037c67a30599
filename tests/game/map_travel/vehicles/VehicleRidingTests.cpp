// Riding the cart, the pallet truck and the boat with the real hero: the mount and dismount
// orders (camera set then locked, unlocked then switched), the dismount button offered only while
// the stick rests, the forced dismounts of a load, a level-up and a hit for each vehicle, the
// cart's RunSpeed, the collider lent to the boat's rider, the boat's move sounds and their
// cooldown, summoning a visible boat, and leaving the mount area while riding.

#include "tests/game/map_travel/vehicles/VehicleWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/movement/PlayerMoveController.h"
#include "game/progression/levels/PlayerLevelController.h"

#include <gtest/gtest.h>

namespace game_tests {
namespace {

// Follows one whole ride by way of the panel's buttons. Mounting changes the hero's parent, his
// movement, his areas, the camera and the mount area, and the second half checks that each of
// these is given back.
TEST(CartRiding, MountTakesTheHeroAndTheCameraAndDismountGivesThemBack) {
    VehicleWorld world;
    CartController& cart = world.MakeCart(glm::vec3(0.0f, 0.3f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    InteractableAreaHelper& area = *cart.mountInteractableArea.Get();
    VehicleWorld::Enter(area, world.HeroMarker());
    // Must hold before the next line, which presses the button through the callback handed over
    // when the panel was shown.
    ASSERT_EQ(world.cartPanel.mountShown, 1);
    world.cartPanel.mount();

    CameraController& camera = *world.w.camera;
    EXPECT_TRUE(cart.IsMounted());
    EXPECT_EQ(camera.CurStateKey(), CameraStates::CartFollow);
    EXPECT_FALSE(camera.IsCanChangeStates()) << "switched first, then locked";
    EXPECT_EQ(world.Hero().GetTransform().Parent(), cart.playerPosition.Get());
    EXPECT_FALSE(world.w.rig->move->IsEnabled());
    EXPECT_FALSE(world.w.rig->itemArea->isWork) << "the hero's areas are off while riding";
    EXPECT_FALSE(area.isWork);
    EXPECT_TRUE(cart.cartMoveController.Get()->IsWork());
    EXPECT_EQ(world.cartPanel.mountHidden, 1);
    EXPECT_EQ(world.cartPanel.dismountShown, 1) << "the stick rests: the button at once";
    EXPECT_EQ(engine::AudioLog::Count("Interactions_Cart_Take"), 1u);
    EXPECT_EQ(world.w.rig->body.animator->CurrentStateName(0), "Run");

    // Lets the move onto the seat finish, so that hero and seat can be compared.
    world.StepSeconds(0.6);
    // Read before the dismount, as the place where the hero has to remain.
    const glm::vec3 seat = cart.playerPosition.Get()->WorldPosition();
    EXPECT_NEAR(glm::distance(world.Hero().GetPosition(), seat), 0.0f, 1e-3f);

    world.cartPanel.dismount();
    EXPECT_FALSE(cart.IsMounted());
    EXPECT_EQ(camera.CurStateKey(), CameraStates::PlayerFollow) << "unlocked, then switched";
    EXPECT_TRUE(camera.IsCanChangeStates());
    EXPECT_TRUE(world.HeroInMainScene());
    EXPECT_NEAR(glm::distance(world.Hero().GetPosition(), seat), 0.0f, 1e-3f)
        << "the hero stays where he sat";
    EXPECT_TRUE(world.w.rig->move->IsEnabled());
    EXPECT_TRUE(world.w.rig->itemArea->isWork);
    EXPECT_TRUE(area.isWork);
    EXPECT_FALSE(cart.cartMoveController.Get()->IsWork());
    EXPECT_EQ(engine::AudioLog::Count("Interactions_Cart_Left"), 1u);
}

// The hero rides with a seat's local move still running: the dismount completes it first, so he
// lands at the seat and not at the seat's local zero taken as a world point.
TEST(CartRiding, ADismountInsideTheSeatMoveLeavesTheHeroAtTheSeat) {
    VehicleWorld world;
    // The cart stands off the world's centre line, so a hero put at a local zero read as a world
    // point would land visibly far from the seat.
    CartController& cart = world.MakeCart(glm::vec3(3.0f, 0.3f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    cart.Mount();
    // Three frames are too few for the seat move to finish, which is the state this test needs.
    world.Step(3);
    cart.Dismount();
    const glm::vec3 seat = cart.playerPosition.Get()->WorldPosition();
    EXPECT_NEAR(glm::distance(world.Hero().GetPosition(), seat), 0.0f, 1e-3f);
}

// The counts tell the story: shown 1 after mounting, hidden 1 once the stick is pushed, still
// shown 1 while it is held, and shown 2 after it is released.
TEST(CartRiding, TheDismountButtonIsOfferedOnlyWhileTheStickRests) {
    VehicleWorld world;
    CartController& cart = world.MakeCart(glm::vec3(0.0f, 0.3f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    // Mounted by a direct call, without the area or the panel's mount button.
    cart.Mount();
    world.StepSeconds(0.6);
    ASSERT_EQ(world.cartPanel.dismountShown, 1);
    engine::Joystick::Set({0.0f, 1.0f});
    world.Step(2);
    EXPECT_EQ(world.cartPanel.dismountHidden, 1) << "pushing hides it within a frame or two";
    EXPECT_TRUE(cart.cartMoveController.Get()->IsMove());
    // Half a second of driving gives both the button time to reappear wrongly and the cart time to
    // cover its distance.
    world.StepSeconds(0.5);
    EXPECT_EQ(world.cartPanel.dismountShown, 1) << "not again while the stick is held";
    EXPECT_GT(cart.GetTransform().WorldPosition().z, VehicleWorld::South.z + 0.5f)
        << "the cart goes north";
    engine::Joystick::Release();
    world.Step(3);
    EXPECT_EQ(world.cartPanel.dismountShown, 2);
}

TEST(CartRiding, RunSpeedIsTheCartsSpeedShareWhileMounted) {
    VehicleWorld world;
    CartController& cart = world.MakeCart(glm::vec3(0.0f, 0.3f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    engine::Animator& animator = *world.w.rig->body.animator;
    // Called before mounting, so the animator must keep its 0 although a speed is reported.
    cart.UpdatePlayerSpeed(1.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), 0.0f) << "not mounted: not driven";
    cart.Mount();
    // The share is the speed over 3, held to at most 1: 1.5 gives 0.5, while 3 and 6 both give 1.
    // Ending on 0 shows that the value also falls back.
    for (auto [speed, share] : {std::pair{1.5f, 0.5f}, {3.0f, 1.0f}, {6.0f, 1.0f}, {0.0f, 0.0f}}) {
        cart.UpdatePlayerSpeed(speed);
        EXPECT_FLOAT_EQ(animator.GetFloat("RunSpeed"), share) << "speed " << speed;
    }
}

TEST(CartRiding, LeavingTheMountAreaHidesThePanelOnlyWhenNotRiding) {
    VehicleWorld world;
    CartController& cart = world.MakeCart(glm::vec3(0.0f, 0.3f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    InteractableAreaHelper& area = *cart.mountInteractableArea.Get();
    VehicleWorld::Enter(area, world.HeroMarker());
    // Another character with a marker of the same kind, to show that the area's reports are
    // filtered by who entered.
    auto& stranger =
        engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    VehicleWorld::Enter(area, stranger);
    EXPECT_EQ(world.cartPanel.mountShown, 1) << "only the hero counts";
    VehicleWorld::Leave(area, world.HeroMarker());
    EXPECT_EQ(world.cartPanel.mountHidden, 1);
    cart.Mount();
    // Counted after mounting, because mounting hides the panel as well and would spoil the
    // comparison.
    const int hidden = world.cartPanel.mountHidden;
    // Called directly, since the area itself does not work while the hero rides.
    cart.MountAreaExit();
    EXPECT_EQ(world.cartPanel.mountHidden, hidden) << "riding: nothing hides";
}

enum class Cause { LoadStart, LevelUp, Hit };
enum class Kind { Cart, Truck, Boat };

struct ForcedCase {
    const char* name;
    Kind kind;
    Cause cause;
    bool mountedAtOnce;      // still mounted right after the cause
    bool mountedAfterSecond; // and 1 s later
};

class ForcedDismount : public ::testing::TestWithParam<ForcedCase> {};

// Runs each cause against each vehicle and looks twice, at once and a second later. The cart lets
// go at once for all three causes. The truck first walks the hero off, except on a load. The boat
// lets go on a load and keeps its rider through a level-up or a hit.
TEST_P(ForcedDismount, EachCauseEndsTheRideAsItsVehicleDoes) {
    const ForcedCase& c = GetParam();
    VehicleWorld world;
    CartController* cart = nullptr;
    PalletTrackController* truck = nullptr;
    BoatController* boat = nullptr;
    if (c.kind == Kind::Cart) {
        cart = &world.MakeCart(glm::vec3(0.0f, 0.3f, 0.0f) + VehicleWorld::South);
    } else if (c.kind == Kind::Truck) {
        truck = &world.MakeTruck(glm::vec3(0.0f, 0.4f, 0.0f) + VehicleWorld::South);
    } else {
        boat = &world.MakeBoat({20.0f, 0.5f, 20.0f});
    }
    world.Step(2);
    if (cart != nullptr) {
        cart->Mount();
    } else if (truck != nullptr) {
        truck->Mount();
        EXPECT_EQ(truck->Object().Layer(), 8) << "the truck takes its transport layer";
    } else {
        boat->OnMountButtonClick();
    }
    world.StepSeconds(0.6);
    // One of the three pointers is set in each case, and this asks that vehicle.
    auto mounted = [&] {
        return cart != nullptr    ? cart->IsMounted()
               : truck != nullptr ? truck->IsMounted()
                                  : boat->IsMounted();
    };
    ASSERT_TRUE(mounted());
    if (boat != nullptr) {
        // The boat needs some speed first, or the check that a level-up stops it would pass on a
        // boat at rest.
        boat->GetTransform().Object().Find<engine::Rigidbody>()->SetVelocity({0, 0, 3});
    }
    // The events are raised directly, so the vehicle's reaction is tested without loading a
    // location, gaining a level or dealing damage.
    if (c.cause == Cause::LoadStart) {
        world.w.world.Controller().OnLocationLoadStartEvent.Raise(2);
    } else if (c.cause == Cause::LevelUp) {
        world.Hero().LevelController()->OnLevelUp.Raise();
    } else {
        world.Hero().playerDamagable.Get()->OnDamage.Raise(1.0f);
    }
    // No frame passes between the cause and this check, which separates an immediate dismount from
    // one that takes time.
    EXPECT_EQ(mounted(), c.mountedAtOnce) << c.name;
    if (boat != nullptr && c.cause == Cause::LevelUp) {
        EXPECT_EQ(boat->Object().Find<engine::Rigidbody>()->Velocity(), glm::vec3(0.0f))
            << "a level-up stops the boat";
    }
    world.StepSeconds(1.0);
    EXPECT_EQ(mounted(), c.mountedAfterSecond) << c.name;
    if (!c.mountedAfterSecond) {
        EXPECT_TRUE(world.HeroInMainScene()) << c.name;
        EXPECT_EQ(world.w.camera->CurStateKey(), CameraStates::PlayerFollow) << c.name;
        EXPECT_TRUE(world.w.camera->IsCanChangeStates()) << c.name;
    } else {
        // A rider belongs to the vehicle's hierarchy, so not being back in the main scene means he
        // is still aboard.
        EXPECT_FALSE(world.HeroInMainScene()) << c.name << ": the hero stays aboard";
    }
    if (truck != nullptr && !c.mountedAfterSecond) {
        // The truck changed its layer and started its engine loop on mounting, and a forced
        // dismount has to undo both.
        EXPECT_EQ(truck->Object().Layer(), truck->DefaultLayer()) << c.name;
        EXPECT_FALSE(truck->HasEngineLoop()) << c.name;
    }
}

// Three vehicles by three causes. The two flags differ for the truck's level-up and hit, where the
// ride outlives the cause by the length of the walk.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, ForcedDismount,
    ::testing::Values(ForcedCase{"cart, load", Kind::Cart, Cause::LoadStart, false, false},
                      ForcedCase{"cart, level-up", Kind::Cart, Cause::LevelUp, false, false},
                      ForcedCase{"cart, hit", Kind::Cart, Cause::Hit, false, false},
                      // The truck walks the hero off for 0.5 s, still mounted, except on a load.
                      ForcedCase{"truck, load", Kind::Truck, Cause::LoadStart, false, false},
                      ForcedCase{"truck, level-up", Kind::Truck, Cause::LevelUp, true, false},
                      ForcedCase{"truck, hit", Kind::Truck, Cause::Hit, true, false},
                      ForcedCase{"boat, load", Kind::Boat, Cause::LoadStart, false, false},
                      ForcedCase{"boat, level-up", Kind::Boat, Cause::LevelUp, true, true},
                      ForcedCase{"boat, hit", Kind::Boat, Cause::Hit, true, true}),
    [](const ::testing::TestParamInfo<ForcedCase>& info) {
        // Characters that gtest does not accept in names become underscores: "cart, hit" turns
        // into cart__hit, with one for the comma and one for the space.
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

// The dismount has two phases. The press stops the driving and the engine at once, and the ride
// itself ends when the walk to the dismount point does.
TEST(TruckRiding, TheDismountWalksTheHeroToItsPointThenEndsTheRide) {
    VehicleWorld world;
    PalletTrackController& truck =
        world.MakeTruck(glm::vec3(0.0f, 0.4f, 0.0f) + VehicleWorld::South);
    world.Step(2);
    truck.Mount();
    EXPECT_TRUE(truck.HasEngineLoop());
    EXPECT_EQ(engine::AudioLog::Count("Track_Get_In"), 1u);
    world.StepSeconds(0.6);
    truck.Dismount();
    // The sound count of 1 below shows that this second call did not start the walk again.
    truck.Dismount(); // a second press during the walk starts nothing
    EXPECT_TRUE(truck.IsMounted());
    EXPECT_FALSE(truck.palletTrackMoveController.Get()->IsWork());
    EXPECT_FALSE(truck.HasEngineLoop());
    EXPECT_EQ(engine::AudioLog::Count("Track_Get_Out"), 1u);
    // Longer than the 0.5 s walk, so the ride is over by the next check.
    world.StepSeconds(0.6);
    EXPECT_FALSE(truck.IsMounted());
    const glm::vec3 stepOff = truck.playerDismountPosition.Get()->WorldPosition();
    EXPECT_NEAR(glm::distance(world.Hero().GetPosition(), stepOff), 0.0f, 1e-3f);
    EXPECT_TRUE(world.HeroInMainScene());
}

// Follows a boarding and a landing. The boat announces both, and in between the hero carries an
// extra trigger collider that must not stay with him afterwards.
TEST(BoatRiding, BoardingLendsTheHeroAColliderAndLeavingTakesItBack) {
    VehicleWorld world;
    BoatController& boat = world.MakeBoat({3.0f, 0.5f, 3.0f});
    world.Step(2);
    int used = 0;
    int left = 0;
    // The event belongs to the class and not to one boat, so the handler checks which boat it
    // hears about. The scoped subscription ends with the test, before the counters it refers to
    // are gone.
    auto use = BoatController::OnBoatUse.SubscribeScoped([&](bool inUse, BoatController* b) {
        EXPECT_EQ(b, &boat);
        (inUse ? used : left) += 1;
    });
    boat.OnMountButtonClick();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(world.boatPanel.mountHidden, 1) << "the boat hides the board button";
    EXPECT_EQ(world.w.camera->CurStateKey(), CameraStates::BoatFollow);
    EXPECT_FALSE(world.w.camera->IsCanChangeStates());
    EXPECT_TRUE(world.w.rig->itemArea->isWork) << "the hero's areas are left alone";
    EXPECT_EQ(boat.PlayerTriggerCollider(), nullptr) << "lent when the seat turn completes";
    // Lent when the 0.3 s seat turn completes, sized and centred on the boat's trigger then.
    for (int frame = 0; frame < 30 && boat.PlayerTriggerCollider() == nullptr; ++frame) {
        world.Step(1);
    }
    engine::Collider* lent = boat.PlayerTriggerCollider();
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(world.HeroTriggerBoxes(), 1u);
    EXPECT_TRUE(lent->IsTrigger());
    // The box is attached to the hero's own object, although the boat is what hands it out.
    EXPECT_EQ(&lent->Object(), &world.Hero().Object());
    // The expected length is 4 × 0.8 = 3.2.
    EXPECT_NEAR(lent->Size().z, 4.0f * 0.8f, 1e-4f);
    // The two centres are local to different objects, so both are turned into world points before
    // they are compared.
    const glm::vec3 centre = world.Hero().GetTransform().PointToWorld(lent->Center());
    const glm::vec3 own = boat.triggerCollider.Get()->GetTransform().PointToWorld(
        boat.triggerCollider.Get()->Center());
    EXPECT_NEAR(glm::distance(centre, own), 0.0f, 0.3f) << "within the hero's move of a frame";
    EXPECT_EQ(engine::AudioLog::Count("Boat_Mount"), 1u);

    const glm::vec3 pier{3.0f, 0.0f, 3.0f};
    boat.OnDismountButtonClick(pier, [] {});
    // Unlike the truck, the boat counts as left at once, while the hero still needs time to reach
    // the pier.
    EXPECT_FALSE(boat.IsMounted());
    world.StepSeconds(0.6);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(world.HeroInMainScene());
    EXPECT_NEAR(glm::distance(world.Hero().GetPosition(), pier), 0.0f, 1e-3f);
    // One more frame before counting, so that a collider removed at the end of a frame is no
    // longer found.
    world.Step(1);
    EXPECT_EQ(world.HeroTriggerBoxes(), 0u) << "the lent one is gone";
    EXPECT_EQ(world.w.camera->CurStateKey(), CameraStates::PlayerFollow);
}

// Summoning moves the boat by way of its scale: it drops to 0.01 within the call and is back at
// full size in the new place within 0.6 s, staying active at the start.
TEST(BoatRiding, SummoningAVisibleBoatShrinksItAndGrowsItBackWhereItIsPut) {
    VehicleWorld world;
    BoatController& boat = world.MakeBoat({20.0f, 0.5f, 20.0f});
    world.Step(2);
    // The quaternion is the identity: glm takes w first.
    boat.Summon({2.0f, 0.5f, 4.0f}, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(boat.GetTransform().LocalScale().x, 0.01f, 1e-6f);
    EXPECT_TRUE(boat.Object().IsActiveSelf());
    world.StepSeconds(0.6);
    EXPECT_NEAR(boat.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(boat.GetTransform().WorldPosition().x, 2.0f, 0.05f);
}

// The boat's start and stop sounds wait for their cooldown; the riding loop follows the stick
// and stops when the ride ends with the stick held.
TEST(BoatRiding, MoveSoundsKeepTheirCooldownAndTheLoopEndsWithTheRide) {
    VehicleWorld world;
    BoatController& boat = world.MakeBoat({20.0f, 0.5f, 20.0f});
    world.Step(2);
    boat.OnMountButtonClick();
    world.StepSeconds(0.6);
    BoatMoveController& move = *boat.boatMoveController.Get();
    // Either of two recordings may play, so the tests add up both counts.
    auto starts = [] {
        return engine::AudioLog::Count("Boat_Move_Start_01") +
               engine::AudioLog::Count("Boat_Move_Start_02");
    };
    auto stops = [] {
        return engine::AudioLog::Count("Boat_Move_Stop_01") +
               engine::AudioLog::Count("Boat_Move_Stop_02");
    };
    engine::Joystick::Set({1.0f, 0.0f});
    // Two frames after the first push the loop and one start sound are there, and the cooldown has
    // begun.
    world.Step(2);
    EXPECT_TRUE(move.HasLoopSound());
    EXPECT_EQ(starts(), 1u);
    // Released within the cooldown: the loop stops at once, but the stop sound is skipped. The
    // push that follows brings no second start sound for the same reason.
    engine::Joystick::Release();
    world.Step(2);
    EXPECT_FALSE(move.HasLoopSound());
    EXPECT_EQ(stops(), 0u) << "within the cooldown of the start";
    engine::Joystick::Set({1.0f, 0.0f});
    world.Step(2);
    EXPECT_EQ(starts(), 1u) << "still within the cooldown";
    // The stick stays held while the cooldown runs out, so the release after it is heard.
    world.StepSeconds(1.1);
    engine::Joystick::Release();
    world.Step(2);
    EXPECT_EQ(stops(), 1u) << "the cooldown passed";
    // Held again and not released, to reach the dismount with the loop playing.
    engine::Joystick::Set({1.0f, 0.0f});
    world.Step(2);
    ASSERT_TRUE(move.HasLoopSound());
    boat.OnDismountButtonClick(world.Hero().GetPosition(), {});
    world.Step(2);
    EXPECT_FALSE(move.HasLoopSound()) << "a boat left with the stick held goes quiet";
    // The boat's body must come to rest too, although the stick is still pushed.
    EXPECT_EQ(boat.Object().Find<engine::Rigidbody>()->Velocity(), glm::vec3(0.0f));
}

} // namespace
} // namespace game_tests

namespace game_tests {
namespace {

// One setting of the switches between stick and body, with the velocity and IsMove expected after
// it. The three flags are separate: the component's own work, the hero's control, and the
// component's permission to read the stick.
struct MoveCase {
    const char* name;
    bool working;
    bool heroControl;
    bool canControl;
    // x is to the right and y is up on the stick, before the camera's yaw is applied.
    glm::vec2 stick;
    float cameraYaw;    // degrees
    glm::vec3 velocity; // horizontal part of the body's velocity after the step
    bool isMove;
};

class MoveStep : public ::testing::TestWithParam<MoveCase> {};

// One move component (the boat's, at speed 5) driven for a step after a step of pushing north:
// what its body's velocity and IsMove are then.
TEST_P(MoveStep, TheStickBecomesTheBodysVelocity) {
    const MoveCase& c = GetParam();
    VehicleWorld world;
    engine::SceneObject& root = VehicleWorld::Body("Mover", {20.0f, 3.0f, 20.0f}, glm::vec3(1.0f));
    // Without gravity and drag, the velocity measured later comes from the move component alone.
    root.Find<engine::Rigidbody>()->SetUseGravity(false);
    root.Find<engine::Rigidbody>()->SetDrag(0.0f);
    auto& move = root.Add<BoatMoveController>();
    // Set while the root is still off, so the component has its body when it starts.
    move.rigidbody = root.Find<engine::Rigidbody>();
    root.SetActive(true);
    move.Initialization(5.0f);
    world.Step(2);
    // Every case starts from a moving body with IsMove true. Without that, a case expecting zero
    // velocity could pass because nothing had ever moved, and keeping IsMove could not be told
    // from never setting it.
    engine::Joystick::Set({0.0f, 1.0f});
    world.StepSeconds(0.05);
    ASSERT_TRUE(move.IsMove());

    // Turned after the first push, so the step being checked has to use the camera's new
    // direction.
    world.w.view->GetTransform().SetWorldRotation(
        glm::angleAxis(glm::radians(c.cameraYaw), glm::vec3(0, 1, 0)));
    move.SetIsWork(c.working);
    move.isCanControll = c.canControl;
    // Takes control from the hero himself, where the two lines above switch the component.
    if (!c.heroControl) {
        world.Hero().PlayerAIControll(false);
    }
    engine::Joystick::Set(c.stick);
    world.StepSeconds(0.05);
    const glm::vec3 v = root.Find<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.name;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-3f) << c.name;
    EXPECT_EQ(move.IsMove(), c.isMove) << c.name;
}

// At speed 5 a stick of (1, 0) gives (5, 0, 0). A yaw of 90 degrees about up turns forward from +z
// to +x, so (0, 1) gives (5, 0, 0) as well. Both kinds of lost control stop the body, but taking
// it from the hero leaves IsMove as it was, while blocking the stick clears it.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, MoveStep,
    ::testing::Values(
        MoveCase{"east", true, true, true, {1, 0}, 0.0f, {5, 0, 0}, true},
        MoveCase{"not working", false, true, true, {1, 0}, 0.0f, {0, 0, 0}, false},
        MoveCase{"control off keeps IsMove", true, false, true, {1, 0}, 0.0f, {0, 0, 0}, true},
        // The camera turned 90 degrees about up: pushing up goes along the camera's forward.
        MoveCase{"turned by the camera's yaw", true, true, true, {0, 1}, 90.0f, {5, 0, 0}, true},
        MoveCase{"no control of the stick", true, true, false, {1, 0}, 0.0f, {0, 0, 0}, false},
        MoveCase{"the stick at rest", true, true, true, {0, 0}, 0.0f, {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) {
        // The apostrophe in "turned by the camera's yaw" also becomes an underscore, since gtest
        // would not accept it in a name.
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
} // namespace game_tests
