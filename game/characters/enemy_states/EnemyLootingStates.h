#pragma once
// The looting states of a gang member or a hired drifter: they earn resources the way the hero
// does. They run to trash cans, hit them until they are empty (the can puts its drops into the
// hitter's inventory), and once they carry a full load they take it to their region's loot base,
// whose region stock receives it.
//
// Money-only income (OfflineIncomeData::OnlyIdleMoneyIncome): the item rows keep only cans whose
// resource the location's trader takes (the base check), a full load holding anything but money
// is sold at a trader first, and only money (resource 0) goes to the loot base.
//
// | row                 | state                   | list  | runs when (besides availability) |
// | RunToTrash          | EnemyRunStateToTrash    | look  | a lootable can is in sight       |
// | LootTrash           | EnemyItemsCollectState  | items | a lootable can is in reach       |
// | RunToLootBase       | EnemyRunStateToLootBase | look  | a full load (money-only: any     |
// |                     |                         |       | money), a loot base in sight     |
// | DropItemsToLootBase | EnemyItemsDropState     | items | anything carried (money-only:    |
// |                     |                         |       | money), a loot base in reach     |
// | RunToTrader         | EnemyRunStateToTrader   | look  | money-only, a full load holding  |
// |                     |                         |       | more than money, a trader in     |
// |                     |                         |       | sight                            |
//
// A lootable can is an interactable item marker that is not a water item. The three carrying
// states (loot base, drop, trader) get the character's inventory from the chain (InitInventory);
// it is not saved. A character has arrived when its agent has.
//
// The states' routines and transfers run on the global host, which outlives the character: each
// state stops its routine when it ends and everything it started when it is destroyed (a rebuilt
// chain), so no callback reaches a destroyed state. A transfer that a state leaves running when
// it ends (the drop, the trade) holds only weak references to the state's parts.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/sensing/StateBase.h"

#include <memory>

class AIEnemyMoveController;
class CharacterAnimationController;
class CharactersWeaponController;
class InventoryDataHolder;
class ItemInteractableObjectMarker;
class LootBaseInteractableObjectMarker;
class MoveResourceController;
class ResourcesCraftTable;
class TraderInteractableObjectMarker;

// RunToTrash: runs to a random lootable can of the look list (the base check with Item). Every
// round it sets the destination to the can, waits 0.5 s, then until the agent has arrived or
// 10 s (real time) have passed, and goes again: it does not end on arrival, so the loot row
// earlier in the chain takes over once the can is in reach. A can that is gone or emptied is
// replaced by another lootable can in sight; with none left the state ends.
class EnemyRunStateToTrash : public StateBase {
public:
    static constexpr double RepathSeconds = 0.5;
    static constexpr float StopWaitSeconds = 10.0f;

    ~EnemyRunStateToTrash() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    ItemInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine StateRoutine();
    void StopWork();

    engine::Ref<ItemInteractableObjectMarker> target;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> characterMoveController;
    bool isStopWaitDedstanation = false;
    engine::RoutineHandle stateRoutine;
    engine::Tween stopWaitTimer;
    bool working = false;
};

// LootTrash: loots a random lootable can of the items list (the base check with Item). The
// weapons are put away and the TrashCollect clip plays; each items-collect event of the clip hits
// the can for 1 (not critical) with the weapon holder's object as the owner, so the drops go to
// the inventory on that object. Every frame the upper body turns to the can's nearest look point.
// A can that is gone or emptied is replaced by another lootable can in reach, so a second can
// beside the first is looted without leaving the state; with none left the state ends (and keeps
// looking, should the chain keep it running because a can came into reach meanwhile).
class EnemyItemsCollectState : public StateBase {
public:
    // A collect hit.
    static constexpr float CollectDamage = 1.0f;

    ~EnemyItemsCollectState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    void OnItemsCollectEvent();

    ItemInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine ItemCollectStateRoutine();
    void StopWork();

    engine::Ref<ItemInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> weaponController;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::RoutineHandle itemCollectStateRoutine;
    engine::ScopedSubscription collectSubscription;
    bool working = false;
};

