#pragma once
// The marker of a trade spot that characters walk to: a trade house or, when it has none, a
// crafting workbench. It makes itself interactable when it starts, then runs the base start step.

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TradeSpots.h"

class TraderInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // Editor-set: the trading owner (usually on the same object).
    engine::Ref<TraideHouse> tradeHouse;
    engine::Ref<CraftWorkbench> craftWorkbench;

    TraideHouse* TradeHouse() const { return tradeHouse.Get(); }
    CraftWorkbench* Workbench() const { return craftWorkbench.Get(); }
    // The trade house's table, else the workbench's; null with neither (or neither has one).
    const ResourcesCraftTable* TradeTable() const;

    void OnStart() override;
};
RECORD_FIELDS_DERIVED(TraderInteractableObjectMarker, InteractableObjectMarkerBase, tradeHouse,
                      craftWorkbench);
