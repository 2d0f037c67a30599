#pragma once
// BlockerInfoResourceNeedUIPart: one row of a resources-needed bubble (BlockerInfoUI): the icon of
// a resource type and its paid and required counts ("12 / 40"). The bubble makes rows from a
// template, so a row's editor fields are the template's.
//
// Once the paid count reaches the required count the three texts fade to fullColor and the
// last-item sound plays; every later report at or above the required count does both again (the
// sound marks each completing batch). Nothing turns a row back: the owner builds fresh rows when
// it sets up a new cost.
//
//   { "type": "BlockerInfoResourceNeedUIPart", "fields": { "resourceImage": { "ref": "icon" },
//     "curCountText": { "ref": "cur" }, "maxCountText": { "ref": "max" },
//     "separatorText": { "ref": "slash" }, "countTextFormat": "{0}" } }

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>

class ResourcesHelpData;

class BlockerInfoResourceNeedUIPart final : public engine::Component {
public:
    static constexpr float FullColorDuration = 0.3f;
    static constexpr engine::Color fullColor{0.3f, 0.8f, 0.3f, 1.0f};

    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> curCountText;
    engine::Ref<engine::TextLabel> maxCountText;
    engine::Ref<engine::TextLabel> separatorText;
    // One placeholder ("{0}" or "{}") for the number text, used for both counts, e.g.
    // "<b>{0}</b>". A format the formatter refuses shows the bare number text.
    std::string countTextFormat = "{0}";

    // A fresh row: `count` required, 0 paid (always plain), the type's icon from the resource
    // catalogue (none when no catalogue is registered).
    void Initialization(int resourceType, int count, bool isForLongSymbols);
    // The paid count; at or above the required count the row turns green and the last-item sound
    // plays where the row stands (only while the row is active in the scene).
    void UpdateCount(int count, bool isForLongSymbols);

    int ResourceType() const { return resourceType; }
    int CurCount() const { return curCount; }
    int MaxCount() const { return maxCount; }

    // A count as a row writes it: plain decimal, or with isForLongSymbols the short form ("1.5k",
    // "2.0m"); then put into the format.
    static std::string CountText(const std::string& format, int count, bool isForLongSymbols);

    FIELDS_FRIEND(BlockerInfoResourceNeedUIPart);

private:
    void AnimateToFullColor();

    int resourceType = 0;
    int curCount = 0;
    int maxCount = 0;
    const ResourcesHelpData* resourcesHelpData = nullptr;
};
RECORD_FIELDS(BlockerInfoResourceNeedUIPart, resourceImage, curCountText, maxCountText,
              separatorText, countTextFormat);
