// The reporter's lifecycle, stored counters, timers, rewarded-stack record and the way an event
// reaches the SDK and the log. The context texts are in AnalyticsContext.cpp, the events in
// AnalyticsEvents.cpp.

#include "game/shop_ads/AnalyticsController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Waits.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelData.h"
#include "game/progression/perks/ModifierKey.h"
#include "game/progression/weapons/WeaponStats.h"
#include "sdk/ZellKit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// The clamp comes before the scaling, so a component outside 0 to 1 still gives a byte of 0 to 255
// and thus two hex digits. 0.5 scales to 127.5, which lround takes away from zero to 128, written
// as 80.
int ColorByte(float component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// May return null, so callers test the result before reporting, as
// ADSController::ReportTicketOutcome does; a missing reporter costs the report and nothing else.
AnalyticsController* AnalyticsController::Find() {
    // Said once a run, then again only after one was found and lost.
    constexpr const char* missing = "analytics: no reporter";
    AnalyticsController* found = Singleton::TryGetSingleton<AnalyticsController>();
    if (found != nullptr) {
        RunOnce::Forget(missing);
    } else if (RunOnce::First(missing)) {
        engine::Log::Warning("no analytics reporter is registered: reports are dropped");
    }
    return found;
}

// The stored counters are read before the timers start. Each timer step writes its counter back to
// the store, so a step taken before the read would replace the saved seconds with a count from the
// member's initial value.
void AnalyticsController::OnWake() {
    ReadCounters();
    LoadResourceStackCollectedCount();
    StartRoutine(LevelUpTimeCalculate());
    StartRoutine(LocationCompleteTimeCalculate());
    StartRoutine(RegionCompleteTimeCalculte());
    // A colour of (1, 0.5, 0) becomes "#FF8000"; alpha has no part in the text.
    colorString = fmt::format("#{:02X}{:02X}{:02X}", ColorByte(analyticsLogColor.r),
                              ColorByte(analyticsLogColor.g), ColorByte(analyticsLogColor.b));
}

// A service not found here is not given up: EnsureServices looks again when a context text is
// built.
void AnalyticsController::OnStart() {
    TakeServices();
}

void AnalyticsController::ReadCounters() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    // Without a store the members keep the values they have, and StoreCounter drops its writes, so
    // counting goes on in memory alone.
    if (store == nullptr) {
        return;
    }
    // The second argument is the value for a key not stored yet. -1 means "none so far" for types,
    // locations, regions and perks: GetShortContext leaves the region out at -1, and PerkName
    // returns an empty text. The incremental location number and the weapon and cloth counts begin
    // at 1, the other counts and the times at 0.
    openTileNumber = store->GetInt(OpenTileNumberKey, 0);
    openTileType = store->GetInt(OpenTileTypeKey, -1);
    curLocation = store->GetInt(CurLocationKey, -1);
    locationIncrementalNum = store->GetInt(LocationIncrementalNumKey, 1);
    lastSelectedModifier = store->GetInt(LastSelectedModifierKey, -1);
    lastEnteredRegion = store->GetInt(LastEnteredRegionKey, -1);
    regionCapturedCount = store->GetInt(RegionCapturedCountKey, 0);
    regionHiredDrifterCount = store->GetInt(RegionHiredDrifterCountKey, 0);
    weaponUpgradeCount = store->GetInt(WeaponUpgradeCountKey, 1);
    clothCollectedCount = store->GetInt(ClothCollectedCountKey, 1);
    levelUpTime = store->GetInt(LevelUpTimeKey, 0);
    locationCompleteTime = store->GetInt(LocationCompleteTimeKey, 0);
    regionCompleteTime = store->GetInt(RegionCompleteTimeKey, 0);
}

void AnalyticsController::StoreCounter(const char* key, int value) const {
    if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
        store->SetInt(key, value);
    }
}

