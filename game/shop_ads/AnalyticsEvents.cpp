// The reporter's events: each assembles its parameters, makes one SDK call (the tile event makes
// up to two, one per level report) and updates its counters.

#include "game/shop_ads/AnalyticsController.h"

#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/NamedKeys.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/capture/RegionController.h"
#include "sdk/ZellKit.h"

#include <map>

// Supplies the tag for both Kill and PlayerDeath, so changing a string here changes the tag of
// both events. The views point at string literals, which live as long as the program, so a caller
// may keep them without copying.
std::string_view EnemyKillTypeName(EnemyKillType type) {
    switch (type) {
    case EnemyKillType::Boss:
        return "Boss";
    case EnemyKillType::Usual:
        return "Usual";
    }
    // Reached only by a value outside the cases above, such as a number cast to the enum; the
    // callers turn the empty view into an empty tag and still send the event.
    return {};
}

void AnalyticsController::SendAppLoaded() {
    // The body captures by reference, here and in the events below, so it is valid only while the
    // call runs and must not be kept for later.
    Guarded("SendAppLoaded", [&] {
        ZellKit::trackApplicationLoaded();
        Mirror({"trackApplicationLoaded"});
    });
}

void AnalyticsController::SendOpenTile(int tileKey) {
    Guarded("SendOpenTile", [&] {
        // -1 means no tile has been opened yet, so the very first tile sends a start without a
        // completion. From the defaults, opening tile 5 sends start level 1; opening tile 8 next
        // sends completion "5" at level 1, then start level 2.
        if (openTileType != -1) {
            TrackLevel(true, std::to_string(openTileType), openTileNumber, GetShortContext());
        }
        // Plus only computes the number; the counter itself moves after both reports. Both clamp
        // the same way, so the level sent equals the value stored below.
        TrackLevel(false, TileName(tileKey), Plus(openTileNumber, 1, OpenTileNumberKey),
                   GetShortContext());
        AddToCounter(openTileNumber, 1, OpenTileNumberKey);
        // Must follow the completion report above, which still needs the previous tile's key.
        openTileType = tileKey;
        StoreCounter(OpenTileTypeKey, openTileType);
    });
}

void AnalyticsController::SendLocationStart(int locationKey) {
    Guarded("SendLocationStart", [&] {
        // Strictly increasing keys only: re-entering the current location or going back to a lower
        // key sends nothing and leaves the timer running. With the default of -1, key 0 passes.
        // The return leaves just the body, not the enclosing method.
        if (locationKey <= curLocation) {
            return;
        }
        TrackEvent("location_stared", locationIncrementalNum, LocationName(locationKey),
                   GetShortContext());
        curLocation = locationKey;
        StoreCounter(CurLocationKey, curLocation);
        locationCompleteTime = 0;
        StoreCounter(LocationCompleteTimeKey, locationCompleteTime);
        // Advanced after sending, so the stored number is already that of the next location. That
        // is why SendLocationComplete subtracts 1: a start sent with 1 stores 2, and its
        // completion sends 2 - 1 = 1 again.
        AddToCounter(locationIncrementalNum, 1, LocationIncrementalNumKey);
    });
}

void AnalyticsController::SendLocationComplete(int locationKey) {
    Guarded("SendLocationComplete", [&] {
        if (locationKey != curLocation) {
            return;
        }
        TrackEvent("location_completed",
                   Plus(locationIncrementalNum, -1, LocationIncrementalNumKey),
                   locationCompleteTime, LocationName(locationKey), GetFullContext());
        // Reset only after the event has read the elapsed seconds; stored at once so that a
        // restart does not bring the old time back.
        locationCompleteTime = 0;
        StoreCounter(LocationCompleteTimeKey, locationCompleteTime);
    });
}

void AnalyticsController::SendBridgeTileOpen(int level) {
    Guarded("SendBridgeTileOpen", [&] { TrackEvent("Bridge Upgrade", level); });
}

void AnalyticsController::Kill(EnemyKillType killType, const std::string& enemyName) {
    Guarded("Kill", [&] {
        TrackTagEvent("kill", std::string(EnemyKillTypeName(killType)), 0, 0, 0, enemyName,
                      GetShortContext());
    });
}

