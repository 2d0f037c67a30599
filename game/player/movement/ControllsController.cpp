/*
 * Makes the component that wakes the shared instance, and lays the stick's two axes onto the
 * ground plane.
 */
#include "game/player/movement/ControllsController.h"

#include "engine/input/Input.h"

void ControllsController::OnWake() {
    instance = engine::Ref<ControllsController>(this);
}

glm::vec3 ControllsController::GetJoystickValue() const {
    const glm::vec2 stick = engine::Joystick::Value();
    return {stick.x, 0.0f, stick.y};
}
