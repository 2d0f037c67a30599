/*
 * Animates a map marker made of a skull sprite and a text label, either of which may be absent.
 * Waking stores the skull's authored scale and shrinks it to zero; showing and preparing a capture
 * scale both parts to that stored value, so waking must come first. Capturing enlarges, fades and
 * shakes the skull while the text fades and a sound plays.
 */
#include "game/map_travel/tiles/BossMarker.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"

namespace {

// The sprite is looked up again at each step, so a fade that outlives it does nothing.
engine::Tween FadeSprite(engine::SpriteView& view, float to, float seconds) {
    engine::Ref<engine::SpriteView> held(view);
    return engine::Tweens::Value<float>([held] { return held ? held->Tint().a : 0.0f; },
                                        [held](const float& a) {
                                            if (engine::SpriteView* v = held.Get()) {
                                                engine::Color c = v->Tint();
                                                c.a = a;
                                                v->SetTint(c);
                                            }
                                        },
                                        to, seconds)
        .SetTarget(view);
}

engine::Tween FadeText(engine::TextLabel& label, float to, float seconds) {
    engine::Ref<engine::TextLabel> held(label);
    return engine::Tweens::Value<float>([held] { return held ? held->Alpha() : 0.0f; },
                                        [held](const float& a) {
                                            if (engine::TextLabel* l = held.Get()) {
                                                l->SetAlpha(a);
                                            }
                                        },
                                        to, seconds)
        .SetTarget(label);
}

} // namespace

void BossMarker::OnWake() {
    if (engine::SpriteView* skull = sprite.Get()) {
        // Only x is kept, so the skull is expected to have a uniform scale. It must be read before
        // the next line sets it to zero.
        startSpriteScale = skull->GetTransform().LocalScale().x;
        skull->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
}

// Both parts grow to the same value, the one taken from the skull.
void BossMarker::ScaleBoth(float to, float seconds) {
    if (engine::SpriteView* skull = sprite.Get()) {
        engine::ScaleTo(skull->GetTransform(), to, seconds).SetEase(engine::Ease::OutBack);
    }
    if (engine::TextLabel* label = text.Get()) {
        engine::ScaleTo(label->GetTransform(), to, seconds).SetEase(engine::Ease::OutBack);
    }
}

void BossMarker::Show() {
    if (engine::TextLabel* label = text.Get()) {
        label->Object().SetActive(true);
    }
    ScaleBoth(startSpriteScale, 0.5f);
    if (engine::SpriteView* skull = sprite.Get()) {
        // Capture leaves the skull at zero alpha, so scaling alone would not make it visible
        // again.
        engine::Color c = skull->Tint();
        c.a = 1.0f;
        skull->SetTint(c);
    }
}

// The kill comes before the reset, or a scale tween still running from Show would bring the part
// back.
void BossMarker::Hide() {
    for (engine::Transform* part :
         {sprite ? &sprite->GetTransform() : nullptr, text ? &text->GetTransform() : nullptr}) {
        if (part != nullptr) {
            engine::Tweens::KillTarget(*part);
            part->SetLocalScale(glm::vec3(0.0f));
        }
    }
}

// The same target as Show, reached in 0.15 instead of 0.5 seconds, without touching alpha or
// activation.
void BossMarker::PrepareToCapture() {
    ScaleBoth(startSpriteScale, 0.15f);
}

void BossMarker::Capture(const engine::EaseCurve& scaleCurva) {
    if (engine::SpriteView* skull = sprite.Get()) {
        engine::Transform& t = skull->GetTransform();
        // Relative to the current scale: a skull at 0.5 grows to 1.0 while it fades over the same
        // second. The text is gone in half that time.
        engine::ScaleTo(t, t.LocalScale() * 2.0f, 1.0f).SetEase(scaleCurva);
        FadeSprite(*skull, 0.0f, 1.0f).SetEase(engine::Ease::OutQuint);
        engine::ShakePosition(t, 1.0f, engine::Strength(0.01f, 20.0f, 90.0f, true));
    }
    if (engine::TextLabel* label = text.Get()) {
        FadeText(*label, 0.0f, 0.5f);
    }
    AudioService::PlaySound(AudioKey::Map_Skull_Dissapear);
}
