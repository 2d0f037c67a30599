#pragma once
// RectTransform: the screen rectangle of a user-interface object, beside its Transform (which
// still carries its scale and rotation, so scale and shake tweens work on widgets unchanged).
//
// Units are screen pixels (ScreenSpace). The anchored position is the pivot's offset from the
// anchor the layout gives the widget; with no layout yet, that anchor is the parent rectangle's
// centre. Size is the rectangle's width and height; the pivot is the point of the rectangle,
// from (0, 0) bottom left to (1, 1) top right, that the anchored position places.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform final : public Component {
public:
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }

    glm::vec2 Size() const { return size; }
    void SetSize(glm::vec2 value) { size = value; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }

    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value) { pivot = value; }

    // The rectangle's bottom-left and top-right corners relative to the anchor.
    glm::vec2 Min() const { return anchoredPosition - size * pivot; }
    glm::vec2 Max() const { return Min() + size; }
    // Whether a point relative to the anchor lies inside or on the rectangle.
    bool Contains(glm::vec2 point) const;

    FIELDS_FRIEND(RectTransform);

private:
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};
RECORD_FIELDS(RectTransform, anchoredPosition, size, pivot);

} // namespace engine
