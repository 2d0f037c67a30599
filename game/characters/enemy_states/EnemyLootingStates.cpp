// The looting states that go for trash: running to a can, looting it and running to the loot
// base. The delivery states (the drop and the trade) are in EnemyLootDeliveryStates.cpp.
//
// What each state needs in its start data must agree with the chain's builder
// (AIEnemyStateController::FillStateData).

#include "game/characters/enemy_states/EnemyLootingStates.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/characters/enemy_states/EnemyStateSupport.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/tools/Extensions.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"
#include "game/regions/income/OfflineIncomeData.h"

namespace {

using Types = std::vector<std::type_index>;
using enemy_states::AgentOf;
using enemy_states::CatcherOf;
using enemy_states::IsUsable;
using enemy_states::LookAt;
using enemy_states::StartOnHost;
using enemy_states::StopOnHost;
using state_detail::Type;

// Takes the reference rather than a pointer because it is polled inside waits: the controller is
// looked up anew at each call and may have vanished since the last one.
bool Arrived(const engine::Ref<AIEnemyMoveController>& move) {
    return Extensions::IsInDestanation(AgentOf(move.Get()));
}

// Clears the look target, plays Run and lets the agent go: how every run state sets off.
void SetOff(CharacterAnimationController* animation, AIEnemyMoveController* move) {
    if (animation != nullptr) {
        animation->SetBodyLookTarget(nullptr);
        animation->SetAnimation(AnimationKeys::Run);
    }
    if (move != nullptr) {
        move->SetIsCanMove(true);
    }
}

} // namespace

// --- EnemyRunStateToTrash ---

EnemyRunStateToTrash::~EnemyRunStateToTrash() {
    StopWork();
}

Types EnemyRunStateToTrash::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<ItemInteractableObjectMarker>()};
}

// The can comes from RecalculateRandomTrashCan and not straight from the start data, the same call
// the routine uses when it needs another can.
void EnemyRunStateToTrash::StartState() {
    StopWork();
    const StateData* bundle = Data();
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    characterMoveController = bundle != nullptr ? bundle->Find<AIEnemyMoveController>() : nullptr;
    target = RecalculateRandomTrashCan();
    SetOff(animatorController.Get(), characterMoveController.Get());
    working = true;
    stateRoutine = StartOnHost(StateRoutine());
}

// The agent is stopped before the callback is passed on; a next state that wants to run lets it go
// again in its own start.
void EnemyRunStateToTrash::StateEnd(const std::function<void()>& callback) {
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(false);
    }
    StopWork();
    StateBase::StateEnd(callback);
}

// The timer must go together with the routine: its callback writes to a member of this state and
// must not fire after the state is destroyed.
void EnemyRunStateToTrash::StopWork() {
    working = false;
    StopOnHost(stateRoutine);
    stopWaitTimer.Kill();
}

// Each round makes sure of a can, sends the agent there, pauses for RepathSeconds and then waits
// for arrival or for StopWaitSeconds, whichever comes first. The time limit keeps an agent that
// never arrives from holding up the loop, and lets a can that became unusable be replaced.
// Arriving does not end the state; it only begins the next round. The routine itself ends the
// state only when there is no can left.
engine::Routine EnemyRunStateToTrash::StateRoutine() {
    while (true) {
        if (!IsUsable(target.Get())) {
            target = RecalculateRandomTrashCan();
            // Past this test the target is not null, which the destination call below relies on
            // when it dereferences it.
            if (target.Get() == nullptr) {
                // Ending asks the chain at once, which may stop this routine: nothing may follow.
                SetIsStateEnd(true);
                co_return;
            }
        }
        if (AIEnemyMoveController* move = characterMoveController.Get()) {
            move->SetDestanation(target->GetTransform().WorldPosition());
        }
        co_await engine::WaitSeconds{RepathSeconds};
        if (!working) {
            co_return;
        }
        // One timer at a time: an older one must not cut a later wait short.
        stopWaitTimer.Kill();
        isStopWaitDedstanation = false;
        stopWaitTimer =
            engine::Tweens::After(StopWaitSeconds, [this] { isStopWaitDedstanation = true; });
        co_await engine::WaitUntil{[this] {
            return isStopWaitDedstanation || Arrived(characterMoveController);
        }};
        if (!working) {
            co_return;
        }
        isStopWaitDedstanation = false;
    }
}

