/*
 * Drives the perk offer buttons and the reroll button: wiring presses, filling in icons and text,
 * and running the dissolve and the flight. Init puts a perk button back to a known state, stores
 * the offer and dissolves it in; a press then hands that stored offer to the listeners, and
 * AnimateIcon plays the exit. Two tween handles, dissolve and flight, carry the motion, and each
 * is killed before its successor starts so that two runs never write the same values. Both button
 * types subscribe to their engine button once, on first use.
 */
#include "game/progression/perks/ModifierButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/progression/perks/ModifiersHelpData.h"

#include <utility>

namespace {

// Takes null so that callers can pass an unset reference directly. It switches the whole object
// that holds the component, not just the component.
void ShowObject(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->Object().SetActive(shown);
    }
}

} // namespace

// --- ModifierButton ---

float ModifierButton::ShownValue(float addValue, bool rewarded) {
    float value = addValue;
    // The percent test has to come before the rewarded factor: 0.8 becomes 80 and then 120,
    // whereas multiplied first it would be 1.2 and miss the percent step. A value of 1 or more is
    // a plain amount, so 3 stays 3, or 4.5 when rewarded.
    if (value < 1.0f) {
        value *= 100.0f;
    }
    if (rewarded) {
        value *= 1.5f;
    }
    return value;
}

// Init runs again for each new offer, so the flag keeps one press from raising the event several
// times. The button reference has to be set before the first call, since later calls return early.
void ModifierButton::Bind() {
    if (bound) {
        return;
    }
    bound = true;
    if (engine::Button* pressed = button.Get()) {
        pressed->OnClick.Subscribe(*this, [this] { OnClick(); });
    }
}

void ModifierButton::OnClick() {
    // A copy: a listener may set the button up anew while the event runs.
    const ModifierUpgrade offer = upgradeData;
    if (isRvButton) {
        OnRvButtonPressed.Raise(offer, *this);
    } else {
        OnButtonPressed.Raise(offer, *this);
    }
    engine::Haptics::Play(engine::HapticImpulse::Light);
}

void ModifierButton::Init(const ModifierUpgrade& modifierUpgrade, const Sprite& upgradeSprite,
                          const Sprite& underlaySprite, const std::string& upgradeText,
                          bool isRvButtonEnabled) {
    Bind();
    // The object is switched on before anything else because Dissolve skips its tween on an
    // inactive button. A rewarded button that is switched off returns here and keeps its earlier
    // offer.
    if (isRvButton) {
        Object().SetActive(isRvButtonEnabled);
        if (!isRvButtonEnabled) {
            return;
        }
    }
    IgnoreParentCanvas(false);
    flight.Kill();
    ResetDissolveEffect();
    if (engine::Image* picture = underlay.Get()) {
        engine::Transform& placement = picture->GetTransform();
        engine::Tweens::KillTarget(placement);
        // The resting place is recorded on the first Init only. Later ones may find the underlay
        // at the end of a flight, moved and enlarged, and recording that would make the growth
        // pile up: 1.5 times, then 2.25 times.
        if (!hasUnderlayStart) {
            hasUnderlayStart = true;
            underlayStartPosition = placement.LocalPosition();
            underlayStartScale = placement.LocalScale();
        }
        placement.SetLocalPosition(underlayStartPosition);
        placement.SetLocalScale(underlayStartScale);
        picture->Object().SetActive(true);
    }
    upgradeData = modifierUpgrade;
    SetIcon(upgradeSprite);
    if (!isRvButton) {
        SetUnderlay(underlaySprite);
    }
    SetText(upgradeText, ShownValue(modifierUpgrade.addValue, isRvButton));
    // The factors already stand at 1 from the reset above, so the picture does not flash whole
    // before the fade begins. The button must be active by now, otherwise the factors stay at 1.
    Dissolve(1.0f, 0.0f, dissolveTime);
}

// Unlike Init, this prints upgradeValue as given, without ShownValue, so the caller passes the
// number as it should read. The stored offer is untouched, and a press still sends the one from
// the last Init.
void ModifierButton::Redraw(const std::string& upgradeText, float upgradeValue,
                            const Sprite& upgradeSprite, const Sprite& underlaySprite) {
    SetText(upgradeText, upgradeValue);
    SetIcon(upgradeSprite);
    SetUnderlay(underlaySprite);
}

void ModifierButton::SetIcon(const Sprite& sprite) {
    if (engine::Image* picture = icon.Get()) {
        picture->SetSprite(sprite);
    }
}

void ModifierButton::SetUnderlay(const Sprite& sprite) {
    if (engine::Image* picture = underlay.Get()) {
        picture->SetSprite(sprite);
    }
}

void ModifierButton::SetText(const std::string& textFormat, float value) {
    if (engine::TextLabel* text = buttonText.Get()) {
        text->SetText(
            ModifiersHelpData::FormatOne(textFormat, ModifiersHelpData::FormatNumber(value)));
    }
}

engine::Ease ModifierButton::AnimationEase() const {
    return engine::EaseByName(animationCurve).value_or(engine::Ease::Linear);
}

