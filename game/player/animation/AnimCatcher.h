#pragma once
// AnimCatcher: the relay on a character's model through which its clips report their key moments
// (the hit frame of a swing, a shot, a collecting hit, a foot on the ground). A clip event names
// one of the Invoke methods below; the method raises its event. The running character state
// subscribes when it starts and unsubscribes when it ends, so a moment reaches only that state,
// and a moment nobody listens to does nothing. The method names bind the clips.
//
// AnimCather: an older relay with its own set of moments and no code that listens to it: its
// listeners are wired in content. Each moment raises its code event (tests, tools) and then the
// scene event beside it, `<Event>Calls` (engine/content/SceneEvent.h), that content wires to the
// operations of the scene's objects. A wired moment says so in one line with its call count; an
// unwired one stays silent (feet land every step).
//
//   { "type": "AnimCather", "fields": { "OnDigEventCalls": [
//       { "ref": "dig-spot", "component": "AudioTrigger", "operation": "PlayOnAreaSound" } ] } }

#include "engine/animation/Animator.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

#include <string_view>

class AnimCatcher final : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Event<> OnMelleeAttackStartEvent;
    engine::Event<> OnMelleeAttackEvent;
    engine::Event<> OnMelleeAttackEndEvent;
    engine::Event<> OnAttackSoundEvent;
    engine::Event<> OnRangeAttackStartEvent;
    engine::Event<> OnRangeAttackEvent;
    engine::Event<> OnRangeAttackEndEvent;
    engine::Event<> OnItemsCollectStartEvent;
    engine::Event<> OnItemsCollectEvent;
    engine::Event<> OnItemsCollectEndEvent;
    engine::Event<> OnWaterItemsCollectStartEvent;
    engine::Event<> OnWaterItemsCollectEvent;
    engine::Event<> OnWaterItemsCollectEndEvent;
    engine::Event<> OnLeftFootInGroundEvent;
    engine::Event<> OnRightFootInGroundEvent;
    engine::Event<> OnGeneratorPullTry;
    engine::Event<> OnGeneratorPullSuccess;

    void OnMelleeAttackStartEventInvoke() { OnMelleeAttackStartEvent.Raise(); }
    void OnMelleeAttackEventInvoke() { OnMelleeAttackEvent.Raise(); }
    void OnMelleeAttackEndEventInvoke() { OnMelleeAttackEndEvent.Raise(); }
    void OnAttackSoundEventInvoke() { OnAttackSoundEvent.Raise(); }
    void OnRangeAttackStartEventInvoke() { OnRangeAttackStartEvent.Raise(); }
    void OnRangeAttackEventInvoke() { OnRangeAttackEvent.Raise(); }
    void OnRangeAttackEndEventInvoke() { OnRangeAttackEndEvent.Raise(); }
    void OnItemsCollectStartEventInvoke() { OnItemsCollectStartEvent.Raise(); }
    void OnItemsCollectEventInvoke() { OnItemsCollectEvent.Raise(); }
    void OnItemsCollectEndEventInvoke() { OnItemsCollectEndEvent.Raise(); }
    void OnWaterItemsCollectStartEventInvoke() { OnWaterItemsCollectStartEvent.Raise(); }
    void OnWaterItemsCollectEventInvoke() { OnWaterItemsCollectEvent.Raise(); }
    void OnWaterItemsCollectEndEventInvoke() { OnWaterItemsCollectEndEvent.Raise(); }
    void OnLeftFootInGroundEventInvoke() { OnLeftFootInGroundEvent.Raise(); }
    void OnRightFootInGroundEventInvoke() { OnRightFootInGroundEvent.Raise(); }
    void OnGeneratorPullTryEventInvoke() { OnGeneratorPullTry.Raise(); }
    void OnGeneratorPullSuccessEventInvoke() { OnGeneratorPullSuccess.Raise(); }

    // A clip event by method name; false for a name that is none of the methods above.
    bool ReceiveAnimationEvent(std::string_view function) override;
};
RECORD_NO_FIELDS(AnimCatcher);

class AnimCather final : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Event<> OnLeftFootDownEvent;
    engine::Event<> OnRightFootDownEvent;
    engine::Event<> OnMelleeAttackEvent;
    engine::Event<> OnRangeAttackEvent;
    engine::Event<> OnDigEvent;
    engine::Event<> OnCollectInGroundEvent;
    engine::Event<> OnPanchAttackEvent;
    engine::Event<> OnTrailAttackStartEvent;
    engine::Event<> OnTrailAttackEndEvent;

    // What content wires to each moment, raised after its code event.
    engine::SceneEvent OnLeftFootDownEventCalls;
    engine::SceneEvent OnRightFootDownEventCalls;
    engine::SceneEvent OnMelleeAttackEventCalls;
    engine::SceneEvent OnRangeAttackEventCalls;
    engine::SceneEvent OnDigEventCalls;
    engine::SceneEvent OnCollectInGroundEventCalls;
    engine::SceneEvent OnPanchAttackEventCalls;
    engine::SceneEvent OnTrailAttackStartEventCalls;
    engine::SceneEvent OnTrailAttackEndEventCalls;

    void OnLeftFootDown() {
        Relay(OnLeftFootDownEvent, OnLeftFootDownEventCalls, "OnLeftFootDown");
    }
    void OnRightFootDown() {
        Relay(OnRightFootDownEvent, OnRightFootDownEventCalls, "OnRightFootDown");
    }
    void OnMelleeAttack() {
        Relay(OnMelleeAttackEvent, OnMelleeAttackEventCalls, "OnMelleeAttack");
    }
    void OnRangeAttack() { Relay(OnRangeAttackEvent, OnRangeAttackEventCalls, "OnRangeAttack"); }
    void OnDig() { Relay(OnDigEvent, OnDigEventCalls, "OnDig"); }
    void OnCollectInGround() {
        Relay(OnCollectInGroundEvent, OnCollectInGroundEventCalls, "OnCollectInGround");
    }
    void OnPanchAttack() { Relay(OnPanchAttackEvent, OnPanchAttackEventCalls, "OnPanchAttack"); }
    void OnTrailAttackStart() {
        Relay(OnTrailAttackStartEvent, OnTrailAttackStartEventCalls, "OnTrailAttackStart");
    }
    void OnTrailAttackEnd() {
        Relay(OnTrailAttackEndEvent, OnTrailAttackEndEventCalls, "OnTrailAttackEnd");
    }

    bool ReceiveAnimationEvent(std::string_view function) override;

private:
    void Relay(engine::Event<>& event, const engine::SceneEvent& calls, std::string_view moment);
};
RECORD_FIELDS(AnimCather, OnLeftFootDownEventCalls, OnRightFootDownEventCalls,
              OnMelleeAttackEventCalls, OnRangeAttackEventCalls, OnDigEventCalls,
              OnCollectInGroundEventCalls, OnPanchAttackEventCalls, OnTrailAttackStartEventCalls,
              OnTrailAttackEndEventCalls);
