// Registration of the dungeon keys room's content types.

#include "game/interaction/keys/RegisterKeys.h"

#include "engine/content/RegisterContent.h"
#include "game/interaction/keys/GoldTicketsAutoChecker.h"
#include "game/interaction/keys/KeyCollectedItemsHelper.h"
#include "game/interaction/keys/KeysAutoChecker.h"
#include "game/interaction/keys/RequiredCollectedItemsData.h"
// The helper's reference names the pick-up; its content codec needs it whole.
#include "game/interaction/blockers/BlockerBase.h"
#include "game/player/drops/DropPredefinedItemPrefab.h"

void RegisterKeyTypes() {
    engine::RegisterContentAsset<RequiredCollectedItemsData>("RequiredCollectedItemsData");
    engine::RegisterContentComponent<KeyCollectedItemsHelper>("KeyCollectedItemsHelper");
    engine::RegisterContentComponent<GoldTicketsAutoChecker>("GoldTicketsAutoChecker");
    engine::RegisterContentComponent<KeysAutoChecker>("KeysAutoChecker");
}
