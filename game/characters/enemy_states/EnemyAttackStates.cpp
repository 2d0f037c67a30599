#include "game/characters/enemy_states/EnemyAttackStates.h"

#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"

using state_detail::Type;

std::vector<std::type_index> EnemyMelleeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<CharactersWeaponController>(),
            Type<CharacterInteractableObjectMarker>()};
}

std::vector<std::type_index> EnemyRangeAttackState::GetStateNeedInDataTypes() const {
    return {Type<CharacterInteractableObjectMarker>()};
}
