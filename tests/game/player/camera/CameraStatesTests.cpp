// Each camera state: the camera it makes active, the brain's blend to it, the offset it zooms and
// the second the zoom takes (real time for the two boss states), and PlayerFollow undoing a zoom.

#include "tests/game/player/camera/CameraRig.h"

#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

struct StateCase {
    CameraStates state;
    CameraType camera;                // active once the state has started
    std::optional<CameraType> zoomed; // the camera whose offset it zooms
    glm::vec3 zoomTo{0.0f};
    CameraStates from = CameraStates::PlayerFollow; // current before the switch
};

std::vector<StateCase> StateCases(const CameraStateContext& c) {
    using S = CameraStates;
    using T = CameraType;
    return {
        {S::PlayerFollow, T::PlayerFollowCam, T::PlayerFollowCam, CameraRig::FollowOffset,
         S::Workbench},
        {S::PetFollow, T::PetFollow, std::nullopt},
        {S::NewWeapon, T::PlayerFollowCam, T::PlayerFollowCam, c.newWeaponZoomOffset},
        {S::Workbench, T::PlayerFollowCam, T::PlayerFollowCam, c.workbenchZoomOffset},
        {S::LookToNewArea, T::PlayerFollowCam, std::nullopt},
        {S::MoveTo, T::MoveToCam, std::nullopt},
        {S::HireDrifter, T::PlayerFollowCam, T::PlayerFollowCam, c.hireDrifterZoomOffset},
        {S::RegionBossKill, T::PlayerFollowCam, T::PlayerFollowCam,
         c.firstRegionBossKillZoomOffset},
        {S::RegionBossShow, T::MoveToCam, T::MoveToCam, c.regionBossShowZoomOffset},
        {S::BoatFollow, T::BoatFollow, std::nullopt},
        {S::CartFollow, T::CartFollow, std::nullopt},
        {S::PushItemsFollow, T::PushItemsFollow, std::nullopt},
    };
}

TEST(CameraStates, EachStateActivatesItsCameraBlendsToItAndZoomsItsOffsetInOneSecond) {
    const std::size_t count = StateCases(CameraStateContext{}).size();
    ASSERT_EQ(count, std::size(CameraStateBase::StateKeys)) << "one case per state";
    for (std::size_t i = 0; i < count; ++i) {
        CameraRig r;
        const StateCase c = StateCases(r.Context())[i];
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.state)));
        r.camera->SetMoveToTarget({30.0f, 0.0f, 30.0f});
        r.camera->SetLookToNewAreaTarget(&r.Point("area", {10.0f, 0.0f, 10.0f}), 1.0f, 2.0f);
        r.Frames(1);
        if (c.from != CameraStates::PlayerFollow) {
            r.camera->SetState(c.from);
            r.Seconds(1.0);
        }
        engine::VirtualCamera* before = r.brain->ActiveCamera();
        engine::VirtualCamera* expected = r.Cam(c.camera);
        glm::vec3 zoomStart{0.0f};
        if (c.zoomed) {
            zoomStart = r.Cam(*c.zoomed)->BodyOffset();
        }

        r.camera->SetState(c.state);
        EXPECT_EQ(r.camera->CurStateKey(), c.state);
        EXPECT_EQ(r.camera->GetCurCamera(), expected);
        EXPECT_EQ(r.ActiveCameraCount(), 1) << "only one virtual camera is on";
        EXPECT_TRUE(expected->Object().IsActiveSelf());

        r.Frames(8);
        EXPECT_EQ(r.brain->ActiveCamera(), expected);
        EXPECT_EQ(r.brain->IsBlending(), expected != before) << "a new camera is blended to";
        if (expected != before) {
            EXPECT_EQ(r.brain->Blend().from.Get(), before);
            EXPECT_FLOAT_EQ(r.brain->Blend().Progress(), 0.5f);
        }
        if (c.zoomed) {
            EXPECT_TRUE(Near(r.Cam(*c.zoomed)->BodyOffset(), (zoomStart + c.zoomTo) * 0.5f))
                << "half way after half a second (linear, or the rig's linear look curve)";
        }
        r.Frames(8);
        EXPECT_FALSE(r.brain->IsBlending());
        EXPECT_TRUE(Near(r.view->Position(), expected->State().position));
        EXPECT_TRUE(SameRotation(r.view->Rotation(), expected->State().rotation));
        if (c.zoomed) {
            EXPECT_TRUE(Near(r.Cam(*c.zoomed)->BodyOffset(), c.zoomTo)) << "after one second";
        }
        if (c.zoomed != CameraType::PlayerFollowCam && c.from == CameraStates::PlayerFollow) {
            EXPECT_TRUE(
                Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), CameraRig::FollowOffset))
                << "the follow offset is left alone";
        }
        if (c.zoomed != CameraType::MoveToCam) {
            EXPECT_TRUE(Near(r.Cam(CameraType::MoveToCam)->BodyOffset(), CameraRig::MoveToOffset));
        }
        r.Frames(16);
        if (c.zoomed) {
            EXPECT_TRUE(Near(r.Cam(*c.zoomed)->BodyOffset(), c.zoomTo)) << "and it stays";
        }
    }
}