// --- EnemyItemsCollectState ---

EnemyItemsCollectState::~EnemyItemsCollectState() {
    StopWork();
}

Types EnemyItemsCollectState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<ItemInteractableObjectMarker>()};
}

void EnemyItemsCollectState::StartState() {
    StopWork();
    const StateData* bundle = Data();
    target = RecalculateRandomTrashCan();
    weaponController = bundle != nullptr ? bundle->Find<CharactersWeaponController>() : nullptr;
    AIEnemyStateController* driver = EnemyStateController();
    // The animation front comes from the chain's driver, not from the start data, so the clip
    // played, the body turned and the events listened to all belong to the same front.
    animatorController = driver != nullptr ? driver->AnimatorController() : nullptr;
    if (CharactersWeaponController* weapons = weaponController.Get()) {
        weapons->HideAllWeapon();
    }
    // Subscribed before the routine starts the clip, so its first collect event already finds a
    // listener.
    if (AnimCatcher* catcher = CatcherOf(animatorController.Get())) {
        collectSubscription =
            catcher->OnItemsCollectEvent.SubscribeScoped([this] { OnItemsCollectEvent(); });
    }
    working = true;
    itemCollectStateRoutine = StartOnHost(ItemCollectStateRoutine());
}

void EnemyItemsCollectState::StateEnd(const std::function<void()>& callback) {
    StopWork();
    StateBase::StateEnd(callback);
}

// Dropping the subscription matters as much as stopping the routine: the handler points to this
// state, and a clip event after the end would otherwise still damage the can.
void EnemyItemsCollectState::StopWork() {
    working = false;
    StopOnHost(itemCollectStateRoutine);
    collectSubscription.Reset();
}

// The clip is set once and left to play; each frame only checks the can and turns the body to it.
// The looting itself happens in OnItemsCollectEvent, at the pace of the clip's events.
engine::Routine EnemyItemsCollectState::ItemCollectStateRoutine() {
    if (CharacterAnimationController* animation = animatorController.Get()) {
        animation->SetAnimation(AnimationKeys::TrashCollect);
    }
    while (true) {
        if (!IsUsable(target.Get())) {
            target = RecalculateRandomTrashCan();
        }
        if (ItemInteractableObjectMarker* can = target.Get()) {
            LookAt(animatorController.Get(), *can);
        } else {
            // A state of the running class is never restarted: should the chain keep this one
            // (a can came into reach as this one ended), the loop goes on with that can.
            SetIsStateEnd(true);
            // Reporting the end asks the chain at once. If another state took over, StateEnd has
            // already cleared the flag through StopWork and the routine must leave; if the flag
            // still stands, this run goes on.
            if (!working) {
                co_return;
            }
        }
        co_await engine::NextFrame{};
        if (!working) {
            co_return;
        }
    }
}

// The can is tested again here because a clip event can come after the can was used up and before
// the loop has picked another. Such an event is dropped.
void EnemyItemsCollectState::OnItemsCollectEvent() {
    ItemInteractableObjectMarker* can = target.Get();
    Damagable* hitPoints = IsUsable(can) ? can->Damagable() : nullptr;
    if (hitPoints == nullptr) {
        return;
    }
    // The owner's object must carry the inventory the drops go to; without a weapon holder that
    // is the character's own object.
    engine::SceneObject* owner = nullptr;
    if (CharactersWeaponController* weapons = weaponController.Get()) {
        owner = &weapons->Object();
    } else if (AIEnemyStateController* driver = EnemyStateController()) {
        owner = &driver->Object();
    }
    hitPoints->Damage(owner, CollectDamage, false);
}

// --- EnemyLootCarryingState ---

