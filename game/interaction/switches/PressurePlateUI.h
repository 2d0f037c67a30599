#pragma once
// PressurePlateUI: the small panel over a pressure plate that shows the weight on it against the
// weight it needs.
//
// UpdateWeight(cur, max): the text is weightTextFormat with the two weights in their shortest
// form ("{0}/{1}" with 2 and 2.5 reads "2/2.5"); the text's and the image's colours go over 1 s
// to weightTextDoneColor when cur >= max and to white otherwise (a running colour change is
// replaced). A format that cannot take two numbers is said once; the text then shows "cur/max".
// ShowUI and HideUI stop a running fade and fade the content to 1 or 0 over 0.5 s.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class CanvasGroup;
class Image;
class TextLabel;
} // namespace engine

class PressurePlateUI final : public engine::Component {
public:
    static constexpr float FadeTime = 0.5f;
    static constexpr float ColorTime = 1.0f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> weightText;
    engine::Ref<engine::Image> weightImage;
    std::string weightTextFormat = "{0}/{1}";
    engine::Color weightTextDoneColor{0.0f, 1.0f, 0.0f, 1.0f};

    void UpdateWeight(float curWeight, float maxWeight);
    void ShowUI() { FadeContent(1.0f); }
    void HideUI() { FadeContent(0.0f); }
    // Fades to `alpha` over FadeTime after stopping a running fade (what ShowUI and HideUI do).
    void FadeContent(float alpha);

    // A weight in its shortest form: 2, 2.5, 0.1.
    static std::string ShortestWeight(float weight);

    FIELDS_FRIEND(PressurePlateUI);

private:
    engine::Tween fadeTween;
    engine::Tween colorTween;
};
RECORD_FIELDS(PressurePlateUI, content, weightText, weightImage, weightTextFormat,
              weightTextDoneColor);
