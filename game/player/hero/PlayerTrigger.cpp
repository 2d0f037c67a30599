#include "game/player/hero/PlayerTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

PlayerControllerBase* PlayerTrigger::HeroOf(engine::Collider& other, bool mayRemember) {
    if (PlayerControllerBase* hero = playerController.Get()) {
        return &other.Object() == &hero->Object() ? hero : nullptr;
    }
    if (!mayRemember) {
        return nullptr;
    }
    PlayerControllerBase* found = other.Object().Find<PlayerControllerBase>();
    if (found != nullptr) {
        playerController = engine::Ref<PlayerControllerBase>(found);
    }
    return found;
}

void PlayerTrigger::OnTriggerEntered(engine::Collider& other) {
    if (isPlayerInside || disabled) {
        return;
    }
    if (PlayerControllerBase* hero = HeroOf(other, true)) {
        isPlayerInside = true;
        OnPlayerEnter.Raise(*hero);
    }
}

void PlayerTrigger::OnTriggerExited(engine::Collider& other) {
    if (disabled || !isPlayerInside) {
        return;
    }
    if (PlayerControllerBase* hero = HeroOf(other, false)) {
        isPlayerInside = false;
        OnPlayerExit.Raise(*hero);
    }
}

void PlayerTrigger::OnDisabled() {
    const bool wasInside = isPlayerInside;
    isPlayerInside = false;
    if (wasInside) {
        if (PlayerControllerBase* hero = playerController.Get()) {
            OnPlayerExit.Raise(*hero);
        }
    }
}
