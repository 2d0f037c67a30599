// Registration of the shop and ads content types.

#include "game/shop_ads/RegisterShopAds.h"

#include "engine/content/RegisterContent.h"
#include "game/foundation/ShopAdsGateway.h"
#include "game/foundation/startup/Singleton.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/AssetBundleAnalyticsReporter.h"
#include "game/shop_ads/InterCountdownUI.h"
#include "game/shop_ads/InterPopupData.h"

namespace {

// The foundation's calls into the ads gateway and the analytics reporter. The reporter is looked
// up in the registry at each report, so one that registers later is found.
void ConnectFoundationGateways() {
    AdsGateway ads;
    ads.isInterstitialAvailable = [](const std::string& place, int cooldown) {
        return ADSController::isInterstitialAvailable(place, cooldown);
    };
    ads.countdownProcess = [] {
        return ADSController::CountdownProcess;
    };
    ads.interstitialShowCountdown = [](const std::string& place, AdsGateway::Action end) {
        ADSController::interstitialShowCountdown(place, std::move(end));
    };
    ads.showInterstitial = [](const std::string& place, AdsGateway::Action close, int cooldown) {
        return ADSController::showInterstitial(place, std::move(close), cooldown);
    };
    AdsGateway::Connect(std::move(ads));

    AnalyticsGateway analytics;
    analytics.sendOpenTile = [](int tileKey) {
        Singleton::GetSingleton<AnalyticsController>().SendOpenTile(tileKey);
    };
    analytics.sendLocationStart = [](int locationKey) {
        Singleton::GetSingleton<AnalyticsController>().SendLocationStart(locationKey);
    };
    analytics.sendLocationComplete = [](int locationKey) {
        Singleton::GetSingleton<AnalyticsController>().SendLocationComplete(locationKey);
    };
    analytics.sendAppLoaded = [] {
        Singleton::GetSingleton<AnalyticsController>().SendAppLoaded();
    };
    AnalyticsGateway::Connect(std::move(analytics));
}

} // namespace

void RegisterShopAdsTypes() {
    engine::RegisterContentComponent<AnalyticsController>("AnalyticsController");
    engine::RegisterContentAsset<InterPopupData>("InterPopupData");
    engine::RegisterContentComponent<InterCountdownUI>("InterCountdownUI");
    // Location-content download reports go through the registered reporter.
    UseAnalyticsControllerForBundleLoads();
    ConnectFoundationGateways();
}
