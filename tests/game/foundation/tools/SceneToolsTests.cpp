// The number utilities and the cached enumeration names.

#include "game/foundation/tools/EnumExtensions.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The two ranges are given by their ends, and either may run downwards.
struct FloatRemapCase {
    float value, oldMin, oldMax, newMin, newMax, expected;
};

TEST(SimpleTypeRemap, FloatsAreClampedToTheOldRangeAndMappedLinearly) {
    // The share of the old range is applied to the new one. For the reversed old range, (12 - 20)
    // / (10 - 20) = 0.8 gives 80; for the reversed new range, 0.2 of the way from 100 to 0 gives
    // 80 as well. An empty old range would divide by zero, so it has its own result.
    const std::vector<FloatRemapCase> cases = {
        {15, 10, 20, 0, 100, 50},  // the middle
        {25, 10, 20, 0, 100, 100}, // above: clamped
        {5, 10, 20, 0, 100, 0},    // below: clamped
        {10, 10, 20, 0, 100, 0},   // the lower bound
        {20, 10, 20, 0, 100, 100}, // the upper bound
        {12, 20, 10, 0, 100, 80},  // reversed old range
        {12, 10, 20, 100, 0, 80},  // reversed new range
        {-5, -10, 0, 0, 1, 0.5f},  // negative old range
        {3, 10, 20, -4, -2, -4},   // negative new range, clamped
        {7, 5, 5, 3, 9, 3},        // empty old range: newMin
        {1, 0, 4, 2, 2, 2},        // empty new range
        {0.25f, 0, 1, 0, 0.5f, 0.125f},
    };
    for (const FloatRemapCase& c : cases) {
        // This comparison allows the last few bits to differ, as the division and the scaling both
        // round.
        EXPECT_FLOAT_EQ(
            SimpleTypeExtentions::Remap(c.value, c.oldMin, c.oldMax, c.newMin, c.newMax),
            c.expected)
            << "Remap(" << c.value << ", " << c.oldMin << ", " << c.oldMax << ", " << c.newMin
            << ", " << c.newMax << ")";
    }
}

struct IntRemapCase {
    int value, oldMin, oldMax, newMin, newMax, expected;
};

// Cutting differs from rounding down for negative results: -2.5 becomes -2, not -3.
TEST(SimpleTypeRemap, IntegersAreComputedInFloatsAndCutTowardsZero) {
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    // In the rows with both limits the span is about 2^32, which does not fit an int, so the
    // subtraction has to be done in floats too. INT_MIN is exactly -2^31 as a float and comes back
    // unchanged.
    const std::vector<IntRemapCase> cases = {
        {15, 10, 20, 0, 100, 50},
        {25, 10, 20, 0, 100, 100},
        {-3, 10, 20, 0, 100, 0},
        {1, 0, 3, 0, 10, 3},     // 3.33
        {2, 0, 3, 0, 10, 6},     // 6.67, cut, not rounded
        {15, 10, 20, 0, -5, -2}, // -2.5 cut towards zero
        {1, 0, 3, 0, -10, -3},   // -3.33
        {4, 4, 4, 7, 9, 7},      // empty old range
        {5, 0, 10, 10, 0, 5},    // reversed new range
        // The int limits are not floats: INT_MAX becomes 2^31, one past it, and is clamped back.
        {10, 0, 10, 0, intMax, intMax},
        {0, 0, 10, intMax, intMin, intMax},
        {3, 3, 3, intMax, 0, intMax},
        {10, 0, 10, 0, intMin, intMin},
        {intMax, intMin, intMax, intMin, intMax, intMax},
    };
    for (const IntRemapCase& c : cases) {
        EXPECT_EQ(SimpleTypeExtentions::Remap(c.value, c.oldMin, c.oldMax, c.newMin, c.newMax),
                  c.expected)
            << "Remap(" << c.value << ", " << c.oldMin << ", " << c.oldMax << ", " << c.newMin
            << ", " << c.newMax << ")";
    }
}

struct InRangeCase {
    float value, num1, num2;
    bool expected;
};

// The two numbers are bounds in any order: -3 lies between -1 and -5, and equal bounds admit just
// that one value.
TEST(SimpleTypeInRange, BothBoundsAreIncludedInEitherOrder) {
    // Any ordering comparison with NaN is false, so a NaN value lies in no range and a NaN bound
    // makes a range that holds nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<InRangeCase> cases = {
        {5, 10, 0, true},    {10, 0, 10, true},       {0, 0, 10, true},
        {0, 10, 0, true},    {10.001f, 0, 10, false}, {-0.001f, 10, 0, false},
        {5, 5, 5, true},     {5.001f, 5, 5, false},   {-3, -1, -5, true},
        {-6, -1, -5, false}, {nan, 0, 10, false},     {5, nan, 10, false},
    };
    for (const InRangeCase& c : cases) {
        EXPECT_EQ(SimpleTypeExtentions::InRange(c.value, c.num1, c.num2), c.expected)
            << "InRange(" << c.value << ", " << c.num1 << ", " << c.num2 << ")";
    }
}

struct BigNumberCase {
    int value;
    std::string expected;
};

