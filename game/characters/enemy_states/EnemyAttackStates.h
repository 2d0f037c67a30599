#pragma once
// The two fighting states. Partial: shells until the fighting work.

#include "game/foundation/sensing/StateBase.h"

class EnemyMelleeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Ranged attacks take what they need from the driver themselves; the bundle has no row for them.
class EnemyRangeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
