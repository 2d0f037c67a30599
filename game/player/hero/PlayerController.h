#pragma once
// The hero's root component and registered service, in its first form: it registers itself in the
// registry when it wakes, so that services that read the hero find it. Consumers recognise the
// hero by a PlayerController beside a character marker. It has its inventory and the switch
// between player and scripted control; the hero's other parts (areas, weapons, hit points, level,
// saved record) and its placement, saving and death sequences come with the player controller
// work.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <glm/vec3.hpp>

class PlayerController final : public engine::Component, public ISingletonObject {
public:
    // Editor-set; when left empty, the holder on the hero's own object is used.
    engine::Ref<InventoryDataHolder> inventoryDataHolder;

    // Registers itself under its own type.
    void OnWake() override;
    void OnSingletonCreate() override {}

    // The hero's world position.
    glm::vec3 GetPosition() const { return GetTransform().WorldPosition(); }

    // For now a plain move of its transform; the character controller it will have to switch off
    // and on around the move comes with the player controller work.
    void TeleportPlayer(glm::vec3 position);

    // The hero's resources; null when the hero has no holder.
    InventoryDataHolder* Inventory() const;

    // True gives the joystick the hero back; false puts it under scripted control (pop-ups and
    // cut-scenes take it away so that the hero does not walk off under them). Only the flag so
    // far: what scripted control stops comes with the player controller work.
    void PlayerAIControll(bool playerControl) { isPlayerControl = playerControl; }
    bool IsPlayerControl() const { return isPlayerControl; }

    FIELDS_FRIEND(PlayerController);

private:
    bool isPlayerControl = true;
};
RECORD_FIELDS(PlayerController, inventoryDataHolder);
