#pragma once
// The ads gateway: the only code that asks the publisher SDK for interstitial and rewarded ads
// and for the banner. A static class: every member is reached through the class.
//
// Interstitials: an asker checks isInterstitialAvailable(place, 0) and that CountdownProcess is
// false, then calls interstitialShowCountdown(place, end action) whose end action calls
// showInterstitial(place, no action, 0). The place's row of the registered InterPopupData says
// whether a 3-2-1 count-down pop-up runs before the ad.
//
// Rewarded: TryShowRewarded(place, type, result) serves a request, in this order, by the developer
// console's switch, by a reward ticket the player holds (spent in place of the ad), or by the SDK.
// A false result means nothing was shown; the asker then shows its no-ads reaction.
//
// OfferInterstitial(place) is that sequence for the askers that need no more: the tile opening,
// the location change and the resource spending. Main thread only.

#include "engine/core/Event.h"

#include <functional>
#include <string>

class ADSController {
public:
    // How a rewarded request was served.
    enum class RewardedCompleteType {
        None = 0,   // nothing was shown
        RV = 1,     // an ad, or the developer console's free reward
        Ticket = 2, // a reward ticket was spent
    };

    using CloseAction = std::function<void()>;
    using ResultAction = std::function<void(bool)>;

    ADSController() = delete;

    // True from a count-down pop-up request until the next showInterstitial; while it is true no
    // asker starts another interstitial.
    static inline bool CountdownProcess = false;
    // The pop-up table has been overwritten from the remote settings in this run.
    static inline bool isPopupsInited = false;

    // Raised just before an interstitial is handed to the SDK: (place, close action, count-down).
    static inline engine::Event<const std::string&, const CloseAction&, int> OnInterstitialStart;
    // Raised when that interstitial has closed, after the close action, with the same values.
    static inline engine::Event<const std::string&, const CloseAction&, int> OnInterstitialEnd;
    // Raised just before a rewarded ad is handed to the SDK: (place, result action).
    static inline engine::Event<const std::string&, const ResultAction&> OnRewardedStart;
    // Raised when that ad has closed, after the result action got the verdict.
    static inline engine::Event<const std::string&, const ResultAction&> OnRewardedEnd;
    // Raised when a held reward ticket is spent in place of a rewarded ad; the global save data
    // takes one ticket off (and saves) before the raise returns.
    static inline engine::Event<> OnRvTicketUsed;

    // The SDK's answer for the place; every caller passes 0 as the count-down.
    static bool isInterstitialAvailable(const std::string& place, int countdown);

    // On the first call of the run, overwrites the registered InterPopupData from the remote text
    // "InterPopupData". When the place's row asks for the pop-up and a live pop-up listens to
    // UIController::OnShowCountDown, sets CountdownProcess and raises that event with the end
    // action; otherwise runs the end action at once (if given) and leaves the flag alone.
    // A place with no row is logged once and treated as having no pop-up.
    static void interstitialShowCountdown(const std::string& place, CloseAction endAction);

    // Clears CountdownProcess. With a console whose interstitial switch is off: runs the close
    // action (if given) at once and returns true, raising nothing. Otherwise raises
    // OnInterstitialStart and returns the SDK's answer; when the SDK closes the ad (at a later
    // frame, also when nothing was shown) the close action runs and then OnInterstitialEnd.
    static bool showInterstitial(const std::string& place, CloseAction closeAction, int countdown);

    // The interstitial that follows a tile opening, a location change or a resource spending:
    // when one is ready for the place and no count-down runs, the count-down for the place, then
    // the interstitial itself.
    static void OfferInterstitial(const std::string& place);

    static void ShowBanner();
    static void HideBanner();

    // The player holds more than 0 reward tickets (the registered GlobalSaveData).
    static bool HasRvTicket();
    // The SDK's answer for the place; the game's own code does not call it.
    static bool isRewardedAvailable(const std::string& place);

    // 1. Console present with its rewarded switch off: type RV, result(true) before returning,
    //    true; no events, no ticket used.
    // 2. A ticket held: note the tickets held, raise OnRvTicketUsed (one ticket off and saved),
    //    type Ticket, result(true), then report the ticket outcome (1, noted, place), true.
    // 3. The SDK has an ad for the place: type RV, raise OnRewardedStart, hand it to the SDK and
    //    return true; at the SDK's close, result(verdict) and then OnRewardedEnd.
    // 4. Otherwise: type None, false, and the result action is not run.
    static bool TryShowRewarded(const std::string& place, RewardedCompleteType& type,
                                ResultAction result);

    // Back to the state of a fresh run: no count-down, pop-up table not yet read, no place logged
    // as missing. Event handlers stay. ResetGameRunState calls it at the start of every run;
    // tests call it between cases, since the state is static.
    static void ResetRunState();

private:
    // Whether the place's row asks for the count-down pop-up; false, logged once, for no row.
    static bool PlaceHasPopup(const std::string& place);
    // The "tickets_outcome" analytics report of a ticket spent in place of an ad.
    static void ReportTicketOutcome(int amount, int ticketsHeld, const std::string& place);
};
