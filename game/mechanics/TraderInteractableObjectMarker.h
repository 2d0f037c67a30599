#pragma once
// A trade house or crafting workbench. It makes itself interactable when it starts, then runs
// the base start step.

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class CraftWorkbench; // the workbench (not built yet)

class TraderInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // The trading owners on the same object; set by the location mechanics once they exist.
    engine::Ref<engine::Component> tradeHouse;
    CraftWorkbench* workbench = nullptr;

    engine::Component* TradeHouse() const { return tradeHouse.Get(); }
    CraftWorkbench* Workbench() const { return workbench; }

    void OnStart() override;
};
RECORD_FIELDS_DERIVED(TraderInteractableObjectMarker, InteractableObjectMarkerBase, tradeHouse);
