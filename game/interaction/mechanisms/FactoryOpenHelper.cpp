/*
 * Shows a pulsing sign while the hero stands at an unpowered door, and opens the door once the
 * cable is powered. The area's add and remove events drive heroInArea and the sign's loop;
 * ActivateCabel sets cableActive, after which both handlers return at once. Hiding is done by
 * scale throughout: OnWake sets the load trigger and the sign to zero, and tweens bring them up
 * later.
 */
#include "game/interaction/mechanisms/FactoryOpenHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/player/hero/PlayerController.h"

void FactoryOpenHelper::OnWake() {
    if (LocationLoadTrigger* trigger = locationLoadTrigger.Get()) {
        trigger->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::Transform* sign = noPowerParent.Get()) {
        sign->SetLocalScale(glm::vec3(0.0f));
    }
    // The tokens are set only when there is an area, and OnDestroyed uses them under the same
    // condition.
    if (InteractableAreaHelper* area = noActivateArea.Get()) {
        addToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaAdd(marker); });
        removeToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAreaRemove(marker); });
    }
}

void FactoryOpenHelper::OnDestroyed() {
    // The death handler captures a raw this, so it has to be dropped before the component is gone.
    heroDeath.Reset();
    if (InteractableAreaHelper* area = noActivateArea.Get()) {
        area->OnObjectAdd.Unsubscribe(addToken);
        area->OnObjectRemove.Unsubscribe(removeToken);
    }
    noPowerAnimation.Kill();
}

void FactoryOpenHelper::OnAreaAdd(InteractableObjectMarkerBase& marker) {
    // The area reports a marker once per collider it touches: only the first entry counts.
    PlayerController* hero = PlayerController::HeroOf(marker);
    if (cableActive || heroInArea || hero == nullptr) {
        return;
    }
    heroInArea = true;
    // A hero who dies inside is treated as having left, so the sign goes and a later entry counts
    // as a first one again. The handler leaves heroDeath as it is, and the next entry replaces it.
    heroDeath = hero->OnDeath.SubscribeScoped([this] {
        if (heroInArea) {
            heroInArea = false;
            HideSign();
        }
    });
    engine::Transform* sign = noPowerParent.Get();
    if (sign == nullptr) {
        return;
    }
    engine::Log::Info("factory door '{}': no power, the sign shows", Object().Name());
    // Ends the previous loop before a new one starts, so only one loop writes the sign's scale.
    noPowerAnimation.Kill();
    engine::Sequence loop = engine::Tweens::NewSequence();
    loop.Append(engine::ScaleTo(*sign, 1.0f, SignGrowSeconds).SetEase(engine::Ease::OutBounce));
    loop.AppendInterval(SignShownSeconds);
    loop.Append(engine::ScaleTo(*sign, 0.0f, SignShrinkSeconds).SetEase(engine::Ease::InBack));
    loop.AppendInterval(SignHiddenSeconds);
    // Endless until killed. Yoyo plays every second pass backwards, so the hidden interval at the
    // end of one pass is followed at once by the same interval in reverse.
    loop.SetLoops(-1, engine::LoopMode::Yoyo);
    loop.SetTarget(*sign);
    noPowerAnimation = loop;
}

void FactoryOpenHelper::OnAreaRemove(InteractableObjectMarkerBase& marker) {
    // Markers that are not the hero's are ignored, and so is a leave after the death handler has
    // already cleared heroInArea.
    if (cableActive || !heroInArea || PlayerController::HeroOf(marker) == nullptr) {
        return;
    }
    heroInArea = false;
    heroDeath.Reset();
    HideSign();
}

void FactoryOpenHelper::HideSign() {
    // The endless loop must be killed first, or it would go on scaling the sign against the shrink
    // started below.
    noPowerAnimation.Kill();
    if (engine::Transform* sign = noPowerParent.Get()) {
        engine::ScaleTo(*sign, 0.0f, SignShrinkSeconds).SetEase(engine::Ease::InBack);
    }
}

void FactoryOpenHelper::ActivateCabel() {
    PowerLamps(lamps);
    // Remembered only to log the power-up once; on a repeated call the lamps and the tweens below
    // run again towards the same end state.
    const bool first = !cableActive;
    cableActive = true;
    if (first) {
        engine::Log::Info("factory door '{}': the cable is powered, the door opens",
                          Object().Name());
    }
    if (InteractableAreaHelper* area = noActivateArea.Get()) {
        // The warning area is switched off and shrunk in the same OpenSeconds in which the load
        // trigger grows to full size, so one takes over from the other.
        area->isWork = false;
        engine::ScaleTo(area->GetTransform(), 0.0f, OpenSeconds).SetEase(engine::Ease::InBack);
    }
    if (LocationLoadTrigger* trigger = locationLoadTrigger.Get()) {
        engine::ScaleTo(trigger->GetTransform(), 1.0f, OpenSeconds)
            .SetEase(engine::Ease::OutBounce);
    }
    // Needed for a hero already standing in the area: with cableActive set, OnAreaRemove returns
    // early and would leave the sign looping.
    HideSign();
}
