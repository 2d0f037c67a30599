#pragma once
// The 0..1 range of alphas and fill amounts.

namespace engine::ui_detail {

// Written so that NaN fails the first comparison and lands on 0.
inline float ClampUnit(float value) {
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}

} // namespace engine::ui_detail
