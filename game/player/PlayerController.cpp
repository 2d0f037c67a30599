/*
 * Puts the hero in the registry on waking and moves it when teleported.
 */
#include "game/player/PlayerController.h"

void PlayerController::OnWake() {
    Singleton::AddSingleton(*this);
    // The type is spelled out because deduction would pick PlayerController again.
    Singleton::AddSingleton<PlayerControllerBase>(*this);
}

void PlayerController::TeleportPlayer(glm::vec3 position) {
    GetTransform().SetWorldPosition(position);
}
