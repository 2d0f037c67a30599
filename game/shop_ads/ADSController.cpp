#include "game/shop_ads/ADSController.h"

#include "engine/core/Log.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/screens/QAConsole.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/InterPopupData.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <set>
#include <utility>

namespace {

// Places already reported as missing from the pop-up table in this run.
std::set<std::string>& LoggedMissingPlaces() {
    static std::set<std::string> places;
    return places;
}

} // namespace

bool ADSController::isInterstitialAvailable(const std::string& place, int countdown) {
    return ZellKit::isInterstitialAvailable(place, countdown);
}

void ADSController::interstitialShowCountdown(const std::string& place, CloseAction endAction) {
    if (!isPopupsInited) {
        isPopupsInited = true;
        RemoteSettings::Overwrite("InterPopupData", ZellKit::gameConfig().InterPopupData,
                                  Singleton::GetSingleton<InterPopupData>());
    }
    // With no live pop-up listening, nobody would ever run the end action and the flag would
    // stay set, blocking every interstitial for the rest of the run: go straight to the end.
    if (PlaceHasPopup(place) && UIController::OnShowCountDown.HasLiveHandlers()) {
        // Set before the raise: a pop-up that ends at once (or a test) shows the interstitial
        // inside the raise, and that clears the flag again.
        CountdownProcess = true;
        UIController::InvokeOnShowCountDown(endAction);
        return;
    }
    if (endAction) {
        endAction();
    }
}

void ADSController::OfferInterstitial(const std::string& place) {
    if (!isInterstitialAvailable(place, 0) || CountdownProcess) {
        return;
    }
    interstitialShowCountdown(place, [place] { showInterstitial(place, nullptr, 0); });
}

bool ADSController::PlaceHasPopup(const std::string& place) {
    const InterPopupData& table = Singleton::GetSingleton<InterPopupData>();
    if (const InterPopupData::PlaceStruct* row = table.FindPlace(place)) {
        return row->isPopup;
    }
    // Every place asked for should have a row; one that has none must not break every request
    // for it, so it shows its ad without the pop-up.
    if (LoggedMissingPlaces().insert(place).second) {
        engine::Log::Error("InterPopupData has no row for the interstitial place '{}': it shows "
                           "no count-down pop-up.",
                           place);
    }
    return false;
}

bool ADSController::showInterstitial(const std::string& place, CloseAction closeAction,
                                     int countdown) {
    CountdownProcess = false;
    if (QAConsole::Instance() != nullptr && !QAConsole::IsInterEnabled) {
        if (closeAction) {
            closeAction();
        }
        return true;
    }
    OnInterstitialStart.Raise(place, closeAction, countdown);
    auto closingStep = [place, closeAction, countdown] {
        if (closeAction) {
            closeAction();
        }
        OnInterstitialEnd.Raise(place, closeAction, countdown);
    };
    return ZellKit::showInterstitial(place, std::move(closingStep), countdown);
}

void ADSController::ShowBanner() {
    ZellKit::showBanner();
}

void ADSController::HideBanner() {
    ZellKit::hideBanner();
}

bool ADSController::HasRvTicket() {
    return Singleton::GetSingleton<GlobalSaveData>().data->rewardTickets.Value() > 0;
}

bool ADSController::isRewardedAvailable(const std::string& place) {
    return ZellKit::isRewardedAvailable(place);
}

bool ADSController::TryShowRewarded(const std::string& place, RewardedCompleteType& type,
                                    ResultAction result) {
    if (QAConsole::Instance() != nullptr && !QAConsole::IsRewardedEnabled) {
        type = RewardedCompleteType::RV;
        if (result) {
            result(true);
        }
        return true;
    }
    if (HasRvTicket()) {
        const int ticketsHeld =
            Singleton::GetSingleton<GlobalSaveData>().data->rewardTickets.Value();
        OnRvTicketUsed.Raise();
        type = RewardedCompleteType::Ticket;
        // The reward before the report: the ticket is already spent and saved, so a report that
        // cannot be sent must not cost the player what the ticket paid for.
        if (result) {
            result(true);
        }
        ReportTicketOutcome(1, ticketsHeld, place);
        return true;
    }
    if (ZellKit::isRewardedAvailable(place)) {
        type = RewardedCompleteType::RV;
        OnRewardedStart.Raise(place, result);
        ZellKit::showRewarded(place, [place, result](bool verdict) {
            if (result) {
                result(verdict);
            }
            OnRewardedEnd.Raise(place, result);
        });
        return true;
    }
    type = RewardedCompleteType::None;
    return false;
}

void ADSController::ReportTicketOutcome(int amount, int ticketsHeld, const std::string& place) {
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->TicketOutcome(amount, ticketsHeld, place);
    }
}

void ADSController::ResetRunState() {
    CountdownProcess = false;
    isPopupsInited = false;
    LoggedMissingPlaces().clear();
}
