/*
 * Runs one bubble through a show and hide cycle in real time. Show places the bubble, restores its
 * scale and arms a timer; the timer calls Hide, and the end of the shrink switches the object off
 * and clears isEnable. Because isEnable stays true during the shrink, a new request is dropped
 * until the shrink has finished. The callbacks hold Refs and check them, so a pop-up or bubble
 * destroyed in between is skipped.
 */
#include "game/foundation/loading/NoInternetPopUp.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/startup/RunOnce.h"

void NoInternetPopUp::OnWake() {
    if (const engine::Transform* bubble = content.Get()) {
        normalScale = bubble->LocalScale();
    }
}

void NoInternetPopUp::Show(glm::vec3 position) {
    if (isEnable) {
        return;
    }
    engine::Transform* bubble = content.Get();
    if (bubble == nullptr) {
        engine::Log::Warning("no-internet bubble '{}': no content to show", Name());
        return;
    }
    engine::Tweens::KillTarget(*bubble);
    // Hide leaves the timer armed when it is called directly. With a 1.5 s delay, a bubble hidden
    // early and shown again at 1.0 s would otherwise be hidden by the old timer after only 0.5 s.
    delayedCallTween.Kill();
    bubble->SetWorldPosition(position);
    bubble->SetLocalScale(normalScale);
    isEnable = true;
    bubble->Object().SetActive(true);
    engine::Log::Info("no-internet bubble shown at ({:.1f}, {:.1f}, {:.1f})", position.x,
                      position.y, position.z);
    engine::Ref<NoInternetPopUp> self(this);
    delayedCallTween = engine::Tweens::After(
                           delayToHide,
                           [self] {
                               if (NoInternetPopUp* popUp = self.Get()) {
                                   popUp->Hide();
                               }
                           },
                           engine::TweenClock::Real)
                           .SetTarget(*this);
}

void NoInternetPopUp::Hide() {
    engine::Transform* bubble = content.Get();
    if (bubble == nullptr) {
        // Without content no shrink runs whose end could clear the flag, so it is cleared here.
        isEnable = false;
        return;
    }
    engine::Tweens::KillTarget(*bubble);
    engine::Ref<NoInternetPopUp> self(this);
    engine::Ref<engine::Transform> shown(bubble);
    engine::ScaleTo(*bubble, hideScale, hideTime)
        .SetEase(HideEase())
        .SetRealTime()
        .OnComplete([self, shown] {
            if (engine::Transform* done = shown.Get()) {
                done->Object().SetActive(false);
            }
            if (NoInternetPopUp* popUp = self.Get()) {
                popUp->isEnable = false;
            }
        });
}

engine::Ease NoInternetPopUp::HideEase() const {
    if (const std::optional<engine::Ease> ease = engine::EaseByName(hideEase)) {
        return *ease;
    }
    // The key contains the easing name, so a different unknown name gets its own warning.
    if (RunOnce::First("no-internet ease " + hideEase)) {
        engine::Log::Warning("no-internet bubble: no easing is named '{}'; it hides with OutQuart",
                             hideEase);
    }
    return engine::Ease::OutQuart;
}
