/*
 * Keeps a table of resource counts per inventory, changes it within the int range and tells
 * listeners the new count. A component wraps that table: its calls go to the record first, the
 * record raises its event, and the relays set up at wake-up pass it on to the component's own
 * listeners. For the player's holder a save follows once the listeners have returned, then
 * possibly a flush and an ad offer. The remaining methods read the same table to answer questions
 * about amounts, capacity and trades.
 */
#include "game/player/inventory/InventoryDataHolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/foundation/world/SceneController.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/ADSController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

// Stops at the first negative row, whose index and count go into the message. Zero passes, because
// Save writes zero counts as well.
std::string CheckRecord(const InventorySavedData& saved) {
    for (std::size_t i = 0; i < saved.savedResources.size(); ++i) {
        if (saved.savedResources[i].count < 0) {
            return fmt::format("savedResources[{}].count: {} is negative", i,
                               saved.savedResources[i].count);
        }
    }
    return {};
}

void ResourceInventoryData::AddResource(int resourceType, int count) {
    int& held = resourcesCount[resourceType];
    bool clamped = false;
    held = SimpleTypeExtentions::AddClamped(held, count, &clamped);
    if (clamped) {
        ReportClamped(resourceType);
    }
    // By value: a listener may change the table while the event runs, moving its storage.
    const int total = held;
    OnResourceAdd.Raise(resourceType, total);
}

// Works on the stored count in place, so the event carries the result even when it is negative:
// with 2 held, removing 5 raises -3 and the entry is then erased.
void ResourceInventoryData::RemoveResource(int resourceType, int count) {
    int* held = resourcesCount.Find(resourceType);
    if (held == nullptr) {
        return;
    }
    // The removal is an addition of the negated count. The lowest int has no positive counterpart
    // and negating it would overflow, so the highest int stands in for it.
    bool clamped = false;
    *held = SimpleTypeExtentions::AddClamped(
        *held, count == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -count,
        &clamped);
    if (clamped) {
        ReportClamped(resourceType);
    }
    const int total = *held;
    OnResourceRemove.Raise(resourceType, total);
    // Looked up again: a listener may have added to the table, moving its storage.
    if (const int* after = resourcesCount.Find(resourceType); after != nullptr && *after <= 0) {
        resourcesCount.Erase(resourceType);
    }
}

// One flag covers the whole inventory: after one type has been reported, a clamp of another type
// is not logged. The flag is mutable because this method is const.
void ResourceInventoryData::ReportClamped(int resourceType) const {
    if (!clampReported) {
        clampReported = true;
        engine::Log::Warning("inventory {}: the count of resource {} reached the end of its range "
                             "and stays there",
                             uniqueIdentificator, resourceType);
    }
}

void ResourceInventoryData::Save() const {
    InventorySavedData saved;
    saved.savedResources.reserve(resourcesCount.Size());
    for (const auto& [type, count] : resourcesCount) {
        saved.savedResources.push_back({type, count});
    }
    SaveLoadSystem::Save(SaveKey(), saved);
}

void ResourceInventoryData::Load() {
    // Starts from an empty table so that counts from before the load don't survive it. The rows
    // are written with Set and no event is raised here, so listeners must read the table
    // themselves after a load.
    resourcesCount.Clear();
    if (const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
        for (const NamedKey& key : catalogue->resourcesKeys) {
            resourcesCount.Set(key.value, 0);
        }
    } else {
        engine::Log::Warning("inventory {}: no resource catalogue registered, restoring only the "
                             "saved rows",
                             uniqueIdentificator);
    }
    // A missing or unreadable record yields an empty list; the save system keeps an unreadable
    // text aside before the next change saves over it.
    const InventorySavedData saved = SaveLoadSystem::Load<InventorySavedData>(SaveKey());
    for (const ResourceCount& row : saved.savedResources) {
        resourcesCount.Set(row.type, row.count);
    }
}

void InventoryDataHolder::Awake() {
    if (isPlayer) {
        inventoryData.Load();
    }
    // The relays capture this component, so they are subscribed once per life and their tokens
    // kept for OnDestroyed. Without the flag a second wake-up would pass each change on twice.
    if (!relaysSubscribed) {
        relaysSubscribed = true;
        addRelay = inventoryData.OnResourceAdd.Subscribe(
            [this](int type, int count) { OnResourceAdd.Raise(type, count); });
        removeRelay = inventoryData.OnResourceRemove.Subscribe(
            [this](int type, int count) { OnResourceRemove.Raise(type, count); });
    }
    // The draw replaces the capacity set in the editor; with the present limits it lies between 10
    // and 49.
    if (isRandomizeInventory) {
        maxItemsInInventory = engine::GameRandom().Range(randomCapacityMin, randomCapacityMax);
    }
    sceneController = Singleton::TryGetSingleton<SceneController>();
}

