#include "game/player/movement/PlatformMovablePartBase.h"

#include "engine/physics/CharacterController.h"
#include "game/interaction/MovablePlatformController.h"

void PlayerPlatformMovablePart::OnStartMove(MovablePlatformController& platform) {
    lastPos = platform.Position();
}

void PlayerPlatformMovablePart::Move(MovablePlatformController& platform) {
    const glm::vec3 now = platform.Position();
    if (engine::CharacterController* controller = characterController.Get()) {
        controller->Move(now - lastPos);
    }
    lastPos = now;
}
