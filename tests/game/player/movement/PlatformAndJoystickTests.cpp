// The joystick holder, and the hero riding a moving platform through its character controller.

#include "tests/game/player/movement/MoveRig.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/pet/PetData.h"
#include "game/interaction/MovablePlatformController.h"
#include "game/player/movement/PlatformMovablePartBase.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace game_tests {
namespace {

TEST(Joystick, TheHolderGivesTheEnginesStickAsHorizontalZeroVertical) {
    GameTestWorld world;
    ControllsController& controls =
        engine::SceneObject::Create("Controls").Add<ControllsController>();
    struct Case {
        glm::vec2 stick;
        glm::vec3 value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The stick's second axis lands in z. A push of -3 comes back as -1, and a NaN axis reads as 0
    // without spoiling the other one, which stays 1.
    for (const Case c :
         {Case{{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, Case{{0.3f, -0.7f}, {0.3f, 0.0f, -0.7f}},
          Case{{0.0f, -3.0f}, {0.0f, 0.0f, -1.0f}}, Case{{nan, 1.0f}, {0.0f, 0.0f, 1.0f}}}) {
        engine::Joystick::Set(c.stick);
        EXPECT_EQ(controls.GetJoystickValue(), c.value);
    }
    // The stick is set through static calls and this test has no MoveRig, whose destructor would
    // release it, so it is released here to keep a push from reaching later tests.
    engine::Joystick::Release();
    EXPECT_EQ(controls.GetJoystickValue(), glm::vec3(0.0f));
}

TEST(Joystick, TheLastHolderWokenIsTheInstanceAndNoneIsLeftWhenItGoes) {
    MoveRig rig;
    rig.Init();
    EXPECT_EQ(ControllsController::Instance(), rig.controls);
    ControllsController& second =
        engine::SceneObject::Create("Vehicle Controls").Add<ControllsController>();
    EXPECT_EQ(ControllsController::Instance(), &second);

    // The frame that follows gives the destruction time to be carried out. The instance then
    // becomes null; it does not go back to the rig's first holder, although that one still exists.
    engine::Destroy(second.Object());
    rig.Frames(1);
    EXPECT_EQ(ControllsController::Instance(), nullptr);
    // Without a holder the hero reads a released stick: it stands, and nothing fails.
    engine::Joystick::Set({0.0f, 1.0f});
    const glm::vec3 from = rig.Position();
    rig.Frames(10);
    EXPECT_LT(glm::distance(rig.Position(), from), 1e-5f);
    EXPECT_FALSE(rig.move->IsMove());
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

// A platform slab (4 x 0.5 x 4, top at 0.5) on a kinematic body with a pet point, moved by the
// test as its own movement would move it, calling its carried part at every step.
class PlatformRide : public ::testing::Test {
protected:
    // The rig puts the hero at y = 0.05, which is inside the slab, so the constructor lifts it to
    // 0.55, just above the top at 0.5. The carried part is given the same character controller
    // that the joystick movement uses, so both move one body.
    PlatformRide() {
        engine::SceneObject& object = engine::SceneObject::Create("Platform");
        object.GetTransform().SetWorldPosition({0.0f, 0.25f, 0.0f});
        AddSolidBox(object, {4.0f, 0.5f, 4.0f});
        auto& body = object.Add<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        platform = &object.Add<MovablePlatformController>();
        engine::SceneObject& petPoint =
            engine::SceneObject::Create("Pet Point", &object.GetTransform());
        platform->petPosition = engine::Ref<engine::Transform>(&petPoint.GetTransform());
        rig.HeroTransform().SetWorldPosition({0.0f, 0.55f, 0.0f});
        part = &rig.body->root->Add<PlayerPlatformMovablePart>();
        part->characterController = engine::Ref<engine::CharacterController>(rig.mover);
    }
    // Moves the platform by `velocity` for `frames` frames, a step of the platform before each.
    void Ride(glm::vec3 velocity, int frames) {
        // The platform is set to its new place first, so that Move can see the step just made; the
        // frame then runs the hero's ordinary movement on top of it. Call OnStartMove before the
        // ride, as it fixes where the carried motion starts from.
        for (int i = 0; i < frames; ++i) {
            engine::Transform& t = platform->GetTransform();
            t.SetWorldPosition(t.WorldPosition() + velocity * static_cast<float>(MoveRig::Frame));
            part->Move(*platform);
            rig.Frames(1);
        }
    }

    MoveRig rig;
    MovablePlatformController* platform = nullptr;
    PlayerPlatformMovablePart* part = nullptr;
};

TEST_F(PlatformRide, TheHeroMovesWithThePlatformWithOrWithoutThePetService) {
    struct Case {
        const char* what;
        bool petService;
        glm::vec3 velocity;
        int frames;
    };
    // The order matters: once the pet service is added it stays for the rest of the loop, so the
    // case without it has to come first. The downward ride sinks 0.4 * 0.5 s = 0.2, leaving the
    // slab's top at 0.3, still above the ground, so the hero cannot end up standing on the ground
    // instead.
    const std::vector<Case> cases = {
        {"sideways, no pet service", false, {2.0f, 0.0f, -1.0f}, 60},
        {"sideways, a pet service with no pet out", true, {-1.0f, 0.0f, 2.0f}, 60},
        {"up", true, {0.0f, 1.0f, 0.0f}, 60},
        {"down", true, {0.0f, -0.4f, 0.0f}, 30},
    };
    // Declared outside the loop so that the registered service lives through all the cases that
    // use it.
    std::shared_ptr<PetData> pets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.petService && !pets) {
            pets = std::make_shared<PetData>();
            Singleton::AddSingleton(*pets);
        }
        // The cases share one rig and one platform, so both are put back to their start. Init then
        // lets the hero land again and empties the log for this case's counts.
        platform->GetTransform().SetWorldPosition({0.0f, 0.25f, 0.0f});
        rig.HeroTransform().SetWorldPosition({0.0f, 0.55f, 0.0f});
        rig.Init();
        ASSERT_NEAR(rig.Position().y, 0.5f, 0.02f) << "standing on the slab";
        part->OnStartMove(*platform);
        const glm::vec3 heroFrom = rig.Position();
        const glm::vec3 platformFrom = platform->Position();
        Ride(c.velocity, c.frames);
        part->OnEndMove(*platform);
        const glm::vec3 carried = platform->Position() - platformFrom;
        // The stick is untouched, so the hero's whole displacement should be the platform's: the
        // first ride, for example, covers 60 frames, or (2, 0, -1) metres.
        EXPECT_LT(glm::distance(rig.Position() - heroFrom, carried), 0.02f)
            << "it rode the platform's own motion";
        EXPECT_NEAR(rig.Position().y - platform->Position().y, 0.25f, 0.02f) << "on the slab";
        EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning), 0u);
    }
}

TEST_F(PlatformRide, ARidingHeroStillCollidesWithAWallThePlatformPassesUnder) {
    // A wall from 0.6 up, across the way at x = 3: the slab slides under it, the hero does not.
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    // A height of 2.4 centred on 1.8 puts the wall's lower edge at 0.6, which is 0.1 above the
    // slab's top.
    wall.GetTransform().SetWorldPosition({3.0f, 1.8f, 0.0f});
    AddSolidBox(wall, {0.5f, 2.4f, 6.0f});
    rig.Init();
    part->OnStartMove(*platform);
    // 90 frames at 2 metres per second carry the slab 3 metres, to x = 1 to 5, so the hero held
    // back at the wall still has it underfoot.
    Ride({2.0f, 0.0f, 0.0f}, 90);
    EXPECT_NEAR(platform->Position().x, 3.0f, 1e-3f);
    // The wall's centre less half its thickness is 2.75; the hero's centre has to stay a
    // controller radius short of that.
    const float face = 3.0f - 0.25f - rig.mover->Radius();
    EXPECT_LT(rig.Position().x, face) << "stopped by the wall";
    EXPECT_GT(rig.Position().x, face - 0.05f) << "right against it";
    EXPECT_NEAR(rig.Position().y, 0.5f, 0.02f) << "still on the slab";
}

TEST_F(PlatformRide, OnlyTheMotionSinceTheStartCountsNotWhereThePlatformStands) {
    platform->GetTransform().SetWorldPosition({0.0f, 0.25f, 0.0f});
    rig.Init();
    // The platform travelled before the hero stepped on: that motion is not the hero's.
    platform->GetTransform().SetWorldPosition({1.0f, 0.25f, 0.0f});
    // The slab now spans x = -1 to 3, so the hero at x = 0 is still on it. A part that measured
    // from an earlier place would drag the hero 1 metre along x at its first Move.
    part->OnStartMove(*platform);
    const glm::vec3 from = rig.Position();
    Ride({0.0f, 0.0f, 1.0f}, 30);
    EXPECT_NEAR(rig.Position().x, from.x, 1e-3f);
    EXPECT_NEAR(rig.Position().z - from.z, 0.5f, 0.01f);
}

} // namespace
} // namespace game_tests
