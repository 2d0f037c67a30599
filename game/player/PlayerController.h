#pragma once
// The hero's root component and registered service, in its first form: it registers itself in the
// registry when it wakes, so that services that read the hero find it. The hero's parts (areas,
// inventory, weapons, hit points, level, saved record) and its control, placement, saving and
// death sequences come with the player controller work.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/Singleton.h"

class PlayerController final : public engine::Component, public ISingletonObject {
public:
    // Registers itself under its own type.
    void OnWake() override;
    void OnSingletonCreate() override {}
};
RECORD_NO_FIELDS(PlayerController);
