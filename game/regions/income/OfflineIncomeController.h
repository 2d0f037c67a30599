#pragma once
// OfflineIncomeController: what the player's regions earned while the game was closed, offered
// once per run. Hired drifters keep working offline: when the server-based clock starts with a
// reachable network, each region record with hired drifters earns, per resource type of its
// location's income row, floor(per-minute value x drifters x minutes away) in single precision,
// the minutes capped at MaxHoursOffline x 60, the amount capped at MaxRegionResourceAmount and
// skipped below 1; the sums per type (in the order each type was first added) are capped at
// MaxTotalResourceAmount. At the first hide of the loading overlay after that, non-empty totals
// are offered on OfflineIncomeUI: continue credits them, the rewarded button credits them times
// RvMultiplier (not capped again) after an ad or for one reward ticket. OfflineIncomeHandler
// credits the whole grant at once; its icons only show it.
//
// The claim is one step: from the moment totals are computed the clock holds its stored stamp
// (UserTimeTracker::HoldStamp), and when a button takes the offer the absence is closed (the stamp
// set to the tracked time), the whole grant goes into the hero's inventory and a flush is forced,
// all in that frame, so the disk holds both or neither. A second run at the same clock finds no
// absence; a run ended at any moment after the claim keeps the whole grant; a run ended (or
// killed) before it offers the same absence again. Nothing of the offer itself is saved. Without
// a network, with the feature switched off, with no region with hired drifters, an absence of
// zero or less or a cap of 0, nothing is offered in this run and nothing is deferred; a type
// whose total is capped to 0 is left out of the offer.
// Without an ad or a ticket the no-ads pop-up shows at the rewarded button and the screen stays;
// an ad closed without reward leaves the screen open. The income is granted once: a press after
// that (a second tap while the screen fades, an ad closing after continue was taken) is ignored.
//
// A clock that has already started when the controller wakes (it came later into the scene)
// counts as its start: the controller initialises at once with the clock's network answer.
//
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/regions/income/OfflineIncomeHandler.h"
#include "game/regions/records/RegionDataController.h"
#include "game/screens/OfflineIncomeUI.h"
#include "game/shop_ads/ADSController.h"

#include <memory>
#include <optional>
#include <vector>

class AnalyticsController;
class SceneController;
class UserTimeTracker;

class OfflineIncomeController final : public engine::Component {
public:
    using IncomeTable = engine::OrderedMap<int, int>;
    using RegionPartData = RegionDataController::RegionPartData;

    static constexpr const char* RvPlace = "ad_rewarded_getx2_offline_income";

    // Where the run's offer stands.
    enum class Stage {
        WaitingForClock, // the clock has not started yet
        SwitchedOff,     // no network or the feature off: nothing in this run
        Computed,        // totals computed (maybe empty); waiting for the loading overlay
        Offered,         // the screen is open
        Granted,         // a button was taken; the grant is held, the icons fly
        Closed,          // the overlay hid with nothing to offer
    };

    // Editor-set.
    engine::Ref<OfflineIncomeUI> offlineIncomeUI;

    void OnWake() override;
    void OnDestroyed() override;

    // The whole flow's entry, once per run (a second call is ignored).
    void Init(bool internetAvailable);

    void CalculateOfflineIncome();
    // Fills locationsWithIncome: the location of every record with hired drifters, stored order.
    bool IsLocationsWithIncomeAvailable();
    const std::vector<int>& GetLocationsWithIncome() const { return locationsWithIncome; }
    // The rows of the table in use whose location has hired drifters, in table order.
    std::vector<RegionsIncome> GetIncomeFromRegions() const;
    // The first record of the location; none when no record has it.
    std::optional<RegionPartData> GetRegionData(int locationKey) const;
    void AddIncomeFromRegionToTotal(const engine::OrderedMap<int, float>& regionIncomeTable,
                                    int hiredDrifterCount);
    float ClampMaxMinutesOffline(float minutesOffline) const;
    void ClampTotalIncomeValues();
    bool IsIncomeEnoughToShow() const { return !totalIncomeTable.Empty(); }
    void ShowUI();
    void SendAnalytics(bool isRvTicketsAvailable);
    void SendRvAnalytics(ADSController::RewardedCompleteType type);

    void SceneController_OnLoadingScreenHide(int location);
    void OfflineIncomeUI_RvButtonPressed();
    void OfflineIncomeUI_ContinueButtonPressed();

    const IncomeTable& TotalIncomeTable() const { return totalIncomeTable; }
    Stage CurrentStage() const { return stage; }

    FIELDS_FRIEND(OfflineIncomeController);

private:
    void Grant(const IncomeTable& amounts);
    void OnRewardedResult(bool success);
    // The minutes of the tracker's offline time; 0 without a tracker.
    float MinutesOffline() const;

    std::unique_ptr<OfflineIncomeHandler> offlineIncomeHandler;
    engine::Ref<UserTimeTracker> userTimeTracker;
    engine::Ref<SceneController> sceneController;
    engine::Ref<RegionDataController> regionDataController;
    const OfflineIncomeData* offlineIncomeData = nullptr;
    std::vector<int> locationsWithIncome;
    IncomeTable totalIncomeTable;
    // The rewarded request's answer; it must outlive the request, as an ad answers frames later.
    ADSController::RewardedCompleteType completeType = ADSController::RewardedCompleteType::None;
    Stage stage = Stage::WaitingForClock;
    bool rewardedPending = false;
    engine::EventToken loadingScreenToken{};
    engine::EventToken rvToken{};
    engine::EventToken continueToken{};
    bool subscribedToScreen = false;
    bool subscribedToLoading = false;
};
RECORD_FIELDS(OfflineIncomeController, offlineIncomeUI);
