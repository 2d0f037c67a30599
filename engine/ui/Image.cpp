/*
 * Fill and dissolve shares are clamped when set and again when read, because content loading
 * writes the fields without the setters.
 */
#include "engine/ui/Image.h"
#include "engine/ui/UnitRange.h"

namespace engine {

using ui_detail::ClampUnit;

float Image::FillAmount() const {
    return ClampUnit(fillAmount);
}

void Image::SetFillAmount(float value) {
    fillAmount = ClampUnit(value);
}

float Image::Dissolve() const {
    return ClampUnit(dissolve);
}

void Image::SetDissolve(float value) {
    dissolve = ClampUnit(value);
}

} // namespace engine
