// The looting states that hand loot over: unloading at the loot base and selling at a trader.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/characters/enemy_states/EnemyLootingStates.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/capture/RegionController.h"

#include <glm/vec3.hpp>

namespace {

using Types = std::vector<std::type_index>;
using enemy_states::IsUsable;
using enemy_states::StartOnHost;
using enemy_states::StopOnHost;
using state_detail::Type;

// Offsets for the flying units: they leave or reach a character one unit above its origin, while
// the base's and the trader's ends use no offset. Deliveries arc by two units, the trader's goods
// coming back by one.
constexpr glm::vec3 OneUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 TwoUp{0.0f, 2.0f, 0.0f};

// The loot base's region, whether the marker holds it as a pointer or a weak reference.
[[maybe_unused]] RegionController* RawRegion(RegionController* region) {
    // Overload resolution picks the version that fits the marker's field, which leaves the other
    // one uncalled; the attribute keeps the compiler from warning about it.
    return region;
}
[[maybe_unused]] RegionController* RawRegion(const engine::Ref<RegionController>& region) {
    return region.Get();
}

// The stock of the loot base's region; null without a region or stock.
InventoryDataHolder* RegionStockOf(LootBaseInteractableObjectMarker* base) {
    // Null travels through both steps, so a caller needs a single test on the result, whether the
    // base, its region or the stock is absent.
    RegionController* region = base != nullptr ? RawRegion(base->regionController) : nullptr;
    return region != nullptr ? region->InventoryDataHolder() : nullptr;
}

// Starts one animation per unit, all in the same call: a count of 3 launches three flights, a
// count of zero or less launches none. This is display only; the callers book the amounts in the
// inventories themselves, so a skipped flight does not change any stock.
void FlyUnits(MoveResourceController& mover, int resource, int count, engine::Transform& from,
              engine::Transform& to, glm::vec3 spawnOffset, glm::vec3 targetOffset, glm::vec3 arc,
              bool withSound) {
    for (int i = 0; i < count; ++i) {
        mover.MoveOneResourceAnimation(resource, from, to, spawnOffset, targetOffset, arc,
                                       withSound);
    }
}

} // namespace

// --- EnemyItemsDropState ---

EnemyItemsDropState::~EnemyItemsDropState() {
    // The routine runs on the host and reads this state's members after each wait, so it has to be
    // stopped before they are destroyed.
    StopWork();
}

Types EnemyItemsDropState::GetStateNeedInDataTypes() const {
    return {Type<CharactersWeaponController>(), Type<InventoryDataHolder>(),
            Type<MoveResourceController>(), Type<LootBaseInteractableObjectMarker>()};
}

// The load is tested before the base check, so a character with nothing to hand over passes the
// question straight to the next row. With money-only income, one unit of resource 0 is needed and
// other goods do not count; otherwise any positive amount will do.
StateBase* EnemyItemsDropState::CheckStateCanStart() {
    const bool loaded = IsMoneyOnly() ? HoldsMoney() : HoldsAnything();
    return loaded ? StateBase::CheckStateCanStart() : CheckNextState();
}

// The inventory is not looked up here; it is the one given through InitInventory. The flag is
// raised before the routine starts, so it is already true when the routine first tests it.
void EnemyItemsDropState::StartState() {
    StopWork();
    const StateData* bundle = Data();
    target = bundle != nullptr ? bundle->Find<LootBaseInteractableObjectMarker>() : nullptr;
    weaponController = bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    moveResourseController = bundle != nullptr ? bundle->Find<MoveResourceController>() : nullptr;
    if (CharactersWeaponController* weapons = weaponController.Get()) {
        weapons->HideAllWeapon();
    }
    working = true;
    itemDropStateRoutine = StartOnHost(ItemDropStateRoutine());
}

void EnemyItemsDropState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    StateBase::StateEnd(callback);
}

// Ends only the routine that watches the unloading; dropTransfer is left alone, because its
// batches still have to reach the stock. The flag is a second stop beside the handle: the routine
// tests it after each wait and leaves if it finds it cleared.
void EnemyItemsDropState::StopWork() {
    working = false;
    StopOnHost(itemDropStateRoutine);
}

