// Texts that do not fit: the error says what and where, and ReadRecord leaves the instance
// exactly as it was even when members read before the bad one were fine.

#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Most defaults are not zero or empty, so a failed read that cleared a member, such as items or
// spot, would fail the comparison.
struct Bag {
    int version = 1;
    // The narrow type makes the range visible: 128 has to be refused, not wrapped to -128.
    std::int8_t tier = 0;
    int total = 0;
    float weight = 0.5f;
    bool open = false;
    std::string label = "bag";
    std::vector<Item> items = {{"coin", 3}};
    Item best = {"gem", 1};
    glm::vec3 spot = glm::vec3(1.0f, 2.0f, 3.0f);
    // Unsigned, so that -1 has to be refused and not stored as 4294967295.
    std::uint32_t code = 7;
    bool operator==(const Bag&) const = default;
};
RECORD_FIELDS(Bag, version, tier, total, weight, open, label, items, best, spot, code);

} // namespace fixtures

namespace {

using namespace fixtures;

TEST(SerialReadErrors, WrongTypesNameTheMemberAndChangeNothing) {
    // Every text also sets "version", the first field read: a read that is not all or nothing
    // would have changed it before reaching the bad member.
    const struct {
        // Each entry is a fragment without the outer braces; the loop adds them. In the expected
        // paths a dot leads into a record or vector and brackets hold a zero-based index, so
        // items[2].count is the count of the third item.
        const char* members;
        const char* error;
    } cases[] = {
        {R"("total":"ten")", "total: expected an integer, found a string"},
        {R"("items":{})", "items: expected an array, found an object"},
        {R"("weight":null)", "weight: expected a number, found null"},
        {R"("label":5)", "label: expected a string, found an integer"},
        {R"("label":["bag"])", "label: expected a string, found an array"},
        {R"("best":[1])", "best: expected an object, found an array"},
        {R"("open":1)", "open: expected a boolean, found an integer"},
        {R"("tier":128)", "tier: expected an integer from -128 to 127, found 128"},
        {R"("tier":-129)", "tier: expected an integer from -128 to 127, found -129"},
        {R"("total":2147483648)",
         "total: expected an integer from -2147483648 to 2147483647, found 2147483648"},
        {R"("code":-1)", "code: expected an integer from 0 to 4294967295, found -1"},
        {R"("items":[{"count":1},{"count":2},{"count":"x"}])",
         "items[2].count: expected an integer, found a string"},
        {R"("items":[{"name":"a"},null])", "items[1]: expected an object, found null"},
        {R"("best":{"name":null})", "best.name: expected a string, found null"},
        {R"("spot":{"x":"left"})", "spot.x: expected a number, found a string"},
        {R"("spot":[1,2,true])", "spot[2]: expected a number, found a boolean"},
        {R"("weight":1e39)", "weight: expected a number within float range, found 1e+39"},
    };
    for (const auto& c : cases) {
        // The first case becomes {"version":99,"total":"ten"}.
        const std::string text = std::string(R"({"version":99,)") + c.members + "}";
        SCOPED_TRACE(text);
        Bag bag;
        // Moves the bag off its defaults, so a failed read that reset it to a fresh Bag would be
        // caught too.
        bag.total = 5;
        const Bag before = bag;
        const engine::ReadResult result = engine::ReadRecord(text, bag);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
        // Without the rollback version would be 99 here, and items could hold the elements read
        // before the bad one.
        EXPECT_EQ(bag, before);
    }
}

TEST(SerialReadErrors, MalformedTextSaysWhere) {
    // In turn: cut off after a colon, a trailing comma, no JSON at all, an unclosed string, and
    // extra text after a complete object.
    for (const char* text : {R"({"version":)", R"({"version":1,})", "not json", R"({"label":"open)",
                             R"({"version":1} trailing)"}) {
        SCOPED_TRACE(text);
        Bag bag;
        const engine::ReadResult result = engine::ReadRecord(text, bag);
        EXPECT_FALSE(result);
        // The texts are single lines, so the line is fixed at 1 and only the column is left open.
        EXPECT_EQ(result.error.rfind("malformed JSON: parse error at line 1, column ", 0), 0u)
            << result.error;
        EXPECT_EQ(bag, Bag{});
    }
}

TEST(SerialReadErrors, TextMustBeAnObject) {
    // The fault is in the outermost value, so the messages carry no member path. The text null is
    // refused here, whereas blank text counts as a successful read.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1,2]", "expected an object, found an array"},
        {"5", "expected an object, found an integer"},
        {R"("bag")", "expected an object, found a string"},
        {"null", "expected an object, found null"},
        {" true ", "expected an object, found a boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Bag bag;
        const engine::ReadResult result = engine::ReadRecord(c.text, bag);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(bag, Bag{});
    }
}

TEST(SerialReadErrors, ReadJsonThrowsWithPathAndProblemApart) {
    const engine::Json json = engine::Json::parse(R"({"items":[{"count":1.5}]})");
    Bag bag;
    // Holds the path to the member being read, extended on the way in and shortened on the way
    // out.
    engine::ReadContext context;
    try {
        // ReadJson reports by throwing, while ReadRecord hands back the same kind of message in a
        // ReadResult.
        engine::ReadJson(json, bag, context);
        // Without this a read that did not throw would skip the catch block, and the checks on the
        // error would never run.
        FAIL() << "expected a SerialError";
    } catch (const engine::SerialError& error) {
        EXPECT_EQ(error.Path(), "items[0].count");
        EXPECT_EQ(error.Problem(), "expected an integer, found 1.5");
        // what() is the path and the problem joined by ": ".
        EXPECT_STREQ(error.what(), "items[0].count: expected an integer, found 1.5");
    }
    // The path must be taken back even when the read leaves by an exception; otherwise a second
    // read with the same context would report places starting with items[0].count.
    EXPECT_EQ(context.path, "") << "the path unwinds with the read";
}

} // namespace
