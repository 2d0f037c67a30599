// The reporter's events: each assembles its parameters, makes one SDK call (the tile event makes
// up to two, one per level report) and updates its counters.

#include "game/shop_ads/AnalyticsController.h"

#include "sdk/ZellKit.h"

std::string_view EnemyKillTypeName(EnemyKillType type) {
    switch (type) {
    case EnemyKillType::Boss:
        return "Boss";
    case EnemyKillType::Usual:
        return "Usual";
    }
    return {};
}

void AnalyticsController::SendAppLoaded() {
    ZellKit::trackApplicationLoaded();
    Mirror({"trackApplicationLoaded"});
}

void AnalyticsController::SendOpenTile(int tileKey) {
    if (openTileType != -1) {
        TrackLevel(true, std::to_string(openTileType), openTileNumber, GetShortContext());
    }
    TrackLevel(false, NameOfKey(SceneControllerData::GetTileKeys(), tileKey), openTileNumber + 1,
               GetShortContext());
    openTileNumber += 1;
    StoreCounter(OpenTileNumberKey, openTileNumber);
    openTileType = tileKey;
    StoreCounter(OpenTileTypeKey, openTileType);
}

void AnalyticsController::SendLocationStart(int locationKey) {
    if (locationKey <= curLocation) {
        return;
    }
    TrackEvent("location_stared", locationIncrementalNum,
               NameOfKey(SceneControllerData::GetLocationoKeys(), locationKey), GetShortContext());
    curLocation = locationKey;
    StoreCounter(CurLocationKey, curLocation);
    locationCompleteTime = 0;
    StoreCounter(LocationCompleteTimeKey, locationCompleteTime);
    locationIncrementalNum += 1;
    StoreCounter(LocationIncrementalNumKey, locationIncrementalNum);
}

void AnalyticsController::SendLocationComplete(int locationKey) {
    if (locationKey != curLocation) {
        return;
    }
    TrackEvent("location_completed", locationIncrementalNum - 1, locationCompleteTime,
               NameOfKey(SceneControllerData::GetLocationoKeys(), locationKey), GetFullContext());
    locationCompleteTime = 0;
    StoreCounter(LocationCompleteTimeKey, locationCompleteTime);
}

void AnalyticsController::PlayerDeath(EnemyKillType killType, const std::string& enemyName) {
    TrackTagEvent("death", std::string(EnemyKillTypeName(killType)), 0, 0, 0, enemyName,
                  GetShortContext());
}

void AnalyticsController::RewardedResourcesTaken(const std::string& place,
                                                 RewardedOfferSource source,
                                                 const ResourceAmounts& resources) {
    TrackEvent(place, static_cast<int>(source), GetValidResJson(resources), GetShortContext());
}

void AnalyticsController::RewardedForTicketsTaken(RewardedOfferSource source,
                                                  const ResourceAmounts& resources) {
    TrackEvent("rewarded_for_tickets_taken", static_cast<int>(source), GetValidResJson(resources),
               GetShortContext());
}

void AnalyticsController::TicketOutcome(int amount, int amountBefore, const std::string& place) {
    TrackEvent("tickets_outcome", amount, amountBefore, place, GetShortContext());
}

void AnalyticsController::LevelBundleLoadStarted(const AssetBundleAnalyticsData& data) {
    TrackEvent("level_bundle_load_started", data.loadTime, GetAssetBundleContext(data),
               GetShortContext());
}

void AnalyticsController::LevelBundleLoadCompleted(const AssetBundleAnalyticsData& data) {
    TrackEvent("level_bundle_load_completed", data.loadTime, GetAssetBundleContext(data),
               GetShortContext());
}

void AnalyticsController::LevelBundleLoadFailed(const AssetBundleAnalyticsData& data) {
    TrackEvent("level_bundle_load_failed", data.loadTime, GetAssetBundleFailContext(data),
               GetShortContext());
}
