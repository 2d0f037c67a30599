#pragma once
// EnemyPatrullState (the Patrol row). Partial: a shell that starts and ends without doing
// anything until the patrol work.

#include "game/foundation/sensing/StateBase.h"

// Walks between points of the owner's area; no target.
class EnemyPatrullState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
