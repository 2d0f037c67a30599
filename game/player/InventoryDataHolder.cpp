#include "game/player/InventoryDataHolder.h"

void InventoryDataHolder::AddResource(int resourceType, int count) {
    int& held = resources[resourceType];
    held += count;
    // By value: a listener may change the table while the event runs.
    const int total = held;
    OnResourceAdd.Raise(resourceType, total);
}

void InventoryDataHolder::RemoveResource(int resourceType, int count) {
    int* held = resources.Find(resourceType);
    if (held == nullptr) {
        return;
    }
    *held -= count;
    const int total = *held;
    OnResourceRemove.Raise(resourceType, total);
    // Looked up again: a listener may have added to the table, moving its storage.
    if (const int* after = resources.Find(resourceType); after != nullptr && *after <= 0) {
        resources.Erase(resourceType);
    }
}

int InventoryDataHolder::GetResource(int type) const {
    const int* held = resources.Find(type);
    return held != nullptr ? *held : 0;
}
