#pragma once
// Animator: plays an AnimatorController on its object, as observable state.
//
// Stepping. Every enabled animator on an active object advances once per frame in the engine's
// after-routine phase (Engine.h, phase 7), by the frame's scaled time (or the unscaled time when
// `unscaledTime` is set). A disabled animator (a ragdoll switches it off) keeps its state and
// raises nothing; enabled again, it goes on from where it stood.
//
// Layers. Each layer plays one state at a time, starting in its first state. A cross-fade moves a
// layer to another state over a transition; the layer's current state is the one it goes to from
// the moment the cross-fade starts (CurrentStateName), the one it leaves is PreviousStateName
// until the transition ends. Cross-fading to the state a layer already plays (and is not leaving)
// changes nothing. Layer weights start at the controller's values; layer 0's weight too is kept
// as set.
//
// Time. A state's clip time advances by the frame's time times the state's speed (its `speed`
// times its speed parameter, when it names one). Normalised time counts whole loops: 2.25 is a
// quarter into the third loop. A clip that does not loop stops at its end (normalised time 1).
//
// Clip events. As a state's clip time passes an event's time the event is raised, in time order,
// once per loop: a frame that steps past several events (or several loops) raises every one of
// them in order, at most MaxLoopsPerStep loops' worth. Events are raised for the current state of
// every layer whose weight is above 0 (not for a state being left), in layer order. An event calls
// AnimationEventReceiver::ReceiveAnimationEvent on every component of the animator's object that
// implements it; an event nobody takes is ignored. FireEvent raises one by hand (tests,
// scenarios).
//
// IK pass. After each step the animator raises OnIkPass once per layer with a weight above 0;
// listeners may set bone rotations (SetBoneLocalRotation), which stay as set (headless, nothing
// else moves the bones). A listener that must act once per step, whatever layers are weighted,
// compares StepCount with the step it last acted in.
//
// Overrides. SetOverride(controller) makes its clip replacements play in place of the base
// clips, also for a state already playing (its clip time is kept, clamped to the new length).
// SetController drops the override set (it was made over the old controller), starts every
// layer afresh in its first state (an event being raised ends the old state's events there) and
// raises OnControllerChanged, so that an owner of an override set can make a new one.

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// A component that takes the clip events of the animator on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // True when the receiver knows the function name.
    virtual bool ReceiveAnimationEvent(std::string_view function) = 0;
};

class Animator final : public Component {
public:
    static constexpr int MaxLoopsPerStep = 64;

    // Editor-set.
    AssetRef<AnimatorController> controller;
    bool unscaledTime = false;

    // The IK pass: (this animator, layer).
    Event<Animator&, int> OnIkPass;
    // After SetController: the override set is gone and every layer starts afresh.
    Event<Animator&> OnControllerChanged;

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // The controller that plays (the override's base when an override is set).
    const AnimatorController* Controller() const;
    void SetController(AssetRef<AnimatorController> value);
    const std::shared_ptr<AnimatorOverrideController>& Override() const { return overrideSet; }
    void SetOverride(std::shared_ptr<AnimatorOverrideController> value);

    int LayerCount() const { return static_cast<int>(layers.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Cross-fades every layer that has a state of that name (layer < 0) or one layer. The
    // transition lasts `normalisedDuration` times the leaving state's clip length, whatever the
    // state's speed (a speed parameter near 0 must not stretch a fade out of the state). Returns
    // how many layers started a cross-fade.
    int CrossFade(std::string_view state, float normalisedDuration, int layer = -1);
    // The same with a duration in seconds.
    int CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1);
    // Jumps at once (no transition), from the clip's start.
    int Play(std::string_view state, int layer = -1);

    std::string CurrentStateName(int layer) const;
    std::string PreviousStateName(int layer) const;
    bool IsInTransition(int layer) const;
    float NormalizedTime(int layer) const;
    // The clip the layer's current state plays (after the override); null when none.
    const AnimationClip* CurrentClip(int layer) const;
    // Cross-fades started, over the animator's life.
    std::int64_t CrossFadeCount() const { return crossFades; }
    // Steps taken (frames the animator advanced), over the animator's life.
    std::int64_t StepCount() const { return steps; }

    // Parameters; an unknown name reads as 0 and is ignored when set (logged once per name).
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Raises a clip event by hand, as a clip would.
    void FireEvent(std::string_view function);
    // Events raised, over the animator's life (by clips and by hand).
    std::int64_t EventCount() const { return eventsRaised; }

    // The first descendant transform named `bone` (the object's own included); null for none.
    Transform* FindBone(std::string_view bone) const;
    // Sets that bone's local rotation; false when there is no such bone.
    bool SetBoneLocalRotation(std::string_view bone, const glm::quat& rotation);

    // One frame of the animator (the engine's after-routine phase calls it).
    void Step(float seconds);

    FIELDS_FRIEND(Animator);

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;      // seconds into the clip, loops included
        bool started = false;   // advanced at least once: an event at time 0 has had its turn
        std::int64_t entry = 0; // which entry into the state this is
    };
    struct Layer {
        Playing current;
        Playing previous;
        float transition = 0.0f; // seconds the transition lasts
        float elapsed = 0.0f;    // seconds of it gone
        float weight = 1.0f;
    };

    void Rebuild();
    const AnimatorState* StateOf(int layer, int index) const;
    const AnimationClip* ClipOf(const AnimatorState* state) const;
    float Speed(const AnimatorState* state) const;
    float LengthOf(const AnimatorState* state) const;
    float Normalized(int layer, const Playing& playing) const;
    int StartCrossFade(std::string_view state, float seconds, bool normalised, int layer);
    void Enter(int layer, int index, float seconds);
    void Advance(int layer, float seconds);
    void RaiseClipEvents(int layer, float from, float to, bool fromIncluded);
    void TakeTransitions(int layer);
    float* ParameterValue(std::string_view name, AnimatorParameterKind kind);
    const float* ParameterValue(std::string_view name) const;
    void ReportUnknown(std::string_view name) const;

    std::shared_ptr<AnimatorOverrideController> overrideSet;
    std::vector<Layer> layers;
    std::vector<float> parameterValues;
    std::int64_t crossFades = 0;
    std::int64_t steps = 0;
    std::int64_t eventsRaised = 0;
    std::int64_t entries = 0;
    bool registered = false;
    mutable std::vector<std::string> reportedUnknown;
    mutable std::vector<Transform*> boneSearch; // FindBone's queue, kept between searches
};
RECORD_FIELDS(Animator, controller, unscaledTime);

} // namespace engine
