#pragma once
// RegionResourceVisualizePart: one row of the stock panel: a resource's icon and its count.
//
// Initialization(type, count): the icon is the type's catalogue icon, then UpdateCount(count).
// UpdateCount keeps the count, shows countTextFormat with it, and shows the row for a positive
// count, hides it for 0 or less; CheckToHide applies that rule to a value without keeping it.
// Show scales the row to 1 over 0.5 s (out-back), Hide to 0 over 0.5 s (in-back); on every step
// of either the parent's layout group is rebuilt. FastHide stops the animation at scale 0.
// A show or hide toward the state the row is already heading for is not restarted.
//
//   { "type": "RegionResourceVisualizePart", "fields": { "resourceImage": ..., "resourceText":
//     ..., "countTextFormat": "{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>

class RegionResourceVisualizePart final : public engine::Component {
public:
    static constexpr float scaleSeconds = 0.5f;

    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> resourceText;
    std::string countTextFormat = "{0}";

    void Initialization(int resourceType, int newCount);
    void UpdateCount(int newCount);
    void CheckToHide(int value);
    void Show();
    void Hide();
    void FastHide();
    int Count() const { return count; }
    int ResourceType() const { return resourceType; }
    bool IsShown() const { return shown; }

    FIELDS_FRIEND(RegionResourceVisualizePart);

private:
    void ScaleTo(float target, bool show);

    int count = 0;
    int resourceType = 0;
    bool shown = false;
    engine::Tween scaleTween;
};
RECORD_FIELDS(RegionResourceVisualizePart, resourceImage, resourceText, countTextFormat);
