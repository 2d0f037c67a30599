#pragma once
// The hero's state classes. PlayerRunState, the fall-back that ends every hero chain, is whole
// except for the animator calls, which wait for the animation front. The others are partial:
// class names with their bundle needs, so that the driver can build any editor list; their work
// (melee, ranged, collecting, the new-weapon show) comes with their own parts.

#include "game/foundation/sensing/StateBase.h"

// Needs only the animation controller and no target, which is what makes it safe as the last
// state of a chain. Starting clears the body-look target and plays Run once the animation front
// exists.
class PlayerRunState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;
    int StartCount() const { return startCount; }

private:
    int startCount = 0;
};

// Partial.
class PlayerMelleeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial. Takes what it needs from the driver; the bundle has no row for it.
class PlayerRangeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial.
class PlayerItemsCollectState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial: the cloth pick-up.
class PlayerCollectInGroundState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial: the new-weapon show; forced, never chosen by the chain at start.
class PlayerNewWeaponState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial: fishing water items.
class PlayerWaterItemsCollectState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