// A state that reads the character's inventory, handed over when the chain is built.
class EnemyLootCarryingState : public StateBase {
public:
    void InitInventory(InventoryDataHolder* value) override;
    InventoryDataHolder* Inventory() const { return inventory.Get(); }

protected:
    // Money-only income is on (the registered settings).
    bool IsMoneyOnly() const;
    // The character holds at least one unit of resource 0.
    bool HoldsMoney() const;
    // Some resource has a positive count.
    bool HoldsAnything() const;
    bool IsFull() const;

    engine::Ref<InventoryDataHolder> inventory;
};

// RunToLootBase: carries a full load (money-only: any money) to the nearest loot base of the look
// list. Every round it sets the destination to the base, waits 0.5 s, then until arrived; a base
// that is gone or no longer interactable ends the state. The drop row takes over in reach.
class EnemyRunStateToLootBase : public EnemyLootCarryingState {
public:
    static constexpr double RepathSeconds = 0.5;

    ~EnemyRunStateToLootBase() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    LootBaseInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine StateRoutine();
    void StopWork();

    engine::Ref<LootBaseInteractableObjectMarker> target;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> characterMoveController;
    engine::RoutineHandle stateRoutine;
    bool working = false;
};

// DropItemsToLootBase: unloads at the nearest loot base of the items list whatever the character
// carries (money-only: its money). The resource mover takes it out of the inventory in growing
// batches; each batch flies to the base, one icon per unit, and is added to the base's region
// stock. The state ends once the base is gone or no longer interactable, or the character holds
// nothing; a money-only character still carrying other resources stays until the chain moves on.
// Ending does not stop a transfer under way: what left the inventory still reaches the stock.
class EnemyItemsDropState : public EnemyLootCarryingState {
public:
    ~EnemyItemsDropState() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    LootBaseInteractableObjectMarker* Target() const { return target.Get(); }

private:
    engine::Routine ItemDropStateRoutine();
    void StopWork();

    engine::Ref<LootBaseInteractableObjectMarker> target;
    engine::Ref<CharactersWeaponController> weaponController;
    engine::Ref<MoveResourceController> moveResourseController;
    engine::RoutineHandle itemDropStateRoutine;
    engine::RoutineHandle dropTransfer;
    bool working = false;
};

// RunToTrader: under money-only income a full load that holds more than money is sold at the
// nearest trader of the look list for the trader's output. The row is switched off while money-
// only income is off and on while it is on (whatever the editor row says). The character walks
// to the trader; once its movement is within about 0.71 m (squared distance 0.5, checked every
// 0.5 s) two endless transfers start: one pays countInResource of inResource per tick (icons fly
// to the trader), the other receives countOutResource of outResource per tick (icons fly to the
// character). A tick that finds less than a full input batch ends the trade (both transfers) and
// still books its own amount, so a partial last batch is lost when paying. The trade runs on
// after the state has ended; only the input running out stops it.
class EnemyRunStateToTrader : public EnemyLootCarryingState {
public:
    static constexpr double CheckSeconds = 0.5;
    static constexpr float TradeSquaredDistance = 0.5f;

    ~EnemyRunStateToTrader() override;

    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    StateBase* CheckStateCanStart() override;
    void StartState() override;
    void StateEnd(const std::function<void()>& callback) override;

    TraderInteractableObjectMarker* Target() const { return target.Get(); }
    // Both transfers of the running trade exist.
    bool IsTrading() const;

private:
    engine::Routine StateRoutine();
    void StartTrade();
    void StopTrade();
    void StopWork();

    engine::Ref<TraderInteractableObjectMarker> target;
    engine::Ref<CharacterAnimationController> animatorController;
    engine::Ref<AIEnemyMoveController> characterMoveController;
    const ResourcesCraftTable* tradeTable = nullptr;
    engine::Ref<MoveResourceController> moveResourceController;
    engine::RoutineHandle stateRoutine;
    engine::RoutineHandle controllerMoveInResourceRoutine;
    engine::RoutineHandle controllerMoveOutResourceRoutine;
    bool working = false;
};
