/*
 * Clamps alpha on write and again on read, since bound fields bypass the setter.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UnitRange.h"

namespace engine {

using ui_detail::ClampUnit;

float CanvasGroup::Alpha() const {
    return ClampUnit(alpha);
}

void CanvasGroup::SetAlpha(float value) {
    alpha = ClampUnit(value);
}

} // namespace engine
