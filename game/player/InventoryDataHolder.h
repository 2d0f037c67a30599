#pragma once
// InventoryDataHolder: the resources a character or a store holds, counted per integer resource
// type (the catalogue's types).
//
// Partial: only the counts, adding, removing and the two change events. The saved record of the
// hero's holder (its id plus "_InventoryData", loaded when it wakes and saved after each change),
// the capacity, the coverage queries and the interstitial offered on removal come with the
// inventory work.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/serial/Fields.h"

class InventoryDataHolder : public engine::Component {
public:
    // Type to count, in the order in which each type was first added.
    using ResourceTable = engine::OrderedMap<int, int>;

    // (resource type, new count), raised after every change.
    engine::Event<int, int> OnResourceAdd;
    engine::Event<int, int> OnResourceRemove;

    // Adds to the type's count, creating the entry; no capacity check. Raises OnResourceAdd.
    void AddResource(int resourceType, int count);
    // A type not held: nothing happens, no event. Otherwise subtracts (the count may go below 0,
    // callers check what is held first), raises OnResourceRemove with the new count and then
    // drops the entry when that count is not above 0.
    void RemoveResource(int resourceType, int count);
    // The count held; 0 for a type not held.
    int GetResource(int type) const;
    const ResourceTable& GetAllResource() const { return resources; }

private:
    ResourceTable resources;
};
RECORD_NO_FIELDS(InventoryDataHolder);
