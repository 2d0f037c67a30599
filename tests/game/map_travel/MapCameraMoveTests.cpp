// The map camera rig: a finger or the mouse pans the rig toward a target kept within its bounds,
// two fingers and the wheel move the camera's zoom target within its range, and the rig reads
// the mouse only where the device has no touches.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Touches.h"
#include "engine/render/CameraView.h"
#include "game/map_travel/screen/MapCameraMoveController.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game_tests {
namespace {

// Drives the map camera rig with simulated fingers and a mouse and compares its targets with
// worked numbers. Panning moves the rig itself and zooming moves the camera's local position under
// it. Input changes a target at once within its limits, and the rig or camera then glides there
// over later frames. So the tests read the target after one frame and the real position after
// seconds.
class MapCamera : public ::testing::Test {
protected:
    MapCamera() {
        engine::SceneObject& rigObject = engine::SceneObject::Create("rig");
        rigObject.SetActive(false);
        engine::SceneObject& cameraObject =
            engine::SceneObject::Create("map-camera", &rigObject.GetTransform());
        cameraObject.GetTransform().SetLocalPosition({0, 20, -20});
        camera = &cameraObject.Add<engine::CameraView>();
        rig = &rigObject.Add<MapCameraMoveController>();
        rig->mainCamera = engine::Ref<engine::CameraView>(*camera);
        rig->boundsXMinMax = {-5, 5};
        rig->boundsZMinMax = {-5, 5};
        // Zooming runs along this direction: each unit lifts the camera by 1 and moves it back by
        // 1, from its start at (0, 20, -20).
        rig->zoomAmount = {0, 1, -1};
        rigObject.SetActive(true);
        world.StepFrames(1);
    }
    // Touch support is a global switch that the mouse test turns off, so it is put back here or
    // later tests would run without touches.
    ~MapCamera() override { engine::Touches::SetSupported(true); }

    glm::vec3 Rig() const { return rig->GetTransform().WorldPosition(); }

    GameTestWorld world;
    engine::CameraView* camera = nullptr;
    MapCameraMoveController* rig = nullptr;
};

TEST_F(MapCamera, AFingerDragPansTheRigTheOtherWayWithinItsBounds) {
    engine::Touches::Press(0, {540, 960});
    world.StepFrames(1);
    EXPECT_EQ(rig->NewPosition(), glm::vec3(0.0f)) << "the press only starts the pan";
    engine::Touches::MoveTo(0, {540 - 108, 960 - 96}); // a tenth of the width, a twentieth down
    world.StepFrames(1);
    EXPECT_NEAR(rig->NewPosition().x, 2.0f, 1e-4f) << "0.1 of the screen x panSpeed 20";
    EXPECT_NEAR(rig->NewPosition().z, 2.0f, 1e-4f) << "0.05 x 20 x 2";
    EXPECT_GT(Rig().x, 0.0f);
    EXPECT_LT(Rig().x, 2.0f) << "moving toward the target, not there at once";
    world.StepSeconds(3.0);
    EXPECT_NEAR(Rig().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Rig().z, 2.0f, 1e-3f);

    // Unlimited, the whole drag would give x = 0.5 x 20 = 10 and z = 0.5 x 20 x 2 = 20, and both
    // stop at 5.
    engine::Touches::MoveTo(0, {0, 0}); // far: held at the bounds
    world.StepSeconds(3.0);
    EXPECT_NEAR(Rig().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Rig().z, 5.0f, 1e-3f);
    EXPECT_EQ(Rig().y, 0.0f);
}

TEST_F(MapCamera, TwoSpreadingFingersMoveTheZoomTargetWithinItsRange) {
    engine::Touches::Press(0, {400, 900});
    engine::Touches::Press(1, {600, 900});
    world.StepFrames(1);
    EXPECT_EQ(rig->NewZoomPosition(), glm::vec3(0, 20, -20)) << "the first frame only remembers";
    engine::Touches::MoveTo(1, {650, 900}); // 50 apart more
    world.StepFrames(1);
    EXPECT_NEAR(rig->NewZoomPosition().y, 25.0f, 1e-4f) << "(0, 1, -1) x 50 x 0.1";
    EXPECT_NEAR(rig->NewZoomPosition().z, -25.0f, 1e-4f);
    // The fingers are now 1000 apart, 750 more than before. That would add 75 to a height of 25,
    // but the range ends at 30.
    engine::Touches::MoveTo(1, {1400, 900});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(rig->NewZoomPosition().y, 30.0f) << "held at the range's end";
    EXPECT_FLOAT_EQ(rig->NewZoomPosition().z, -30.0f);
    world.StepSeconds(3.0);
    EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 30.0f, 1e-3f);
    EXPECT_EQ(rig->NewPosition(), glm::vec3(0.0f)) << "no pan while pinching";
}

TEST_F(MapCamera, WithoutTouchesTheMousePansAndItsWheelZooms) {
    engine::Touches::SetSupported(false);
    // The finger is a decoy: if it were read, its move to the left would send the target toward
    // positive x, while the mouse's move to the right sends it to -2.
    engine::Touches::Press(0, {540, 960});
    engine::Touches::MoveTo(0, {0, 0});
    engine::Mouse::SetPosition({540, 960});
    engine::Mouse::PressButton(0);
    world.StepFrames(1);
    engine::Mouse::SetPosition({540 + 108, 960});
    world.StepFrames(1);
    EXPECT_NEAR(rig->NewPosition().x, -2.0f, 1e-4f) << "the mouse, not the finger";
    // The button is released first, so the wheel is tested without a pan going on.
    engine::Mouse::ReleaseButton(0);
    engine::Mouse::AddScroll(-1.0f);
    world.StepFrames(1);
    EXPECT_NEAR(rig->NewZoomPosition().y, 15.0f, 1e-4f) << "(0, 1, -1) x -1 x 5";
    EXPECT_NEAR(rig->NewZoomPosition().z, -15.0f, 1e-4f);
    // Ten notches would take 50 off a height of 15, so the target stops at the near end, 10.
    engine::Mouse::AddScroll(-10.0f);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(rig->NewZoomPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(rig->NewZoomPosition().z, -10.0f);
}

} // namespace
} // namespace game_tests