namespace {

// Returns the reference to keep: the held one while its object lives, otherwise whatever the
// registry has, which may be null. The reporting member arrives as a pointer, so its access is
// checked in TakeServices, where it is named, and not in this free function.
template <class T>
engine::Ref<T> TakeService(AnalyticsController& reporter, engine::Ref<T> held, const char* what,
                           void (AnalyticsController::*report)(const std::string&)) {
    if (held.Get() == nullptr) {
        held = Singleton::TryGetSingleton<T>();
        if (held.Get() == nullptr) {
            (reporter.*report)(what);
        }
    }
    return held;
}

} // namespace

// Computes the sum without changing or storing the counter; AddToCounter does both. At the largest
// int a step of 1 leaves the value there instead of overflowing, and the warning names the key, so
// each counter is reported separately.
int AnalyticsController::Plus(int counter, int step, const char* key) {
    bool clamped = false;
    const int result = SimpleTypeExtentions::AddClamped(counter, step, &clamped);
    if (clamped) {
        WarnOnce(fmt::format("analytics: the counter '{}' reached the end of its range and stays "
                             "there",
                             key));
    }
    return result;
}

// Changes the member and the store together, so the next ReadCounters finds the value the reports
// last used.
void AnalyticsController::AddToCounter(int& counter, int step, const char* key) {
    counter = Plus(counter, step, key);
    StoreCounter(key, counter);
}

// Can be called again at any time: a reference that is still live is kept, and only the empty ones
// are looked up.
void AnalyticsController::TakeServices() {
    playerController =
        TakeService(*this, playerController, "the hero", &AnalyticsController::ReportMissing);
    globalSaveData = TakeService(*this, globalSaveData, "the global save data",
                                 &AnalyticsController::ReportMissing);
    regionDataController = TakeService(*this, regionDataController, "the region records",
                                       &AnalyticsController::ReportMissing);
    sceneController = TakeService(*this, sceneController, "the scene controller",
                                  &AnalyticsController::ReportMissing);
}

// The text depends on nothing but the service's name, so repeated lookups of the same missing
// service log a single line.
void AnalyticsController::ReportMissing(const std::string& what) {
    WarnOnce(fmt::format("analytics: {} is not registered; its members are left out of the "
                         "reports",
                         what));
}

// The whole text is the key for "once". A line that contains a changing value is therefore logged
// once per value: two different unknown perk numbers give two lines.
void AnalyticsController::WarnOnce(const std::string& line) {
    if (warned.insert(line).second) {
        // Passed as an argument and not as the format, so braces inside the text are printed as
        // they are.
        engine::Log::Warning("{}", line);
    }
}

// Keeps a failing report from reaching the game code that asked for it. The body is not retried,
// and whatever it did before the throw, such as raising a counter, stays done. An exception not
// derived from std::exception still passes through.
void AnalyticsController::Guarded(const char* event, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        engine::Log::Error("analytics: the {} report was dropped: {}", event, error.what());
    }
}

std::string AnalyticsController::TileName(int key) {
    if (const auto* names = Singleton::TryGetSingleton<SceneControllerData>()) {
        return NameOfKey(names->tileKeys, key);
    }
    ReportMissing("the scene controller's key table");
    return {};
}

// Uses the same missing-table text as TileName, so one absent table is logged once for both. The
// caller then gets an empty name.
std::string AnalyticsController::LocationName(int key) {
    if (const auto* names = Singleton::TryGetSingleton<SceneControllerData>()) {
        return NameOfKey(names->locationKeys, key);
    }
    ReportMissing("the scene controller's key table");
    return {};
}

void AnalyticsController::EnsureServices() {
    // Missing or gone (a hero destroyed and made anew, a scene reloaded): looked for again.
    if (playerController.Get() == nullptr || globalSaveData.Get() == nullptr ||
        regionDataController.Get() == nullptr || sceneController.Get() == nullptr) {
        // A service that stays absent is looked up again on each call, but its warning is not
        // repeated.
        TakeServices();
    }
}

