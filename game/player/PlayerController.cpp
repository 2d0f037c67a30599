#include "game/player/PlayerController.h"

void PlayerController::OnWake() {
    Singleton::AddSingleton(*this);
}
