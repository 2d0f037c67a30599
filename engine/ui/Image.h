#pragma once
// Image: a picture on screen. Nothing is drawn; the sprite, how much of it is filled and its tint
// are kept so that game code and tests can read what a screen would show.
//
// The sprite is a Texture asset (engine/render): the one picture type the content knows.

#include "engine/content/ContentFolder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"

#include <utility>

namespace engine {

class Image final : public Component {
public:
    // Null when no sprite is set (an empty, tinted rectangle).
    const AssetRef<Texture>& Sprite() const { return sprite; }
    void SetSprite(AssetRef<Texture> value) { sprite = std::move(value); }

    // The filled share of a radial or bar image, always within 0..1 (also when a content file
    // wrote a value outside it). Setting clamps; NaN counts as 0, an empty bar.
    float FillAmount() const;
    void SetFillAmount(float value);

    // Multiplies the sprite; white (the default) shows it as it is. Stored as given: fades write
    // the alpha directly.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // How far the picture has dissolved: 0 shows it whole, 1 has dissolved it away. Always within
    // 0..1; setting clamps, NaN counts as 0. Tweens drive it through DissolveTo (UiTweens.h).
    float Dissolve() const;
    void SetDissolve(float value);

    // Whether the picture takes touches (a tap on it stops there instead of reaching what lies
    // behind it); a background that should only catch touches while a list is open switches it.
    bool TakesTouches() const { return takesTouches; }
    void SetTakesTouches(bool value) { takesTouches = value; }

    FIELDS_FRIEND(Image);

private:
    AssetRef<Texture> sprite;
    float fillAmount = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float dissolve = 0.0f;
    bool takesTouches = true;
};
RECORD_FIELDS(Image, sprite, fillAmount, color, dissolve, takesTouches);

} // namespace engine
