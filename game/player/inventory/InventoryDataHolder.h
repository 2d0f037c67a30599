#pragma once
// Inventories: the resources a character or a store holds, counted per integer resource type (the
// catalogue's types, ResourcesHelpData).
//
// ResourceInventoryData owns the counts and raises (type, new count) after every change. Removing
// a type not held does nothing; removing more than is held reports the count below zero and then
// drops the entry, so a held type never stays at or below 0 after a removal (a type may be present
// at 0 after a load: the hero's table is seeded with every catalogue type).
//
// InventoryDataHolder is the component every holder carries. Only the hero's holder (isPlayer)
// loads its record when it wakes and writes it after every change, under the record's
// uniqueIdentificator + "_InventoryData" as {"savedResources":[{"type":1,"count":5}]}; a change of
// one of the important types also forces a flush, so a crash cannot cost the player money or
// keys. The flush is made at the end of the frame (SaveLoadSystem), so whoever the change paid or
// was paid by saves its own record in the same transaction when it does so in the same frame.
// Removing from the hero, once the game is passed, may offer an interstitial.
//
// The capacity is advisory: nothing here refuses an amount. Callers check IsInventoryFull and take
// no more than GetResource reports. Main thread only.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class ResourcesCraftTable;
class SceneController;

struct ResourceCount {
    int type = 0;
    int count = 0;
};
RECORD_FIELDS(ResourceCount, type, count);

struct InventorySavedData {
    std::vector<ResourceCount> savedResources;
};
RECORD_FIELDS(InventorySavedData, savedResources);
// A negative count is no amount anyone holds: such a stored record is refused like any bad value
// (set aside by the save system, the inventory starting from the catalogue's zeros).
std::string CheckRecord(const InventorySavedData& saved);

class ResourceInventoryData {
public:
    // Type to count, in the order in which each type was first added.
    using ResourceTable = engine::OrderedMap<int, int>;
    static constexpr const char* saveKeySuffix = "_InventoryData";

    // Editor data: the save key's stem.
    std::string uniqueIdentificator;

    engine::Event<int, int> OnResourceAdd;
    engine::Event<int, int> OnResourceRemove;

    ResourceTable& ResourcesCount() { return resourcesCount; }
    const ResourceTable& ResourcesCount() const { return resourcesCount; }

    // Counts stop at the int range's ends instead of overflowing (logged once per inventory).
    void AddResource(int resourceType, int count);
    void RemoveResource(int resourceType, int count);

    std::string SaveKey() const { return uniqueIdentificator + saveKeySuffix; }
    // One row per entry, zero counts included, through the save system (which flushes at most
    // once a minute on its own).
    void Save() const;
    // Every catalogue type at 0 in catalogue order, then the saved rows over them (types the
    // catalogue lacks are added; a later row of the same type wins). Without a registered
    // catalogue only the saved rows are restored, with one log line. A stored record with a
    // negative count is refused whole (CheckRecord): set aside and logged by the save system.
    void Load();

private:
    void ReportClamped(int resourceType) const;

    ResourceTable resourcesCount;
    mutable bool clampReported = false;
};
RECORD_FIELDS(ResourceInventoryData, uniqueIdentificator);

class InventoryDataHolder : public engine::Component {
public:
    using ResourceTable = ResourceInventoryData::ResourceTable;
    using TradeRows = std::vector<engine::AssetRef<ResourcesCraftTable>>;

    // A change of one of these types forces a flush of the preference store (at the frame's end).
    static constexpr std::array<int, 6> forceSaveTypes = {1, 150, 300, 310, 320, 720};
    static constexpr const char* resourceRemoveInterstitial = "ad_interstitial_resource_remove";
    // isRandomizeInventory draws the capacity from [min, max).
    static constexpr int randomCapacityMin = 10;
    static constexpr int randomCapacityMax = 50;

    // Editor data. A holder is always given a record: an empty one unless the editor set one.
    bool isPlayer = false;
    ResourceInventoryData inventoryData;
    // Capacity on the sum of all counts; negative: unlimited.
    int maxItemsInInventory = -1;
    bool isRandomizeInventory = false;

    // Relays of the record's events: (type, new count).
    engine::Event<int, int> OnResourceAdd;
    engine::Event<int, int> OnResourceRemove;

    void OnWake() final { Awake(); }
    void OnDestroyed() override;

    // Adds without a capacity check; the hero's holder saves and may flush.
    virtual void AddResource(int resourceType, int count);
    // Subtracts; the hero's holder saves (also when nothing was held), may flush and may offer an
    // interstitial.
    void RemoveResource(int resourceType, int count);

    // 0 for a type not held.
    int GetResource(int type) const;
    // The live table, not a copy: copy it before changing counts while walking it.
    ResourceTable& GetAllResource() { return inventoryData.ResourcesCount(); }
    const ResourceTable& GetAllResource() const { return inventoryData.ResourcesCount(); }
    // The type is present with at least `count`.
    bool HasResource(int resource, int count) const;
    // Every entry is covered as above; an empty table is covered.
    bool HasResource(const ResourceTable& resources) const;
    // Never full with a negative capacity.
    bool IsInventoryFull() const;

    // Trade queries: held entries in table order, and for each the rows in list order; a row
    // matches when its input is the held type and the held count covers its input count.
    bool HasResExceptGold(const TradeRows& rows) const;
    // (held count, row index) of the first match; (0, 0) when none.
    std::pair<int, int> GetResourceToOverallChange(const TradeRows& rows) const;

    static bool IsForceSaveType(int type);

protected:
    // The wake-up set-up; a derived holder that overrides it calls this first.
    virtual void Awake();

    SceneController* Scene() const;

private:
    void AfterHeroChange(int resourceType);
    void OfferRemoveInterstitial();

    engine::Ref<SceneController> sceneController;
    engine::EventToken addRelay;
    engine::EventToken removeRelay;
    bool relaysSubscribed = false;
};
RECORD_FIELDS(InventoryDataHolder, isPlayer, inventoryData, maxItemsInInventory,
              isRandomizeInventory);
