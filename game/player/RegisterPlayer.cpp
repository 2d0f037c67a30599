// Registration of the player folder's content types.

#include "game/player/RegisterPlayer.h"

#include "engine/content/RegisterContent.h"
#include "game/player/InventoryDataHolder.h"
#include "game/player/PlayerController.h"
#include "game/player/ResourcesHelpData.h"

void RegisterPlayerTypes() {
    engine::RegisterContentComponent<PlayerController>("PlayerController");
    engine::RegisterContentComponent<InventoryDataHolder>("InventoryDataHolder");
    engine::RegisterContentAsset<ResourcesHelpData>("ResourcesHelpData");
}
