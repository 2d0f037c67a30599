#pragma once
// AICharacterController: the root component of every computer-controlled character, in its first
// form: what the hero's death report, the enemies' state bundles and the spawner ask of it
// (whether it is dead, where it stands, its death and respawn events). Its body, weapons, death
// handling and build-animation part come with the gang work.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

class AICharacterController : public engine::Component {
public:
    // True while the character is dead.
    bool isDeath = false;

    // Raised once per death, after the character counts as dead.
    engine::Event<> OnDeath;
    // Raised when a dead character has been brought back.
    engine::Event<> OnRespawn;

    glm::vec3 GetPosition() const { return GetTransform().WorldPosition(); }

    // Brings a dead character back; a living one is left alone. Partial: it only clears the death
    // and raises OnRespawn. Placing the body at `spawnPoint` and switching its parts back on come
    // with the gang work.
    void Respawn(const glm::vec3& spawnPoint);
};
RECORD_NO_FIELDS(AICharacterController);