void ModifierButton::SetDissolveFactors(float value) {
    for (const engine::Ref<engine::Image>& item : dissolveItems) {
        if (engine::Image* picture = item.Get()) {
            picture->SetDissolve(value);
        }
    }
}

void ModifierButton::ResetDissolveEffect() {
    // Killed first, or a dissolve still running would overwrite the factors on its next step.
    dissolve.Kill();
    SetDissolveFactors(1.0f);
}

void ModifierButton::Dissolve(std::function<void()> callback) {
    Dissolve(0.0f, 1.0f, dissolveTime, std::move(callback));
}

void ModifierButton::Dissolve(float start, float target, float duration,
                              std::function<void()> callback) {
    dissolve.Kill();
    if (!IsActiveAndEnabled()) {
        if (callback) {
            callback();
        }
        return;
    }
    const engine::Ease ease = AnimationEase();
    engine::Ref<ModifierButton> self(this);
    // The tween itself runs linearly and the easing is applied inside the step, so the curve is
    // not applied twice. From 1 to 0 with a Linear curve, t = 0.25 gives a factor of 0.75.
    dissolve =
        engine::Tweens::Between<float>(
            0.0f, 1.0f,
            [self, start, target, ease](const float& t) {
                if (ModifierButton* live = self.Get()) {
                    live->SetDissolveFactors(start + (target - start) * engine::Evaluate(ease, t));
                }
            },
            duration)
            .SetEase(engine::Ease::Linear)
            .SetRealTime()
            .SetTarget(*this)
            .OnComplete([self, target, callback = std::move(callback)] {
                // Sets the exact target whatever the curve returned last. The callback sits
                // outside the check, so it does not depend on the button still being there.
                if (ModifierButton* live = self.Get()) {
                    live->SetDissolveFactors(target);
                }
                if (callback) {
                    callback();
                }
            });
}

void ModifierButton::IgnoreParentCanvas(bool ignore) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetEnabled(ignore);
    }
}

void ModifierButton::ShowParticles() {
    ShowObject(pressVfx.Get(), true);
}

void ModifierButton::AnimateIcon() {
    IgnoreParentCanvas(true);
    flight.Kill();
    engine::Image* picture = underlay.Get();
    // Without an underlay there is nothing to fly, so the dissolve and the press effect start at
    // once.
    if (picture == nullptr) {
        Dissolve([] {});
        ShowParticles();
        return;
    }
    engine::Transform& placement = picture->GetTransform();
    const engine::Ease ease = AnimationEase();
    // With no target point the underlay aims at its own position and only grows.
    const glm::vec3 to =
        targetPoint ? targetPoint.Get()->WorldPosition() : placement.WorldPosition();
    engine::Ref<ModifierButton> self(this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(
        engine::ScaleTo(placement, placement.LocalScale() * targetScale, moveTime).SetEase(ease));
    sequence.Join(engine::MoveTo(placement, to, moveTime).SetEase(ease));
    // Runs once growth and move have ended, after 0.7 s by default. Dissolve kills only the
    // dissolve handle, so calling it from inside the flight does not stop the sequence.
    sequence.AppendCallback([self] {
        if (ModifierButton* live = self.Get()) {
            live->Dissolve([] {});
            live->ShowParticles();
        }
    });
    engine::ShakeOptions scale;
    scale.strength = shakeScale;
    engine::ShakeOptions rotation;
    rotation.strength = shakeRotation;
    // Lasts dissolveTime, the same as the dissolve just started, so the shaking and the fading end
    // together, about 1 s after the start with the default times.
    sequence.Append(engine::ShakeScale(placement, dissolveTime, scale));
    sequence.Join(engine::ShakeRotation(placement, dissolveTime, rotation));
    sequence.SetRealTime().SetTarget(*this);
    flight = sequence;
}

void ModifierButton::OnDestroyed() {
    dissolve.Kill();
    flight.Kill();
}

// --- ModifiersRerollButton ---

void ModifiersRerollButton::Bind() {
    if (bound) {
        return;
    }
    bound = true;
    if (engine::Button* pressed = button.Get()) {
        pressed->OnClick.Subscribe(*this, [this] {
            AudioService::PlaySound(AudioKey::UI_Button_Special);
            engine::Haptics::Play(engine::HapticImpulse::Light);
            OnButtonPressed.Raise();
        });
    }
}

void ModifiersRerollButton::Show(bool show) {
    // Bound here because Init also goes through Show, so either entry leaves the button wired.
    Bind();
    Object().SetActive(show);
}

bool ModifiersRerollButton::IsShown() const {
    return Object().IsActiveInScene();
}

void ModifiersRerollButton::Init(bool isButtonEnabled, bool isTicketsAvailable) {
    Show(isButtonEnabled);
    UpdateAdsText(isTicketsAvailable);
}

void ModifiersRerollButton::UpdateAdsText(bool isTicketsAvailable) {
    ShowObject(ticketIcon.Get(), isTicketsAvailable);
    ShowObject(adsIcon.Get(), !isTicketsAvailable);
}
