/*
 * Stores the clamped value, then raises the event only if it moved: setting 1.5 at 1 raises
 * nothing.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/ui/UnitRange.h"

namespace engine {

float ScrollBar::Value() const {
    return ui_detail::ClampUnit(value);
}

void ScrollBar::SetValue(float next) {
    const float before = Value();
    value = ui_detail::ClampUnit(next);
    if (value != before) {
        OnValueChanged.Raise(value);
    }
}

} // namespace engine