// Starts one transfer for everything that is to be unloaded, then only watches. The amounts are
// fixed at this moment, so loot that arrives later is not part of this transfer. The batches
// themselves are delivered by the callback, not by the loop below.
engine::Routine EnemyItemsDropState::ItemDropStateRoutine() {
    InventoryDataHolder* carried = inventory.Get();
    MoveResourceController* mover = moveResourseController.Get();
    if (carried != nullptr && mover != nullptr && IsUsable(target.Get())) {
        MoveResourceController::ResourceTable amounts;
        if (IsMoneyOnly()) {
            amounts.Set(0, carried->GetResource(0));
        } else {
            // Entries may stand at zero and are left out: holdings of 5 of resource 0, 0 of
            // resource 2 and 4 of resource 3 give a table with 5 and 4 only.
            for (const auto& [type, count] : carried->GetAllResource()) {
                if (count > 0) {
                    amounts.Set(type, count);
                }
            }
        }
        // The batch callback holds its own references: the transfer outlives this run of the
        // state, and what it took out of the inventory still reaches this base's stock.
        engine::Ref<LootBaseInteractableObjectMarker> base = target;
        engine::Ref<CharactersWeaponController> weapons = weaponController;
        engine::Ref<MoveResourceController> flights(mover);
        engine::Ref<InventoryDataHolder> from(carried);
        dropTransfer = mover->MoveSomeResourceFromInventory(
            amounts, *carried, [base, weapons, flights, from](int resource, int count) {
                LootBaseInteractableObjectMarker* reached = base.Get();
                MoveResourceController* m = flights.Get();
                // Units start at the weapon holder, or at the inventory's object if the holder is
                // gone. With neither there is no flight, but the batch is still booked below.
                engine::Transform* spawn = weapons.Get() != nullptr ? &weapons->GetTransform()
                                           : from.Get() != nullptr  ? &from->GetTransform()
                                                                    : nullptr;
                if (m != nullptr && reached != nullptr && spawn != nullptr) {
                    FlyUnits(*m, resource, count, *spawn, reached->GetTransform(), OneUp,
                             glm::vec3(0.0f), TwoUp, true);
                }
                // The flight carries no stock, so the whole batch is added here in one step: a
                // batch of 3 makes three flights and a single addition of 3. The units are
                // credited when the batch is reported, without waiting for the flights to land.
                if (InventoryDataHolder* stock = RegionStockOf(reached)) {
                    stock->AddResource(resource, count);
                } else if (RunOnce::First("loot drop: no region stock")) {
                    engine::Log::Error("loot drop: the loot base has no region stock; {} of "
                                       "resource {} are lost",
                                       count, resource);
                }
            });
    }
    while (true) {
        // The test stands before the wait, so a run that begins with an unusable base or an empty
        // inventory ends in its first step. Later the transfer empties the inventory and this test
        // notices it on a following frame.
        if (!IsUsable(target.Get()) || !HoldsAnything()) {
            SetIsStateEnd(true);
            co_return;
        }
        co_await engine::NextFrame{};
        if (!working) {
            co_return;
        }
    }
}

// --- EnemyRunStateToTrader ---

EnemyRunStateToTrader::~EnemyRunStateToTrader() {
    StopWork();
    // Nothing may call back into a destroyed state.
    StopTrade();
}

Types EnemyRunStateToTrader::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<TraderInteractableObjectMarker>()};
}

// Selling belongs to money-only income and needs a full inventory holding something besides money.
// Full with 50 of resource 0 alone passes to the next row; full with 50 of resource 0 and 10 of
// resource 2 goes on to the base check. Entries with a zero count are not goods. Without the
// money-only mode the state also makes itself unavailable, and it becomes available again only
// once all conditions hold.
StateBase* EnemyRunStateToTrader::CheckStateCanStart() {
    if (!IsMoneyOnly()) {
        SetIsStateAvailable(false);
        return CheckNextState();
    }
    bool holdsOther = false;
    if (const InventoryDataHolder* carried = inventory.Get()) {
        for (const auto& [type, count] : carried->GetAllResource()) {
            holdsOther = holdsOther || (type != 0 && count > 0);
        }
    }
    if (!holdsOther || !IsFull()) {
        return CheckNextState();
    }
    SetIsStateAvailable(true);
    return StateBase::CheckStateCanStart();
}

void EnemyRunStateToTrader::StartState() {
    StopWork();
    const StateData* bundle = Data();
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    characterMoveController = bundle != nullptr ? bundle->Find<AIEnemyMoveController>() : nullptr;
    target = bundle != nullptr ? bundle->Find<TraderInteractableObjectMarker>() : nullptr;
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    TraderInteractableObjectMarker* trader = target.Get();
    tradeTable = trader != nullptr ? trader->TradeTable() : nullptr;
    if (trader != nullptr && tradeTable == nullptr &&
        RunOnce::First("trader state: no trade table " + trader->Name())) {
        engine::Log::Warning("trader '{}' has no trade table; characters do not trade there",
                             trader->Name());
    }
    // The mover is not part of the start data. It is kept as a member because both the trade
    // callbacks and StopTrade need it after this call; if there is none, StartTrade does nothing.
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(true);
    }
    working = true;
    stateRoutine = StartOnHost(StateRoutine());
}

void EnemyRunStateToTrader::StateEnd(const std::function<void()>& callback) {
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(false);
    }
    // The trade is not stopped: it runs until its input runs out.
    StopWork();
    StateBase::StateEnd(callback);
}

