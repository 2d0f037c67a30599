/*
 * Number and text helpers that work on their arguments alone and keep nothing between calls, so
 * they can be called in any order. The int Remap goes through the float one and then brings the
 * result back into int range. The count text picks its unit first and leaves the rounding to
 * OneDecimal, which works in whole tenths.
 */
#include "game/foundation/tools/SimpleTypeExtentions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// `value` / `unit` with one decimal, rounded half up, as text: 1260 / 1000 gives "1.3".
std::string OneDecimal(std::int64_t value, std::int64_t unit) {
    // Adding half a unit before dividing rounds half up: 1260 with unit 1000 gives (12600 + 500) /
    // 1000 = 13 tenths. In 32 bits, value * 10 would overflow for counts above about 214 million.
    std::int64_t tenths = (value * 10 + unit / 2) / unit;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

float SimpleTypeExtentions::Remap(float Value, float oldMin, float oldMax, float newMin,
                                  float newMax) {
    float position = 0.0f;
    // Equal bounds would divide by zero, so position stays 0.
    if (oldMin != oldMax) {
        position = std::clamp((Value - oldMin) / (oldMax - oldMin), 0.0f, 1.0f);
    }
    return newMin + (newMax - newMin) * position;
}

int SimpleTypeExtentions::Remap(int Value, int oldMin, int oldMax, int newMin, int newMax) {
    const float mapped =
        Remap(static_cast<float>(Value), static_cast<float>(oldMin), static_cast<float>(oldMax),
              static_cast<float>(newMin), static_cast<float>(newMax));
    // The int limits have no float of their own: INT_MAX rounds up to 2^31, which no int holds,
    // and converting it would be undefined. Clamped in double, where both limits are exact.
    const double clamped = std::clamp(static_cast<double>(mapped),
                                      static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(clamped);
}

bool SimpleTypeExtentions::InRange(float Value, float num1, float num2) {
    return Value >= std::min(num1, num2) && Value <= std::max(num1, num2);
}

std::string SimpleTypeExtentions::FormatIntToBigNumber(int Value) {
    if (Value < 1000) {
        return std::to_string(Value);
    }
    if (Value < 1000000) {
        return OneDecimal(Value, 1000) + "k";
    }
    return OneDecimal(Value, 1000000) + "m";
}

int SimpleTypeExtentions::FormatToNumber(int Value, int formatNumber) {
    if (formatNumber == 0 || Value <= formatNumber) {
        return Value;
    }
    return Value / formatNumber * formatNumber;
}

int SimpleTypeExtentions::AddClamped(int a, int b, bool* clamped) {
    // Two ints cannot overflow in 64 bits: INT_MAX + 1 sums to 2147483648, is kept as 2147483647,
    // and clamped reads true.
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    const long long low = std::numeric_limits<int>::min();
    const long long high = std::numeric_limits<int>::max();
    const long long kept = std::clamp(sum, low, high);
    if (clamped != nullptr) {
        *clamped = kept != sum;
    }
    return static_cast<int>(kept);
}

std::string SimpleTypeExtentions::FillFormat(std::string_view format,
                                             std::initializer_list<std::string> values) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The length test runs before format[i + 2] is read, so a '{' near the end is copied as
        // plain text.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            format[i + 1] >= '0' && format[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(format[i + 1] - '0');
            if (index < values.size()) {
                out += *(values.begin() + index);
                // With the loop's own step this passes all three characters. Inserted text is not
                // scanned again, so a value containing "{1}" stays literal.
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
