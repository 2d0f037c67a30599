#pragma once
// Every state class of a non-player character's chain. The chain's data builder tells them apart
// by class (a subclass counts as its base class).

#include "game/characters/enemy_states/EnemyAttackStates.h"
#include "game/characters/enemy_states/EnemyHoldStates.h"
#include "game/characters/enemy_states/EnemyLootingStates.h"
#include "game/characters/enemy_states/EnemyPatrullState.h"
#include "game/characters/enemy_states/EnemyRunState.h"
