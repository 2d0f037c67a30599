#pragma once
// ScrollView: a viewport over a content rectangle that the player drags. Nothing is drawn and no
// drag is routed yet; the scroll position is kept so that screens can set it and tests can read
// where a list stands.
//
// The position is normalised per axis: horizontal 0 is the left end of the content, 1 the right
// end; vertical 0 is the bottom, 1 the top. A new view stands at the top left (0, 1), where a list
// starts. Both axes are always within 0..1: setting clamps, and NaN counts as 0, so a broken
// computation lands on one end of the list instead of outside it.
//
// OnPositionChanged is raised with the new position whenever a setter moves it (a drag would do
// the same); a set that leaves it where it stands raises nothing. A scroll animation
// (ScrollVerticalTo, UiTweens.h) moves it through the setter, so it raises the event at each
// step: a screen that counts the player's scrolling should listen knowing that.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

class ScrollView final : public Component {
public:
    // Editor-set: the rectangle that scrolls (the parent of the list's rows).
    Ref<RectTransform> content;
    // Whether the player may drag along each axis; the position can be set either way.
    bool horizontal = false;
    bool vertical = true;

    Event<glm::vec2> OnPositionChanged;

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    FIELDS_FRIEND(ScrollView);

private:
    void MoveTo(glm::vec2 value);

    glm::vec2 normalizedPosition{0.0f, 1.0f};
};
RECORD_FIELDS(ScrollView, content, horizontal, vertical, normalizedPosition);

} // namespace engine
