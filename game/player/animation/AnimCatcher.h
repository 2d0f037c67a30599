#pragma once
// AnimCatcher: the relay on a character's model through which its clips report their key moments
// (the hit frame of a swing, a shot, a collecting hit, a foot on the ground). A clip event names
// one of the Invoke methods below; the method raises its event. The running character state
// subscribes when it starts and unsubscribes when it ends, so a moment reaches only that state,
// and a moment nobody listens to does nothing. The method names bind the clips.
//
// AnimCather: an older relay with its own set of moments; its listeners were wired in the editor,
// so here they are plain events that nothing in the game subscribes to.

#include "engine/animation/Animator.h"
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

    void OnLeftFootDown() { OnLeftFootDownEvent.Raise(); }
    void OnRightFootDown() { OnRightFootDownEvent.Raise(); }
    void OnMelleeAttack() { OnMelleeAttackEvent.Raise(); }
    void OnRangeAttack() { OnRangeAttackEvent.Raise(); }
    void OnDig() { OnDigEvent.Raise(); }
    void OnCollectInGround() { OnCollectInGroundEvent.Raise(); }
    void OnPanchAttack() { OnPanchAttackEvent.Raise(); }
    void OnTrailAttackStart() { OnTrailAttackStartEvent.Raise(); }
    void OnTrailAttackEnd() { OnTrailAttackEndEvent.Raise(); }

    bool ReceiveAnimationEvent(std::string_view function) override;
};
RECORD_NO_FIELDS(AnimCather);
