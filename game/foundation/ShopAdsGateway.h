#pragma once
// What foundation code calls of the ads gateway and of the analytics reporter.
//
// Both live in game/shop_ads, which builds on the foundation, so the foundation cannot call them
// directly: it calls these tables, which RegisterShopAdsTypes() connects to ADSController and to
// the registered AnalyticsController. Until they are connected (foundation tests, or a build
// without the shop) interstitials are unavailable, no count-down runs and reports are dropped
// with one log line per kind, so nothing waits on an ad that can never show. Tests may install
// their own functions. Main thread only.

#include <functional>
#include <string>

struct AdsGateway {
    using Action = std::function<void()>;

    std::function<bool(const std::string& place, int cooldown)> isInterstitialAvailable;
    std::function<bool()> countdownProcess;
    std::function<void(const std::string& place, Action endAction)> interstitialShowCountdown;
    std::function<bool(const std::string& place, Action closeAction, int cooldown)>
        showInterstitial;

    static AdsGateway& Current();
    static void Connect(AdsGateway gateway);
    static void Disconnect();

    // The calls, with the unconnected fallbacks described above.
    static bool IsInterstitialAvailable(const std::string& place, int cooldown);
    static bool CountdownProcess();
    static void InterstitialShowCountdown(const std::string& place, Action endAction);
    static bool ShowInterstitial(const std::string& place, Action closeAction, int cooldown);

    // The interstitial that follows a tile opening or a location change: when one is ready and no
    // count-down runs, the count-down for the place, then the interstitial itself.
    static void OfferInterstitial(const std::string& place);
};

struct AnalyticsGateway {
    std::function<void(int tileKey)> sendOpenTile;
    std::function<void(int locationKey)> sendLocationStart;
    std::function<void(int locationKey)> sendLocationComplete;
    std::function<void()> sendAppLoaded;

    static AnalyticsGateway& Current();
    static void Connect(AnalyticsGateway gateway);
    static void Disconnect();

    static void SendOpenTile(int tileKey);
    static void SendLocationStart(int locationKey);
    static void SendLocationComplete(int locationKey);
    static void SendAppLoaded();
};
