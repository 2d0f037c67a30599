#pragma once
// The enemies' state classes. The chain's bundle builder tells them apart by class (a subclass
// counts as its base class), so they live beside the chain. Every one is partial: the walking,
// looting, fighting and patrolling come with the characters' work; until then each starts and
// ends without doing anything, and declares only what its bundle carries, so a chain of them
// never fails its completeness check while it has a target.
//
// Targets: the states whose work needs a marker list it last among their needed types. Such a
// state must never be the last of a chain (its empty-list evaluation would lack the target).

#include "game/foundation/sensing/StateBase.h"

class InventoryDataHolder;

// Needs the animation and move controllers; no target.
class EnemyIdleState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Runs to the nearest character.
class EnemyRunState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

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

class EnemyMelleeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Pays the carried loot into the loot base.
class EnemyItemsDropState : public EnemyLootCarryingState {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Walks between points of the owner's area; no target.
class EnemyPatrullState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Stunned; no target. Its check answers for itself whenever it is available (a hit makes it so)
// and does not look at its list.
class EnemyStanState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
};

class EnemyRangeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