void EnemyLootCarryingState::InitInventory(InventoryDataHolder* value) {
    // The state keeps a reference and does not own the inventory. Until one is set, or after it is
    // destroyed, the load tests below all answer false, so the checks built on them pass to the
    // next row.
    inventory = value;
}

// Without income data the answer is false, so the character collects and delivers every kind of
// loot.
bool EnemyLootCarryingState::IsMoneyOnly() const {
    return offlineIncomeData != nullptr && offlineIncomeData->OnlyIdleMoneyIncome;
}

// Resource 0 is the money here, and a single unit is enough.
bool EnemyLootCarryingState::HoldsMoney() const {
    const InventoryDataHolder* carried = inventory.Get();
    return carried != nullptr && carried->GetResource(0) >= 1;
}

// The table can hold entries with a zero count, so its size says nothing: 0 of resource 0 and 0 of
// resource 3 is empty, while 0 and 2 is not.
bool EnemyLootCarryingState::HoldsAnything() const {
    const InventoryDataHolder* carried = inventory.Get();
    if (carried == nullptr) {
        return false;
    }
    for (const auto& [type, count] : carried->GetAllResource()) {
        if (count > 0) {
            return true;
        }
    }
    return false;
}

bool EnemyLootCarryingState::IsFull() const {
    const InventoryDataHolder* carried = inventory.Get();
    return carried != nullptr && carried->IsInventoryFull();
}

// --- EnemyRunStateToLootBase ---

EnemyRunStateToLootBase::~EnemyRunStateToLootBase() {
    StopWork();
}

Types EnemyRunStateToLootBase::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<LootBaseInteractableObjectMarker>()};
}

// With money-only income the first unit of money is enough to set off; otherwise the inventory
// must be full. EnemyItemsDropState asks for less in that second case: any load may be unloaded,
// but a partial one does not start a run to the base.
StateBase* EnemyRunStateToLootBase::CheckStateCanStart() {
    const bool loaded = IsMoneyOnly() ? HoldsMoney() : IsFull();
    return loaded ? StateBase::CheckStateCanStart() : CheckNextState();
}

// The base is taken from the start data and kept for the whole run; unlike the run to the trash,
// no other target is picked if it becomes unusable.
void EnemyRunStateToLootBase::StartState() {
    StopWork();
    const StateData* bundle = Data();
    animatorController = bundle != nullptr ? bundle->Find<CharacterAnimationController>() : nullptr;
    characterMoveController = bundle != nullptr ? bundle->Find<AIEnemyMoveController>() : nullptr;
    target = bundle != nullptr ? bundle->Find<LootBaseInteractableObjectMarker>() : nullptr;
    SetOff(animatorController.Get(), characterMoveController.Get());
    working = true;
    stateRoutine = StartOnHost(StateRoutine());
}

void EnemyRunStateToLootBase::StateEnd(const std::function<void()>& callback) {
    if (AIEnemyMoveController* move = characterMoveController.Get()) {
        move->SetIsCanMove(false);
    }
    StopWork();
    StateBase::StateEnd(callback);
}

void EnemyRunStateToLootBase::StopWork() {
    working = false;
    StopOnHost(stateRoutine);
}

// Repeats the order to run to the base and ends the state only when the base is no longer usable.
// Arriving just starts another round, so it is the chain that moves the character on to unloading.
engine::Routine EnemyRunStateToLootBase::StateRoutine() {
    while (true) {
        LootBaseInteractableObjectMarker* base = target.Get();
        if (!IsUsable(base)) {
            SetIsStateEnd(true);
            co_return;
        }
        if (AIEnemyMoveController* move = characterMoveController.Get()) {
            move->SetDestanation(base->GetTransform().WorldPosition());
        }
        co_await engine::WaitSeconds{RepathSeconds};
        if (!working) {
            co_return;
        }
        // There is no time limit here, so after the pause the base is tested again only once the
        // agent has arrived. A state change in between is handled by StopWork, which stops the
        // routine and clears the flag tested below.
        co_await engine::WaitUntil{[this] {
            return Arrived(characterMoveController);
        }};
        if (!working) {
            co_return;
        }
    }
}
