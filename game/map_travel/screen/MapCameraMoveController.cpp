/*
 * Turns touch or mouse input into two targets, one for the rig's place and one for the camera's
 * local place, and eases both toward them. The read step changes only the targets; Pan and Zoom
 * then clamp them and move the transforms, so motion goes on after the input stops. Reading comes
 * first in a frame, which lets fresh input be clamped before it is used.
 */
#include "game/map_travel/screen/MapCameraMoveController.h"

#include "engine/core/Engine.h"
#include "engine/input/Touches.h"
#include "engine/ui/ScreenSpace.h"

#include <glm/glm.hpp>

#include <algorithm>

// Seeds both targets from the current places; left at zero, they would pull the rig and camera
// toward the clamped origin from the first frame.
void MapCameraMoveController::OnStart() {
    newPosition = GetTransform().WorldPosition();
    if (const engine::CameraView* camera = mainCamera.Get()) {
        newZoomPosition = camera->GetTransform().LocalPosition();
    }
}

void MapCameraMoveController::OnUpdate() {
    if (engine::Touches::IsSupported()) {
        ReadTouches();
    } else {
        ReadMouse();
    }
    const float frameSeconds = static_cast<float>(engine::GameClock().DeltaTime());
    Pan(frameSeconds);
    Zoom(frameSeconds);
}

void MapCameraMoveController::PanTo(glm::vec2 point) {
    newPanPosition = point;
    // Last minus new, so the rig moves against the drag. On a screen 1000 wide, a drag from x 500
    // to 600 gives -0.1, and with panSpeed 20 the target moves by -2.
    const glm::vec2 step = lastPanPosition - newPanPosition;
    const glm::vec2 viewport(step.x / engine::ScreenSpace::Width(),
                             step.y / engine::ScreenSpace::Height());
    newPosition += glm::vec3(viewport.x * panSpeed, 0.0f, viewport.y * panSpeed * 2.0f);
    lastPanPosition = newPanPosition;
}

void MapCameraMoveController::ReadTouches() {
    const int count = engine::Touches::Count();
    if (count == 2) {
        const glm::vec2 now[2] = {engine::Touches::Get(0).position,
                                  engine::Touches::Get(1).position};
        // The first frame of a pinch has no earlier pair to compare with, so it changes no zoom.
        if (!wasZoomingLastFrame) {
            lastZoomPositions[0] = now[0];
            lastZoomPositions[1] = now[1];
            wasZoomingLastFrame = true;
            return;
        }
        const float delta = glm::distance(now[0], now[1]) -
                            glm::distance(lastZoomPositions[0], lastZoomPositions[1]);
        if (delta != 0.0f) {
            newZoomPosition += zoomAmount * delta * zoomSpeedTouch;
        }
        lastZoomPositions[0] = now[0];
        lastZoomPositions[1] = now[1];
        return;
    }
    wasZoomingLastFrame = false;
    if (count != 1) {
        return;
    }
    const engine::Touch touch = engine::Touches::Get(0);
    if (touch.phase == engine::TouchPhase::Began) {
        lastPanPosition = touch.position;
        // Ties later moves to the finger that began the pan; a different finger cannot drag the
        // map without its own press.
        panFingerId = touch.fingerId;
    } else if (touch.fingerId == panFingerId && touch.phase == engine::TouchPhase::Moved) {
        PanTo(touch.position);
    }
}

void MapCameraMoveController::ReadMouse() {
    if (engine::Mouse::IsButtonDown(0)) {
        lastPanPosition = engine::Mouse::Position();
    } else if (engine::Mouse::IsButtonHeld(0)) {
        PanTo(engine::Mouse::Position());
    }
    const float scroll = engine::Mouse::Scroll();
    if (scroll != 0.0f) {
        newZoomPosition += zoomAmount * scroll * zoomSpeedMouse;
    }
}

void MapCameraMoveController::Pan(float frameSeconds) {
    // Clamping the target itself keeps a drag past the edge from piling up, so dragging back
    // responds at once.
    newPosition.x = std::clamp(newPosition.x, boundsXMinMax.x, boundsXMinMax.y);
    newPosition.z = std::clamp(newPosition.z, boundsZMinMax.x, boundsZMinMax.y);
    // At panMovementTime 5 and a 0.02 s frame the rig covers 0.1 of the remaining way; the cap at
    // 1 stops a long frame from overshooting.
    const float f = std::clamp(panMovementTime * frameSeconds, 0.0f, 1.0f);
    engine::Transform& rig = GetTransform();
    rig.SetWorldPosition(glm::mix(rig.WorldPosition(), newPosition, f));
}

void MapCameraMoveController::Zoom(float frameSeconds) {
    newZoomPosition.y = std::clamp(newZoomPosition.y, zoomAmountMinMax.x, zoomAmountMinMax.y);
    // The z range mirrors the y range: limits of 10 and 30 keep z between -30 and -10.
    newZoomPosition.z = std::clamp(newZoomPosition.z, -zoomAmountMinMax.y, -zoomAmountMinMax.x);
    engine::CameraView* camera = mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const float f = std::clamp(zoomMovementTime * frameSeconds, 0.0f, 1.0f);
    engine::Transform& t = camera->GetTransform();
    t.SetLocalPosition(glm::mix(t.LocalPosition(), newZoomPosition, f));
}
