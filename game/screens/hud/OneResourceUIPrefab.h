#pragma once
// OneResourceUIPrefab: one resource cell with a count (an icon and "{0}"-formatted number), as
// the quest panels show a reward. Panels clone it from a template, so its editor fields are the
// template's. The count is written in the short big-number form ("1.5k", "2.0m") when the caller
// asks for long symbols, else as the plain integer; negative counts are written plainly either
// way (the short form only abbreviates from 1000 up).
//
// The icon comes from the resource catalogue by type (none when no catalogue is registered), or
// is the sprite given (the experience cell). A countTextFormat the formatter refuses shows the
// bare number text.
//
//   { "type": "OneResourceUIPrefab", "fields": { "resourceImage": { "ref": "icon" },
//     "countText": { "ref": "count" }, "countTextFormat": "x{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <string>

class OneResourceUIPrefab final : public engine::Component {
public:
    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> countText;
    // One placeholder ("{0}" or "{}") for the number text.
    std::string countTextFormat = "{0}";

    void Initialization(int resourceType, int count, bool isForLongSymbols);
    void Initialization(engine::AssetRef<engine::Texture> resourseSprite, int count,
                        bool isForLongSymbols);
    void UpdateCount(int count, bool isForLongSymbols);

    int CurCount() const { return curCount; }
    // The text the count is shown as (what UpdateCount writes).
    static std::string CountText(const std::string& format, int count, bool isForLongSymbols);

    FIELDS_FRIEND(OneResourceUIPrefab);

private:
    int curCount = 0;
};
RECORD_FIELDS(OneResourceUIPrefab, resourceImage, countText, countTextFormat);
