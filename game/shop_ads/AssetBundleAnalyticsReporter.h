#pragma once
// Connects the registered analytics reporter to the bundle-load analytics. Header only, for code
// that links game/shop_ads (the runner, the shop and ads start-up); the foundation itself does
// not link it. The reporter is looked up in the registry at each report, so a reporter that
// registers later is found.

#include "game/foundation/remote/AssetBundleAnalytics.h"
#include "game/foundation/startup/Singleton.h"
#include "game/shop_ads/AnalyticsController.h"

inline void UseAnalyticsControllerForBundleLoads() {
    AssetBundleAnalytics::SetReporter(BundleLoadReporter{
        [](const AssetBundleAnalyticsData& data) {
            Singleton::GetSingleton<AnalyticsController>().LevelBundleLoadStarted(data);
        },
        [](const AssetBundleAnalyticsData& data) {
            Singleton::GetSingleton<AnalyticsController>().LevelBundleLoadCompleted(data);
        },
        [](const AssetBundleAnalyticsData& data) {
            Singleton::GetSingleton<AnalyticsController>().LevelBundleLoadFailed(data);
        },
    });
}
