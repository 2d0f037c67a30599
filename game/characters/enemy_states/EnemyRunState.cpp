#include "game/characters/enemy_states/EnemyRunState.h"

#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"

using state_detail::Type;

std::vector<std::type_index> EnemyRunState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<CharacterInteractableObjectMarker>()};
}
