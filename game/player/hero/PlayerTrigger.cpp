/*
 * Matches physics contacts to one hero and turns them into enter and exit events. Both callbacks
 * ask HeroOf whose collider it is, but only entering may choose the hero to remember. The inside
 * flag then lets through only real changes of side.
 */
#include "game/player/hero/PlayerTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

PlayerController* PlayerTrigger::HeroOf(engine::Collider& other, bool mayRemember) {
    if (PlayerController* hero = playerController.Get()) {
        return &other.Object() == &hero->Object() ? hero : nullptr;
    }
    // Reached when no hero is remembered or the remembered one is gone, so a later entry can adopt
    // a new hero.
    if (!mayRemember) {
        return nullptr;
    }
    PlayerController* found = other.Object().Find<PlayerController>();
    if (found != nullptr) {
        playerController = engine::Ref<PlayerController>(found);
    }
    return found;
}

void PlayerTrigger::OnTriggerEntered(engine::Collider& other) {
    if (isPlayerInside || disabled) {
        return;
    }
    if (PlayerController* hero = HeroOf(other, true)) {
        // Set before raising, so listeners already read the hero as inside.
        isPlayerInside = true;
        OnPlayerEnter.Raise(*hero);
        OnPlayerEnterCalls.Raise();
    }
}

void PlayerTrigger::OnTriggerExited(engine::Collider& other) {
    if (disabled || !isPlayerInside) {
        return;
    }
    if (PlayerController* hero = HeroOf(other, false)) {
        isPlayerInside = false;
        OnPlayerExit.Raise(*hero);
    }
}

void PlayerTrigger::OnDisabled() {
    // Listeners of the exit a disable raises still see the hero inside; it is marked outside
    // after them.
    if (isPlayerInside) {
        if (PlayerController* hero = playerController.Get()) {
            OnPlayerExit.Raise(*hero);
        }
    }
    isPlayerInside = false;
}