TEST(CameraStates, MoveToAndTheBossShowTakeTheMoveToCameraToThePointSetLast) {
    for (CameraStates state : {CameraStates::MoveTo, CameraStates::RegionBossShow}) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(state)));
        CameraRig r;
        r.Frames(1);
        r.camera->SetMoveToTarget({5.0f, 0.0f, 5.0f});
        r.camera->SetMoveToTarget({30.0f, 0.0f, 30.0f});
        r.camera->SetState(state);
        EXPECT_TRUE(Near(r.Context().moveToTargetObject->WorldPosition(), {30.0f, 0.0f, 30.0f}));
        r.Seconds(1.0);
        engine::VirtualCamera& moveTo = *r.Cam(CameraType::MoveToCam);
        EXPECT_TRUE(Near(r.view->Position(), glm::vec3(30.0f, 0.0f, 30.0f) + moveTo.BodyOffset()));
        glm::vec3 looked;
        ASSERT_TRUE(moveTo.LookPoint(looked));
        EXPECT_TRUE(Near(looked, {30.0f, 0.0f, 30.0f}));
    }
}

TEST(CameraStates, TheBossZoomsTakeOneSecondOfRealTimeWhileTheGameIsSlowed) {
    struct Case {
        CameraStates state;
        CameraType zoomed;
        bool realTime;
    };
    for (const Case c : {Case{CameraStates::RegionBossKill, CameraType::PlayerFollowCam, true},
                         Case{CameraStates::RegionBossShow, CameraType::MoveToCam, true},
                         Case{CameraStates::Workbench, CameraType::PlayerFollowCam, false}}) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.state)));
        CameraRig r;
        r.Frames(1);
        const glm::vec3 to =
            c.state == CameraStates::RegionBossKill   ? r.Context().firstRegionBossKillZoomOffset
            : c.state == CameraStates::RegionBossShow ? r.Context().regionBossShowZoomOffset
                                                      : r.Context().workbenchZoomOffset;
        r.world.Engine().GetClock().SetTimeScale(0.25f);
        r.camera->SetState(c.state);
        r.Frames(16); // one second of real time, a quarter of a second of game time
        EXPECT_EQ(static_cast<bool>(Near(r.Cam(c.zoomed)->BodyOffset(), to)), c.realTime);
    }
}

TEST(CameraStates, PlayerFollowUndoesTheZoomOfEachFollowCameraScene) {
    for (CameraStates scene : {CameraStates::NewWeapon, CameraStates::Workbench,
                               CameraStates::HireDrifter, CameraStates::RegionBossKill}) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(scene)));
        CameraRig r;
        r.Frames(1);
        r.camera->SetState(scene);
        r.Frames(8); // cut short half way
        r.camera->SetState(CameraStates::PlayerFollow);
        r.Frames(15);
        EXPECT_FALSE(
            Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), CameraRig::FollowOffset, 1e-3f));
        r.Frames(1);
        EXPECT_TRUE(Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), CameraRig::FollowOffset))
            << "back on the start offset in one second";
    }
}

TEST(CameraStates, AskingForTheCurrentStateRestartsNoZoom) {
    CameraRig r;
    r.Frames(1);
    r.camera->SetState(CameraStates::Workbench);
    r.Frames(8);
    const glm::vec3 halfway = r.Cam(CameraType::PlayerFollowCam)->BodyOffset();
    r.camera->SetState(CameraStates::Workbench);
    r.Frames(8);
    EXPECT_TRUE(
        Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), r.Context().workbenchZoomOffset))
        << "the first zoom went on to its end in its second";
    EXPECT_NE(halfway, r.Context().workbenchZoomOffset);

    r.camera->SetState(CameraStates::PlayerFollow);
    r.Frames(16);
    r.Cam(CameraType::PlayerFollowCam)->SetBodyOffset({0.0f, 3.0f, -3.0f});
    r.camera->SetState(CameraStates::PlayerFollow);
    r.Frames(16);
    EXPECT_TRUE(Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), {0.0f, 3.0f, -3.0f}))
        << "no zoom back was started";
}

} // namespace
} // namespace game_tests
