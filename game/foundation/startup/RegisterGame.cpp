// The game's registration (one call per subsystem folder) and the reset of its run state.

#include "game/foundation/startup/RegisterGame.h"

#include "game/characters/RegisterCharacters.h"
#include "game/foundation/remote/AssetBundleAnalytics.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/startup/RegisterFoundation.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/interaction/RegisterInteraction.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/map_travel/RegisterMapTravel.h"
#include "game/mechanics/RegisterMechanics.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/hero/RegisterPlayer.h"
#include "game/progression/RegisterProgression.h"
#include "game/regions/RegisterRegions.h"
#include "game/screens/QAConsole.h"
#include "game/screens/RegisterScreens.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/RegisterShopAds.h"

void RegisterGameTypes() {
    RegisterFoundationTypes();
    RegisterPlayerTypes();
    RegisterProgressionTypes();
    RegisterInteractionTypes();
    RegisterCharacterTypes();
    RegisterRegionTypes();
    RegisterMechanicsTypes();
    RegisterMapTravelTypes();
    RegisterShopAdsTypes();
    RegisterScreensTypes();
}

// Not run state, so left alone: registrations and the load hook (made once per process), caches
// of constant data (enum names, font assets by name), the registry's and services' instance
// references (they read null once their objects are destroyed with the run's engine), static
// events (their handlers are owner-bound or scoped and go with their owners), and the device
// clock that tests fix.
void ResetGameRunState() {
    ADSController::ResetRunState();
    QAConsole::ResetSwitches();
    RemoteSettings::ForgetReports();
    AssetBundleAnalytics::loadAssetBundleTime = 0.0f;
    RunOnce::ForgetAll();
    BulletBase::ResetShotCount();
    TNTController::ResetRunCharges();
}