// Takes a fresh snapshot on each call and leaves defaults for whatever the hero lacks. It does not
// look for services itself: GetShortContext calls EnsureServices first, and GetFullContext reads
// the hero after building the short context.
AnalyticsController::HeroProgress AnalyticsController::ReadHero() {
    HeroProgress hero;
    // Filled before the hero is checked, because the perk comes from a stored counter: it is still
    // reported while there is no hero.
    hero.perk = PerkName();
    const PlayerController* player = playerController.Get();
    if (player == nullptr) {
        // Already said once by TakeServices; the hero's members are those of a hero without
        // weapons or resources.
        return hero;
    }
    const PlayerLevelController* levels = player->LevelController();
    const PlayerLevelData* levelData = levels != nullptr ? levels->playerLevelData.get() : nullptr;
    // A hero without levels (a test's, a scene under construction) is at level 0; the level
    // controller says itself when its data is missing.
    if (levelData != nullptr) {
        hero.level = levelData->CalculateLevel();
    }
    if (const CharactersWeaponController* weapons = player->PlayerWeaponController()) {
        if (const MelleeWeaponStats* melee = weapons->CurMelleeWeapon()) {
            hero.meleeWeaponLevel = melee->WeaponLevel();
            hero.meleeWeaponType = EnumName(melee->WeaponPurchaseType());
        }
        // A ranged weapon of level 0 is copied here too; GetShortContext writes the ranged pairs
        // only for a level above 0.
        if (const RangeWeaponStats* ranged = weapons->CurRangeWeapon()) {
            hero.rangedWeaponLevel = ranged->WeaponLevel();
            hero.rangedWeaponType = EnumName(ranged->WeaponPurchaseType());
        }
    } else {
        WarnOnce("analytics: the hero has no weapon holder; the context reports melee level 0 and "
                 "no ranged weapon");
    }
    if (const InventoryDataHolder* inventory = player->Inventory()) {
        hero.resources = inventory->GetAllResource();
    } else {
        WarnOnce("analytics: the hero has no inventory; the full context lists no resources");
    }
    return hero;
}

std::string AnalyticsController::PerkName() {
    // -1: nothing chosen yet; None (0) is never a choice.
    if (lastSelectedModifier < 1) {
        return {};
    }
    // The number comes from the preference store and may match no enumerator, so it is checked
    // before EnumName is asked. The empty result makes GetShortContext leave the "perk" pair out.
    const auto key = static_cast<ModifierKey>(lastSelectedModifier);
    if (!IsValueKey(key)) {
        WarnOnce(fmt::format("analytics: the stored last perk {} names no perk; it is left out of "
                             "the context",
                             lastSelectedModifier));
        return {};
    }
    return EnumName(key);
}

// --- Timers ---

engine::Routine AnalyticsController::CountSeconds(int* counter, const char* key) {
    while (true) {
        // Counts before waiting, so starting the timer already adds one: a stored 40 becomes 41 on
        // the first step and 42 about a second later. The counter is raised through a pointer to
        // the member, so a value set elsewhere is simply counted on from.
        AddToCounter(*counter, 1, key);
        co_await engine::WaitSeconds{1.0};
    }
}

// Not a coroutine itself; it hands on the routine made by CountSeconds. The address passed must
// outlive this call, which holds for a member of the reporter but would not for a local variable.
engine::Routine AnalyticsController::LevelUpTimeCalculate() {
    return CountSeconds(&levelUpTime, LevelUpTimeKey);
}

engine::Routine AnalyticsController::LocationCompleteTimeCalculate() {
    return CountSeconds(&locationCompleteTime, LocationCompleteTimeKey);
}

engine::Routine AnalyticsController::RegionCompleteTimeCalculte() {
    return CountSeconds(&regionCompleteTime, RegionCompleteTimeKey);
}

// --- Rewarded-stack record ---

void AnalyticsController::LoadResourceStackCollectedCount() {
    savedResourceStackCollectedCount =
        SaveLoadSystem::Load<SavedResourceStackCollectedCount>(ResourceStackCountKey);
    // Emptied first, so a second load leaves no level that the loaded record does not have.
    resourceStackCollectedCount.Clear();
    for (const auto& part :
         savedResourceStackCollectedCount.savedResourceStackCollectedCountParts) {
        resourceStackCollectedCount.Set(part.resourceStack, part.collectedCount);
    }
}

