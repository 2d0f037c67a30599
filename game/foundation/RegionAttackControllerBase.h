#pragma once
// What foundation code knows of region attacks: the location controller reads whether an attack
// runs and which region it is on, to choose the spawn tile of an attacked location. The
// controller itself lives with the regions and registers itself under this type as well.

#include "engine/core/Component.h"

#include <utility>

class RegionAttackControllerBase : public engine::Component {
public:
    // An attack is running.
    bool isAttacking = false;
    // The attacked region: (region type, location key). Meaningful while isAttacking.
    std::pair<int, int> CurAttackRegion{0, 0};

    // False while an attack runs; otherwise whether one may start in the current location.
    virtual bool CheckIfAttackAvailable() = 0;
    // Starts an attack on one of the player's regions in another location.
    virtual void AttackRegion() = 0;
};
