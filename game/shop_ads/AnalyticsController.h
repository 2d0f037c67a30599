#pragma once
// The analytics reporter: the game's only gateway to the publisher SDK's analytics. One public
// method per event; each builds the event's parameters, adds the hero's progress as a JSON text
// (the short or the full context) built at the moment of sending, makes exactly one SDK call and
// mirrors the call to the engine log as plain text: the event name and its parameters separated
// by " \t ", for developers only (colorString is kept for tools that colour the lines; the log
// itself carries no markup). Calls without an event name of their own (the level and
// application-loaded calls) are mirrored under the SDK operation's name.
//
// Stored counters: plain integers under their own store keys (the *Key constants), read once when
// the component is created (with the defaults below when missing) and written with the store's
// integer setter whenever they change, without a flush of their own. Three of them are timers:
// when the component is created each grows by 1 at once and then by 1 per second of game time
// (they stand still while the time scale is 0). The rewarded-stack counters are one JSON record
// under "Resource stack count save key", loaded when the component is created.
//
// The hero, the global save data, the region records and the scene controller are taken from the
// registry when the component first runs (or at the first event, if one comes earlier; one that
// is missing or gone is looked for again at each event). The reporter never throws into its
// callers: a service or key table that is missing is logged once and the members it would give
// are left out of the context (a name it would give is ""), and any other failure while building
// an event is logged and the event dropped.
//
// The context reads the hero's weapon holder (the current melee and ranged weapon's level and
// purchase type; a missing hero, a hero without a holder (logged once) or a holder without the
// weapon reports level 0 of the usual kind, which leaves the ranged pairs out), the hero's
// inventory (the full context's resource pairs; a missing hero or a hero without an inventory
// lists none) and the perk chosen last ("Last selected modifier saev key", written as its
// ModifierKey member name; a stored number that names no perk is logged once and left out).
// The hero's level is its level controller's level by the XP (0 without either).
//
// Partial: the events built so far are the ones declared below; the others (and Item for
// rewarded stacks) come with the progression, region, item, offer and shop work.
//
// Main thread only.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/cloth/ClothTypes.h"
#include "game/foundation/remote/AssetBundleAnalyticsData.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/AnalyticsTypes.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// sdk/ZellKit.h
enum class SourceType;
// game/progression/perks/ModifiersUpgradesData.h
struct ModifierUpgrade;
// game/progression/workbenches/WeaponUpgradeData.h
struct WeaponUpgradeDataPart;

class AnalyticsController final : public engine::Component, public ISingletonObject {
public:
    // Resource type to amount, in the caller's order.
    using ResourceAmounts = engine::OrderedMap<int, int>;

    // Store keys of the counters (default in brackets).
    static constexpr const char* OpenTileNumberKey = "Open tile number";                      // 0
    static constexpr const char* OpenTileTypeKey = "Open tile type";                          // -1
    static constexpr const char* CurLocationKey = "Cur location";                             // -1
    static constexpr const char* LocationIncrementalNumKey = "Location incremental num";      // 1
    static constexpr const char* LastSelectedModifierKey = "Last selected modifier saev key"; // -1
    static constexpr const char* LastEnteredRegionKey = "Last entered region save key";       // -1
    static constexpr const char* RegionCapturedCountKey = "Region captured count save key";   // 0
    static constexpr const char* RegionHiredDrifterCountKey =
        "Region hired drifter count save key";                                                // 0
    static constexpr const char* WeaponUpgradeCountKey = "Weapon upgrade count save key";     // 1
    static constexpr const char* ClothCollectedCountKey = "Cloth collected save key";         // 1
    static constexpr const char* LevelUpTimeKey = "Lvl up time save key";                     // 0
    static constexpr const char* LocationCompleteTimeKey = "Location complete time save key"; // 0
    static constexpr const char* RegionCompleteTimeKey = "Region complete time save key";     // 0
    static constexpr const char* ResourceStackCountKey = "Resource stack count save key";

    static constexpr const char* Separator = " \t ";

    // Editor-set: the colour of the mirrored log lines (its opaque form is used).
    engine::Color analyticsLogColor;

