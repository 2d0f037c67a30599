#pragma once
// The looting states of a gang member or a hired drifter: running to trash, a loot base or a
// trade house, looting and paying the loot in.
//
// Partial: each is a shell that starts and ends without doing anything and declares only what
// its start data carries (the chain's FillStateData), so a chain of them never fails its data
// check while it has a target. The looting work completes them. The states whose work needs a
// marker list it last among their needed types; such a state must never be the last of a chain
// (its empty-list evaluation would lack the target).

#include "game/foundation/sensing/StateBase.h"

class InventoryDataHolder;

// Runs to the nearest lootable item.
class EnemyRunStateToTrash : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Runs to the region's loot base.
class EnemyRunStateToLootBase : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Runs to a trade house.
class EnemyRunStateToTrader : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// A state that carries loot in the character's inventory, handed over when the chain is built.
class EnemyLootCarryingState : public StateBase {
public:
    void InitInventory(InventoryDataHolder* value) override { inventory = value; }
    InventoryDataHolder* Inventory() const { return inventory; }

private:
    InventoryDataHolder* inventory = nullptr;
};

// Loots the item in reach.
class EnemyItemsCollectState : public EnemyLootCarryingState {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Pays the carried loot into the loot base.
class EnemyItemsDropState : public EnemyLootCarryingState {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
