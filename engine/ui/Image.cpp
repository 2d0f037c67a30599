#include "engine/ui/Image.h"

namespace engine {

namespace {

// Written so that NaN fails the first comparison and lands on 0.
float ClampUnit(float value) {
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}

} // namespace

float Image::FillAmount() const {
    return ClampUnit(fillAmount);
}

void Image::SetFillAmount(float value) {
    fillAmount = ClampUnit(value);
}

} // namespace engine
