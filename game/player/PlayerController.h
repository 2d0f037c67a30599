#pragma once
// The hero's root component and registered service, in its first form: it registers itself in the
// registry when it wakes, under its own type and under PlayerControllerBase (how foundation code
// finds it), so that services that read the hero find it. The hero's parts (areas, inventory,
// weapons, hit points, level, saved record) and its control, placement, saving and death
// sequences come with the player controller work.

#include "engine/serial/Fields.h"
#include "game/foundation/PlayerControllerBase.h"
#include "game/foundation/Singleton.h"

class PlayerController final : public PlayerControllerBase, public ISingletonObject {
public:
    // Registers itself under its own type and under PlayerControllerBase.
    void OnWake() override;
    void OnSingletonCreate() override {}

    // For now a plain move of its transform; the character controller it will have to switch off
    // and on around the move comes with the player controller work.
    void TeleportPlayer(glm::vec3 position) override;
};
RECORD_NO_FIELDS(PlayerController);
