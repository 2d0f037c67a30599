#pragma once
// FastResourceUIPart: one row of the head-up display's resource strip (FastResourcePanel): the
// resource's icon and its count in the row's format. The panel clones rows from a template and
// decides which may show (IsCanShow); a row decides by its count whether it shows.
//
// - Setup(type, count): the type's icon from the resource catalogue, UpdateCount(count), then the
//   row is allowed to show (so a row set up with a count shows only at its next count change).
// - UpdateCount(value): a running text shake is finished and the count's other animations
//   stopped; the text becomes the format with the short big-number form ("999", "1.5k", "2.0m";
//   negative counts plainly); the text shakes in place for 0.5 s (strength 1, vibrato 10,
//   randomness 90, fading out; drawn from the presentation source, so a count change never
//   moves a draw of play); then the row hides at 0 or below and shows otherwise.
// - Show: only when allowed and not shown: scales to 1 over 0.5 s (out-back), marked shown at
//   once. Hide: scales to 0 over 0.5 s (in-back), marked not shown. While either runs, every
//   tenth frame (frame count a multiple of 10) asks the parent for an immediate layout rebuild.
// - CheckToShow(value): hides at 0 or below, shows otherwise.
//
// Without a catalogue the icon stays as it is (logged once); a format the formatter refuses
// shows the bare number.
//
//   { "type": "FastResourceUIPart", "fields": { "resourceImage": { "ref": "row-icon" },
//     "countText": { "ref": "row-count" }, "countTextFormat": "{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>

class FastResourceUIPart final : public engine::Component {
public:
    static constexpr float ScaleSeconds = 0.5f;
    static constexpr float ShakeSeconds = 0.5f;

    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> countText;
    std::string countTextFormat = "{0}";

    void OnDestroyed() override;

    void Setup(int type, int count);
    void UpdateCount(int value);
    void Show();
    void Hide();
    void CheckToShow(int value);

    bool IsCanShow() const { return isCanShow; }
    void SetIsCanShow(bool value) { isCanShow = value; }
    bool IsShowed() const { return isShowed; }
    int ResourceType() const { return resourceType; }
    int Count() const { return count; }

    FIELDS_FRIEND(FastResourceUIPart);

private:
    void ScaleTo(float target, bool show);

    int resourceType = 0;
    int count = 0;
    bool isShowed = false;
    bool isCanShow = false;
    engine::Tween shake;
    engine::Tween scale;
};
RECORD_FIELDS(FastResourceUIPart, resourceImage, countText, countTextFormat);
