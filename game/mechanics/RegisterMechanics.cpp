// Registration of the location mechanics' content types.

#include "game/mechanics/RegisterMechanics.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/mechanics/TradeSpots.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/mechanics/turrets/Turrel.h"
#include "game/mechanics/turrets/TurrelShootController.h"
#include "game/player/combat/BulletBase.h"

void RegisterMechanicsTypes() {
    engine::RegisterContentComponent<TraderInteractableObjectMarker>(
        "TraderInteractableObjectMarker");
    engine::RegisterContentAsset<ResourcesCraftTable>("ResourcesCraftTable");
    engine::RegisterContentComponent<TraideHouse>("TraideHouse");
    engine::RegisterContentComponent<CraftWorkbench>("CraftWorkbench");
    engine::RegisterContentComponent<Turrel>("Turrel");
    engine::RegisterContentComponent<TurrelShootController>("TurrelShootController");
}
