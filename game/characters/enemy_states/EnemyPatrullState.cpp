#include "game/characters/enemy_states/EnemyPatrullState.h"

#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/animation/CharacterAnimationController.h"

using state_detail::Type;

std::vector<std::type_index> EnemyPatrullState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>(), Type<AIEnemyMoveController>(),
            Type<InteractableAreaHelper>()};
}