// Stops the walk and its polling only, so that StateEnd can use it without touching a running
// trade. The destructor has to call StopTrade as well.
void EnemyRunStateToTrader::StopWork() {
    working = false;
    StopOnHost(stateRoutine);
}

// Sends the agent off once and afterwards only polls the distance. The routine is over as soon as
// the trade is started; from then on the trade's own ticks decide when the state ends.
engine::Routine EnemyRunStateToTrader::StateRoutine() {
    TraderInteractableObjectMarker* trader = target.Get();
    AIEnemyMoveController* move = characterMoveController.Get();
    if (trader != nullptr && move != nullptr) {
        move->SetDestanation(trader->GetTransform().WorldPosition());
    }
    while (true) {
        co_await engine::WaitSeconds{CheckSeconds};
        if (!working) {
            co_return;
        }
        // Both are fetched again after every wait, because either object may have been destroyed
        // in the meantime.
        trader = target.Get();
        move = characterMoveController.Get();
        if (trader == nullptr || move == nullptr) {
            continue;
        }
        // Squared lengths are compared, which saves the root, so the limit must be a squared
        // distance too. Height counts: an offset of 1, 0 and 2 gives 1 + 0 + 4 = 5.
        const glm::vec3 d =
            move->GetTransform().WorldPosition() - trader->GetTransform().WorldPosition();
        if (d.x * d.x + d.y * d.y + d.z * d.z < TradeSquaredDistance && tradeTable != nullptr) {
            StartTrade();
            co_return;
        }
    }
}

// Both halves must be running; a trade with only one of them left does not count.
bool EnemyRunStateToTrader::IsTrading() const {
    return controllerMoveInResourceRoutine.IsRunning() &&
           controllerMoveOutResourceRoutine.IsRunning();
}

// A trade is two endless transfers side by side, one taking the input from the character and one
// handing out the output. Both callbacks hold a plain pointer to this state, so the trade must be
// stopped before the state is destroyed.
void EnemyRunStateToTrader::StartTrade() {
    MoveResourceController* mover = moveResourceController.Get();
    if (mover == nullptr || tradeTable == nullptr) {
        return;
    }
    // A trade started earlier by this character (it came back before its input ran out) ends.
    StopTrade();
    // The terms are copied, and the check below captures its own copy, so a running trade keeps
    // the terms it started with.
    const ResourcesCraftTable::CraftData trade = tradeTable->craftData;
    // Each tick: the input still covers a batch, or the trade ends here (the tick still books).
    auto covered = [this, trade] {
        const InventoryDataHolder* carried = inventory.Get();
        if (carried != nullptr && carried->HasResource(trade.inResource, trade.countInResource)) {
            return true;
        }
        SetIsStateEnd(true);
        StopTrade();
        return false;
    };
    controllerMoveInResourceRoutine = mover->MoveResourceInfinity(
        trade.inResource, trade.countInResource, [this, covered](int resource, int count) {
            covered();
            InventoryDataHolder* carried = inventory.Get();
            MoveResourceController* m = moveResourceController.Get();
            TraderInteractableObjectMarker* trader = target.Get();
            if (m != nullptr && trader != nullptr && carried != nullptr) {
                FlyUnits(*m, resource, count, carried->GetTransform(), trader->GetTransform(),
                         OneUp, glm::vec3(0.0f), TwoUp, false);
            }
            if (carried != nullptr) {
                // Only the character's inventory is booked; on the trader's side there is a flight
                // but no stock that changes.
                carried->RemoveResource(resource, count);
            }
        });
    controllerMoveOutResourceRoutine = mover->MoveResourceInfinity(
        trade.outResource, trade.countOutResource, [this, covered](int resource, int count) {
            covered();
            InventoryDataHolder* carried = inventory.Get();
            MoveResourceController* m = moveResourceController.Get();
            TraderInteractableObjectMarker* trader = target.Get();
            if (m != nullptr && trader != nullptr && carried != nullptr) {
                FlyUnits(*m, resource, count, trader->GetTransform(), carried->GetTransform(),
                         glm::vec3(0.0f), OneUp, OneUp, false);
            }
            if (carried != nullptr) {
                carried->AddResource(resource, count);
            }
        });
}

// The handles are cleared even when the mover is gone, so that no stale handle is taken for a
// running trade. It is called before a new trade, when the input runs short and on destruction.
void EnemyRunStateToTrader::StopTrade() {
    if (MoveResourceController* mover = moveResourceController.Get()) {
        mover->StopRoutine(controllerMoveInResourceRoutine);
        mover->StopRoutine(controllerMoveOutResourceRoutine);
    }
    controllerMoveInResourceRoutine = {};
    controllerMoveOutResourceRoutine = {};
}