void AnalyticsController::PlayerDeath(EnemyKillType killType, const std::string& enemyName) {
    Guarded("PlayerDeath", [&] {
        TrackTagEvent("death", std::string(EnemyKillTypeName(killType)), 0, 0, 0, enemyName,
                      GetShortContext());
    });
}

void AnalyticsController::RegionDrifterHired(int regionType, int /*drifterType*/,
                                             const ResourceAmounts& price) {
    Guarded("RegionDrifterHired", [&] {
        // Needed before CurrentRegionType, which is const and only reads the reference already
        // held. An event can arrive before OnStart has taken the services.
        EnsureServices();
        const auto* table = Singleton::TryGetSingleton<RegionData>();
        if (table == nullptr) {
            ReportMissing("the region table");
        }
        // An empty list stands in for a missing table, so the lookups below need no null checks
        // and the hire is still counted and sent. It is declared at this level because the
        // reference may stay bound to it until the body ends.
        const NamedKeyList none;
        const NamedKeyList& regions = table != nullptr ? table->regionTypeKeys : none;
        // Counted before the event, so that its context reports this hire too; stored after.
        regionHiredDrifterCount = Plus(regionHiredDrifterCount, 1, RegionHiredDrifterCountKey);
        // The tag names the region type passed in, while the position is that of the loaded region
        // and falls back to the passed type when none is loaded; the two can differ. Positions
        // count from zero, so position 2 is sent as 3.
        TrackTagEvent("region_drifter_hired", NameOfKey(regions, regionType),
                      PositionOfKey(regions, CurrentRegionType(regionType)) + 1,
                      regionHiredDrifterCount, 0, HirePriceText(price), GetShortContext());
        StoreCounter(RegionHiredDrifterCountKey, regionHiredDrifterCount);
    });
}

// Does not look the records up itself: callers run EnsureServices first, otherwise an unresolved
// reference simply yields the fallback.
int AnalyticsController::CurrentRegionType(int fallback) const {
    const RegionDataController* records = regionDataController.Get();
    const RegionController* region = records != nullptr ? records->CurrentRegion() : nullptr;
    return region != nullptr ? region->RegionType() : fallback;
}

// Builds the text by hand with single quotes, so it is not JSON and differs from GetValidResJson.
// An empty price gives "{}".
std::string AnalyticsController::HirePriceText(const ResourceAmounts& price) {
    // Through the saved-list record, as the price is kept: its order is the map's.
    ResourcesHelpData::SavedResourceData rows;
    rows.SetResource(price);
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    if (catalogue == nullptr) {
        ReportMissing("the resource catalogue");
    }
    std::string text = "{";
    bool first = true;
    for (const ResourcesHelpData::ResourceCountData& row : rows.Rows()) {
        // The separator goes before every row except the first, which leaves no trailing comma.
        if (!first) {
            text += ", ";
        }
        first = false;
        text += "'";
        // Without the catalogue the name is empty but the amount is kept, so 5 of a resource reads
        // '':5.
        text += catalogue != nullptr ? NameOfKey(catalogue->resourcesKeys, row.resourceType) : "";
        text += "':";
        text += std::to_string(row.resourceCount);
    }
    text += "}";
    return text;
}

void AnalyticsController::RewardedResourcesTaken(const std::string& place,
                                                 RewardedOfferSource source,
                                                 const ResourceAmounts& resources) {
    Guarded("RewardedResourcesTaken", [&] {
        // The place itself is the event name here, unlike the ticket events below, which have
        // fixed names.
        TrackEvent(place, static_cast<int>(source), GetValidResJson(resources), GetShortContext());
    });
}

void AnalyticsController::RewardedForTicketsTaken(RewardedOfferSource source,
                                                  const ResourceAmounts& resources) {
    Guarded("RewardedForTicketsTaken", [&] {
        TrackEvent("rewarded_for_tickets_taken", static_cast<int>(source),
                   GetValidResJson(resources), GetShortContext());
    });
}

void AnalyticsController::RewardedForTicketsOffered(RewardedOfferSource source,
                                                    const ResourceAmounts& resources) {
    Guarded("RewardedForTicketsOffered", [&] {
        // The leading -1 is a constant, not a count; it moves the source to the second number,
        // where RewardedForTicketsTaken sends it first.
        TrackEvent("rewarded_for_tickets_offered", -1, static_cast<int>(source),
                   GetValidResJson(resources), GetShortContext());
    });
}

