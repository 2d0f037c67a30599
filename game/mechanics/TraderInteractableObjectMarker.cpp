#include "game/mechanics/TraderInteractableObjectMarker.h"

void TraderInteractableObjectMarker::OnStart() {
    SetInteractabe(true);
    InteractableObjectMarkerBase::OnStart();
}

const ResourcesCraftTable* TraderInteractableObjectMarker::TradeTable() const {
    // A house without a table does not fall back: the house is the spot's trade.
    if (const TraideHouse* house = tradeHouse.Get()) {
        return house->TradeTable();
    }
    if (const CraftWorkbench* bench = craftWorkbench.Get()) {
        return bench->CraftTable();
    }
    return nullptr;
}
