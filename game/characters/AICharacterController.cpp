/*
 * Clears isDeath before raising OnRespawn, so listeners already see a living character.
 */
#include "game/characters/AICharacterController.h"

void AICharacterController::Respawn(const glm::vec3& /*spawnPoint*/) {
    if (!isDeath) {
        return;
    }
    isDeath = false;
    OnRespawn.Raise();
}
