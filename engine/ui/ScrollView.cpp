#include "engine/ui/ScrollView.h"

#include "engine/ui/UnitRange.h"

namespace engine {

using ui_detail::ClampUnit;

glm::vec2 ScrollView::NormalizedPosition() const {
    // The field is bound directly by content files and clones: clamp on the way out too.
    return {ClampUnit(normalizedPosition.x), ClampUnit(normalizedPosition.y)};
}

void ScrollView::SetNormalizedPosition(glm::vec2 value) {
    normalizedPosition = {ClampUnit(value.x), ClampUnit(value.y)};
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    normalizedPosition.x = ClampUnit(value);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    normalizedPosition.y = ClampUnit(value);
}

} // namespace engine
