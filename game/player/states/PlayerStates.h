#pragma once
// Every class of the hero's state chain, for the driver that builds the chain from its editor
// list and for code that asks which state runs: the fall-back run state here; the melee attack,
// the ranged attack, the new-weapon show and the three collect states in their own headers.

#include "game/foundation/sensing/StateBase.h"
#include "game/player/states/PlayerCollectStates.h"
#include "game/player/states/PlayerMelleeAttackState.h"
#include "game/player/states/PlayerNewWeaponState.h"
#include "game/player/states/PlayerRangeAttackState.h"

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
