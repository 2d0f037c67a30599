// Registration of the shop and ads content types.

#include "game/shop_ads/RegisterShopAds.h"
#include "game/shop_ads/IAPVendor.h"

#include "engine/content/RegisterContent.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/InterCountdownUI.h"
#include "game/shop_ads/InterPopupData.h"
#include "game/shop_ads/ResourceItemUI.h"
#include "game/shop_ads/WeaponUpgradeRVUI.h"

// Each quoted name is the key a content file gives as its "type", so renaming one here breaks the
// content that uses it, whatever the class is called. InterPopupData goes through the asset call;
// the others are components placed on objects.
void RegisterShopAdsTypes() {
    engine::RegisterContentComponent<AnalyticsController>("AnalyticsController");
    engine::RegisterContentAsset<InterPopupData>("InterPopupData");
    engine::RegisterContentComponent<IAPVendor>("IAPVendor");
    engine::RegisterContentComponent<InterCountdownUI>("InterCountdownUI");
    engine::RegisterContentComponent<ResourceItemUI>("ResourceItemUI");
    engine::RegisterContentComponent<WeaponUpgradeRVUI>("WeaponUpgradeRVUI");
}
