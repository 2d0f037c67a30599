// Registration of the player folder's content types.

#include "game/player/hero/RegisterPlayer.h"

#include "engine/content/RegisterContent.h"
#include "game/player/combat/CharacterStats.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerSpawnPointMarker.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

void RegisterPlayerTypes() {
    RegisterHitPointsTypes();
    engine::RegisterContentComponent<PlayerController>("PlayerController");
    engine::RegisterContentComponent<PlayerStateController>("PlayerStateController");
    engine::RegisterContentComponent<PlayerSpawnPointMarker>("PlayerSpawnPointMarker");
    engine::RegisterContentComponent<InventoryDataHolder>("InventoryDataHolder");
    engine::RegisterContentAsset<ResourcesHelpData>("ResourcesHelpData");
    engine::RegisterContentAsset<LocationResourceData>("LocationResourceData");
}
