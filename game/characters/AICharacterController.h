#pragma once
// AICharacterController: the root component of every computer-controlled character, in its first
// form: what the hero's death report and the enemies' state bundles ask of it (whether it is
// dead, where it stands). Its body, weapons, respawn and build-animation part come with the gang
// work.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class AICharacterController : public engine::Component {
public:
    // True while the character is dead.
    bool isDeath = false;

    glm::vec3 GetPosition() const { return GetTransform().WorldPosition(); }
};
RECORD_NO_FIELDS(AICharacterController);
