// Text from outside: numbers past double range and nesting past the depth limit are refused like
// any malformed text, with the place and never the text itself, and never escape as exceptions.

#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using fixtures::Inventory;

// Nested(3) gives "[[[]]]": the depth counts the innermost empty pair as well.
std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// Objects need keys: {"a":{"a":...{}...}}.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    // Starts at 1 because the innermost level is the "{}" added at the end: NestedObjects(3) gives
    // {"a":{"a":{}}}. The depth must be at least 1, as depth - 1 is unsigned.
    for (std::size_t i = 1; i < depth; ++i) {
        text += R"({"a":)";
    }
    return text + "{}" + std::string(depth - 1, '}');
}

struct RefusedText {
    const char* name;
    std::string text;
    std::string problem; // the description after "parse error at line L, column C: "
};

TEST(SerialOutsideText, RecordsPastDoubleRangeOrTooDeepAreRefusedAndChangeNothing) {
    // The limit is written out here, so a change to MaxJsonDepth also means a change to this text.
    const std::string tooDeep = "nested deeper than 128 levels";
    // A bad number or deep value is refused even in a member the record does not know, because the
    // whole text is parsed before members are matched. DeepAndCutShort never closes its brackets,
    // so the depth must be reported before the missing end. OneLevelTooDeep has the record plus
    // 128 arrays, 129 levels.
    const RefusedText cases[] = {
        {"HugeFloat", R"({"weight":1e400})", "a number beyond the range of a double"},
        {"HugeNegative", R"({"precise":-1e400})", "a number beyond the range of a double"},
        {"HugeInUnknownMember", R"({"extra":[1,2,1e999]})",
         "a number beyond the range of a double"},
        // Members after the deep one: an object's members move as it grows, and moving copies
        // (recursing through) the ones already there.
        {"DeepArrays", R"({"items":)" + Nested(100000) + R"(,"version":3})", tooDeep},
        {"DeepObjects", R"({"featured":)" + NestedObjects(100000) + R"(,"version":3})", tooDeep},
        {"DeepInUnknownMember", R"({"extra":)" + Nested(100000) + R"(,"version":3})", tooDeep},
        {"DeepAndCutShort", R"({"items":)" + std::string(100000, '['), tooDeep},
        {"OneLevelTooDeep", R"({"items":)" + Nested(engine::MaxJsonDepth) + "}", tooDeep},
    };
    for (const RefusedText& c : cases) {
        // Traces the name and not the text, which runs to 200000 brackets in some cases.
        SCOPED_TRACE(c.name);
        Inventory inventory = fixtures::FilledInventory();
        const engine::ReadResult result = engine::ReadRecord(c.text, inventory);
        EXPECT_FALSE(result);
        // rfind with position 0 looks only at the start, so a result of 0 means the message begins
        // with this prefix. The column is left open because it varies by case.
        EXPECT_EQ(result.error.rfind("malformed JSON: parse error at line 1, column ", 0), 0u)
            << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        EXPECT_EQ(inventory, fixtures::FilledInventory());
    }
}

TEST(SerialOutsideText, NestingUpToTheLimitIsRead) {
    // The record itself is level 1, so its member may hold MaxJsonDepth - 1 more.
    Inventory inventory;
    // One object plus 127 arrays makes exactly 128 levels. version is set in the same text so that
    // the check below proves the record was read and not skipped.
    const std::string text = R"({"version":4,"extra":)" + Nested(engine::MaxJsonDepth - 1) + "}";
    const engine::ReadResult result = engine::ReadRecord(text, inventory);
    EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(inventory.version, 4);
}

TEST(SerialOutsideText, ThePlaceIsGivenAndTheTextNeverQuoted) {
    const struct {
        const char* name;
        std::string text;
        const char* place;
    } cases[] = {
        {"SecretInBrokenString", "{\n  \"key\": \"hunter2-secret\n}", "line 2, column "},
        {"SecretAsLiteral", "{\n\n  \"key\": hunter2secret }", "line 3, column "},
        {"HugeOnSecondLine", "{\n\"a\": 1e400 }", "line 2, column "},
        {"DeepOnThirdLine", "{\n\"a\":\n" + Nested(200) + "}", "line 3, column 128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as 5 so that the null check shows the refused parse cleared it.
        engine::Json out = 5;
        const engine::ReadResult result = engine::ParseJsonText(c.text, out);
        EXPECT_FALSE(result);
        EXPECT_TRUE(out.is_null()) << "a refused text leaves nothing half-built";
        EXPECT_NE(result.error.find(c.place), std::string::npos) << result.error;
        // The JSON library's own messages start with "[json.exception" and can repeat the last
        // token read. Neither may reach the caller, since the text may hold secrets.
        EXPECT_EQ(result.error.find("hunter2"), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("[json.exception"), std::string::npos) << result.error;
    }
}

TEST(SerialOutsideText, ParsesAnyKindOfValueAndKeepsTheLastOfRepeatedKeys) {
    engine::Json out;
    ASSERT_TRUE(engine::ParseJsonText(
        R"({"b":1,"a":[true,null,"x",-2,3.5,18446744073709551615],"b":2})", out));
    // A repeated key keeps its first place but takes the last value, so b stays ahead of a and
    // holds 2. The largest uint64_t comes through as an integer, not as a rounded double.
    EXPECT_EQ(out.dump(), R"({"b":2,"a":[true,null,"x",-2,3.5,18446744073709551615]})");
    ASSERT_TRUE(engine::ParseJsonText(" 7 ", out));
    EXPECT_EQ(out, engine::Json(7));
    // Empty text is an error here, as it holds no value; ReadRecord accepts it and changes
    // nothing.
    for (const char* bad : {"", "{} {}", "[1,]", "{\"a\" 1}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::ParseJsonText(bad, out));
    }
}

TEST(SerialOutsideText, IntegerInRefusesWhatWouldWrapOrTruncate) {
    // Both bounds are inclusive: 31 fits 0 to 31 and 32 does not. 18446744073709551615 would turn
    // into -1 if cast to int64_t. "3.0" is refused although whole, unlike in a record's integer
    // fields, which take it.
    const struct {
        const char* text;
        std::int64_t min;
        std::int64_t max;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"8", 0, 31, 8},
        {"31", 0, 31, 31},
        {"32", 0, 31, std::nullopt},
        {"-1", 0, 31, std::nullopt},
        {"-5", -10, 10, -5},
        {"4294967304", 0, 31, std::nullopt}, // 2^32 + 8: get<int>() reads 8
        {"2147483648", 0, std::numeric_limits<int>::max(), std::nullopt},
        {"18446744073709551615", 0, std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), 0,
         std::numeric_limits<std::int64_t>::min()},
        {"3.0", 0, 31, std::nullopt},
        {"\"3\"", 0, 31, std::nullopt},
        {"true", 0, 31, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Json value;
        ASSERT_TRUE(engine::ParseJsonText(c.text, value));
        // A value of the wrong kind and a value out of range give the same empty result, with no
        // error text.
        EXPECT_EQ(engine::IntegerIn(value, c.min, c.max), c.expected);
    }
}

} // namespace
