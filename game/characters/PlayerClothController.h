#pragma once
// PlayerClothController: the hero's worn cloth, in its first form. Until the cloth catalogue and
// cloth inventories exist there is nothing to wear, so Initialization has nothing to load; the
// worn set, its record and the skins come with the cloth work.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

class PlayerClothController final : public engine::Component {
public:
    void Initialization() {}
};
RECORD_NO_FIELDS(PlayerClothController);
