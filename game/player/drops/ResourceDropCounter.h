#pragma once
// ResourceDropCounter: the floating "+N" with a resource icon shown above the hero or an object
// when resources drop, are looted or crafted. It comes from the object pool: Setup fades it in,
// AddValue / UpdateValue change the number (shaking it), Hide fades it out and gives it back.
// A pooled instance keeps its fields from its last use, so Setup sets everything a use shows.
//
// Shakes: a new value first completes the running shake (so the text is back at rest) and then
// starts its own; two shakes never stack, so the text always comes back to its rest pose.
//
//   { "type": "ResourceDropCounter", "fields": { "content": "Content", "text": "Content/Text",
//       "resourceImage": "Content/Icon", "textFormat": "+{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec3.hpp>

#include <string>

class ResourceDropCounter final : public engine::Component {
public:
    static constexpr float FadeDuration = 0.5f;
    // How far below its place the content starts, and how far it rises when hidden.
    static constexpr float RiseDistance = 1.0f;
    static constexpr float ReturnDelay = 0.1f;
    static constexpr float ShakeDuration = 0.5f;
    static constexpr float RotationShakeStrength = 20.0f;
    static constexpr float ScaleShakeStrength = 0.2f;
    static constexpr float ShakeVibrato = 10.0f;
    static constexpr float ShakeRandomness = 90.0f;

    int visualizeResourseType = 0;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> text;
    // One placeholder ("{}" or "{0}") for the whole number; the format overloads of Setup replace
    // it.
    std::string textFormat = "{0}";
    engine::Ref<engine::Image> resourceImage;
    bool isShakeEnabled = true;
    int value = 0;
    engine::Sequence shakeSequence;

    void Setup(int type, int startValue);
    void Setup(int type, glm::vec3 position, int startValue);
    void Setup(int type, const std::string& format, int startValue);
    void Setup(int type, const std::string& format, glm::vec3 position, int startValue);

    void AddValue(int amount) { UpdateValue(value + amount); }
    void UpdateValue(int newValue);
    // Fades out while rising one unit, then deactivates and goes back to the pool 0.1 s later (an
    // instance made outside the pool is destroyed instead).
    void Hide();

    // The text for a value; a format the formatter refuses shows the bare number.
    static std::string FormatValue(const std::string& format, int value);

    void OnDestroyed() override;

    FIELDS_FRIEND(ResourceDropCounter);

private:
    void Show(int type, int startValue);
    void FadeTo(float alpha);
    void Redraw();
    void Shake();
};
RECORD_FIELDS(ResourceDropCounter, content, text, textFormat, resourceImage, isShakeEnabled);
