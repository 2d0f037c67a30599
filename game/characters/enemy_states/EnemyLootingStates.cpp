// What each looting state needs in its start data. The chain fills the data by the state's class
// (AIEnemyStateController::FillStateData); the two lists must agree.

#include "game/characters/enemy_states/EnemyLootingStates.h"

#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"

namespace {

using Types = std::vector<std::type_index>;
using state_detail::Type;

} // namespace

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

Types EnemyItemsDropState::GetStateNeedInDataTypes() const {
    return {Type<CharactersWeaponController>(), Type<InventoryDataHolder>(),
            Type<MoveResourceController>(), Type<LootBaseInteractableObjectMarker>()};
}
