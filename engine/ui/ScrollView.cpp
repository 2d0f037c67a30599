#include "engine/ui/ScrollView.h"

#include "engine/ui/UnitRange.h"

namespace engine {

using ui_detail::ClampUnit;

glm::vec2 ScrollView::NormalizedPosition() const {
    // The field is bound directly by content files and clones: clamp on the way out too.
    return {ClampUnit(normalizedPosition.x), ClampUnit(normalizedPosition.y)};
}

void ScrollView::MoveTo(glm::vec2 value) {
    const glm::vec2 before = NormalizedPosition();
    normalizedPosition = {ClampUnit(value.x), ClampUnit(value.y)};
    if (normalizedPosition != before) {
        OnPositionChanged.Raise(normalizedPosition);
    }
}

void ScrollView::SetNormalizedPosition(glm::vec2 value) {
    MoveTo(value);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    MoveTo({value, NormalizedPosition().y});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    MoveTo({NormalizedPosition().x, value});
}

} // namespace engine
