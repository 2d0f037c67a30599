/*
 * Builds an enemy's priority chain of states from the editor list and decides which one runs.
 * Initialization creates and links the states, and must come before CalculateState has anything to
 * choose from; CalculateState then asks the head, which yields the state to run, and SetState
 * hands it to the RunningState. Each state class names the data types it needs, while
 * FillStateData supplies the character's parts by class, so the two tables have to be kept in
 * step.
 */
#include "game/characters/AIEnemyStateController.h"

#include "game/characters/EnemyStates.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/LootBaseInteractableObjectMarker.h"

#include <typeinfo>

namespace {

using Types = std::vector<std::type_index>;

using state_detail::Is;
using state_detail::Type;

} // namespace

Types EnemyIdleState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>()};
}

Types EnemyRunState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<CharacterInteractableObjectMarker>()};
}

Types EnemyRunStateToTrash::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<ItemInteractableObjectMarker>()};
}

Types EnemyRunStateToLootBase::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<LootBaseInteractableObjectMarker>()};
}

Types EnemyRunStateToTrader::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<TraderInteractableObjectMarker>()};
}

Types EnemyItemsCollectState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<ItemInteractableObjectMarker>()};
}

Types EnemyMelleeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<CharacterInteractableObjectMarker>()};
}

Types EnemyItemsDropState::GetStateNeedInDataTypes() const {
    return {Type<CharactersWeaponController>(), Type<InventoryDataHolder>(),
            Type<MoveResourceController>(), Type<LootBaseInteractableObjectMarker>()};
}

Types EnemyPatrullState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<InteractableAreaHelper>()};
}

Types EnemyStanState::GetStateNeedInDataTypes() const {
    return {Type<AICharacterController>()};
}

// Ranged attacks take what they need from the driver themselves; the bundle has no row for them.
Types EnemyRangeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterInteractableObjectMarker>()};
}

// Adds only the character's own parts. The marker types the states also list are not added here,
// and a class without a branch, such as EnemyRangeAttackState, leaves the bundle as it came. A new
// state class that needs parts from here must get a branch as well as its type list.
void AIEnemyStateController::FillStateData(const StateBase& state, StateData& data) const {
    if (Is<EnemyIdleState>(state) || Is<EnemyRunState>(state) || Is<EnemyRunStateToTrash>(state) ||
        Is<EnemyRunStateToLootBase>(state) || Is<EnemyRunStateToTrader>(state)) {
        data.AddSendData<CharacterAnimationController>(animatorController);
        data.AddSendData<AIEnemyMoveController>(characterMoveController);
    } else if (Is<EnemyItemsCollectState>(state) || Is<EnemyMelleeAttackState>(state)) {
        data.AddSendData<CharacterAnimationController>(animatorController);
        data.AddSendData<CharactersWeaponController>(characterWeaponController);
    } else if (Is<EnemyItemsDropState>(state)) {
        data.AddSendData<CharactersWeaponController>(characterWeaponController);
        data.AddSendData<InventoryDataHolder>(inventory.Get());
        data.AddSendData<MoveResourceController>(moveResourceController);
    } else if (Is<EnemyPatrullState>(state)) {
        data.AddSendData<CharacterAnimationController>(animatorController);
        data.AddSendData<AIEnemyMoveController>(characterMoveController);
        data.AddSendData<InteractableAreaHelper>(areaHelper.Get());
    } else if (Is<EnemyStanState>(state)) {
        data.AddSendData<AICharacterController>(characterController);
    }
}

