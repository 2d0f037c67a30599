#pragma once
// SimpleTypeExtentions: the game's number utilities. Pure functions, no state.
//
//   Remap(15, 10, 20, 0, 100)      50   (Value's place in the old range, clamped to 0..1, put
//   Remap(25, 10, 20, 0, 100)     100    onto the new range; an empty old range gives newMin)
//   InRange(5, 10, 0)            true   (both bounds included, in either order)
//   FormatIntToBigNumber(1260)  "1.3k"
//   FormatToNumber(1234, 100)     1200
//   FillFormat("{0}:{1}", {"a", "b"}) "a:b"

#include <initializer_list>
#include <string>
#include <string_view>

class SimpleTypeExtentions {
public:
    // Value's position between oldMin and oldMax (clamped to 0..1) mapped linearly onto newMin to
    // newMax. A reversed old or new range works the same way; oldMin == oldMax maps to newMin.
    static float Remap(float Value, float oldMin, float oldMax, float newMin, float newMax);
    // The same computed in floats, the result clamped to the int range and cut towards zero to a
    // whole number (a bound of INT_MAX gives INT_MAX, not the float 2^31 past it).
    static int Remap(int Value, int oldMin, int oldMax, int newMin, int newMax);

    // True when Value lies between the two bounds, both included, in either order (false for NaN).
    static bool InRange(float Value, float num1, float num2);

    // A short count text: below 1000 the whole number ("999", also for negative values); from
    // 1000 to 999,999 thousands with one decimal, rounded half up, and "k" ("1.0k", "1.3k");
    // from 1,000,000 on millions the same way with "m" ("2.5m"). The band is chosen before
    // rounding, so 999,950 reads "1000.0k".
    static std::string FormatIntToBigNumber(int Value);

    // Value rounded down to a multiple of formatNumber when Value is above formatNumber, else
    // Value unchanged. Integer division, so negative results round towards zero. A formatNumber
    // of 0 leaves Value unchanged.
    static int FormatToNumber(int Value, int formatNumber);

    // a + b clamped to the int range instead of overflowing (counters and stored counts come
    // from the store and may sit at the limit); `clamped`, when given, tells whether it had to.
    static int AddClamped(int a, int b, bool* clamped = nullptr);

    // Composite formatting as the editor's formats are written: "{0}", "{1}" and so on (one
    // digit) are replaced by the value of that index; anything else, also a placeholder without
    // a value, stays as it is. Never throws, whatever the editor typed.
    static std::string FillFormat(std::string_view format,
                                  std::initializer_list<std::string> values);
};
