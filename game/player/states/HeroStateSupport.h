#pragma once
// What the hero's states share: finding the hero a state works for, and turning the hero's upper
// body to a target.

class CharacterAnimationController;
class InteractableObjectMarkerBase;
class PlayerController;
class StateBase;

namespace hero_state {

// The registered hero, else the hero of the state's own driver (a chain built without the
// registry's hero); null with neither.
PlayerController* Hero(const StateBase& state);

// The target's look point nearest to the animation front becomes the upper body's look target;
// a marker without look points is looked at itself. Nothing without an animation front.
void LookAt(CharacterAnimationController* animation, InteractableObjectMarkerBase& target);

} // namespace hero_state
