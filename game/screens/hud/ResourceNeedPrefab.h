#pragma once
// ResourceNeedPrefab: one price cell of a buy panel: the resource's icon from the catalogue and
// the count in the short big-number form (plain below 1000, then "1.5k", "2.0m"). Panels clone it
// from a template, so its editor fields are the template's.
//
//   { "type": "ResourceNeedPrefab", "fields": { "resourceImage": { "ref": "icon" },
//     "resourceText": { "ref": "count" } } }

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

class ResourceNeedPrefab final : public engine::Component {
public:
    // The colour that leaves the count's text colour as it is.
    static constexpr engine::Color keepColor{0.0f, 0.0f, 0.0f, 0.0f};

    engine::Ref<engine::Image> resourceImage;
    engine::Ref<engine::TextLabel> resourceText;

    // Icon of the type (none without a registered catalogue) and the count; the count's text
    // takes `resourceCountColor` unless that is all zero.
    void Setup(int resourceType, int count, engine::Color resourceCountColor);

    int ResourceType() const { return resourceType; }
    int Count() const { return count; }

    FIELDS_FRIEND(ResourceNeedPrefab);

private:
    int resourceType = 0;
    int count = 0;
};
RECORD_FIELDS(ResourceNeedPrefab, resourceImage, resourceText);
