#pragma once
// BoatController: a boat the hero can ride. Partial: only its static use event is built here,
// for the map button that hides itself while the hero is on a boat; the riding itself (mounting,
// driving, leaving, the seat) comes with the vehicles, which raise OnBoatUse(true, boat) when the
// hero boards and OnBoatUse(false, boat) when he leaves.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

class BoatController final : public engine::Component {
public:
    // (the hero is on board, the boat)
    static inline engine::Event<bool, BoatController*> OnBoatUse;

    FIELDS_FRIEND(BoatController);
};
RECORD_NO_FIELDS(BoatController);
