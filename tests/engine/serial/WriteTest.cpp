// Written text: the exact form saved records take, enumerations, 64-bit integers, and values
// JSON cannot hold.

#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fixtures {

// Pins the exact JSON text WriteRecord produces and checks that ReadRecord restores the same
// values. The structs below are test records, and their RECORD_FIELDS lists decide which members
// are written and in what order. The two directions fail differently: a refused read returns a
// ReadResult that tests false and carries a message, while a refused write throws SerialError.
// Both begin the message with the path of the field at fault.
enum Legacy { LegacyFirst, LegacySecond = 7 };

// Pairs an enumeration whose values must fit a signed byte with a plain C enumeration that names
// no underlying type, so both kinds pass through the same code.
struct Moods {
    Mood mood = Mood::Calm;
    Legacy legacy = LegacyFirst;
};
RECORD_FIELDS(Moods, mood, legacy);

struct Crate {
    std::string label;
    std::vector<int> slots;
    Item item;
};
RECORD_FIELDS(Crate, label, slots, item);

// Holds integers of several widths and both signs. The defaulted comparison lets a test compare a
// whole record at once, including the check that a failed read changed nothing.
struct Extremes {
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::uint64_t top = 0;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t shortLow = 0;
    std::uint32_t wide = 0;
    bool operator==(const Extremes&) const = default;
};
RECORD_FIELDS(Extremes, low, high, top, tiny, byte, shortLow, wide);

// Puts floating values and strings at the top level, in a list of vectors and in a list of
// records, so error paths can need an index as well as a member name.
struct Route {
    std::string name;
    float weight = 0.0f;
    std::vector<glm::vec3> path;
    std::vector<Item> stops;
    double distance = 0.0;
};
RECORD_FIELDS(Route, name, weight, path, stops, distance);

} // namespace fixtures

namespace {

using namespace fixtures;

// The comparison is character for character, so a reordered field, an added space or a different
// number form fails. Whole floating values keep their decimal part, as in 1.0 and -3.0.
TEST(SerialWrite, CompactTextInListOrder) {
    EXPECT_EQ(engine::WriteRecord(FilledInventory()),
              R"({"version":2,"owner":"Ada","active":false,"weight":0.8,"precise":0.1,"mood":3,)"
              R"("items":[{"name":"rope","count":2},{"name":"torch","count":5}],)"
              R"("featured":{"name":"lamp","count":1},"position":{"x":1.0,"y":2.5,"z":-3.0}})");
}

TEST(SerialWrite, IndentedTextUsesFourSpaces) {
    const Crate crate{"tools", {1, 2}, {"lamp", 1}};
    // The line breaks and leading spaces inside the raw string are part of the expected text, so
    // reindenting this literal breaks the test.
    EXPECT_EQ(engine::WriteRecord(crate, true), R"({
    "label": "tools",
    "slots": [
        1,
        2
    ],
    "item": {
        "name": "lamp",
        "count": 1
    }
})");
}

TEST(SerialWrite, EnumerationsAreTheirIntegers) {
    const Moods moods{Mood::Sad, LegacySecond};
    EXPECT_EQ(engine::WriteRecord(moods), R"({"mood":-2,"legacy":7})");

    Moods read;
    ASSERT_TRUE(engine::ReadRecord(R"({"mood":3,"legacy":7})", read));
    EXPECT_EQ(read.mood, Mood::Angry);
    EXPECT_EQ(read.legacy, LegacySecond);

    // The underlying type's range still applies.
    const engine::ReadResult result = engine::ReadRecord(R"({"mood":200})", read);
    // 200 does not fit a signed byte. A plain conversion would turn it into -56, so the reader has
    // to check the range before it converts.
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "mood: expected an integer from -128 to 127, found 200");
}