// Ends the relays before the component goes, since their callbacks point to it. Clearing the flag
// lets a later Awake subscribe again.
void InventoryDataHolder::OnDestroyed() {
    if (relaysSubscribed) {
        relaysSubscribed = false;
        inventoryData.OnResourceAdd.Unsubscribe(addRelay);
        inventoryData.OnResourceRemove.Unsubscribe(removeRelay);
    }
    // Only the counts in memory: the saved record is what the next run loads.
    inventoryData.ResourcesCount().Clear();
}

SceneController* InventoryDataHolder::Scene() const {
    return sceneController.Get();
}

bool InventoryDataHolder::IsForceSaveType(int type) {
    return std::find(forceSaveTypes.begin(), forceSaveTypes.end(), type) != forceSaveTypes.end();
}

void InventoryDataHolder::AfterHeroChange(int resourceType) {
    // The record is handed over before the flush is requested, so the flush covers this change.
    // Type 150 is in the list and asks for a flush; type 2 is not and only saves.
    inventoryData.Save();
    if (IsForceSaveType(resourceType)) {
        SaveLoadSystem::ForseSave();
    }
}

void InventoryDataHolder::AddResource(int resourceType, int count) {
    // Listeners run inside this call, so the save below also includes what they changed in the
    // table.
    inventoryData.AddResource(resourceType, count);
    if (isPlayer) {
        AfterHeroChange(resourceType);
    }
}

void InventoryDataHolder::RemoveResource(int resourceType, int count) {
    inventoryData.RemoveResource(resourceType, count);
    if (!isPlayer) {
        return;
    }
    AfterHeroChange(resourceType);
    OfferRemoveInterstitial();
}

void InventoryDataHolder::OfferRemoveInterstitial() {
    // The game-passed flag first: before it is set no ad is asked about at all. Each batch of a
    // transfer comes here; the gateway's count-down logic decides whether anything shows.
    const SceneController* scene = sceneController.Get();
    if (scene == nullptr || !scene->IsGamePassed()) {
        return;
    }
    ADSController::OfferInterstitial(resourceRemoveInterstitial);
}

int InventoryDataHolder::GetResource(int type) const {
    const int* held = inventoryData.ResourcesCount().Find(type);
    return held != nullptr ? *held : 0;
}

// A type that is absent fails even for a count of 0, while one present at 0 passes it.
bool InventoryDataHolder::HasResource(int resource, int count) const {
    const int* held = inventoryData.ResourcesCount().Find(resource);
    return held != nullptr && *held >= count;
}

bool InventoryDataHolder::HasResource(const ResourceTable& resources) const {
    return std::all_of(resources.begin(), resources.end(), [this](const auto& entry) {
        return HasResource(entry.first, entry.second);
    });
}

bool InventoryDataHolder::IsInventoryFull() const {
    if (maxItemsInInventory < 0) {
        return false;
    }
    // Summed in a wider type because counts can each be near the int limit: two of 2,000,000,000
    // already exceed it. A capacity of 0 counts as full even with nothing held.
    long long total = 0;
    for (const auto& [type, count] : inventoryData.ResourcesCount()) {
        total += count;
    }
    return total >= maxItemsInInventory;
}

// The held types form the outer loop, so table order outranks row order. With 5 of type 2 held
// ahead of 10 of type 1, and rows asking for 3 of type 1 and then 5 of type 2, the result is (5,
// 1). Null rows are skipped but still count towards the index.
std::pair<int, int> InventoryDataHolder::GetResourceToOverallChange(const TradeRows& rows) const {
    for (const auto& [type, held] : inventoryData.ResourcesCount()) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ResourcesCraftTable* row = rows[i].get();
            if (row != nullptr && row->craftData.inResource == type &&
                held >= row->craftData.countInResource) {
                return {held, static_cast<int>(i)};
            }
        }
    }
    // Index 0 is also a real row, so callers tell a match by the held count, which is above 0
    // whenever the rows ask for positive amounts.
    return {0, 0};
}

// Uses the same match as GetResourceToOverallChange and so is true exactly when that finds a row.
// No resource type is left out of the test.
bool InventoryDataHolder::HasResExceptGold(const TradeRows& rows) const {
    for (const auto& [type, held] : inventoryData.ResourcesCount()) {
        for (const auto& row : rows) {
            if (row != nullptr && row->craftData.inResource == type &&
                held >= row->craftData.countInResource) {
                return true;
            }
        }
    }
    return false;
}
