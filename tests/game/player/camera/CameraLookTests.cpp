// The follow camera's look at the target group: LookToNewArea moving the area member there and
// growing its weight and radius, PlayerFollow and NewWeapon taking the weight back to 0, and no
// state leaving an animation of the member running for the next one.

#include "tests/game/player/camera/CameraRig.h"

#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace game_tests {
namespace {

class CameraLook : public ::testing::Test {
protected:
    CameraLook() {
        r.Context().inLocationLookModeCurve = "InQuad";
        r.Context().inLocationLookModeTime = 2.0f;
        r.Context().outLocationLookModeCurve = "OutQuad";
        r.Context().outLocationLookModeTime = 0.5f;
        r.Frames(1);
    }
    // Looks at the area until the look has ended.
    void LookAtArea(float weight = 3.0f, float radius = 4.0f) {
        r.camera->SetLookToNewAreaTarget(&area, weight, radius);
        r.camera->SetState(CameraStates::LookToNewArea);
        r.Seconds(r.Context().inLocationLookModeTime);
    }
    float Weight() { return r.AreaMember().weight; }
    float Radius() { return r.AreaMember().radius; }

    CameraRig r;
    engine::Transform& area = r.Point("area", {12.0f, 0.0f, 0.0f});
};

TEST_F(CameraLook, LookToNewAreaPutsTheMemberOnTheAreaAndGrowsItsWeightAndRadiusAlongTheCurve) {
    r.camera->SetLookToNewAreaTarget(&area, 3.0f, 4.0f);
    r.camera->SetState(CameraStates::LookToNewArea);
    EXPECT_TRUE(Near(r.AreaMember().target->WorldPosition(), {12.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Weight(), 0.0f);
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_EQ(r.camera->GetCurCamera(), r.Cam(CameraType::PlayerFollowCam));

    r.Frames(16); // half of the 2 s, eased by InQuad
    const float eased = engine::Evaluate(engine::Ease::InQuad, 0.5f);
    EXPECT_NEAR(Weight(), 3.0f * eased, 1e-4f);
    EXPECT_NEAR(Radius(), 4.0f * eased, 1e-4f);
    r.Frames(16);
    EXPECT_NEAR(Weight(), 3.0f, 1e-5f);
    EXPECT_NEAR(Radius(), 4.0f, 1e-5f);

    // Hero weight 1 at the origin, the area weight 3: the view frames a point three quarters out.
    glm::vec3 looked;
    ASSERT_TRUE(r.Cam(CameraType::PlayerFollowCam)->LookPoint(looked));
    EXPECT_TRUE(Near(looked, {9.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(r.group->Radius(), 9.0f + 1.0f, 1e-4f) << "the hero's sphere is the far one";
}

TEST_F(CameraLook, EachStartOfLookToNewAreaBeginsAtWeightAndRadiusZeroAndARepeatIsIgnored) {
    LookAtArea();
    r.camera->SetState(CameraStates::Workbench);
    r.Frames(4);
    ASSERT_NEAR(Weight(), 3.0f, 1e-5f) << "the workbench leaves the look alone";

    engine::Transform& other = r.Point("other area", {-8.0f, 0.0f, 0.0f});
    r.camera->SetLookToNewAreaTarget(&other, 1.0f, 1.0f);
    r.camera->SetState(CameraStates::LookToNewArea);
    EXPECT_EQ(Weight(), 0.0f);
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_TRUE(Near(r.AreaMember().target->WorldPosition(), {-8.0f, 0.0f, 0.0f}));

    r.Frames(16);
    const float halfway = Weight();
    ASSERT_GT(halfway, 0.0f);
    r.camera->SetLookToNewAreaTarget(&area, 3.0f, 4.0f);
    r.camera->SetState(CameraStates::LookToNewArea);
    EXPECT_EQ(Weight(), halfway) << "a request for the current state is ignored";
    EXPECT_TRUE(Near(r.AreaMember().target->WorldPosition(), {-8.0f, 0.0f, 0.0f}));
    r.Frames(16);
    EXPECT_NEAR(Weight(), 1.0f, 1e-5f);
}

TEST_F(CameraLook, LookToNewAreaEnteredFromTheMoveToCameraLeavesTheMoveToCameraActive) {
    r.camera->SetMoveToTarget({20.0f, 0.0f, 20.0f});
    r.camera->SetState(CameraStates::MoveTo);
    r.Seconds(1.0);
    r.camera->SetLookToNewAreaTarget(&area, 3.0f, 4.0f);
    r.camera->SetState(CameraStates::LookToNewArea);
    r.Frames(4);
    EXPECT_EQ(r.camera->GetCurCamera(), r.Cam(CameraType::MoveToCam));
    EXPECT_EQ(r.brain->ActiveCamera(), r.Cam(CameraType::MoveToCam));
    EXPECT_EQ(r.ActiveCameraCount(), 1);
    EXPECT_FALSE(r.brain->IsBlending());
    EXPECT_GT(Weight(), 0.0f) << "the group still looks towards the area";
}

TEST_F(CameraLook, PlayerFollowAndNewWeaponTakeTheAreaWeightBackToZeroAndTheViewToTheHero) {
    for (CameraStates state : {CameraStates::PlayerFollow, CameraStates::NewWeapon}) {
        SCOPED_TRACE(std::string(CameraStateBase::NameOf(state)));
        LookAtArea();
        r.camera->SetState(state);
        r.Frames(4); // half of the 0.5 s, eased by OutQuad
        EXPECT_NEAR(Weight(), 3.0f * (1.0f - engine::Evaluate(engine::Ease::OutQuad, 0.5f)), 1e-4f);
        r.Frames(4);
        EXPECT_EQ(Weight(), 0.0f);
        glm::vec3 looked;
        ASSERT_TRUE(r.Cam(CameraType::PlayerFollowCam)->LookPoint(looked));
        EXPECT_TRUE(Near(looked, r.heroTransform->WorldPosition()));
        r.camera->SetState(CameraStates::Workbench); // so that the next round switches again
    }
}

TEST_F(CameraLook, NoStateLeavesAnAnimationOfTheAreaMemberRunningForTheNext) {
    struct Case {
        const char* what;
        float inTime, outTime;
        CameraStates first;
        double switchAfter;
        CameraStates second;
        float finalWeight;
    };
    const std::vector<Case> cases = {
        // The look's own animations would go on for 1.5 s and pull the weight back up.
        {"a look, then PlayerFollow half way", 2.0f, 0.5f, CameraStates::LookToNewArea, 0.5,
         CameraStates::PlayerFollow, 0.0f},
        {"a look, then NewWeapon half way", 2.0f, 0.5f, CameraStates::LookToNewArea, 0.5,
         CameraStates::NewWeapon, 0.0f},
        // NewWeapon's way back to 0 would outlast the look and take the area away again.
        {"NewWeapon, then a look", 0.5f, 2.0f, CameraStates::NewWeapon, 0.25,
         CameraStates::LookToNewArea, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraRig rig;
        rig.Context().inLocationLookModeTime = c.inTime;
        rig.Context().outLocationLookModeTime = c.outTime;
        rig.Frames(1);
        engine::Transform& place = rig.Point("area", {12.0f, 0.0f, 0.0f});
        rig.camera->SetLookToNewAreaTarget(&place, 3.0f, 4.0f);
        if (c.first != CameraStates::LookToNewArea) {
            // A look that has ended, so that the first state has a weight to take back.
            rig.camera->SetState(CameraStates::LookToNewArea);
            rig.Seconds(c.inTime);
        }
        rig.camera->SetState(c.first);
        rig.Seconds(c.switchAfter);
        rig.camera->SetState(c.second);
        rig.Frames(1);
        const float radiusAfterSwitch = rig.AreaMember().radius;
        rig.Seconds(3.0);
        EXPECT_NEAR(rig.AreaMember().weight, c.finalWeight, 1e-5f);
        if (c.second != CameraStates::LookToNewArea) {
            EXPECT_EQ(rig.AreaMember().radius, radiusAfterSwitch) << "the radius stopped too";
        }
    }
}

} // namespace
} // namespace game_tests