// The suffix is chosen by the size of the number and there is none above m, so INT_MAX is shown
// with 2147.5 in front. Negative numbers never reach a suffix.
TEST(SimpleTypeFormat, BigNumbersUseOneRoundedDecimalWithKOrM) {
    // 1250 tells the rounding modes apart: half up gives 1.3, while rounding a half to the even
    // digit would give 1.2.
    const std::vector<BigNumberCase> cases = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1500, "-1500"}, // below 1000: the whole number
        {1000, "1.0k"},
        {1049, "1.0k"},
        {1050, "1.1k"}, // half up
        {1250, "1.3k"},
        {1260, "1.3k"},
        {12345, "12.3k"},
        {999949, "999.9k"},
        {999950, "1000.0k"}, // the band is chosen before rounding
        {999999, "1000.0k"},
        {1000000, "1.0m"},
        {2500000, "2.5m"},
        {2549999, "2.5m"},
        {2550000, "2.6m"},
        {INT_MAX, "2147.5m"},
    };
    for (const BigNumberCase& c : cases) {
        EXPECT_EQ(SimpleTypeExtentions::FormatIntToBigNumber(c.value), c.expected)
            << "FormatIntToBigNumber(" << c.value << ")";
    }
}

struct ToNumberCase {
    int value, formatNumber, expected;
};

TEST(SimpleTypeFormat, ToNumberRoundsDownToAMultipleOnlyAboveTheStep) {
    // Above the step the result is the whole-number quotient times the step: 250 / 7 = 35 gives
    // 245, and 150 / -100 = -1 gives 100. "Above" compares signed values, so -50 is above -100 and
    // becomes 0, while -250 is not and stays. A step of zero has to be caught before the division.
    const std::vector<ToNumberCase> cases = {
        {1234, 100, 1200},
        {80, 100, 80},
        {100, 100, 100}, // not above: unchanged
        {101, 100, 100},
        {199, 100, 100},
        {250, 7, 245},
        {1234, 1, 1234},
        {-1234, 100, -1234}, // not above: unchanged
        {-50, -100, 0},
        {-150, -200, 0}, // negative results round towards zero
        {-250, -100, -250},
        {150, -100, 100},
        {5, 0, 5}, // no step: unchanged
        {INT_MAX, 1000, 2147483000},
    };
    for (const ToNumberCase& c : cases) {
        EXPECT_EQ(SimpleTypeExtentions::FormatToNumber(c.value, c.formatNumber), c.expected)
            << "FormatToNumber(" << c.value << ", " << c.formatNumber << ")";
    }
}

// An enumeration that counts how often its names are computed.
enum class TestKeys { Idle = 0, Run = 1, MelleeAttack = 10 };
// Shared by the tests that name a TestKeys value, so a test that counts has to reset it first.
int namesComputed = 0;

// The cache's header comes before this function, so the template finds it through the namespace of
// its argument. It has to stay in the same namespace as the enumeration.
std::string_view EnumName(TestKeys key) {
    ++namesComputed;
    switch (key) {
    case TestKeys::Idle:
        return "Idle";
    case TestKeys::Run:
        return "Run";
    case TestKeys::MelleeAttack:
        return "MelleeAttack";
    }
    // Reached only for a value that is not one of the enumerators.
    return "Unknown";
}

enum class OtherKeys { Idle = 0 };
// A different text for the same numeric value 0, so that a mix-up of the two enumerations would
// show.
std::string_view EnumName(OtherKeys /*key*/) {
    return "OtherIdle";
}

TEST(EnumExtensions, ToStringCachedNamesEachKeyOnceAndReturnsTheSameTextObject) {
    namesComputed = 0;
    // The table lasts for the whole process, and the test below adds Idle to it. Comparing with
    // the count before keeps this test independent of which one runs first; Run and MelleeAttack
    // are named here only.
    const std::size_t before = EnumExtensions::CachedCount<TestKeys>();
    const std::string& run = EnumExtensions::ToStringCached(TestKeys::Run);
    EXPECT_EQ(run, "Run");
    EXPECT_EQ(namesComputed, 1);

    const std::string& again = EnumExtensions::ToStringCached(TestKeys::Run);
    EXPECT_EQ(&again, &run) << "the same text object";
    EXPECT_EQ(namesComputed, 1) << "computed once per key";

    // A second key with a gap before its value: 10 follows 1, and the table still grows by one
    // entry.
    const std::string& attack = EnumExtensions::ToStringCached(TestKeys::MelleeAttack);
    EXPECT_EQ(attack, "MelleeAttack");
    EXPECT_NE(&attack, &run);
    EXPECT_EQ(namesComputed, 2);
    // Callers may hold on to the reference, so adding a key must not relocate the texts already
    // stored.
    EXPECT_EQ(&EnumExtensions::ToStringCached(TestKeys::Run), &run)
        << "a later key does not move an earlier one";
    EXPECT_EQ(EnumExtensions::CachedCount<TestKeys>(), before + 2);
}

TEST(EnumExtensions, EachEnumerationHasItsOwnTable) {
    // Both Idle keys have the value 0. One table shared by number would answer the second call
    // with the text of the first.
    EXPECT_EQ(EnumExtensions::ToStringCached(OtherKeys::Idle), "OtherIdle");
    EXPECT_EQ(EnumExtensions::ToStringCached(TestKeys::Idle), "Idle");
    // An absolute count works here because this is the only place that caches an OtherKeys value.
    EXPECT_EQ(EnumExtensions::CachedCount<OtherKeys>(), 1u);
}

} // namespace