    // Rewarded-stack count per level, mirroring the stored record.
    engine::OrderedMap<ResourceStackType, int> resourceStackCollectedCount;

    // Created: reads the counters and the rewarded-stack record, starts the timers, builds
    // colorString.
    void OnWake() override;
    // First run: takes the services.
    void OnStart() override;
    // Nothing: the reporter is a registered service found by every caller through the registry.
    void OnSingletonCreate() override {}

    // The registered reporter, for callers whose report is not worth failing over: null when none
    // is registered (a scene without the shop, a test), logged once until one is registered.
    static AnalyticsController* Find();

    // --- Context texts ---
    std::string GetShortContext();
    std::string GetFullContext();
    // {"Wood":5,"Stone":2}: one pair per entry, in the map's order, keyed by the resource's name
    // in the resource key list ("" for a type the list lacks).
    std::string GetValidResJson(const ResourceAmounts& resources);
    // The offline-income text: the resources as a resource list record ({"savedData": [
    // {"resourceType", "resourceCount"}, ...]}, in the map's order), written indented.
    std::string GetOfflineIncomeText(const ResourceAmounts& resources) const;
    std::string GetAssetBundleContext(const AssetBundleAnalyticsData& data) const;
    // The download context followed by error_reason.
    std::string GetAssetBundleFailContext(const AssetBundleAnalyticsData& data) const;
    // "#" and six hexadecimal digits (upper case) of analyticsLogColor's red, green and blue.
    const std::string& ColorString() const { return colorString; }

    // The rewarded-stack record: loading refills the map from the stored rows (a later row of a
    // level wins); saving writes the map's rows in its order.
    void LoadResourceStackCollectedCount();
    void SaveResourceStackCollectedCount();

