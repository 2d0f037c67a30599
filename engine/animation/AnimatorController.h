#pragma once
// The data of skeletal animation, as content assets. Nothing is skinned or posed headless: what is
// kept is what game code can observe of an animator (which state each layer plays, how far into
// its clip, the parameters, the layer weights) and the clip events, which call game code.
//
// AnimationClip: a named clip of a length in seconds, looping or not, with events at times:
//   { "type": "AnimationClip", "fields": { "name": "Swing", "length": 0.8, "loop": true,
//     "events": [ { "time": 0.1, "function": "OnMelleeAttackStartEventInvoke" },
//                 { "time": 0.4, "function": "OnMelleeAttackEventInvoke" } ] } }
// An event's time is clamped into 0..length when the clip plays.
//
// AnimatorController: parameters and layers of states:
//   { "type": "AnimatorController", "fields": {
//     "parameters": [ { "name": "RunSpeed", "kind": 0, "defaultValue": 0 } ],
//     "layers": [ { "name": "Base", "weight": 1, "states": [
//       { "name": "Run", "clip": { "asset": "anim/Run.clip.json" }, "speed": 1,
//         "speedParameter": "", "transitions": [] } ] } ] } }
// - Parameter kinds: 0 float, 1 int, 2 bool, 3 trigger (a bool that a transition consumes).
// - A layer's first state is where it starts. Layer 0 is the base layer.
// - A state's speed is `speed` times the float parameter `speedParameter` when one is named.
// - Transitions leave the state they belong to: on a trigger (consumed when taken), or once the
//   state's normalised time reaches `exitTime` (a state without a looping clip ends at 1), over
//   `duration` as a share of the leaving state's clip length (not scaled by its speed).
//
// AnimatorOverrideController: a base controller whose clips are replaced by slot, the slot being
// the name of the base clip it replaces:
//   { "type": "AnimatorOverrideController", "fields": { "controller": { "asset": "..." },
//     "overrides": [ { "slot": "Swing", "clip": { "asset": "..." } } ] } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};
RECORD_FIELDS(AnimationEvent, time, function);

class AnimationClip final : public DataAsset {
public:
    std::string name;
    float length = 1.0f;
    bool loop = false;
    // In time order is not required: the animator sorts them.
    std::vector<AnimationEvent> events;
};
RECORD_FIELDS(AnimationClip, name, length, loop, events);

enum class AnimatorParameterKind : int {
    Float = 0,
    Int = 1,
    Bool = 2,
    Trigger = 3,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    // The starting value: a float, an int, or 0/1 for a bool or trigger.
    float defaultValue = 0.0f;
};
RECORD_FIELDS(AnimatorParameter, name, kind, defaultValue);

struct AnimatorTransition {
    std::string to;
    // When not empty, the transition waits for this trigger.
    std::string trigger;
    // When at least 0 (and no trigger is named), the transition is taken once the state's
    // normalised time reaches it.
    float exitTime = -1.0f;
    // A share of the leaving state's length.
    float duration = 0.1f;
};
RECORD_FIELDS(AnimatorTransition, to, trigger, exitTime, duration);

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
};
RECORD_FIELDS(AnimatorState, name, clip, speed, speedParameter, transitions);

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::vector<AnimatorState> states;
};
RECORD_FIELDS(AnimatorLayer, name, weight, states);

class AnimatorController final : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // The index of the state with that name in the layer, or -1.
    int FindState(int layer, std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};
RECORD_FIELDS(AnimatorController, parameters, layers);

struct AnimationClipOverride {
    std::string slot;
    AssetRef<AnimationClip> clip;
};
RECORD_FIELDS(AnimationClipOverride, slot, clip);

// Clip replacements over a base controller. Game code makes one per character (so that a
// replacement changes that character only); content can name one too.
class AnimatorOverrideController final : public DataAsset {
public:
    AssetRef<AnimatorController> controller;
    std::vector<AnimationClipOverride> overrides;

    // The clip that plays in place of `original`: its replacement by slot name, else itself.
    const AnimationClip* Resolve(const AnimationClip* original) const;
    // Sets (or clears, with null) the replacement of a slot. Returns false when the base
    // controller has no clip of that name.
    bool Replace(std::string_view slot, AssetRef<AnimationClip> clip);
    bool HasSlot(std::string_view slot) const;
};
RECORD_FIELDS(AnimatorOverrideController, controller, overrides);

// Makes the animation assets and the Animator known to content files. Safe to call more than once.
void RegisterAnimationTypes();

} // namespace engine
