#pragma once
// MapCameraMoveController: a camera rig that pans and zooms its camera by touch or mouse. Built
// for a map drawn in the world; the demo's map pans by its own touch control, so no scene places
// this rig yet.
//
// Every frame it reads the touches when the device supports them (Touches::IsSupported), else the
// mouse; then it pans, then zooms.
// - Two fingers: the first such frame remembers both; afterwards the change of their distance,
//   when not zero, adds `zoomAmount` x change x `zoomSpeedTouch` to the zoom target. Any other
//   finger count forgets the pair.
// - One finger: its press starts a pan there; its moves add the move offset to the pan target.
// - Mouse: the primary button's press starts a pan, holding it moves as a finger does; the wheel
//   adds `zoomAmount` x scroll x `zoomSpeedMouse` to the zoom target.
// - Move offset: the screen step (last point - new point) as a share of the screen (viewport
//   units), times `panSpeed` across (x) and twice that ahead (z); y is left alone.
// - Pan: the target's x is kept within `boundsXMinMax` and z within `boundsZMinMax`; the rig
//   moves toward it by the fraction clamp(`panMovementTime` x frame time, 0, 1).
// - Zoom: the target's y is kept within `zoomAmountMinMax` and z within its negatives (-max to
//   -min); the camera's local position moves toward it by clamp(`zoomMovementTime` x frame time,
//   0, 1). (The camera is a perspective one: there is no orthographic size to move.)
// When it starts the pan target is the rig's position and the zoom target the camera's local
// position.
//
//   { "type": "MapCameraMoveController", "fields": { "mainCamera": { "ref": "map-camera",
//     "component": "CameraView" }, "boundsXMinMax": [-20, 20], "boundsZMinMax": [-30, 10],
//     "zoomAmount": [0, 1, -1] } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/serial/Fields.h"
#include "engine/serial/JsonGlm.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class MapCameraMoveController final : public engine::Component {
public:
    engine::Ref<engine::CameraView> mainCamera;
    float panSpeed = 20.0f;
    float panMovementTime = 5.0f;
    glm::vec2 boundsXMinMax{-100.0f, 100.0f};
    glm::vec2 boundsZMinMax{-100.0f, 100.0f};
    glm::vec3 zoomAmount{0.0f, 0.0f, 0.0f};
    float zoomSpeedTouch = 0.1f;
    float zoomSpeedMouse = 5.0f;
    float zoomMovementTime = 5.0f;
    glm::vec2 zoomAmountMinMax{10.0f, 30.0f};

    void OnStart() override;
    void OnUpdate() override;

    glm::vec3 NewPosition() const { return newPosition; }
    glm::vec3 NewZoomPosition() const { return newZoomPosition; }

    FIELDS_FRIEND(MapCameraMoveController);

private:
    void ReadTouches();
    void ReadMouse();
    void PanTo(glm::vec2 point);
    void Pan(float frameSeconds);
    void Zoom(float frameSeconds);

    glm::vec3 newPosition{0.0f};
    glm::vec2 newPanPosition{0.0f};
    glm::vec2 lastPanPosition{0.0f};
    glm::vec3 newZoomPosition{0.0f};
    int panFingerId = -1;
    bool wasZoomingLastFrame = false;
    glm::vec2 lastZoomPositions[2]{};
};
RECORD_FIELDS(MapCameraMoveController, mainCamera, panSpeed, panMovementTime, boundsXMinMax,
              boundsZMinMax, zoomAmount, zoomSpeedTouch, zoomSpeedMouse, zoomMovementTime,
              zoomAmountMinMax);