    // --- Events ---
    // trackApplicationLoaded.
    void SendAppLoaded();
    // A level completion of the previous tile (when there is one: tag its key in decimal, level
    // the tiles opened so far), then a level start of this tile (tag its name in the tile key
    // list, level one more); both with score 0, "" , number 0 and the short context. Then
    // "Open tile number" + 1 and "Open tile type" = the key.
    void SendOpenTile(int tileKey);
    // Only for a key above "Cur location": "location_stared" (sequence number, location name,
    // short context); then "Cur location" = the key, the completion timer 0, the sequence + 1.
    void SendLocationStart(int locationKey);
    // Only for the key in "Cur location": "location_completed" (sequence number - 1, completion
    // seconds, location name, full context); then the completion timer 0.
    void SendLocationComplete(int locationKey);
    // "Bridge Upgrade" with the bridge's new level, no context.
    void SendBridgeTileOpen(int level);
    // Tagged "kill": the kill type's name as tag, 0, 0, 0, the enemy's name, short context. A
    // region boss reports its own death (Boss, its name), a gang character the hero killed
    // (Usual, "").
    void Kill(EnemyKillType killType, const std::string& enemyName);
    // The hero entered a region's territory. "Last entered region" becomes the type (stored)
    // first; then, only when the current region has no killed defence boss yet, "region_started"
    // (position of its type in the region key list + 1, its number of defence bosses, its type as
    // decimal text, short context) and the region timer back to 0. Without a current region (none
    // loaded, or it has been destroyed) nothing is sent.
    void OnEnterInRegionArea(int regionType);
    // The current region was captured: "Region captured count" + 1 (stored), then
    // "region_completed" (position of its type + 1, region seconds, its type as decimal text,
    // full context), then the region timer back to 0. Without a current region nothing changes.
    void RegionCaptured();
    // "region_attacked": the attacked region's type (the counter-attack's `CurAttackRegion`), its
    // position in the region key list (not plus one) and the type as text; nothing without the
    // attack service.
    void RegionAttacked();
    // "region_defended" / "region_lost": the current region's type (the loaded location's, not
    // the attacked one's), its position in the region key list (not plus one) and the type as
    // text. Without a current region (a loss booked while the hero is elsewhere) nothing is sent,
    // with one warning.
    void RegionDefended();
    void RegionLost();
    // "Region boss killed": the region type's name in the region key list ("" when missing) and
    // the boss key's name in the region-boss key list ("0" when missing); no context.
    void RegionBossKilled(int regionType, int bossKey);
    // Tagged "death": the kill type's name as tag, 0, 0, 0, the enemy's name, short context.
    void PlayerDeath(EnemyKillType killType, const std::string& enemyName);
    // Tagged "region_drifter_hired": the region type's name as tag, the current region's
    // position in the region list + 1, the hire count after this hire, 0, the hire price text
    // ({'Wood':5, 'Stone':2}), short context; then the hire count + 1, stored. The drifter type
    // is not sent. A hire spot reports its purchase.
    void RegionDrifterHired(int regionType, int drifterType, const ResourceAmounts& price);
    // "weapon_upgrade": the upgrade number ("Weapon upgrade count save key", before this one),
    // the bought row weapon's power truncated, "ranged" or "melee", short context; then the
    // number + 1, stored. The workbenches report each purchase with the row bought.
    void SendWeaponUpgrade(const WeaponUpgradeDataPart& nextWeapon);
    // An event named after the ad place: the source's number, the resources text, short context.
    void RewardedResourcesTaken(const std::string& place, RewardedOfferSource source,
                                const ResourceAmounts& resources);
    // "rewarded_for_tickets_taken": the source's number, the resources text, short context.
    void RewardedForTicketsTaken(RewardedOfferSource source, const ResourceAmounts& resources);
    // "rewarded_for_tickets_offered": -1, the source's number, the resources text, short context.
    // A rewarded offer that a reward ticket can pay is shown.
    void RewardedForTicketsOffered(RewardedOfferSource source, const ResourceAmounts& resources);
    // trackRewardedOffer with the place and an empty extra text: a rewarded offer is made.
    void RewardedOffer(const std::string& place);
    // trackRewardedOffer with the place and the extra text: the offer's screen or pop-up shows.
    void OnRewardedOfferShow(const std::string& place, const std::string& extra);
    // "offline_income": the offline-income text, full context. The offline income's screen
    // shows these amounts.
    void OfflineIncomeShow(const ResourceAmounts& collectedResources);
    // "tickets_outcome": the amount, the tickets held before, the place, short context. The ads
    // gateway calls it with 1 and the ad place when a ticket replaces a rewarded ad.
    void TicketOutcome(int amount, int amountBefore, const std::string& place);
    // The SDK's soft-currency outcome: the amount spent, the amount held before, the place, short
    // context. Mirrored under "trackSoftOutcome". Blockers and the paid taxi stops report their
    // payments here.
    void SoftOutcome(int amount, int amountBefore, const std::string& place);
    // "level_bundle_load_started" / "_completed" / "_failed": the data's loadTime, the download
    // context (the failure context for a failure), short context.
    void LevelBundleLoadStarted(const AssetBundleAnalyticsData& data);
    void LevelBundleLoadCompleted(const AssetBundleAnalyticsData& data);
    void LevelBundleLoadFailed(const AssetBundleAnalyticsData& data);
    // trackItem "Resource_" + the type's name in the resource key list ("Resource_" alone for a
    // type the list lacks), the amount of it the hero holds now (0 without a hero or inventory),
    // the source, and {"Short context": short context}. The pick-ups report their resource with
    // SourceType::Free.
    void Item(int resourceType, SourceType source);
    // trackItem "Clothes_" + the skin's member name (its number for one no member has), the
    // collected-cloth counter as it stands, the source, and {"Short context": short context};
    // then the counter + 1, stored under "Cloth collected save key". The cloth pickups report
    // with SourceType::Free.
    void Item(SkinType skinType, SourceType source);
    // Tagged "player_level_up": the level name held from the last level-up as tag, its number,
    // the seconds since the last perk choice, 0, the chosen perk's key name, full context.
    // "Last selected modifier" becomes the key (stored) before the context is built, so the
    // context names this perk; the level-up timer goes back to 0 (stored) afterwards. The perk
    // screens report every perk taken, the rewarded and the extra ones too.
    void OnModifierSelected(const ModifierUpgrade& upgrade);
    // Sends nothing: keeps the level (0-based) and its rank name for the "player_level_up" report
    // that the next perk choice sends. The level data calls it on every level-up.
    void PlayerLevelUp(int levelNum, const std::string& levelName);
    int TempLevelNum() const { return temp_levelNum; }
    const std::string& TempLevelName() const { return temp_levelName; }

private:
    // What the context reads of the hero and its progress.
    // A weapon the hero does not have counts as level 0 of the usual kind: the melee pairs are
    // always written, the ranged ones only above level 0.
    struct HeroProgress {
        int level = 0;
        float meleeWeaponLevel = 0.0f;
        std::string meleeWeaponType = "Usual";
        float rangedWeaponLevel = 0.0f;
        std::string rangedWeaponType = "Usual";
        // The perk chosen last; empty before the first choice.
        std::string perk;
        // The inventory's table, in its own order (zero counts included).
        ResourceAmounts resources;
    };

