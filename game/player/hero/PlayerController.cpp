#include "game/player/hero/PlayerController.h"

#include "engine/core/SceneObject.h"

void PlayerController::OnWake() {
    Singleton::AddSingleton(*this);
}

void PlayerController::TeleportPlayer(glm::vec3 position) {
    GetTransform().SetWorldPosition(position);
}

InventoryDataHolder* PlayerController::Inventory() const {
    if (InventoryDataHolder* holder = inventoryDataHolder.Get()) {
        return holder;
    }
    // Looked up each time rather than cached at wake: the holder may be added after the hero.
    return Object().Find<InventoryDataHolder>();
}
