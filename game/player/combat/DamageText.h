#pragma once
// DamageText: the floating number of one hit. Pops in with an overshoot, rises 0.3 units, then
// shrinks and fades out and goes back to the object pool it came from (an instance made outside
// the pool is destroyed instead). A pooled instance keeps its fields from its last use, so Setup
// sets everything a use shows.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <string>

class DamageText final : public engine::Component {
public:
    static constexpr float PopDuration = 0.5f;
    static constexpr float PopFadeDuration = 0.3f;
    static constexpr float RiseDistance = 0.3f;
    static constexpr float RiseDuration = 0.5f;
    static constexpr float HideDuration = 0.5f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> damagetext;
    // One placeholder ("{}" or "{0}") for the whole number, e.g. "-{0}".
    std::string damagetextFormat = "{0}";
    engine::Color defaultTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color criticalTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    float defaultTextScale = 1.0f;
    float criticalTextScale = 1.5f;
    // Shown only for critical hits.
    engine::Ref<engine::SceneObject> criticalDamageIcon;

    void Setup(float damage, bool isCriticalDamage);

    // The text shown for a damage: the format filled with the damage rounded to the nearest whole
    // number (halves away from zero). A format the formatter refuses shows the bare number.
    static std::string FormatDamage(const std::string& format, float damage);

    FIELDS_FRIEND(DamageText);

private:
    void TextAnimation(bool isCriticalDamage);
    void Finish();
};
RECORD_FIELDS(DamageText, content, damagetext, damagetextFormat, defaultTextColor,
              criticalTextColor, defaultTextScale, criticalTextScale, criticalDamageIcon);
