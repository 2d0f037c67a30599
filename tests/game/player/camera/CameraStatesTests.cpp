// Each camera state: the camera it makes active, the brain's blend to it, the offset it zooms, the
// easing and the second the zoom takes (real time for the two boss states), a zoom ending with its
// state, PlayerFollow undoing a zoom, a camera that stays on keeping its damping, and the stable
// numbers of the states and cameras.

#include "tests/game/player/camera/CameraRig.h"

#include "engine/tween/Ease.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Drives the camera service through its state changes and compares the virtual cameras, the brain
// and the view with values worked out by hand. The tests that move cameras build a new CameraRig
// for each case, step a frame, call SetState and step on in frames of 1/16 s, so 8 frames are half
// of a one-second zoom or blend and 16 the whole. The rig begins in PlayerFollow, and a request
// for the current state is ignored, so a case that tests PlayerFollow itself first goes through
// another state. Targets for the move-to camera and the area look are set before the state that
// uses them is entered.
struct StateCase {
    CameraStates state;
    CameraType camera;                // active once the state has started
    std::optional<CameraType> zoomed; // the camera whose offset it zooms
    glm::vec3 zoomTo{0.0f};
    CameraStates from = CameraStates::PlayerFollow; // current before the switch
};

// The rows are built from a context because the zoom targets live there. They must come from the
// context of the rig under test, or the expected offsets would not be that rig's.
std::vector<StateCase> StateCases(const CameraStateContext& c) {
    using S = CameraStates;
    using T = CameraType;
    // The fields after zoomed fall back to their defaults: a state that zooms nothing leaves
    // zoomTo unused, and a row without a from starts in PlayerFollow. The PlayerFollow row names
    // Workbench, which leaves the follow camera on another offset, so there is a zoom to undo.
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
    // A default context will do here, since nothing but the number of rows is read from it.
    const std::size_t count = StateCases(CameraStateContext{}).size();
    // Ties the table to the service's own list of states: a state added to StateKeys without a row
    // here stops the test before any case runs.
    ASSERT_EQ(count, std::size(CameraStateBase::StateKeys)) << "one case per state";
    for (std::size_t i = 0; i < count; ++i) {
        CameraRig r;
        // Copied, not bound by reference to the element: the vector is a temporary that is gone at
        // the end of this statement.
        const StateCase c = StateCases(r.Context())[i];
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.state)));
        // Both targets are set whatever the state is, so the loop needs no special case for the
        // states that move or look somewhere.
        r.camera->SetMoveToTarget({30.0f, 0.0f, 30.0f});
        r.camera->SetLookToNewAreaTarget(&r.Point("area", {10.0f, 0.0f, 10.0f}), 1.0f, 2.0f);
        r.Frames(1);
        if (c.from != CameraStates::PlayerFollow) {
            r.camera->SetState(c.from);
            // A whole second lets the first state's zoom end, so the offset read below as the
            // start is a settled one, (0, 8, -6) for Workbench.
            r.Seconds(1.0);
        }
        // Taken before the switch, as it decides whether a blend is expected. From PlayerFollow to
        // Workbench the follow camera stays and nothing blends; to PetFollow the camera changes
        // and the brain must blend.
        engine::VirtualCamera* before = r.brain->ActiveCamera();
        engine::VirtualCamera* expected = r.Cam(c.camera);
        glm::vec3 zoomStart{0.0f};
        if (c.zoomed) {
            zoomStart = r.Cam(*c.zoomed)->BodyOffset();
        }

        r.camera->SetState(c.state);
        // Checked before any frame is stepped: the state, its camera and the switching off of the
        // others must take effect within SetState itself.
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
            // For Workbench from PlayerFollow the offset goes from (0, 12, -9) to (0, 8, -6), so
            // it must be (0, 10, -7.5) here.
            EXPECT_TRUE(Near(r.Cam(*c.zoomed)->BodyOffset(), (zoomStart + c.zoomTo) * 0.5f))
                << "half way after half a second (linear, or the rig's linear look curve)";
        }
        r.Frames(8);
        EXPECT_FALSE(r.brain->IsBlending());
        // With the blend over, the view must have exactly the pose of the virtual camera, with no
        // remainder of the one before.
        EXPECT_TRUE(Near(r.view->Position(), expected->State().position));
        EXPECT_TRUE(SameRotation(r.view->Rotation(), expected->State().rotation));
        if (c.zoomed) {
            EXPECT_TRUE(Near(r.Cam(*c.zoomed)->BodyOffset(), c.zoomTo)) << "after one second";
        }
        // An empty optional compares unequal to a camera, so the states that zoom nothing are
        // checked here too, along with the one that zooms the move-to camera.
        if (c.zoomed != CameraType::PlayerFollowCam && c.from == CameraStates::PlayerFollow) {
            EXPECT_TRUE(
                Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), CameraRig::FollowOffset))
                << "the follow offset is left alone";
        }
        if (c.zoomed != CameraType::MoveToCam) {
            EXPECT_TRUE(Near(r.Cam(CameraType::MoveToCam)->BodyOffset(), CameraRig::MoveToOffset));
        }
        // A second more than the zoom needs, to catch one that runs past its target or starts
        // over.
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
        // This first point must leave no trace: the later call replaces it before the state
        // starts.
        r.camera->SetMoveToTarget({5.0f, 0.0f, 5.0f});
        r.camera->SetMoveToTarget({30.0f, 0.0f, 30.0f});
        r.camera->SetState(state);
        // Read with no frame in between, so the target object must already be at the point when
        // SetState returns.
        EXPECT_TRUE(Near(r.Context().moveToTargetObject->WorldPosition(), {30.0f, 0.0f, 30.0f}));
        r.Seconds(1.0);
        engine::VirtualCamera& moveTo = *r.Cam(CameraType::MoveToCam);
        // The offset is read from the camera because the two states end on different ones: MoveTo
        // keeps (0, 14, -10) and puts the view at (30, 14, 20), while the boss show has zoomed to
        // (0, 20, -12) and puts it at (30, 20, 18).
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
    // Workbench is the counter-case: without a zoom in game time, the test would also pass if the
    // time scale had no effect at all.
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
        // The flag says whether the zoom must have arrived. Workbench has had a quarter of its
        // second and stands near (0, 11, -8.25), short of (0, 8, -6), so its match has to fail.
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
        // The way back takes a full second from wherever the offset is, not just the half second
        // the scene had run. After 15 of 16 frames a Workbench case still lacks (0, 0.125,
        // -0.094), well over the tolerance of 0.001.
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
    // Were the zoom started again, it would run a new second from (0, 10, -7.5) and be at (0, 9,
    // -6.75) after the next 8 frames, not at (0, 8, -6).
    r.camera->SetState(CameraStates::Workbench);
    r.Frames(8);
    EXPECT_TRUE(
        Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), r.Context().workbenchZoomOffset))
        << "the first zoom went on to its end in its second";
    // Shows that the second request came while the zoom was still running; otherwise the check
    // above would prove nothing.
    EXPECT_NE(halfway, r.Context().workbenchZoomOffset);

    r.camera->SetState(CameraStates::PlayerFollow);
    r.Frames(16);
    // An offset set by hand, unlike the start offset, makes a wrongly started zoom back visible:
    // it would pull the camera to FollowOffset within the 16 frames.
    r.Cam(CameraType::PlayerFollowCam)->SetBodyOffset({0.0f, 3.0f, -3.0f});
    r.camera->SetState(CameraStates::PlayerFollow);
    r.Frames(16);
    EXPECT_TRUE(Near(r.Cam(CameraType::PlayerFollowCam)->BodyOffset(), {0.0f, 3.0f, -3.0f}))
        << "no zoom back was started";
}

