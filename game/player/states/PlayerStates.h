#pragma once
// Every class of the hero's state chain, for the driver that builds the chain from its editor
// list and for code that asks which state runs: the fall-back run state and the partial melee,
// ranged and new-weapon states here, the three collect states in PlayerCollectStates.h.
//
// The partial states are their classes and bundle needs only, so that the driver can build any
// editor list and the chain's swap rules hold for them; each starts and ends without doing
// anything until its own work (the swing, the shooting, the show-off) moves it into a file pair
// of its own.

#include "game/foundation/sensing/StateBase.h"
#include "game/player/states/PlayerCollectStates.h"
#include "game/player/states/PlayerNewWeaponState.h"

// The fall-back that ends every hero chain. It needs only the animation controller and no
// target, which is what makes it safe as the last state: the chain returns it whenever nothing
// earlier can start, with a bundle built from an empty list. Starting clears the upper body's
// look target and plays Run (the walk speed reaches the run animation through the move
// controller); ending has nothing to stop.
class PlayerRunState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
    void StartState() override;

    // How often this state was started; a state chosen again while it runs is not restarted.
    int StartCount() const { return startCount; }

private:
    int startCount = 0;
};

// Partial: close combat. It needs a hostile character in the melee area, so it is never the last
// state of a chain.
class PlayerMelleeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};

// Partial: ranged combat. The chain's bundle table gives it no components: it takes what it
// needs from the driver.
class PlayerRangeAttackState : public StateBase {
public:
    std::vector<std::type_index> GetStateNeedInDataTypes() const override;
};
