#pragma once
// ControllsController: holds the on-screen joystick and is reached through its static Instance
// (the hero's movement, vehicles and pushed crates read the same stick). The last holder to wake
// is the one in use. The stick itself is the engine's one on-screen joystick.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class ControllsController final : public engine::Component {
public:
    static ControllsController* Instance() { return instance.Get(); }

    void OnWake() override;

    // (horizontal axis, 0, vertical axis), each in -1 to 1.
    glm::vec3 GetJoystickValue() const;

private:
    static inline engine::Ref<ControllsController> instance;
};
RECORD_NO_FIELDS(ControllsController);