// The zooms of the scenes are linear; only PlayerFollow's way back eases by the look-in curve. The
// rig's curves are made unlike each other and unlike linear, so half a second tells them apart.
TEST(CameraStates, OnlyTheZoomBackToTheHeroEasesByTheLookInCurveTheOthersAreLinear) {
    struct Case {
        CameraStates state;
        CameraType zoomed;
        // A pointer to member, so that the table can be written once and the offset read from the
        // context of each case's own rig.
        glm::vec3 CameraStateContext::*to; // null: back to the follow camera's start offset
        bool eased;                        // by the look-in curve, else linear
        CameraStates from = CameraStates::PlayerFollow;
    };
    using S = CameraStates;
    using T = CameraType;
    using C = CameraStateContext;
    const std::vector<Case> cases = {
        {S::PlayerFollow, T::PlayerFollowCam, nullptr, true, S::Workbench},
        {S::PlayerFollow, T::PlayerFollowCam, nullptr, true, S::RegionBossKill},
        {S::NewWeapon, T::PlayerFollowCam, &C::newWeaponZoomOffset, false},
        {S::Workbench, T::PlayerFollowCam, &C::workbenchZoomOffset, false},
        {S::HireDrifter, T::PlayerFollowCam, &C::hireDrifterZoomOffset, false},
        {S::RegionBossKill, T::PlayerFollowCam, &C::firstRegionBossKillZoomOffset, false},
        {S::RegionBossShow, T::MoveToCam, &C::regionBossShowZoomOffset, false},
    };
    // A quadratic ease-in is at 0.25 half way and an ease-out at 0.75, against 0.5 for linear. The
    // asserts below keep the three apart, since the test tells the curves from each other by that
    // one sample.
    const float in = engine::Evaluate(engine::Ease::InQuad, 0.5f);
    ASSERT_NE(in, 0.5f);
    ASSERT_NE(in, engine::Evaluate(engine::Ease::OutQuad, 0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.state)) + " from " +
                     std::string(CameraStateBase::NameOf(c.from)));
        CameraRig r;
        r.Context().inLocationLookModeCurve = "InQuad";
        r.Context().outLocationLookModeCurve = "OutQuad";
        r.Frames(1);
        if (c.from != CameraStates::PlayerFollow) {
            r.camera->SetState(c.from);
            r.Seconds(1.0);
        }
        engine::VirtualCamera& zoomed = *r.Cam(c.zoomed);
        const glm::vec3 start = zoomed.BodyOffset();
        const glm::vec3 to = c.to != nullptr ? r.Context().*c.to : CameraRig::FollowOffset;
        // If start and target were the same, any share of the way would match and the case would
        // test nothing.
        ASSERT_FALSE(Near(start, to, 1e-3f)) << "the case zooms";
        const float share = c.eased ? in : 0.5f;

        r.camera->SetState(c.state);
        r.Frames(8);
        // Back from Workbench the offset goes from (0, 8, -6) to (0, 12, -9); a quarter of the way
        // is (0, 9, -6.75), where a linear zoom would be at (0, 10, -7.5).
        EXPECT_TRUE(Near(zoomed.BodyOffset(), start + (to - start) * share))
            << "half a second in, " << share << " of the way";
        r.Frames(8);
        EXPECT_TRUE(Near(zoomed.BodyOffset(), to)) << "there after one second";
    }
}

