// The camera service in its first form: which state requests it takes, the snap after a teleport,
// the ranged-weapon offset and its replacement, and the follow placement.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

class CameraService : public ::testing::Test {
protected:
    CameraService() {
        engine::SceneObject& object = engine::SceneObject::Create("Main Camera");
        view = &object.Add<engine::CameraView>();
        view->SetPositionAndRotation({0.0f, 10.0f, -10.0f}, turned);
        camera = &object.Add<CameraController>();
    }
    // How many switches to that state were made.
    std::size_t Switches(CameraStates state) const {
        return log.Count(engine::LogLevel::Debug,
                         "Camera state " + std::string(CameraStateBase::NameOf(state)));
    }
    void ExpectNear(glm::vec3 actual, glm::vec3 expected) const {
        EXPECT_LT(glm::distance(actual, expected), 1e-4f)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    GameTestWorld world;
    engine::LogCapture log;
    const glm::quat turned = engine::EulerToQuat({50.0f, 30.0f, 0.0f});
    engine::CameraView* view = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraService, RequestsWorkFromRegistrationAndTheStartAsksForPlayerFollow) {
    EXPECT_EQ(&Singleton::GetSingleton<CameraController>(), camera);
    EXPECT_EQ(camera->CurStateKey(), CameraStates::None);
    EXPECT_TRUE(camera->IsCanChangeStates());
    camera->SetState(CameraStates::Workbench);
    EXPECT_EQ(camera->CurStateKey(), CameraStates::Workbench) << "before the start";
    world.StepFrames(1);
    EXPECT_EQ(camera->CurStateKey(), CameraStates::PlayerFollow);
    EXPECT_EQ(camera->MainCamera(), view) << "the scene's main camera when none is set";
}

TEST_F(CameraService, SetStateTakesOnlyNewKeysWhileChangesAreAllowedAndTheLastOneWins) {
    world.StepFrames(1);
    ASSERT_EQ(Switches(CameraStates::PlayerFollow), 1u);
    struct Request {
        const char* what;
        CameraStates state;
        bool allowed;
        CameraStates current;
        bool switched;
    };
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
    for (const Request& r : requests) {
        SCOPED_TRACE(r.what);
        camera->SetIsCanChangeStates(r.allowed);
        const std::size_t before = Switches(r.state);
        camera->SetState(r.state);
        EXPECT_EQ(camera->CurStateKey(), r.current);
        EXPECT_EQ(Switches(r.state) - before, r.switched ? 1u : 0u);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no hero"), 1u)
        << "the start said once that it follows nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CameraService, TeleportPutsTheCameraAtThePointPlusItsOffsetsKeepingItsRotation) {
    world.StepFrames(1);
    camera->followOffset = {0.0f, 8.0f, -6.0f};
    camera->TeleportCamera({3.0f, 0.0f, 4.0f});
    ExpectNear(view->Position(), {3.0f, 8.0f, -2.0f});
    EXPECT_GT(std::abs(glm::dot(view->Rotation(), turned)), 1.0f - 1e-6f);

    camera->SetRangeWeaponCameraOffset({1.0f, 2.0f, 0.0f}, 0.0f);
    camera->TeleportCamera({-1.0f, 1.0f, 0.0f});
    ExpectNear(view->Position(), {0.0f, 11.0f, -6.0f});
    EXPECT_GT(std::abs(glm::dot(view->Rotation(), turned)), 1.0f - 1e-6f);
}

TEST_F(CameraService, ANewRangedOffsetReplacesTheRunningChange) {
    world.StepFrames(1);
    const glm::vec3 pistol{0.0f, 1.0f, -2.0f};
    camera->SetRangeWeaponCameraOffset(pistol, 1.0f);
    world.StepSeconds(0.5);
    const glm::vec3 halfway = camera->RangeWeaponCameraOffset();
    ASSERT_GT(glm::length(halfway), 0.1f);
    ASSERT_LT(glm::length(halfway), glm::length(pistol) - 0.1f);

    // Back to zero from where it stands, in a second; the first change no longer pulls.
    camera->SetRangeWeaponCameraOffset(glm::vec3(0.0f), 1.0f);
    float last = glm::length(halfway);
    for (int i = 0; i < 70; ++i) {
        world.StepFrames(1);
        const float now = glm::length(camera->RangeWeaponCameraOffset());
        EXPECT_LE(now, last + 1e-6f) << "frame " << i;
        last = now;
    }
    ExpectNear(camera->RangeWeaponCameraOffset(), glm::vec3(0.0f));

    // A change in no time is at once and stops a running one.
    camera->SetRangeWeaponCameraOffset(pistol, 1.0f);
    world.StepSeconds(0.2);
    camera->SetRangeWeaponCameraOffset({2.0f, 0.0f, 0.0f}, 0.0f);
    ExpectNear(camera->RangeWeaponCameraOffset(), {2.0f, 0.0f, 0.0f});
    world.StepSeconds(1.0);
    ExpectNear(camera->RangeWeaponCameraOffset(), {2.0f, 0.0f, 0.0f});
}

TEST_F(CameraService, AfterEachFrameTheCameraStandsAtTheHeroPlusTheOffsets) {
    engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
    heroObject.GetTransform().SetWorldPosition({1.0f, 0.0f, 2.0f});
    heroObject.Add<PlayerController>();
    world.StepFrames(1);
    camera->SetRangeWeaponCameraOffset({0.0f, 1.0f, 0.0f}, 0.0f);
    heroObject.GetTransform().SetWorldPosition({5.0f, 0.0f, -1.0f});
    world.StepFrames(1);
    ExpectNear(view->Position(),
               glm::vec3(5.0f, 0.0f, -1.0f) + camera->followOffset + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_GT(std::abs(glm::dot(view->Rotation(), turned)), 1.0f - 1e-6f) << "no look-at yet";
}

} // namespace
} // namespace game_tests
