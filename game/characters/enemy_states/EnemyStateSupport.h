#pragma once
// What the enemy states share. Their routines run on the global routine host (the hero's states
// use the same helpers), which outlives the character: a state stops its routines when it ends
// and when it is destroyed with its chain. A routine stopped from inside itself runs on until it
// next waits, so a routine returns right after anything that may end its state.

#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/gangs/AIEnemyMoveController.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/states/PlayerStateSupport.h"

namespace enemy_states {

using player_states::CatcherOf;
using player_states::LookAt;
using player_states::StartOnHost;
using player_states::StopOnHost;

// The target still exists and can be interacted with (a dead character's marker cannot).
inline bool IsUsable(const InteractableObjectMarkerBase* target) {
    return target != nullptr && target->IsCanInteractable();
}

// The movement's agent; null without movement or agent.
inline engine::NavMeshAgent* AgentOf(const AIEnemyMoveController* move) {
    return move != nullptr ? move->Agent() : nullptr;
}

} // namespace enemy_states
