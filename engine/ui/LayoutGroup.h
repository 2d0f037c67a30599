#pragma once
// LayoutGroup: lines up the rectangles of its object's direct children along one axis, in sibling
// order, with a fixed spacing between neighbours. Rows of a list and figures of a counter use it.
//
// A vertical group stacks from its own top edge downwards; a horizontal one from its left edge to
// the right. On the other axis every child is centred. A child counts only while its object is
// active (in itself) and carries a RectTransform; the others are skipped and keep their place, so
// switching a row off closes its gap at the next rebuild. With useChildScale, a child's extent
// along the axis is its size times its local scale on that axis (a row shrinking to scale 0 takes
// no room); without it, scale is ignored.
//
// Nothing moves until Rebuild() is called: at the group's start, each time it is switched on
// again, and whenever a caller asks (after adding, removing or re-ordering children, or on each
// step of a size animation). RebuildCount() counts the rebuilds so that callers and tests can see
// one happened. The group's own RectTransform gives the edges (none: the edges stand at 0); its
// size is never changed by the group (a SizeFitter beside it does that).
//
// Switched off, the group keeps its children where they stand: RebuildNow skips it (a list that
// adds many rows at once switches its group off, adds them, and switches it on for one rebuild).
// Rebuild() itself always places the children: it is the group's own operation.
//
//   { "type": "LayoutGroup", "fields": { "axis": 1, "spacing": 8 } }   (axis: 0 vertical, 1
//   horizontal)

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

#include <cstddef>

namespace engine {

class LayoutGroup final : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    bool useChildScale = false;

    void OnStart() override {
        started = true;
        Rebuild();
    }
    // Back on after being switched off: the children are placed afresh.
    void OnEnabled() override {
        if (started) {
            Rebuild();
        }
    }

    // Places every counted child now.
    void Rebuild();
    int RebuildCount() const { return rebuildCount; }
    // The children placed by the last rebuild.
    std::size_t LaidOutCount() const { return laidOut; }

    // Rebuilds the group on that object, if it has one; false otherwise.
    static bool RebuildOn(class SceneObject& object);
    // The immediate rebuild of a list: on that object, the SizeFitter fits (when there is one and
    // it is enabled) and then the group rebuilds (when there is one and it is enabled). Counts one
    // in ImmediateRebuildCount() whenever something was rebuilt; false when nothing was.
    static bool RebuildNow(class SceneObject& object);
    // Immediate rebuilds made since the process started (every object): a list that asks for one
    // per frame of an animation shows up here.
    static long ImmediateRebuildCount();

    FIELDS_FRIEND(LayoutGroup);

private:
    int rebuildCount = 0;
    std::size_t laidOut = 0;
    bool started = false;
};
RECORD_FIELDS(LayoutGroup, axis, spacing, useChildScale);

} // namespace engine
