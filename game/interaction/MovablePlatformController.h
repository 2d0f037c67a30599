#pragma once
// MovablePlatformController: a moving platform, in its first form: what the parts it carries read
// of it (its position, where a carried pet is put, its speed). Its carrying area, its route and
// the calls to the carried parts come with the movable platform work.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

class MovablePlatformController final : public engine::Component {
public:
    engine::Ref<engine::Transform> petPosition;
    // Units per second.
    float moveSpeed = 2.0f;

    glm::vec3 Position() const { return GetTransform().WorldPosition(); }
};
RECORD_FIELDS(MovablePlatformController, petPosition, moveSpeed);