// These limits show whether an integer passes through a double on the way: a double cannot hold
// 9223372036854775807 and would round it up to 9223372036854775808.
TEST(SerialWrite, IntegersExactAtTheirLimits) {
    Extremes extremes;
    extremes.low = std::numeric_limits<std::int64_t>::min();
    extremes.high = std::numeric_limits<std::int64_t>::max();
    extremes.top = std::numeric_limits<std::uint64_t>::max();
    extremes.tiny = std::numeric_limits<std::int8_t>::min();
    extremes.byte = std::numeric_limits<std::uint8_t>::max();
    extremes.shortLow = std::numeric_limits<std::int16_t>::min();
    extremes.wide = std::numeric_limits<std::uint32_t>::max();

    const std::string text = engine::WriteRecord(extremes);
    EXPECT_EQ(text, R"({"low":-9223372036854775808,"high":9223372036854775807,)"
                    R"("top":18446744073709551615,"tiny":-128,"byte":255,"shortLow":-32768,)"
                    R"("wide":4294967295})");

    Extremes read;
    const engine::ReadResult result = engine::ReadRecord(text, read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read, extremes);
}

TEST(SerialWrite, NearLimitIntegersDoNotCrossSigns) {
    // The parser stores non-negative integers as unsigned: these must not wrap into int64.
    Extremes read;
    // Each value lies just outside its field or far below it, and a careless cast would hide that:
    // 9223372036854775808 would wrap to the lowest int64, -1 to the highest uint64, and 256 to 0
    // in a byte. The last is written with an exponent, so it reaches the check as a floating
    // value.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"high":9223372036854775808})",
         "high: expected an integer from -9223372036854775808 to 9223372036854775807, "
         "found 9223372036854775808"},
        {R"({"top":-1})", "top: expected an integer from 0 to 18446744073709551615, found -1"},
        {R"({"byte":256})", "byte: expected an integer from 0 to 255, found 256"},
        {R"({"low":-1e19})",
         "low: expected an integer from -9223372036854775808 to 9223372036854775807, "
         "found -1e+19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::ReadResult result = engine::ReadRecord(c.text, read);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
    }
    // All the cases read into the same record, so this also proves that none of the refused reads
    // stored anything in it.
    EXPECT_EQ(read, Extremes{});
}

TEST(SerialWrite, UnwritableValuesNameTheirField) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Route nanInPath;
    nanInPath.path = {glm::vec3(0.0f), glm::vec3(1.0f, nan, 2.0f)};
    Route infWeight;
    infWeight.weight = -inf;
    Route badText;
    // The bytes c, a and f take offsets 0 to 2. The lead byte at offset 3 promises a second byte
    // that never comes, so offset 3 is the one reported.
    badText.stops = {{"ok", 1}, {"caf\xC3", 2}}; // cut inside a two-byte sequence
    Route surrogate;
    surrogate.name = "\xED\xA0\x80"; // an encoded surrogate half is not UTF-8
    Route hugeDistance;
    hugeDistance.distance = std::numeric_limits<double>::infinity();

    const struct {
        const char* label;
        Route route;
        const char* path;
        const char* message;
    } cases[] = {
        {"nan in a list", nanInPath, "path[1].y",
         "path[1].y: cannot write nan: JSON numbers are finite"},
        {"infinite float", infWeight, "weight",
         "weight: cannot write -inf: JSON numbers are finite"},
        {"cut string", badText, "stops[1].name",
         "stops[1].name: text is not valid UTF-8 (bad byte at offset 3)"},
        {"surrogate", surrogate, "name", "name: text is not valid UTF-8 (bad byte at offset 0)"},
        {"infinite double", hugeDistance, "distance",
         "distance: cannot write inf: JSON numbers are finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            (void)engine::WriteRecord(c.route);
            // Without this line a write that throws nothing would pass unnoticed.
            ADD_FAILURE() << "expected a SerialError";
        } catch (const engine::SerialError& error) {
            // Path() gives the place alone, while what() gives the same place followed by the
            // reason.
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SerialWrite, WellFormedUnicodeIsKept) {
    Route route;
    // The spaces also end the hex escapes: a hex digit straight after \xA9 would be taken as part
    // of that escape.
    route.name = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2"; // two, three and four byte sequences
    const std::string text = engine::WriteRecord(route);
    Route read;
    ASSERT_TRUE(engine::ReadRecord(text, read));
    EXPECT_EQ(read.name, route.name);
}

} // namespace
