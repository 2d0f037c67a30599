#pragma once
// BossMarker: the skull over a living defence boss's zone on the world map, with a world-space
// text. It remembers the skull's scale (x) when it wakes and then hides it (scale 0); the map
// shows it on the boss zones of the current region that are open or openable and hides it for
// the bosses already shown as killed.
//
// Show: the text's object on, skull and text scale to the remembered scale over 0.5 s
// (out-back), the skull's alpha 1. Hide: their transform animations stopped, both scale 0 at
// once. PrepareToCapture: both scale to the remembered scale over 0.15 s (out-back). Capture
// (the kill shown on the map): the skull doubles its current scale over 1 s along `scaleCurva`,
// fades to 0 over 1 s (out-quint) and shakes for 1 s (strength 0.01, vibrato 20, randomness 90,
// fading out); the text fades to 0 over 0.5 s; the skull-disappear sound plays.
//
//   { "type": "BossMarker", "fields": { "sprite": { "ref": "skull", "component": "SpriteView" },
//     "text": { "ref": "skull-text", "component": "TextLabel" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/ui/TextLabel.h"

class BossMarker final : public engine::Component {
public:
    engine::Ref<engine::SpriteView> sprite;
    engine::Ref<engine::TextLabel> text;

    void OnWake() override;

    void Show();
    void Hide();
    void PrepareToCapture();
    void Capture(const engine::EaseCurve& scaleCurva);

    engine::SpriteView* Sprite() const { return sprite.Get(); }
    float StartSpriteScale() const { return startSpriteScale; }

    FIELDS_FRIEND(BossMarker);

private:
    void ScaleBoth(float to, float seconds);

    float startSpriteScale = 1.0f;
};
RECORD_FIELDS(BossMarker, sprite, text);
