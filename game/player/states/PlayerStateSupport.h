#pragma once
// What the hero's states share: where a state finds the hero, how the upper body is turned to a
// target, and the routine host every hero state runs its work on.
//
// The routines run on the global host, which outlives the hero and every scene: a state stops
// its routine both when it ends and when it is destroyed. A routine stopped from inside itself
// runs on until it next waits, so its code must return right after whatever may stop it.

#include "engine/routine/Routine.h"

class AnimCatcher;
class CharacterAnimationController;
class InteractableObjectMarkerBase;
class PlayerController;
class StateBase;

namespace player_states {

// The registered hero, else the hero of the state's own driver (a chain built without the
// registry's hero); null with neither.
PlayerController* Hero(const StateBase& state);

// The target's look point nearest to the animation front becomes the upper body's look target;
// a marker without look points is looked at itself. Nothing without an animation front.
void LookAt(CharacterAnimationController* animation, InteractableObjectMarkerBase& target);

// The clip relay of an animation front; null without one.
AnimCatcher* CatcherOf(const CharacterAnimationController* animation);

engine::RoutineHandle StartOnHost(engine::Routine routine);
// Stops the routine (a null or finished handle is ignored) and forgets its handle.
void StopOnHost(engine::RoutineHandle& handle);

} // namespace player_states
