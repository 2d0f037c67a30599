/*
 * Holds one table of ad functions and one of report functions, and routes each static call through
 * the matching entry. An empty entry is handled singly, so a partly filled table works for what it
 * has and falls back for the rest. Connect replaces a whole table; Current hands out the live one,
 * where a single function can be swapped.
 */
#include "game/foundation/ShopAdsGateway.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace {

// Built on first use, so connecting works even during static initialization of another source
// file.
AdsGateway& AdsTable() {
    static AdsGateway table;
    return table;
}

AnalyticsGateway& AnalyticsTable() {
    static AnalyticsGateway table;
    return table;
}

// One line per missing function per run of the process, so a build without the shop says once why
// its ads and reports do nothing instead of flooding the log.
void ReportMissing(const char* what) {
    // Disconnecting does not clear this list, so a name reported once stays silent for the rest of
    // the process.
    static std::vector<std::string> reported;
    for (const std::string& name : reported) {
        if (name == what) {
            return;
        }
    }
    reported.emplace_back(what);
    engine::Log::Warning("{} is not connected: the shop and ads are not registered", what);
}

} // namespace

AdsGateway& AdsGateway::Current() {
    return AdsTable();
}

void AdsGateway::Connect(AdsGateway gateway) {
    AdsTable() = std::move(gateway);
}

void AdsGateway::Disconnect() {
    AdsTable() = AdsGateway{};
}

bool AdsGateway::IsInterstitialAvailable(const std::string& place, int cooldown) {
    if (!AdsTable().isInterstitialAvailable) {
        ReportMissing("the interstitial availability");
        return false;
    }
    return AdsTable().isInterstitialAvailable(place, cooldown);
}

// Falls back without a log line, unlike the other ad calls.
bool AdsGateway::CountdownProcess() {
    return AdsTable().countdownProcess ? AdsTable().countdownProcess() : false;
}

void AdsGateway::InterstitialShowCountdown(const std::string& place, Action endAction) {
    if (!AdsTable().interstitialShowCountdown) {
        ReportMissing("the interstitial count-down");
        // The end action still runs, at once and inside this call, so a caller that continues from
        // it is not left waiting.
        if (endAction) {
            endAction();
        }
        return;
    }
    AdsTable().interstitialShowCountdown(place, std::move(endAction));
}

// Without a connected function closeAction is not called, so a caller has to go by the false
// result to carry on.
bool AdsGateway::ShowInterstitial(const std::string& place, Action closeAction, int cooldown) {
    if (!AdsTable().showInterstitial) {
        ReportMissing("the interstitial");
        return false;
    }
    return AdsTable().showInterstitial(place, std::move(closeAction), cooldown);
}

void AdsGateway::OfferInterstitial(const std::string& place) {
    if (!IsInterstitialAvailable(place, 0) || CountdownProcess()) {
        return;
    }
    // The lambda keeps its own copy of the place, because the count-down may end after this call
    // has returned and the reference is gone. The interstitial gets no close action and a cooldown
    // of 0, the same value the availability check used.
    InterstitialShowCountdown(place, [place] { ShowInterstitial(place, nullptr, 0); });
}

AnalyticsGateway& AnalyticsGateway::Current() {
    return AnalyticsTable();
}

void AnalyticsGateway::Connect(AnalyticsGateway gateway) {
    AnalyticsTable() = std::move(gateway);
}

void AnalyticsGateway::Disconnect() {
    AnalyticsTable() = AnalyticsGateway{};
}

void AnalyticsGateway::SendOpenTile(int tileKey) {
    if (!AnalyticsTable().sendOpenTile) {
        ReportMissing("the tile-open report");
        return;
    }
    AnalyticsTable().sendOpenTile(tileKey);
}

void AnalyticsGateway::SendLocationStart(int locationKey) {
    if (!AnalyticsTable().sendLocationStart) {
        ReportMissing("the location-start report");
        return;
    }
    AnalyticsTable().sendLocationStart(locationKey);
}

void AnalyticsGateway::SendLocationComplete(int locationKey) {
    if (!AnalyticsTable().sendLocationComplete) {
        ReportMissing("the location-complete report");
        return;
    }
    AnalyticsTable().sendLocationComplete(locationKey);
}

void AnalyticsGateway::SendAppLoaded() {
    if (!AnalyticsTable().sendAppLoaded) {
        ReportMissing("the app-loaded report");
        return;
    }
    AnalyticsTable().sendAppLoaded();
}
