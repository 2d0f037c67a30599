#pragma once
// What the state chain knows of the hero's state driver. The driver (PlayerStateController)
// lives with the hero in game/player, which the foundation cannot link; the chain reaches it
// through this base: whether it is alive, where it is, and the hero's half of a chosen state's
// bundle, which only the driver can fill because only it knows the hero's state classes.
//
// The hero's parts are forward-declared and may be none until the animation, weapon and movement
// work exists; a bundle then carries the pair with a none value, which passes the completeness
// check (the check asks for types, not values).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/foundation/sensing/ITransformProvider.h"

class CharacterAnimationController; // the hero's animation front (game/player, not built yet)
class CharactersWeaponController;   // weapons in hand (game/player, not built yet)
class PlayerController;             // game/player
class PlayerMoveController;         // joystick movement (game/player, not built yet)
class StateBase;
class StateData;

class PlayerStateControllerBase : public engine::Component, public ITransformProvider {
public:
    PlayerController* playerController = nullptr;
    CharacterAnimationController* animatorController = nullptr;
    CharactersWeaponController* playerWeaponController = nullptr;
    PlayerMoveController* playerMoveController = nullptr;

    // The hero's transform: the states measure distances from it.
    const engine::Transform& Transform() const override { return GetTransform(); }

    // Adds the hero's components for the state's class, in the bundle table's order.
    virtual void FillStateData(const StateBase& state, StateData& data) const = 0;
};
