// Floats and doubles: shortest text, bit-exact round trips, and the float range on read.

#include "engine/serial/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace fixtures {

// A single member keeps the written text down to {"value":N}, which the tests build by joining
// strings.
struct FloatBox {
    float value = 0.0f;
};
RECORD_FIELDS(FloatBox, value);

// The member's type decides how many digits are written: a third is 0.33333334 from a float and
// 0.3333333333333333 from a double.
struct DoubleBox {
    double value = 0.0;
};
RECORD_FIELDS(DoubleBox, value);

} // namespace fixtures

namespace {

using namespace fixtures;

// Writes, reads back into a box holding something else, and returns what came back.
float RoundTrip(float value) {
    // 12345 is not among the listed cases, so a read that left the member alone would show up as a
    // mismatch.
    FloatBox read{12345.0f};
    const engine::ReadResult result =
        engine::ReadRecord(engine::WriteRecord(FloatBox{value}), read);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns float.
    EXPECT_TRUE(result) << result.error;
    return read.value;
}

TEST(SerialFloat, ShortestTextAndBitExactRoundTrip) {
    // 16777216 is 2^24, where the step between floats becomes 2, so the next float up is 16777218.
    // The last row is the smallest subnormal, for which one digit is enough to identify it.
    const struct {
        float value;
        const char* shortest; // FormatFloat
        const char* json;     // the member as written: integral values keep ".0"
    } cases[] = {
        {0.8f, "0.8", "0.8"},
        {0.1f, "0.1", "0.1"},
        {1.0f / 3.0f, "0.33333334", "0.33333334"},
        {3.0f, "3", "3.0"},
        {-2.5f, "-2.5", "-2.5"},
        {1e-7f, "1e-07", "1e-07"},
        {16777216.0f, "16777216", "16777216.0"},
        {std::nextafter(16777216.0f, FLT_MAX), "16777218", "16777218.0"},
        {-0.0f, "-0", "-0.0"},
        {FLT_MAX, "3.4028235e+38", "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38", "-3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38", "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45", "1e-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(engine::FormatFloat(c.value), c.shortest);
        EXPECT_EQ(engine::WriteRecord(FloatBox{c.value}),
                  std::string(R"({"value":)") + c.json + "}");
        // Bit patterns are compared because -0.0f == 0.0f is true, so a lost sign would pass an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTrip(c.value)),
                  std::bit_cast<std::uint32_t>(c.value));
    }
}

TEST(SerialFloat, AnyFiniteFloatRoundTripsBitExactly) {
    // Random bit patterns reach every exponent, subnormals and both signs.
    std::mt19937 generator(20240611u);
    // Without arguments the distribution spans 0 to the largest uint32_t, so any bit pattern can
    // be drawn.
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(bits(generator));
        // Infinities and NaNs, about 1 pattern in 256, are skipped before the counter moves, so
        // 20000 finite values are really checked.
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        const float back = RoundTrip(value);
        if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(value)) {
            ADD_FAILURE() << engine::FormatFloat(value) << " came back as "
                          << engine::FormatFloat(back);
            // Stops at the first mismatch, so a broken format gives one message and not thousands.
            break;
        }
    }
}

TEST(SerialFloat, ReadsFromAnyJsonNumberWithinRange) {
    const struct {
        const char* text;
        float expected;
    } accepted[] = {
        {R"({"value":2})", 2.0f},
        {R"({"value":-7})", -7.0f},
        {R"({"value":18446744073709551615})", 18446744073709551615.0f},
        {R"({"value":0.800000011920929})", 0.8f}, // a float once widened to double
        {R"({"value":3.40282356e38})", FLT_MAX},  // above FLT_MAX, still rounds down to it
        {R"({"value":1e-50})", 0.0f},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        // 99 is not an expected value of any row, so a skipped read cannot pass. The 1e-50 row
        // shows that a number too small for a float is accepted as 0, while one too large is
        // refused.
        FloatBox box{99.0f};
        const engine::ReadResult result = engine::ReadRecord(c.text, box);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(box.value, c.expected);
    }

    // From FLT_MAX plus half a step (2^128 - 2^103) on, the conversion would give infinity.
    for (const char* text : {R"({"value":3.4028235677973366e38})", R"({"value":3.4028236e38})",
                             R"({"value":-1e39})"}) {
        SCOPED_TRACE(text);
        FloatBox box{99.0f};
        const engine::ReadResult result = engine::ReadRecord(text, box);
        EXPECT_FALSE(result);
        // Only the start of the message is matched, as the number found differs from text to text.
        EXPECT_NE(result.error.find("value: expected a number within float range"),
                  std::string::npos)
            << result.error;
        EXPECT_EQ(box.value, 99.0f);
    }
}

TEST(SerialFloat, DoublesRoundTripExactly) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; the literal is already
    // 9007199254740992 before anything is written.
    const struct {
        double value;
        const char* json;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e300, "1e+300"},
        {-DBL_MIN, "-2.2250738585072014e-308"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {9007199254740993.0, "9.007199254740992e+15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string text = engine::WriteRecord(DoubleBox{c.value});
        EXPECT_EQ(text, std::string(R"({"value":)") + c.json + "}");
        DoubleBox read;
        ASSERT_TRUE(engine::ReadRecord(text, read));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.value), std::bit_cast<std::uint64_t>(c.value));
    }
}

} // namespace
