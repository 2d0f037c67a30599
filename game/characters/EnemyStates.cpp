// What each enemy state needs in its start data. The controller fills the data by the state's
// class (AIEnemyStateController::FillStateData); the two lists must agree.

#include "game/characters/EnemyStates.h"

#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AIEnemyStateController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/LootBaseInteractableObjectMarker.h"

namespace {

using Types = std::vector<std::type_index>;
using state_detail::Type;

} // namespace

// Neither type is a marker, so this state can stand last in a chain, where the evaluation with an
// empty list has no target to offer.
Types EnemyIdleState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>()};
}

// The character marker is the target and so comes last. EnemyMelleeAttackState asks for the same
// marker type, so running and striking can work on one target.
Types EnemyRunState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<CharacterInteractableObjectMarker>()};
}

// The item marker is the same target type that EnemyItemsCollectState lists, so the walk and the
// looting can share it.
Types EnemyRunStateToTrash::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<ItemInteractableObjectMarker>()};
}

// Shares its target type with EnemyItemsDropState, which pays in the loot once the base is
// reached.
Types EnemyRunStateToLootBase::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<LootBaseInteractableObjectMarker>()};
}

Types EnemyRunStateToTrader::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<TraderInteractableObjectMarker>()};
}

// Lists the weapon controller where the run states list the move controller: the item has to be in
// reach already.
Types EnemyItemsCollectState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<ItemInteractableObjectMarker>()};
}

Types EnemyMelleeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<CharacterInteractableObjectMarker>()};
}

// The inventory is named here as bundle data, apart from the pointer that InitInventory stores in
// the base class. The loot base marker is the target and keeps the last place.
Types EnemyItemsDropState::GetStateNeedInDataTypes() const {
    return {Type<CharactersWeaponController>(), Type<InventoryDataHolder>(),
            Type<MoveResourceController>(), Type<LootBaseInteractableObjectMarker>()};
}

// The last entry here is the owner's area helper, not a target marker, so the rule about the end
// of a chain does not bind this state.
Types EnemyPatrullState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<InteractableAreaHelper>()};
}

Types EnemyStanState::GetStateNeedInDataTypes() const {
    return {Type<AICharacterController>()};
}

// Replaces the base check. An unavailable state passes the question on to the next one.
StateBase* EnemyStanState::CheckStateCanStart() {
    if (!IsStateAvailable()) {
        return CheckNextState();
    }
    // Starts on an empty bundle instead of the chain's data, so the lack of a target cannot hold
    // up a stun.
    AddData({});
    return this;
}

// Ranged attacks take what they need from the driver themselves; the bundle has no row for them.
Types EnemyRangeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterInteractableObjectMarker>()};
}
