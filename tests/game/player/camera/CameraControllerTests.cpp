// The camera service: which state requests it takes, the context it builds when it registers,
// the snap after a teleport, the ranged-weapon offset and its replacement, the follow placement,
// the targets it hands to the cameras, and a scene that gives it no cameras or only some.

#include "tests/game/player/camera/CameraRig.h"

#include <string>
#include <vector>

namespace game_tests {
namespace {

// How many switches to that state were made.
std::size_t Switches(const engine::LogCapture& log, CameraStates state) {
    // Switches are counted from the debug log, so these tests depend on the wording of that
    // message and on the state's name in it.
    return log.Count(engine::LogLevel::Debug,
                     "Camera state " + std::string(CameraStateBase::NameOf(state)));
}

TEST(CameraService, RequestsWorkFromRegistrationAndTheStartAsksForPlayerFollow) {
    CameraRig r;
    EXPECT_EQ(&Singleton::GetSingleton<CameraController>(), r.camera);
    EXPECT_EQ(r.camera->CurStateKey(), CameraStates::None);
    EXPECT_EQ(r.camera->CurState(), nullptr);
    EXPECT_TRUE(r.camera->IsCanChangeStates());
    // A request made before the first frame is carried out, but it does not last: the start then
    // asks for PlayerFollow and replaces it. Code that wants another state at the beginning must
    // ask after the start.
    r.camera->SetState(CameraStates::Workbench);
    EXPECT_EQ(r.camera->CurStateKey(), CameraStates::Workbench) << "before the start";
    r.Frames(1);
    EXPECT_EQ(r.camera->CurStateKey(), CameraStates::PlayerFollow);
    EXPECT_EQ(r.camera->CurState(), r.camera->StateOf(CameraStates::PlayerFollow));
    EXPECT_EQ(r.camera->MainCamera(), r.view) << "the scene's main camera when none is set";
    EXPECT_EQ(r.camera->Brain(), r.brain);
    EXPECT_EQ(r.brain->ActiveCamera(), r.Cam(CameraType::PlayerFollowCam));
}

TEST(CameraService, SetStateTakesOnlyNewKeysWhileChangesAreAllowedAndTheLastOneWins) {
    // Without a hero the service still runs and switches states; the only sign is the single
    // warning counted at the end.
    CameraRig r({.hero = false});
    r.Frames(1);
    ASSERT_EQ(Switches(r.log, CameraStates::PlayerFollow), 1u);
    struct Request {
        const char* what;
        CameraStates state;
        bool allowed;
        CameraStates current;
        bool switched;
    };
    // A number outside the keys, cast to the enum, stands for a damaged or outdated value. It must
    // be ignored just like None.
    const auto noKey = static_cast<CameraStates>(15);
    const std::vector<Request> requests = {
        {"the current key", CameraStates::PlayerFollow, true, CameraStates::PlayerFollow, false},
        {"None", CameraStates::None, true, CameraStates::PlayerFollow, false},
        {"a value that is no key", noKey, true, CameraStates::PlayerFollow, false},
        {"a new key", CameraStates::MoveTo, true, CameraStates::MoveTo, true},
        {"the next one wins", CameraStates::LookToNewArea, true, CameraStates::LookToNewArea, true},
        {"while changes are not allowed", CameraStates::Workbench, false,
         CameraStates::LookToNewArea, false},
        {"allowed again", CameraStates::Workbench, true, CameraStates::Workbench, true},
        {"back to the hero", CameraStates::PlayerFollow, true, CameraStates::PlayerFollow, true},
        {"the highest key", CameraStates::PushItemsFollow, true, CameraStates::PushItemsFollow,
         true},
    };
    // The rows build on each other, since each starts from the state the previous one left.
    // Workbench, for example, is refused while changes are locked and then taken by the next row,
    // which shows that the refused request left nothing behind. Reordering rows changes the
    // expected values.
    for (const Request& q : requests) {
        SCOPED_TRACE(q.what);
        r.camera->SetIsCanChangeStates(q.allowed);
        // The log keeps earlier switches, such as the one to PlayerFollow at the start, so only
        // the difference across this request counts.
        const std::size_t before = Switches(r.log, q.state);
        const CameraType cameraBefore = r.Context().curCamera;
        r.camera->SetState(q.state);
        EXPECT_EQ(r.camera->CurStateKey(), q.current);
        EXPECT_EQ(Switches(r.log, q.state) - before, q.switched ? 1u : 0u);
        // The active camera is compared only for ignored requests. A request that is taken may
        // change it.
        if (!q.switched) {
            EXPECT_EQ(r.Context().curCamera, cameraBefore) << "an ignored request changes nothing";
        }
    }
    EXPECT_EQ(r.log.Count(engine::LogLevel::Warning, "no hero"), 1u)
        << "the start said once that it follows nothing";
    EXPECT_EQ(r.log.Count(engine::LogLevel::Error), 0u);
}

TEST(CameraService, TeleportPutsTheCameraAtThePointPlusItsOffsetsKeepingItsRotation) {
    CameraRig r;
    r.Frames(1);
    r.Cam(CameraType::PlayerFollowCam)->SetBodyOffset({0.0f, 8.0f, -6.0f});
    const glm::quat before = r.view->Rotation();
    r.camera->TeleportCamera({3.0f, 0.0f, 4.0f});
    // The point (3, 0, 4) plus the body offset (0, 8, -6) gives (3, 8, -2). No frame is stepped,
    // so the call itself has to move the view.
    EXPECT_TRUE(Near(r.view->Position(), {3.0f, 8.0f, -2.0f}));
    EXPECT_TRUE(SameRotation(r.view->Rotation(), before));

    r.camera->SetRangeWeaponCameraOffset({1.0f, 2.0f, 0.0f}, 0.0f);
    r.camera->TeleportCamera({-1.0f, 1.0f, 0.0f});
    // Both offsets add up: (-1, 1, 0) plus (0, 8, -6) plus the weapon's (1, 2, 0) gives (0, 11,
    // -6).
    EXPECT_TRUE(Near(r.view->Position(), {0.0f, 11.0f, -6.0f}));
    EXPECT_TRUE(SameRotation(r.view->Rotation(), before));
}

TEST(CameraService, ATeleportIsACutEvenDuringABlendAndTheViewStaysWithTheHeroThere) {
    CameraRig r;
    // Damping makes the follow camera trail behind its target. With it set, the teleport also has
    // to drop the camera's remembered position, or the view would slide in from the old place.
    r.Cam(CameraType::PlayerFollowCam)->SetDamping(0.5f);
    r.Frames(1);
    r.camera->SetMoveToTarget({40.0f, 0.0f, 0.0f});
    r.camera->SetState(CameraStates::MoveTo);
    r.Frames(4);
    r.camera->SetState(CameraStates::PlayerFollow);
    // Two frames are too few to finish the blend back from the other camera, so the teleport
    // arrives in the middle of it.
    r.Frames(2);
    ASSERT_TRUE(r.brain->IsBlending());

    const glm::vec3 far{-50.0f, 0.0f, 30.0f};
    // The hero is moved before the camera. The follow camera goes where the hero is, so a teleport
    // of the camera alone would be undone by the next frame.
    r.heroTransform->SetWorldPosition(far);
    r.camera->TeleportCamera(far);
    EXPECT_FALSE(r.brain->IsBlending()) << "no glide across the map";
    EXPECT_TRUE(Near(r.view->Position(), far + CameraRig::FollowOffset));
    // Later frames are checked as well, because leftover blending or damping would show only once
    // the cameras are updated again.
    for (int frame = 0; frame < 8; ++frame) {
        r.Frames(1);
        EXPECT_TRUE(Near(r.view->Position(), far + CameraRig::FollowOffset)) << frame;
    }
}

TEST(CameraService, ANewRangedOffsetReplacesTheRunningChangeAndShiftsTheFollowCamera) {
    CameraRig r;
    r.Frames(1);
    const glm::vec3 pistol{0.0f, 1.0f, -2.0f};
    r.camera->SetRangeWeaponCameraOffset(pistol, 1.0f);
    r.world.StepSeconds(0.5);
    const glm::vec3 halfway = r.camera->RangeWeaponCameraOffset();
    ASSERT_GT(glm::length(halfway), 0.1f);
    // The offset must be clearly between its two ends, so that the next call really interrupts a
    // running change.
    ASSERT_LT(glm::length(halfway), glm::length(pistol) - 0.1f);
    EXPECT_EQ(r.Cam(CameraType::PlayerFollowCam)->Shift(), halfway);

    // Back to zero from where it stands, in a second; the first change no longer pulls.
    r.camera->SetRangeWeaponCameraOffset(glm::vec3(0.0f), 1.0f);
    float last = glm::length(halfway);
    for (int i = 0; i < 70; ++i) {
        r.world.StepFrames(1);
        const float now = glm::length(r.camera->RangeWeaponCameraOffset());
        // The small margin allows for rounding. A first change that was still running would pull
        // the length up again and exceed it.
        EXPECT_LE(now, last + 1e-6f) << "frame " << i;
        last = now;
    }
    EXPECT_TRUE(Near(r.camera->RangeWeaponCameraOffset(), glm::vec3(0.0f)));

    // A change in no time is at once and stops a running one.
    r.camera->SetRangeWeaponCameraOffset(pistol, 1.0f);
    r.world.StepSeconds(0.2);
    r.camera->SetRangeWeaponCameraOffset({2.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(Near(r.camera->RangeWeaponCameraOffset(), {2.0f, 0.0f, 0.0f}));
    // The interrupted change had 0.8 s left when it was replaced. Waiting a full second gives it
    // time to show itself, had it not been stopped.
    r.world.StepSeconds(1.0);
    EXPECT_TRUE(Near(r.camera->RangeWeaponCameraOffset(), {2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(r.view->Position(), CameraRig::FollowOffset + glm::vec3(2.0f, 0.0f, 0.0f)))
        << "the view moved by it";
}

TEST(CameraService, TheRangedOffsetIsReachedInItsTimeAndMovesTheViewWithoutTurningIt) {
    CameraRig r;
    r.Frames(1);
    const glm::quat heading = r.view->Rotation();
    const glm::vec3 pistol{0.0f, 1.0f, -2.0f};
    r.camera->SetRangeWeaponCameraOffset(pistol, 1.0f);
    // A frame here lasts a sixteenth of a second: 15 frames are 0.9375 s, just short of the end,
    // and the 16th completes the second exactly.
    r.Frames(15);
    EXPECT_GT(glm::distance(r.camera->RangeWeaponCameraOffset(), pistol), 1e-3f) << "not yet";
    r.Frames(1);
    EXPECT_TRUE(Near(r.camera->RangeWeaponCameraOffset(), pistol)) << "after one second";
    r.Frames(1);
    EXPECT_TRUE(Near(r.view->Position(), CameraRig::FollowOffset + pistol));
    // The offset shifts the camera without entering the aim. Were it applied before the look
    // direction is worked out, the view would tilt as the weapon's offset grows.
    EXPECT_TRUE(SameRotation(r.view->Rotation(), heading));
}

TEST(CameraService, AfterEachFrameTheCameraStandsAtTheHeroPlusTheOffsets) {
    CameraRig r;
    // Looking at nothing, the follow camera keeps its own rotation.
    engine::VirtualCamera& follow = *r.Cam(CameraType::PlayerFollowCam);
    // With no look target the rotation set by hand is kept, so position and aim can be checked
    // apart from each other.
    follow.SetLookAt(nullptr);
    follow.GetTransform().SetWorldRotation(r.turned);
    r.heroTransform->SetWorldPosition({1.0f, 0.0f, 2.0f});
    r.Frames(1);
    r.camera->SetRangeWeaponCameraOffset({0.0f, 1.0f, 0.0f}, 0.0f);
    r.heroTransform->SetWorldPosition({5.0f, 0.0f, -1.0f});
    r.Frames(1);
    EXPECT_TRUE(Near(r.view->Position(), glm::vec3(5.0f, 0.0f, -1.0f) + CameraRig::FollowOffset +
                                             glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(r.view->Rotation(), r.turned));

    // Looking at the group, it faces the hero, the group's only weighted member.
    r.camera->SetFollowCameraTarget(nullptr, nullptr);
    r.Frames(1);
    const glm::vec3 forward = r.view->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The weapon's offset is taken off again before comparing, because the camera aims from its
    // unshifted place and is moved afterwards. Aiming from the shifted place would give a slightly
    // different direction.
    const glm::vec3 unshifted = r.view->Position() - glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Near(forward, glm::normalize(glm::vec3(5.0f, 0.0f, -1.0f) - unshifted), 1e-3f));
}

TEST(CameraService, RegistrationBuildsTheContextAndTheServiceTakesItsObjectsAlongWhenItGoes) {
    CameraRig r;
    const CameraStateContext& c = r.Context();
    ASSERT_EQ(c.camerasTable.size(), 7u);
    for (CameraType type : CameraStateContext::CameraTypes) {
        EXPECT_EQ(c.CameraOf(type), r.Cam(type)) << static_cast<int>(type);
    }
    EXPECT_EQ(c.startPlayerFollowCameraOffset, CameraRig::FollowOffset);
    EXPECT_EQ(c.PlayerFollowCamOffset(), CameraRig::FollowOffset);
    EXPECT_EQ(c.MoveToCamOffset(), CameraRig::MoveToOffset);
    ASSERT_EQ(r.group->members.size(), 2u) << "the hero and the area member";
    // The area member is in the group from the start, but with zero weight it does not draw the
    // look away from the hero.
    const engine::TargetGroupMember& area = r.group->members[1];
    EXPECT_EQ(area.target.Get(), c.locationOpenLookTargetObject.Get());
    EXPECT_EQ(area.weight, 0.0f);
    EXPECT_EQ(area.radius, 0.0f);
    engine::Transform* moveTo = c.moveToTargetObject.Get();
    ASSERT_NE(moveTo, nullptr);
    EXPECT_EQ(moveTo->Object().Name(), "Camera_MoveToTarget");
    EXPECT_EQ(r.Cam(CameraType::MoveToCam)->Follow(), moveTo);
    EXPECT_EQ(r.Cam(CameraType::MoveToCam)->LookAt(), moveTo);

    // The references are copied out first, because the context belongs to the service that is
    // about to be destroyed. They turn false once their objects are gone.
    const engine::Ref<engine::Transform> areaObject = c.locationOpenLookTargetObject;
    const engine::Ref<engine::Transform> moveToObject = c.moveToTargetObject;
    engine::Destroy(r.camera->Object());
    r.Frames(1);
    EXPECT_FALSE(areaObject);
    EXPECT_FALSE(moveToObject);
    // The group outlives the service, so the service has to take its own member out; otherwise the
    // group would keep an entry for a destroyed object.
    EXPECT_EQ(r.group->members.size(), 1u) << "only the hero is left";
}

TEST(CameraService, WithoutCamerasTheServiceSaysSoOnceAndTheMainCameraStaysWhereItIs) {
    CameraRig r({.cameras = false});
    // Several frames are stepped to show that the warning is given once, not on each frame.
    r.Frames(3);
    EXPECT_EQ(r.log.Count(engine::LogLevel::Warning, "no follow camera"), 1u);
    EXPECT_EQ(r.camera->GetCurCamera(), nullptr);
    EXPECT_TRUE(Near(r.view->Position(), {0.0f, 10.0f, -10.0f}));
    EXPECT_TRUE(SameRotation(r.view->Rotation(), r.turned));
    r.camera->SetState(CameraStates::LookToNewArea);
    r.camera->SetState(CameraStates::Workbench);
    // A teleport takes its place from the follow camera, so without one it must leave the view
    // alone.
    r.camera->TeleportCamera({9.0f, 9.0f, 9.0f});
    r.camera->SetRangeWeaponCameraOffset({0.0f, 1.0f, 0.0f}, 0.5f);
    r.Frames(20);
    EXPECT_EQ(r.camera->CurStateKey(), CameraStates::Workbench) << "the keys still switch";
    // The offset is the service's own value and keeps changing over time even when no camera uses
    // it.
    EXPECT_TRUE(Near(r.camera->RangeWeaponCameraOffset(), {0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(r.view->Position(), {0.0f, 10.0f, -10.0f}));
    EXPECT_EQ(r.log.Count(engine::LogLevel::Error), 0u);
}

// A scene may lack some cameras: asking for a state of one of them keeps the state key but leaves
// the camera that was on, on and shown.
TEST(CameraService, AStateWhoseCameraTheSceneLacksLeavesTheActiveCameraAsItWas) {
    struct Case {
        CameraStates from;
        CameraType onBefore;
        CameraStates lacking;
    };
    using S = CameraStates;
    using T = CameraType;
    // Three cameras are missing, and the rows reach them from different active cameras. In the
    // last row the Workbench state is shown by the player's follow camera, so the state key and
    // the camera type do not always pair up by name.
    for (const Case c : {Case{S::PlayerFollow, T::PlayerFollowCam, S::BoatFollow},
                         Case{S::PlayerFollow, T::PlayerFollowCam, S::PetFollow},
                         Case{S::CartFollow, T::CartFollow, S::BoatFollow},
                         Case{S::CartFollow, T::CartFollow, S::MoveTo},
                         Case{S::Workbench, T::PlayerFollowCam, S::RegionBossShow}}) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.from)) + " then " +
                     std::string(CameraStateBase::NameOf(c.lacking)));
        CameraRig r({.missing = {T::BoatFollow, T::PetFollow, T::MoveToCam}});
        r.Frames(1);
        r.camera->SetState(c.from);
        // A second lets the blend to the first camera finish, so a blend seen later could come
        // only from the request for the missing one.
        r.Seconds(1.0);
        engine::VirtualCamera* on = r.Cam(c.onBefore);
        ASSERT_EQ(r.brain->ActiveCamera(), on);

        r.camera->SetState(c.lacking);
        EXPECT_EQ(r.camera->CurStateKey(), c.lacking);
        // The key moves on while the current camera stays. Code that needs the camera in use must
        // ask for it and not derive it from the state key.
        EXPECT_EQ(r.Context().curCamera, c.onBefore);
        EXPECT_EQ(r.camera->GetCurCamera(), on);
        EXPECT_TRUE(on->Object().IsActiveSelf());
        EXPECT_EQ(r.ActiveCameraCount(), 1);
        r.Frames(4);
        EXPECT_EQ(r.brain->ActiveCamera(), on);
        EXPECT_FALSE(r.brain->IsBlending());
        EXPECT_TRUE(Near(r.view->Position(), on->State().position));
    }
}

TEST(CameraService, VehiclesThePetAndThePushedCrateAreFollowedAndLookedAtByTheirCameras) {
    CameraRig r;
    engine::Transform& thing = r.Point("thing", {7.0f, 0.0f, 7.0f});
    struct Case {
        const char* what;
        void (CameraController::*set)(engine::Transform*);
        CameraType camera;
    };
    const std::vector<Case> cases = {
        {"boat", &CameraController::SetBoat, CameraType::BoatFollow},
        {"cart", &CameraController::SetCart, CameraType::CartFollow},
        {"pallet truck", &CameraController::SetPalletTrack, CameraType::PalletTrackFollow},
        {"pet", &CameraController::SetPet, CameraType::PetFollow},
        {"crate", &CameraController::SetPushableItem, CameraType::PushItemsFollow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (r.camera->*c.set)(&thing);
        EXPECT_EQ(r.Cam(c.camera)->Follow(), &thing);
        EXPECT_EQ(r.Cam(c.camera)->LookAt(), &thing);
        // The target must land on one camera only. The move-to and player follow cameras are left
        // out here; they have their own targets, a helper object and the hero.
        for (CameraType other : CameraStateContext::CameraTypes) {
            if (other != c.camera && other != CameraType::MoveToCam &&
                other != CameraType::PlayerFollowCam) {
                EXPECT_NE(r.Cam(other)->Follow(), &thing) << static_cast<int>(other);
            }
        }
        (r.camera->*c.set)(nullptr);
        // Null clears the target on these cameras. It also keeps the rounds apart: a camera left
        // on this object would fail the check for the next one.
        EXPECT_EQ(r.Cam(c.camera)->Follow(), nullptr);
    }

    engine::Transform& crate = r.Point("crate", {1.0f, 0.0f, 1.0f});
    r.camera->SetFollowCameraTarget(&thing, &crate);
    EXPECT_EQ(r.Cam(CameraType::PlayerFollowCam)->Follow(), &thing);
    EXPECT_EQ(r.Cam(CameraType::PlayerFollowCam)->LookAt(), &crate);
    r.camera->SetFollowCameraTarget(nullptr, nullptr);
    // For the player's camera null means something else: both targets fall back to their defaults,
    // the hero to follow and the group to look at.
    EXPECT_EQ(r.Cam(CameraType::PlayerFollowCam)->Follow(), r.heroTransform) << "the hero";
    EXPECT_EQ(r.Cam(CameraType::PlayerFollowCam)->LookAt(), &r.group->GetTransform());
}

TEST(CameraService, ThePetCameraFollowsAPlainTransformOnceThePetStateIsAskedFor) {
    CameraRig r;
    r.Frames(1);
    engine::Transform& pet = r.Point("pet", {-6.0f, 0.0f, 4.0f});
    r.camera->SetPet(&pet);
    r.camera->SetState(CameraStates::PetFollow);
    // The service names the new camera at once, while the view gets there through a blend that is
    // seen from the next frame on.
    EXPECT_EQ(r.camera->GetCurCamera(), r.Cam(CameraType::PetFollow));
    EXPECT_EQ(r.ActiveCameraCount(), 1);
    r.Frames(1);
    EXPECT_TRUE(r.brain->IsBlending());
    r.Frames(15);
    EXPECT_FALSE(r.brain->IsBlending());
    const glm::vec3 seat = pet.WorldPosition() + glm::vec3(0.0f, 6.0f, -6.0f);
    EXPECT_TRUE(Near(r.view->Position(), seat));
    EXPECT_TRUE(Near(r.view->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f),
                     glm::normalize(pet.WorldPosition() - seat), 1e-3f));
    pet.SetWorldPosition({-6.0f, 0.0f, 10.0f});
    r.Frames(1);
    // The pet moved to z 10, and the seat 6 behind and 6 above it is (-6, 6, 4). It is reached in
    // one frame, so this camera does not trail.
    EXPECT_TRUE(Near(r.view->Position(), glm::vec3(-6.0f, 6.0f, 4.0f))) << "it follows the pet";
}

TEST(CameraService, TheMapMaskComesAfterItsDelayOfRealTimeAndMasksApplyInTheOrderTheirDelaysEnd) {
    CameraRig r;
    // The masks are set before the first frame because the start applies the default one.
    r.camera->defaultMask = 0x0Fu;
    r.camera->mapMask = 0x100u;
    r.Frames(1);
    EXPECT_EQ(r.view->CullingMask().bits, 0x0Fu) << "the default mask from the start";

    r.world.Engine().GetClock().SetTimeScale(0.0f); // real time: the pause does not hold it
    r.camera->OpenMap(true, 500);
    EXPECT_EQ(r.view->CullingMask().bits, 0x0Fu) << "not at once";
    r.world.StepFrames(7, CameraFrame); // 0.4375 s
    EXPECT_EQ(r.view->CullingMask().bits, 0x0Fu);
    r.world.StepFrames(2, CameraFrame); // 0.5625 s
    EXPECT_EQ(r.view->CullingMask().bits, 0x100u);

    r.camera->OpenMap(false, 0);
    EXPECT_EQ(r.view->CullingMask().bits, 0x0Fu) << "no delay: at once";

    // Pending requests do not cancel each other. After 0.125 s the 100 ms one has set the map
    // mask, and after 0.375 s the 300 ms one has set the default again, although it was asked for
    // first. The mask that remains is that of the longest delay, not of the latest call.
    r.camera->OpenMap(false, 300);
    r.camera->OpenMap(true, 100);
    r.world.StepFrames(2, CameraFrame);
    EXPECT_EQ(r.view->CullingMask().bits, 0x100u) << "the shorter delay ended first";
    r.world.StepFrames(4, CameraFrame);
    EXPECT_EQ(r.view->CullingMask().bits, 0x0Fu) << "then the longer one";

    r.camera->OpenMap(true, 0);
    EXPECT_EQ(r.view->CullingMask().bits, 0x100u);

    // A service gone before its delay ends sets nothing.
    r.camera->OpenMap(false, 100);
    // Only the component is destroyed, with its request still waiting. The four frames make 0.25
    // s, well past the 100 ms, so a delay that outlived the service would have switched the mask
    // back to the default.
    engine::Destroy(*r.camera);
    r.world.StepFrames(4, CameraFrame);
    EXPECT_EQ(r.view->CullingMask().bits, 0x100u);
}

} // namespace
} // namespace game_tests
