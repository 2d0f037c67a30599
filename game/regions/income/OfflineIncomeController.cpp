/*
 * Carries one offer of offline income from the clock's start to the hero's inventory. OnWake leads
 * to Init, at once or through the clock's event; Init computes the totals and subscribes to the
 * loading overlay and the screen's buttons. The overlay's hide leads to ShowUI, and either button
 * ends in Grant. The stage field orders all this: the event handlers check it first or before they
 * act, so a late or repeated event does nothing. The totals stay unmultiplied throughout, because
 * analytics and both buttons read the same table.
 */
#include "game/regions/income/OfflineIncomeController.h"

#include "engine/core/Log.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/OfflineIncomeUI.h"
#include "game/shop_ads/AnalyticsController.h"
#include "game/shop_ads/AnalyticsTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sums and products of amounts stop at the int range's top instead of wrapping round.
int SaturatingAdd(int a, int b) {
    // The addition is done in 64 bits because int overflow is undefined: 2147483647 + 1 becomes
    // 2147483647. Only the top is limited, as the caller adds amounts of at least 1.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// Limits both ends, as either factor may be negative. For example 1500000000 x 2 is 3000000000 in
// 64 bits and comes back as 2147483647.
int SaturatingMultiply(int a, int b) {
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>(std::clamp<long long>(product, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Log text such as "540 of resource 0, 12 of resource 3". An empty table gives an empty string,
// which CalculateOfflineIncome prints as "nothing".
std::string Describe(const OfflineIncomeController::IncomeTable& amounts) {
    std::string text;
    for (const auto& [type, amount] : amounts) {
        text += (text.empty() ? "" : ", ") + std::to_string(amount) + " of resource " +
                std::to_string(type);
    }
    return text;
}

} // namespace

// Finds the clock and makes sure Init gets its network answer, whether the clock has started or
// not. Without a clock the stage stays WaitingForClock, so nothing is computed or offered.
void OfflineIncomeController::OnWake() {
    userTimeTracker = Singleton::TryGetSingleton<UserTimeTracker>();
    UserTimeTracker* tracker = userTimeTracker.Get();
    if (tracker == nullptr) {
        engine::Log::Warning("offline income '{}': no server clock is registered; no offline "
                             "income in this run",
                             Object().Name());
        return;
    }
    if (tracker->TimerInited()) {
        // Its one start event has been raised already; waiting for it would wait all run.
        Init(tracker->InternetAvailable());
        return;
    }
    tracker->OnNetworkInited.Subscribe(*this, [this](bool internet) { Init(internet); });
}

void OfflineIncomeController::OnDestroyed() {
    // The flags tell whether a token came from a real subscription; a default token must not be
    // used to unsubscribe. The sender is looked up again because it may have been destroyed first.
    if (subscribedToLoading) {
        if (SceneController* scene = sceneController.Get()) {
            scene->OnLoadingScreenHide.Unsubscribe(loadingScreenToken);
        }
    }
    if (subscribedToScreen) {
        if (OfflineIncomeUI* screen = offlineIncomeUI.Get()) {
            screen->OnRvButtonPressed.Unsubscribe(rvToken);
            screen->OnContinueButtonPressed.Unsubscribe(continueToken);
        }
    }
}

void OfflineIncomeController::Init(bool internetAvailable) {
    // Every path below moves the stage on or returns after doing so, so the first network answer
    // holds for the whole run.
    if (stage != Stage::WaitingForClock) {
        return;
    }
    // Past this check the pointer is set in every later stage except SwitchedOff. ShowUI and
    // OnRewardedResult rely on that and use it without a test of their own.
    offlineIncomeData = Singleton::TryGetSingleton<OfflineIncomeData>();
    if (offlineIncomeData == nullptr) {
        engine::Log::Error("offline income '{}': no OfflineIncomeData is registered; no offline "
                           "income in this run",
                           Object().Name());
        stage = Stage::SwitchedOff;
        return;
    }
    if (!offlineIncomeData->OfflineIncomeEnabled || !internetAvailable) {
        stage = Stage::SwitchedOff;
        return;
    }
    offlineIncomeHandler = std::make_unique<OfflineIncomeHandler>();
    regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    if (SceneController* scene = sceneController.Get()) {
        loadingScreenToken = scene->OnLoadingScreenHide.Subscribe(
            *this, [this](int location) { SceneController_OnLoadingScreenHide(location); });
        subscribedToLoading = true;
    } else {
        engine::Log::Error("offline income '{}': no scene controller is registered; the income "
                           "is never offered",
                           Object().Name());
    }
    // A missing screen is tolerated here; ShowUI reports it when there is income to offer.
    if (OfflineIncomeUI* screen = offlineIncomeUI.Get()) {
        rvToken = screen->OnRvButtonPressed.Subscribe(
            *this, [this] { OfflineIncomeUI_RvButtonPressed(); });
        continueToken = screen->OnContinueButtonPressed.Subscribe(
            *this, [this] { OfflineIncomeUI_ContinueButtonPressed(); });
        subscribedToScreen = true;
    }
    stage = Stage::Computed;
    CalculateOfflineIncome();
    // With empty totals there is no offer to protect, so the stamp is not held.
    if (IsIncomeEnoughToShow()) {
        // Until the offer is taken the absence stays open: a run that ends (or is killed) before
        // then leaves the next run the same absence to offer.
        if (UserTimeTracker* tracker = userTimeTracker.Get()) {
            tracker->HoldStamp();
        }
    }
}

// Rebuilds the totals from nothing in a fixed order: find the locations with drifters, pick their
// income rows, add each row with its region cap, then apply the total cap to the sums.
void OfflineIncomeController::CalculateOfflineIncome() {
    totalIncomeTable.Clear();
    if (!IsLocationsWithIncomeAvailable()) {
        engine::Log::Info("offline income: no region has hired drifters; nothing was earned");
        return;
    }
    for (const RegionsIncome& row : GetIncomeFromRegions()) {
        const std::optional<RegionPartData> region = GetRegionData(row.Location);
        // A location without a record counts as 0 drifters; its products are then 0 and add
        // nothing.
        const int drifters = region ? static_cast<int>(region->hiredRegionDrifter.size()) : 0;
        AddIncomeFromRegionToTotal(row.GetIncomeTablePerMinute(), drifters);
    }
    ClampTotalIncomeValues();
    // One line per run: what the absence was measured as and what it earned.
    const std::string text = Describe(totalIncomeTable);
    const float minutes = MinutesOffline();
    engine::Log::Info("offline income: {:.2f} minutes away, {:.2f} counted; earned {}", minutes,
                      ClampMaxMinutesOffline(minutes), text.empty() ? "nothing" : text);
}

// Answers the question and also fills the list that GetIncomeFromRegions filters by, so it has to
// run first. Two records of one location put it in the list twice, which does no harm because the
// list is only searched for membership.
bool OfflineIncomeController::IsLocationsWithIncomeAvailable() {
    locationsWithIncome.clear();
    RegionDataController* regions = regionDataController.Get();
    if (regions == nullptr) {
        engine::Log::Error("offline income '{}': no region records are registered; nothing was "
                           "earned",
                           Object().Name());
        return false;
    }
    for (const RegionPartData& region : regions->GetAllRegions().regionDataList) {
        if (!region.hiredRegionDrifter.empty()) {
            locationsWithIncome.push_back(region.location);
        }
    }
    return !locationsWithIncome.empty();
}

// Walks the income table rather than the locations, so a location with drifters but no row earns
// nothing.
std::vector<RegionsIncome> OfflineIncomeController::GetIncomeFromRegions() const {
    std::vector<RegionsIncome> rows;
    if (offlineIncomeData == nullptr) {
        return rows;
    }
    for (const RegionsIncome& row : offlineIncomeData->IncomeTable()) {
        if (std::find(locationsWithIncome.begin(), locationsWithIncome.end(), row.Location) !=
            locationsWithIncome.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::optional<OfflineIncomeController::RegionPartData>
OfflineIncomeController::GetRegionData(int locationKey) const {
    RegionDataController* regions = regionDataController.Get();
    if (regions == nullptr) {
        return std::nullopt;
    }
    for (RegionPartData& region : regions->GetAllRegions().regionDataList) {
        if (region.location == locationKey) {
            return std::move(region);
        }
    }
    return std::nullopt;
}

// Keeps fractions of a minute: 90 seconds give 1.5.
float OfflineIncomeController::MinutesOffline() const {
    const UserTimeTracker* tracker = userTimeTracker.Get();
    if (tracker == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(tracker->OfflineTime().TotalSeconds() / 60.0);
}

// Only the upper end is limited. With a limit of 6 hours, 600 minutes become 360 and 45 stay 45; a
// negative absence passes through and is dropped later, when its product is below 1.
float OfflineIncomeController::ClampMaxMinutesOffline(float minutesOffline) const {
    const float maxMinutes = offlineIncomeData != nullptr
                                 ? static_cast<float>(offlineIncomeData->MaxHoursOffline) * 60.0f
                                 : 0.0f;
    return std::min(minutesOffline, maxMinutes);
}

// Adds one row to the totals, type by type. Example: 0.5 per minute, 3 drifters and 400 minutes
// away with a 6 hour limit give 0.5 x 3 x 360 = 540, which is under a region cap of 1000 and is
// added whole.
void OfflineIncomeController::AddIncomeFromRegionToTotal(
    const engine::OrderedMap<int, float>& regionIncomeTable, int hiredDrifterCount) {
    if (offlineIncomeData == nullptr) {
        return;
    }
    const float minutes = ClampMaxMinutesOffline(MinutesOffline());
    const int regionCap = offlineIncomeData->MaxRegionResourceAmount;
    for (const auto& [type, perMinute] : regionIncomeTable) {
        const float earned =
            std::floor((perMinute * static_cast<float>(hiredDrifterCount)) * minutes);
        // Below 1 (also a negative or not-a-number product) earns nothing. The cap is applied
        // before the conversion so that a huge remote rate cannot overflow the int.
        if (!(earned >= 1.0f)) {
            continue;
        }
        const int amount =
            earned >= static_cast<float>(regionCap) ? regionCap : static_cast<int>(earned);
        // A region cap of 0 ends here. Going on would create an entry of 0, and
        // IsIncomeEnoughToShow counts any entry as income.
        if (amount < 1) {
            continue;
        }
        // Indexing creates the entry on a type's first amount, which also fixes its place in the
        // offer's order.
        int& total = totalIncomeTable[type];
        total = SaturatingAdd(total, amount);
    }
}

void OfflineIncomeController::ClampTotalIncomeValues() {
    if (offlineIncomeData == nullptr) {
        return;
    }
    // Types to drop are collected first, because erasing from the table while the loop walks it
    // would upset the iteration.
    std::vector<int> nothingLeft;
    for (auto& [type, total] : totalIncomeTable) {
        // Three regions at a region cap of 1000 sum to 3000, which a total cap of 1000 brings back
        // to 1000.
        total = std::min(total, offlineIncomeData->MaxTotalResourceAmount);
        if (total < 1) {
            nothingLeft.push_back(type);
        }
    }
    // Only a total cap of 0 gets here: a type capped to nothing is not offered (a screen of
    // zeros, doubled for an ad, would pay nothing).
    for (int type : nothingLeft) {
        totalIncomeTable.Erase(type);
    }
}

void OfflineIncomeController::SceneController_OnLoadingScreenHide(int /*location*/) {
    // Offered at most once per run: later loads of another location offer nothing.
    if (subscribedToLoading) {
        // Cleared before unsubscribing, so OnDestroyed does not use the token a second time.
        subscribedToLoading = false;
        if (SceneController* scene = sceneController.Get()) {
            scene->OnLoadingScreenHide.Unsubscribe(loadingScreenToken);
        }
    }
    if (stage != Stage::Computed) {
        return;
    }
    ShowUI();
}

// Opens the offer, or closes the run's flow when there are no totals or no screen. Neither closing
// path touches the clock's absence.
void OfflineIncomeController::ShowUI() {
    if (!IsIncomeEnoughToShow()) {
        stage = Stage::Closed;
        return;
    }
    OfflineIncomeUI* screen = offlineIncomeUI.Get();
    if (screen == nullptr) {
        engine::Log::Error("offline income '{}' has no screen; the income earned is not offered",
                           Object().Name());
        stage = Stage::Closed;
        return;
    }
    // Asked once, so the analytics and the screen work from the same answer.
    const bool tickets = ADSController::HasRvTicket();
    SendAnalytics(tickets);
    screen->Init(totalIncomeTable, offlineIncomeData->RvMultiplier, tickets);
    screen->Show();
    // Until this is set both button handlers ignore presses.
    stage = Stage::Offered;
}

// Analytics are optional: without a controller the offer goes on unreported.
void OfflineIncomeController::SendAnalytics(bool isRvTicketsAvailable) {
    AnalyticsController* analytics = AnalyticsController::Find();
    if (analytics == nullptr) {
        return;
    }
    analytics->RewardedOffer(RvPlace);
    analytics->OfflineIncomeShow(totalIncomeTable);
    if (isRvTicketsAvailable) {
        analytics->RewardedForTicketsOffered(RewardedOfferSource::OfflineIncome, totalIncomeTable);
    }
}

// Uses the way the reward was paid for, a ticket or an ad, to choose the report; None sends
// nothing.
void OfflineIncomeController::SendRvAnalytics(ADSController::RewardedCompleteType type) {
    AnalyticsController* analytics = AnalyticsController::Find();
    if (analytics == nullptr) {
        return;
    }
    // Both report the amounts before multiplying.
    switch (type) {
    case ADSController::RewardedCompleteType::Ticket:
        analytics->RewardedForTicketsTaken(RewardedOfferSource::OfflineIncome, totalIncomeTable);
        break;
    case ADSController::RewardedCompleteType::RV:
        analytics->RewardedResourcesTaken(RvPlace, RewardedOfferSource::OfflineIncome,
                                          totalIncomeTable);
        break;
    case ADSController::RewardedCompleteType::None:
        break;
    }
}

// Accepted even while an ad request is pending. Grant then moves the stage on, and the ad's later
// answer is turned away by OnRewardedResult.
void OfflineIncomeController::OfflineIncomeUI_ContinueButtonPressed() {
    if (stage != Stage::Offered) {
        return;
    }
    if (OfflineIncomeUI* screen = offlineIncomeUI.Get()) {
        screen->Hide();
    }
    Grant(totalIncomeTable);
}

void OfflineIncomeController::OfflineIncomeUI_RvButtonPressed() {
    if (stage != Stage::Offered || rewardedPending) {
        return;
    }
    // Both fields are set before the request: an answer given inside the call must find them
    // ready, and setting the pending flag afterwards would undo its reset.
    completeType = ADSController::RewardedCompleteType::None;
    rewardedPending = true;
    // The answer can come after this component is destroyed, so the callback holds a reference it
    // can test instead of a bare this.
    engine::Ref<OfflineIncomeController> self(this);
    const bool served = ADSController::TryShowRewarded(RvPlace, completeType, [self](bool success) {
        if (OfflineIncomeController* controller = self.Get()) {
            controller->OnRewardedResult(success);
        }
    });
    if (served) {
        return;
    }
    // No request was started, so no answer will clear the flag; left set, it would block the
    // rewarded button for the rest of the run.
    rewardedPending = false;
    const OfflineIncomeUI* screen = offlineIncomeUI.Get();
    const engine::Button* button = screen != nullptr ? screen->RvButton() : nullptr;
    UIController::InvokeOnShowNoAdsUIPopUp(button != nullptr
                                               ? button->GetTransform().WorldPosition()
                                               : GetTransform().WorldPosition());
}

// Clears the pending flag before judging the result, so that a failed ad can be tried again.
void OfflineIncomeController::OnRewardedResult(bool success) {
    rewardedPending = false;
    if (!success || stage != Stage::Offered) {
        // No reward: the screen stays and both buttons still work. Already granted: the income
        // is not paid a second time.
        return;
    }
    if (OfflineIncomeUI* screen = offlineIncomeUI.Get()) {
        screen->Hide();
    }
    SendRvAnalytics(completeType);
    // A separate table keeps totalIncomeTable unmultiplied. With a multiplier of 2, a total of 540
    // is granted as 1080, even where the total cap is 1000.
    IncomeTable multiplied;
    for (const auto& [type, amount] : totalIncomeTable) {
        multiplied.Set(type, SaturatingMultiply(amount, offlineIncomeData->RvMultiplier));
    }
    Grant(multiplied);
}

// Both buttons end here. The stage changes before anything is credited, so a press or ad answer
// that arrives during the grant is already refused.
void OfflineIncomeController::Grant(const IncomeTable& amounts) {
    stage = Stage::Granted;
    // The handler logs the amounts it could not credit; only a credited grant is "granted", and
    // an uncredited one leaves the absence open for the next run.
    if (!offlineIncomeHandler || !offlineIncomeHandler->HandleResources(amounts)) {
        return;
    }
    // The claim: the absence is closed (the stamp the next offer counts from) in the frame the
    // whole grant went into the hero's inventory, and both are flushed at this frame's end.
    if (UserTimeTracker* tracker = userTimeTracker.Get()) {
        tracker->CloseAbsence();
    }
    // Forced after the absence is closed, so the flush includes the new stamp as well as the
    // credited amounts.
    SaveLoadSystem::ForseSave();
    engine::Log::Info("offline income granted: {}", Describe(amounts));
}
