#pragma once
// ProgressBar: a fill bar in the world or on a screen (the water trash can's, the cloth drop's):
// a canvas group that fades the whole bar, the fill picture and a changeable background picture.
//
// It starts faded out: when it wakes the content fades to alpha 0 over 1 s. Show and Hide fade
// it to 1 or 0 over 1 s (game time). Setup(cur, min, max) keeps the range and puts the fill at
// once at cur's place in it (Remap: clamped to 0..1; an empty range gives 0). UpdateValue stops
// a running fill animation and animates the fill to the value's place in the kept range over
// 0.5 s. ChangeBG replaces the background picture's sprite (null clears it). Missing parts are
// skipped: a bar without content does not fade, one without a fill keeps only its range.
//
//   { "type": "ProgressBar", "fields": { "content": { "ref": "Content" },
//     "fillImage": { "ref": "Fill" }, "changedBGImage": { "ref": "Background" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class ProgressBar final : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float FillSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> changedBGImage;

    void OnWake() override;

    void Setup(float curValue, float min, float max);
    void UpdateValue(float value);
    void Show();
    void Hide();
    void ChangeBG(engine::AssetRef<engine::Texture> sprite);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The fill's place the last Setup or UpdateValue aimed at (0..1).
    float TargetFill() const { return targetFill; }

private:
    void FadeTo(float alpha);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float targetFill = 0.0f;
};
RECORD_FIELDS(ProgressBar, content, fillImage, changedBGImage);
