// Registration of the location mechanics' content types.

#include "game/mechanics/RegisterMechanics.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/mechanics/TradeSpots.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"

void RegisterMechanicsTypes() {
    engine::RegisterContentComponent<TraderInteractableObjectMarker>(
        "TraderInteractableObjectMarker");
    engine::RegisterContentAsset<ResourcesCraftTable>("ResourcesCraftTable");
    engine::RegisterContentComponent<TraideHouse>("TraideHouse");
    engine::RegisterContentComponent<CraftWorkbench>("CraftWorkbench");
}