// A state that ends stops its zoom: the state after it, which zooms nothing, finds the offset
// where the zoom left it, and it stays there.
TEST(CameraStates, AZoomStopsWhereItIsWhenItsStateEnds) {
    struct Case {
        CameraStates zooming;
        CameraType zoomed;
        CameraStates next; // zooms nothing
        CameraStates from = CameraStates::PlayerFollow;
    };
    using S = CameraStates;
    using T = CameraType;
    // The next states cover both ways out: those that keep the zoomed camera on, such as
    // LookToNewArea after Workbench, and those that switch to another, such as PetFollow. The last
    // two rows cut short PlayerFollow's own zoom back, which needs a state before it that has
    // moved the offset.
    const std::vector<Case> cases = {
        {S::NewWeapon, T::PlayerFollowCam, S::LookToNewArea},
        {S::Workbench, T::PlayerFollowCam, S::LookToNewArea},
        {S::Workbench, T::PlayerFollowCam, S::PetFollow},
        {S::HireDrifter, T::PlayerFollowCam, S::LookToNewArea},
        {S::RegionBossKill, T::PlayerFollowCam, S::PetFollow},
        {S::RegionBossShow, T::MoveToCam, S::MoveTo},
        {S::RegionBossShow, T::MoveToCam, S::LookToNewArea},
        {S::PlayerFollow, T::PlayerFollowCam, S::LookToNewArea, S::Workbench},
        {S::PlayerFollow, T::PlayerFollowCam, S::PetFollow, S::HireDrifter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(c.zooming)) + " then " +
                     std::string(CameraStateBase::NameOf(c.next)));
        CameraRig r;
        r.camera->SetLookToNewAreaTarget(&r.Point("area", {10.0f, 0.0f, 10.0f}), 1.0f, 2.0f);
        r.Frames(1);
        if (c.from != CameraStates::PlayerFollow) {
            r.camera->SetState(c.from);
            r.Seconds(1.0);
        }
        engine::VirtualCamera& zoomed = *r.Cam(c.zoomed);
        const glm::vec3 start = zoomed.BodyOffset();
        r.camera->SetState(c.zooming);
        r.Frames(8); // half way
        const glm::vec3 left = zoomed.BodyOffset();
        ASSERT_FALSE(Near(left, start, 1e-3f)) << "the zoom was under way";

        r.camera->SetState(c.next);
        // Makes sure the switch was accepted, so that a failure below speaks of the zoom and not
        // of a refused state.
        ASSERT_EQ(r.camera->CurStateKey(), c.next);
        // Twice the time the zoom had left. One that kept running would have reached its target by
        // now, for Workbench (0, 8, -6) in place of the (0, 10, -7.5) it was left at.
        r.Frames(16);
        EXPECT_TRUE(Near(zoomed.BodyOffset(), left)) << "the offset stopped where it was left";
    }
}