void AnalyticsController::RewardedOffer(const std::string& place) {
    Guarded("RewardedOffer", [&] { TrackRewardedOffer(place, ""); });
}

void AnalyticsController::OnRewardedOfferShow(const std::string& place, const std::string& extra) {
    Guarded("OnRewardedOfferShow", [&] { TrackRewardedOffer(place, extra); });
}

void AnalyticsController::OfflineIncomeShow(const ResourceAmounts& collectedResources) {
    Guarded("OfflineIncomeShow", [&] {
        TrackEvent("offline_income", GetOfflineIncomeText(collectedResources), GetFullContext());
    });
}

void AnalyticsController::TicketOutcome(int amount, int amountBefore, const std::string& place) {
    // The balance is the one before spending: using 1 ticket out of 4 sends 1 and 4, not 3.
    Guarded("TicketOutcome",
            [&] { TrackEvent("tickets_outcome", amount, amountBefore, place, GetShortContext()); });
}

void AnalyticsController::SoftOutcome(int amount, int amountBefore, const std::string& place) {
    Guarded("SoftOutcome",
            [&] { TrackSoftOutcome(amount, amountBefore, place, GetShortContext()); });
}

void AnalyticsController::LevelBundleLoadStarted(const AssetBundleAnalyticsData& data) {
    Guarded("LevelBundleLoadStarted", [&] {
        TrackEvent("level_bundle_load_started", data.loadTime, GetAssetBundleContext(data),
                   GetShortContext());
    });
}

void AnalyticsController::LevelBundleLoadCompleted(const AssetBundleAnalyticsData& data) {
    Guarded("LevelBundleLoadCompleted", [&] {
        TrackEvent("level_bundle_load_completed", data.loadTime, GetAssetBundleContext(data),
                   GetShortContext());
    });
}

void AnalyticsController::LevelBundleLoadFailed(const AssetBundleAnalyticsData& data) {
    Guarded("LevelBundleLoadFailed", [&] {
        // Differs from the other two load events by its context builder, which adds the error
        // reason.
        TrackEvent("level_bundle_load_failed", data.loadTime, GetAssetBundleFailContext(data),
                   GetShortContext());
    });
}

void AnalyticsController::Item(int resourceType, SourceType source) {
    Guarded("Item", [&] {
        // The hero reference is read directly below, so it has to be resolved first.
        EnsureServices();
        const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
        if (catalogue == nullptr) {
            ReportMissing("the resource catalogue");
        }
        const std::string name =
            "Resource_" + (catalogue != nullptr ? NameOfKey(catalogue->resourcesKeys, resourceType)
                                                : std::string());
        const PlayerController* hero = playerController.Get();
        const InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
        // Read at the moment of the call, so whether the new pick-up is included depends on the
        // caller reporting before or after adding it.
        const int owned = inventory != nullptr ? inventory->GetResource(resourceType) : 0;
        // Built once and reused, so the SDK and the log receive the same text.
        const std::string context = GetShortContext();
        ZellKit::trackItem(name, owned, source, {{"Short context", context}});
        Mirror({"trackItem", name, std::to_string(owned), std::to_string(static_cast<int>(source)),
                context});
    });
}

void AnalyticsController::Item(SkinType skinType, SourceType source) {
    Guarded("Item", [&] {
        EnsureServices();
        const std::string name = "Clothes_" + EnumName(skinType);
        // The count before this item's increment: with the default of 1, the first cloth reports 1
        // and leaves 2 stored for the next.
        const int counted = clothCollectedCount;
        const std::string context = GetShortContext();
        ZellKit::trackItem(name, counted, source, {{"Short context", context}});
        Mirror({"trackItem", name, std::to_string(counted),
                std::to_string(static_cast<int>(source)), context});
        AddToCounter(clothCollectedCount, 1, ClothCollectedCountKey);
    });
}

// Only the latest level-up is held: if levels 3 and 4 come before a perk choice, 4 overwrites 3.
// It touches no service or store, so it runs without Guarded.
void AnalyticsController::PlayerLevelUp(int levelNum, const std::string& levelName) {
    temp_levelNum = levelNum;
    temp_levelName = levelName;
}
