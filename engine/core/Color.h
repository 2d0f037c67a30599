#pragma once
// A linear RGBA colour with components in 0..1, as content files and records write it:
// {"r":1,"g":0.5,"b":0,"a":1}.

#include "engine/serial/Fields.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    friend bool operator==(const Color&, const Color&) = default;
};
RECORD_FIELDS(Color, r, g, b, a);

} // namespace engine