// Asking for a state whose camera is already on leaves that camera as it was: its damping goes
// on, it does not jump to its target. The move-to camera of the main scene has a damping, and a
// flight from the boss show to another point glides there.
TEST(CameraStates, ACameraAlreadyOnKeepsItsDampingWhenTheNextStateUsesItToo) {
    constexpr float damping = 0.25f;
    CameraRig r;
    engine::VirtualCamera& moveTo = *r.Cam(CameraType::MoveToCam);
    moveTo.SetDamping(damping);
    r.Frames(1);
    r.camera->SetMoveToTarget({30.0f, 0.0f, 30.0f});
    r.camera->SetState(CameraStates::RegionBossShow);
    r.Seconds(3.0); // the zoom's second, then eight time constants of damping
    // The boss show's offset at the end of its zoom. MoveTo zooms nothing, so the same offset
    // holds for the new point too.
    const glm::vec3 offset = moveTo.BodyOffset();
    const glm::vec3 before = moveTo.GetTransform().WorldPosition();
    ASSERT_TRUE(Near(before, glm::vec3(30.0f, 0.0f, 30.0f) + offset, 1e-2f));

    // Set with the boss show still current and no frame stepped before the switch, so the single
    // frame below holds all the movement towards the new point.
    r.camera->SetMoveToTarget({-30.0f, 0.0f, 30.0f});
    r.camera->SetState(CameraStates::MoveTo);
    r.Frames(1);
    // One frame of the exponential approach towards the new point.
    const glm::vec3 wanted = glm::vec3(-30.0f, 0.0f, 30.0f) + offset;
    // 1 - exp(-0.0625 / 0.25) is about 0.221. Of the 60 units along x the camera covers about 13.3
    // in this frame and stands near 16.7; a jump would put it at -30.
    const float share = 1.0f - std::exp(-static_cast<float>(CameraFrame) / damping);
    EXPECT_TRUE(
        Near(moveTo.GetTransform().WorldPosition(), before + (wanted - before) * share, 1e-3f))
        << "one frame of damping, not a jump to the new point";
    EXPECT_FALSE(r.brain->IsBlending()) << "the same camera: no blend";
    // With no blend running, the view must follow the damped camera within the same frame.
    EXPECT_TRUE(Near(r.view->Position(), moveTo.State().position));
}

// Callers and content name states and cameras by these numbers.
TEST(CameraStates, TheStateAndCameraNumbersAreStable) {
    struct StateNumber {
        CameraStates state;
        int number;
        const char* name;
    };
    using S = CameraStates;
    // None is listed as well, though it has no row in StateCases, because its number and name are
    // fixed like the others.
    const std::vector<StateNumber> states = {
        {S::None, 0, "None"},
        {S::PlayerFollow, 10, "PlayerFollow"},
        {S::PetFollow, 11, "PetFollow"},
        {S::NewWeapon, 20, "NewWeapon"},
        {S::Workbench, 30, "Workbench"},
        {S::LookToNewArea, 40, "LookToNewArea"},
        {S::MoveTo, 50, "MoveTo"},
        {S::HireDrifter, 60, "HireDrifter"},
        {S::RegionBossKill, 70, "RegionBossKill"},
        {S::RegionBossShow, 80, "RegionBossShow"},
        {S::BoatFollow, 90, "BoatFollow"},
        {S::CartFollow, 100, "CartFollow"},
        {S::PushItemsFollow, 110, "PushItemsFollow"},
    };
    for (const StateNumber& s : states) {
        EXPECT_EQ(static_cast<int>(s.state), s.number) << s.name;
        // Goes the other way, from the bare number to the name, as a caller that holds just the
        // number would.
        EXPECT_EQ(CameraStateBase::NameOf(static_cast<CameraStates>(s.number)), s.name);
    }

    struct CameraNumber {
        CameraType type;
        int number;
    };
    using T = CameraType;
    // PalletTrackFollow keeps its number here although no state in StateCases activates that
    // camera; dropping it would shift those after it if they were numbered by position.
    for (const CameraNumber c :
         {CameraNumber{T::PlayerFollowCam, 0}, CameraNumber{T::MoveToCam, 1},
          CameraNumber{T::BoatFollow, 2}, CameraNumber{T::CartFollow, 3},
          CameraNumber{T::PalletTrackFollow, 4}, CameraNumber{T::PetFollow, 5},
          CameraNumber{T::PushItemsFollow, 6}}) {
        EXPECT_EQ(static_cast<int>(c.type), c.number);
    }
}

} // namespace
} // namespace game_tests
