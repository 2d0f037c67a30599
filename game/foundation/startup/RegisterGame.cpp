// The game's registration: one call per subsystem folder.

#include "game/foundation/startup/RegisterGame.h"

#include "game/characters/RegisterCharacters.h"
#include "game/foundation/startup/RegisterFoundation.h"
#include "game/interaction/RegisterInteraction.h"
#include "game/mechanics/RegisterMechanics.h"
#include "game/player/hero/RegisterPlayer.h"
#include "game/progression/RegisterProgression.h"
#include "game/regions/RegisterRegions.h"
#include "game/shop_ads/RegisterShopAds.h"

void RegisterGameTypes() {
    RegisterFoundationTypes();
    RegisterPlayerTypes();
    RegisterProgressionTypes();
    RegisterInteractionTypes();
    RegisterCharacterTypes();
    RegisterRegionTypes();
    RegisterMechanicsTypes();
    RegisterShopAdsTypes();
}
