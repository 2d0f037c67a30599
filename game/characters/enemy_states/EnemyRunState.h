#pragma once
// EnemyRunState (the RunToCharacter row). Partial: a shell until the chase work.

#include "game/foundation/sensing/StateBase.h"

// Runs to the nearest character.
class EnemyRunState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