    // Runs one event's body; a failure inside it is logged and the event dropped.
    void Guarded(const char* event, const std::function<void()>& body);
    // Logs once per run of the reporter that `what` is missing.
    void ReportMissing(const std::string& what);
    // Logs the line as a warning once per run of the reporter.
    void WarnOnce(const std::string& line);
    // The body of RegionDefended and RegionLost.
    void SendCurrentRegionOutcome(const char* eventName);
    // The name of a key in the scene controller's tile or location list, "" when that list or
    // the key is missing.
    std::string TileName(int key);
    std::string LocationName(int key);

    std::string HirePriceText(const ResourceAmounts& price);
    // The type of the current region (the loaded location's); `fallback` while there is none.
    int CurrentRegionType(int fallback) const;
    void ReadCounters();
    void StoreCounter(const char* key, int value) const;
    // counter + step, stored; at the end of the int range it stays there (logged once per key).
    void AddToCounter(int& counter, int step, const char* key);
    // counter + step without storing, clamped the same way.
    int Plus(int counter, int step, const char* key);
    void TakeServices();
    void EnsureServices();
    HeroProgress ReadHero();
    std::string PerkName();

    engine::Routine CountSeconds(int* counter, const char* key);
    engine::Routine LevelUpTimeCalculate();
    engine::Routine LocationCompleteTimeCalculate();
    engine::Routine RegionCompleteTimeCalculte();

    // One SDK call each, mirrored to the log.
    void TrackEvent(const std::string& name, int value);
    void TrackEvent(const std::string& name, const std::string& text1, const std::string& text2);
    void TrackEvent(const std::string& name, int value, const std::string& text1,
                    const std::string& text2);
    void TrackEvent(const std::string& name, int value1, int value2, const std::string& text1,
                    const std::string& text2);
    void TrackTagEvent(const std::string& name, const std::string& tag, int value1, int value2,
                       int value3, const std::string& text1, const std::string& text2);
    void TrackRewardedOffer(const std::string& place, const std::string& extra);
    void TrackSoftOutcome(int amount, int amountBefore, const std::string& place,
                          const std::string& context);
    void TrackLevel(bool completed, const std::string& tag, int level, const std::string& context);
    void Mirror(const std::vector<std::string>& parts) const;

    int openTileNumber = 0;
    int openTileType = -1;
    int curLocation = -1;
    int locationIncrementalNum = 1;
    int lastSelectedModifier = -1;
    int lastEnteredRegion = -1;
    int regionCapturedCount = 0;
    int regionHiredDrifterCount = 0;
    int weaponUpgradeCount = 1;
    int clothCollectedCount = 1;
    int levelUpTime = 0;
    int locationCompleteTime = 0;
    int regionCompleteTime = 0;
    // The level-up that the next perk choice reports (its number and localised name); held, not
    // stored: the level-up report sets them.
    int temp_levelNum = 0;
    std::string temp_levelName;

    SavedResourceStackCollectedCount savedResourceStackCollectedCount;

    engine::Ref<PlayerController> playerController;
    engine::Ref<GlobalSaveData> globalSaveData;
    engine::Ref<RegionDataController> regionDataController;
    engine::Ref<SceneController> sceneController;
    std::set<std::string> warned;

    std::string colorString = "#000000";
    // The reusable buffer of the rewarded-resources text.
    std::string validResJson;
};
RECORD_FIELDS(AnalyticsController, analyticsLogColor);