// Rebuilds the saved list from the live table. Without the clear, each save would append the
// levels again: two levels saved twice would make four rows.
void AnalyticsController::SaveResourceStackCollectedCount() {
    auto& parts = savedResourceStackCollectedCount.savedResourceStackCollectedCountParts;
    parts.clear();
    for (const auto& [level, count] : resourceStackCollectedCount) {
        parts.push_back({level, count});
    }
    SaveLoadSystem::Save(ResourceStackCountKey, savedResourceStackCollectedCount);
}

// --- Sending ---

void AnalyticsController::TrackEvent(const std::string& name, int value) {
    // The SDK goes first in each of these senders: if its call throws, no line is logged for it.
    ZellKit::trackEvent(name, value);
    Mirror({name, std::to_string(value)});
}

void AnalyticsController::TrackEvent(const std::string& name, const std::string& text1,
                                     const std::string& text2) {
    ZellKit::trackEvent(name, text1, text2);
    Mirror({name, text1, text2});
}

void AnalyticsController::TrackEvent(const std::string& name, int value, const std::string& text1,
                                     const std::string& text2) {
    ZellKit::trackEvent(name, value, text1, text2);
    Mirror({name, std::to_string(value), text1, text2});
}

// The two numbers sit side by side with the same type, so swapping them compiles silently; the log
// line shows them in the order the SDK got them.
void AnalyticsController::TrackEvent(const std::string& name, int value1, int value2,
                                     const std::string& text1, const std::string& text2) {
    ZellKit::trackEvent(name, value1, value2, text1, text2);
    Mirror({name, std::to_string(value1), std::to_string(value2), text1, text2});
}

void AnalyticsController::TrackTagEvent(const std::string& name, const std::string& tag, int value1,
                                        int value2, int value3, const std::string& text1,
                                        const std::string& text2) {
    ZellKit::trackTagEvent(name, tag, value1, value2, value3, text1, text2);
    Mirror({name, tag, std::to_string(value1), std::to_string(value2), std::to_string(value3),
            text1, text2});
}

// This SDK call takes no event name, so the log line opens with the name of the SDK function
// instead, as it does for soft outcomes and levels.
void AnalyticsController::TrackRewardedOffer(const std::string& place, const std::string& extra) {
    ZellKit::trackRewardedOffer(place, extra);
    Mirror({"trackRewardedOffer", place, extra});
}

void AnalyticsController::TrackSoftOutcome(int amount, int amountBefore, const std::string& place,
                                           const std::string& context) {
    ZellKit::trackSoftOutcome(amount, amountBefore, place, context);
    Mirror(
        {"trackSoftOutcome", std::to_string(amount), std::to_string(amountBefore), place, context});
}

void AnalyticsController::TrackLevel(bool completed, const std::string& tag, int level,
                                     const std::string& context) {
    // Named once so that both SDK calls and the log line carry the same fixed values.
    constexpr int score = 0;
    constexpr int number = 0;
    const std::string extra;
    if (completed) {
        ZellKit::trackLevelCompleted(tag, level, score, extra, number, context);
    } else {
        ZellKit::trackLevelStarted(tag, level, score, extra, number, context);
    }
    Mirror({completed ? "trackLevelCompleted" : "trackLevelStarted", tag, std::to_string(level),
            std::to_string(score), extra, std::to_string(number), context});
}

void AnalyticsController::Mirror(const std::vector<std::string>& parts) const {
    // Plain text: the log is read in a terminal and by scripts, where a colour tag is only noise.
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An empty part still gets its separators, so positions in the line stay fixed: the seven
        // parts of a level report always have six separators, although its extra text is empty.
        if (i > 0) {
            line += Separator;
        }
        line += parts[i];
    }
    engine::Log::Info(std::move(line));
}
