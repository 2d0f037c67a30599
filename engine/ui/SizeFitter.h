#pragma once
// SizeFitter: sizes its object's rectangle to what its children take along one axis, so that a
// list's rectangle (the content of a scroll view) grows with its rows. The extent is the sum of
// the counted children's sizes along the axis and the spacing between neighbours, counted the way
// the LayoutGroup on the same object counts them (active children with a RectTransform; their
// scale when the group uses child scale; its spacing). Without a group beside it, every active
// child with a rectangle counts, unscaled and without spacing. The other axis is left alone.
//
// Nothing changes until Fit() is called: at its start, each time it is switched on again, and
// through LayoutGroup::RebuildNow. Switched off, RebuildNow leaves the size as it stands.
// FitCount() counts the fits. Without a RectTransform on its object a fit changes nothing.
//
//   { "type": "SizeFitter", "fields": { "axis": 0 } }   (axis: 0 vertical, 1 horizontal)

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class SizeFitter final : public Component {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;

    void OnStart() override {
        started = true;
        Fit();
    }
    void OnEnabled() override {
        if (started) {
            Fit();
        }
    }

    void Fit();
    int FitCount() const { return fitCount; }

    FIELDS_FRIEND(SizeFitter);

private:
    int fitCount = 0;
    bool started = false;
};
RECORD_FIELDS(SizeFitter, axis);

} // namespace engine
