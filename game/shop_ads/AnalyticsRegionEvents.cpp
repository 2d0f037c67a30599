// The reporter's region events. The region reported is the current region of the records service
// (the loaded location's), which is none once that region has been destroyed: then the counters
// that come first still change as described, and nothing is sent.

#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/capture/RegionController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <string>

namespace {

// The position of the region type in the region key list (-1 without the list or the type).
int RegionPosition(int regionType) {
    // With n keys the result runs from 0 to n - 1. The started and completed events add 1, so
    // their first key is sent as 1 and an unknown type as 0; the attacked, defended and lost
    // events send the position unchanged, -1 included.
    const auto* table = Singleton::TryGetSingleton<RegionData>();
    return table != nullptr ? PositionOfKey(table->regionTypeKeys, regionType) : -1;
}

} // namespace

void AnalyticsController::OnEnterInRegionArea(int regionType) {
    Guarded("OnEnterInRegionArea", [&] {
        // Recorded before the region is looked up, so the last entered region is kept and stored
        // even when the event is not sent.
        lastEnteredRegion = regionType;
        StoreCounter(LastEnteredRegionKey, lastEnteredRegion);
        EnsureServices();
        RegionController* region =
            regionDataController.Get() != nullptr ? regionDataController->CurrentRegion() : nullptr;
        if (region == nullptr) {
            WarnOnce("region_started not sent: no current region");
            return;
        }
        // A defence already killed means the region was begun earlier: no further start event goes
        // out, and regionCompleteTime keeps its value instead of going back to 0.
        if (!region->KilledRegionDefence().empty()) {
            return;
        }
        TrackEvent("region_started", RegionPosition(region->RegionType()) + 1,
                   static_cast<int>(region->allRegionDefenceBosses.Size()),
                   std::to_string(region->RegionType()), GetShortContext());
        // Reset in the field and in the stored counter together, so the time that region_completed
        // reports is counted from this start.
        regionCompleteTime = 0;
        StoreCounter(RegionCompleteTimeKey, regionCompleteTime);
    });
}

void AnalyticsController::RegionCaptured() {
    Guarded("RegionCaptured", [&] {
        EnsureServices();
        RegionController* region =
            regionDataController.Get() != nullptr ? regionDataController->CurrentRegion() : nullptr;
        if (region == nullptr) {
            WarnOnce("region_completed not sent: no current region");
            return;
        }
        // Counted only past the region check, so a capture without a current region changes
        // neither the count nor the time.
        AddToCounter(regionCapturedCount, 1, RegionCapturedCountKey);
        TrackEvent("region_completed", RegionPosition(region->RegionType()) + 1, regionCompleteTime,
                   std::to_string(region->RegionType()), GetFullContext());
        // Cleared after the event, which carries the value; clearing first would report 0.
        regionCompleteTime = 0;
        StoreCounter(RegionCompleteTimeKey, regionCompleteTime);
    });
}

void AnalyticsController::RegionAttacked() {
    Guarded("RegionAttacked", [&] {
        const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>();
        if (attacks == nullptr) {
            WarnOnce("region_attacked not sent: no region attack service");
            return;
        }
        // Taken from the attack service rather than from the current region, so an attack is
        // reported even while there is no current region.
        const int regionType = attacks->CurAttackRegion.first;
        TrackEvent("region_attacked", RegionPosition(regionType), std::to_string(regionType),
                   GetShortContext());
    });
}

void AnalyticsController::RegionDefended() {
    Guarded("RegionDefended", [&] { SendCurrentRegionOutcome("region_defended"); });
}

void AnalyticsController::RegionLost() {
    Guarded("RegionLost", [&] { SendCurrentRegionOutcome("region_lost"); });
}

void AnalyticsController::SendCurrentRegionOutcome(const char* eventName) {
    EnsureServices();
    RegionController* region =
        regionDataController.Get() != nullptr ? regionDataController->CurrentRegion() : nullptr;
    if (region == nullptr) {
        // The event name goes into the text, so the warning tells a missing region on defence from
        // one on loss.
        WarnOnce(std::string(eventName) + " not sent: no current region");
        return;
    }
    TrackEvent(eventName, RegionPosition(region->RegionType()),
               std::to_string(region->RegionType()), GetShortContext());
}

void AnalyticsController::RegionBossKilled(int regionType, int bossKey) {
    Guarded("RegionBossKilled", [&] {
        const auto* table = Singleton::TryGetSingleton<RegionData>();
        // A missing table does not stop the event: it goes out with an empty region name and "0"
        // for the boss.
        if (table == nullptr) {
            ReportMissing("the region table");
        }
        std::string regionName =
            table != nullptr ? NameOfKey(table->regionTypeKeys, regionType) : "";
        std::string bossName = table != nullptr ? NameOfKey(table->regionBossKeys, bossKey) : "";
        // A boss key without an item is reported as "0", not as an empty name.
        if (table == nullptr || PositionOfKey(table->regionBossKeys, bossKey) < 0) {
            bossName = "0";
        }
        TrackEvent("Region boss killed", regionName, bossName);
    });
}