// Which state class serves which member is the characters' editor contract; members without an
// enemy behaviour (rest, cloth, new weapon, level-up, water loot) idle.
std::unique_ptr<StateBase> AIEnemyStateController::ChooseState(StatesEnum type,
                                                               const MarkerList*& list,
                                                               StateDataCheckType& checkType) {
    using Check = StateDataCheckType;
    // Sets both outputs in one go; every case calls it, the default too, so the caller's initial
    // values never survive.
    auto pick = [&](const MarkerList& area, Check check) {
        list = &area;
        checkType = check;
    };
    switch (type) {
    case StatesEnum::Patrol:
        pick(lookAreaObjects, Check::Character);
        return std::make_unique<EnemyPatrullState>();
    case StatesEnum::AttackMeelee:
        pick(melleeAreaObjects, Check::Character);
        return std::make_unique<EnemyMelleeAttackState>();
    case StatesEnum::AttackRange:
        pick(rangeAreaObjects, Check::Character);
        return std::make_unique<EnemyRangeAttackState>();
    case StatesEnum::LootTrash:
        // Shares the Item check with RunToTrash but looks at the items area instead of the look
        // area. The LootBase check is split the same way between DropItemsToLootBase and
        // RunToLootBase.
        pick(itemsAreaObjects, Check::Item);
        return std::make_unique<EnemyItemsCollectState>();
    case StatesEnum::RunToTrash:
        pick(lookAreaObjects, Check::Item);
        return std::make_unique<EnemyRunStateToTrash>();
    case StatesEnum::RunToCharacter:
        pick(lookAreaObjects, Check::Character);
        return std::make_unique<EnemyRunState>();
    case StatesEnum::RunToLootBase:
        pick(lookAreaObjects, Check::LootBase);
        return std::make_unique<EnemyRunStateToLootBase>();
    case StatesEnum::DropItemsToLootBase:
        pick(itemsAreaObjects, Check::LootBase);
        return std::make_unique<EnemyItemsDropState>();
    case StatesEnum::Stan:
        pick(lookAreaObjects, Check::Character);
        return std::make_unique<EnemyStanState>();
    case StatesEnum::RunToTrader:
        pick(lookAreaObjects, Check::Trader);
        return std::make_unique<EnemyRunStateToTrader>();
    default:
        // Idle has no case of its own and lands here. So does a newly added enum member, which
        // then idles without any error until it gets a case.
        pick(lookAreaObjects, Check::Character);
        return std::make_unique<EnemyIdleState>();
    }
}

void AIEnemyStateController::Initialization(int band) {
    // Tested before anything changes: on a throw the old chain and its running state stay as they
    // were. It also guarantees that back() below has an element.
    if (possibleStates.empty()) {
        throw std::out_of_range("AIEnemyStateController: the state list is empty");
    }
    // Must precede clear(): running refers to a state owned by the vector and would be left with a
    // dangling pointer. No new state is chosen here; that takes a call to CalculateState.
    running.Release();
    states.clear();
    for (const PossibleState& entry : possibleStates) {
        const MarkerList* list = &lookAreaObjects;
        StateDataCheckType check = StateDataCheckType::Character;
        std::unique_ptr<StateBase> state = ChooseState(entry.state, list, check);
        state->Initialization(*list, band, check);
        state->InitEnemyStateController(*this);
        // The entry's own type, not the class chosen: an entry without an enemy behaviour passes
        // on its type though an EnemyIdleState serves it.
        state->InitStateType(entry.state);
        state->InitInventory(inventory.Get());
        state->SetIsStateAvailable(entry.isActive);
        states.push_back(std::move(state));
    }
    // A second pass, since a link needs its successor built. Three entries give 0 to 1 and 1 to 2;
    // the last gets no next state.
    for (std::size_t i = 0; i + 1 < states.size(); ++i) {
        states[i]->SetNextState(states[i + 1].get());
    }
    // Overrides isActive of the last entry, so the chain ends in an available state even when the
    // editor switched it off.
    states.back()->SetIsStateAvailable(true);
}

void AIEnemyStateController::CalculateState() {
    // Before Initialization the list is empty and front() would be undefined; the call then does
    // nothing.
    if (!states.empty()) {
        SetState(states.front()->CheckStateCanStart());
    }
}

void AIEnemyStateController::SetState(StateBase* state) {
    running.SwapTo(state, *this, [this] { CalculateState(); });
}

void AIEnemyStateController::OnDestroyed() {
    // Lets go of the running state while the chain that owns it still exists.
    running.Release();
}
