// Wide objects: a text of one object with 200,000 members is parsed (into the order written) or
// a record read from it within a generous budget, where a member-by-member lookup takes minutes;
// repeated members keep nlohmann's rule (the first place, the last value) for objects small and
// wide, or refuse the whole text, with the place and the member's name, when asked to.

#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/HostileJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::RepeatedMembers;

// CPU seconds a 200,000-member text may take in a child: the linear parse takes a few in the
// unoptimised sanitizer build (a fraction of one in a release build); a quadratic one, 2 * 10^10
// name comparisons, takes many minutes.
constexpr double Budget = 30.0;

TEST(SerialWideText, TwoHundredThousandMembersParseAndReadWithinTheBudget) {
    const std::string wide = test_support::WideObject();
    // The child checks what it parsed, so the budget covers only work that also came out right.
    const test_support::ForkedResult parsed = test_support::RunForked(
        [&wide](std::ostream& out) {
            engine::Json document;
            const engine::ReadResult result = engine::ParseJsonText(wide, document);
            if (!result) {
                out << result.error;
                return 1;
            }
            const std::size_t last = test_support::HostileWidth - 1;
            const bool ordered = document.size() == test_support::HostileWidth &&
                                 document.begin().key() == "m0" &&
                                 document.back() == static_cast<int>(last) &&
                                 document.at("m" + std::to_string(last)) == static_cast<int>(last);
            out << document.size() << " members";
            return ordered ? 0 : 2;
        },
        Budget);
    ASSERT_TRUE(parsed.started);
    EXPECT_TRUE(parsed.finished) << parsed.text;
    EXPECT_EQ(parsed.code, 0) << parsed.text;

    // A record with its fields after the wide members: unknown members are skipped, the fields
    // read.
    const std::string record = "{" + test_support::WideMembers() + R"(,"version":7,"owner":"Ada"})";
    const test_support::ForkedResult read = test_support::RunForked(
        [&record](std::ostream& out) {
            fixtures::Inventory inventory;
            const engine::ReadResult result = engine::ReadRecord(record, inventory);
            out << result.error;
            return result && inventory.version == 7 && inventory.owner == "Ada" ? 0 : 1;
        },
        Budget);
    ASSERT_TRUE(read.started);
    EXPECT_TRUE(read.finished) << read.text;
    EXPECT_EQ(read.code, 0) << read.text;
}

TEST(SerialWideText, ARepeatedMemberKeepsTheFirstPlaceAndTheLastValueInSmallAndWideObjects) {
    const struct {
        const char* name;
        std::string text;
        std::string lastMember; // the member after the repeat, to see the order
    } cases[] = {
        // Below the size where the builder indexes the names, and far above it.
        {"Small", R"({"a":1,"b":2,"a":3,"z":4})", "z"},
        {"Wide", "{" + test_support::WideMembers(1000) + R"(,"m5":"again","z":4})", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Json out;
        ASSERT_TRUE(engine::ParseJsonText(c.text, out));
        EXPECT_EQ(out.back(), 4);
        EXPECT_EQ((--out.end()).key(), c.lastMember);
    }
    engine::Json small;
    ASSERT_TRUE(engine::ParseJsonText(cases[0].text, small));
    EXPECT_EQ(small.dump(), R"({"a":3,"b":2,"z":4})");
    engine::Json wide;
    ASSERT_TRUE(engine::ParseJsonText(cases[1].text, wide));
    EXPECT_EQ(wide.size(), 1001u);
    EXPECT_EQ(wide.at("m5"), "again");
    EXPECT_EQ(std::next(wide.begin(), 5).key(), "m5") << "the first place";
}

TEST(SerialWideText, RefusingRepeatsRefusesTheTextWithThePlaceAndTheMember) {
    const struct {
        const char* name;
        std::string text;
        std::string place;
        std::string member;
    } cases[] = {
        {"Top", "{\"at\": 1,\n \"at\": 2}", "line 2, column 5", "\"at\""},
        {"Nested", R"([{"a":{"x":1}},{"a":{"y":1,"y":2}}])", "line 1, column 30", "\"y\""},
        {"Wide", "{" + test_support::WideMembers(5000) + ",\"m4999\":0}", "line 1, column ",
         "\"m4999\""},
        {"LongName", "{\"" + std::string(100, 'n') + "\":1,\"" + std::string(100, 'n') + "\":2}",
         "line 1, column ", "\"" + std::string(40, 'n') + "...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Json out = 5;
        const engine::ReadResult result =
            engine::ParseJsonText(c.text, out, RepeatedMembers::Refused);
        EXPECT_FALSE(result);
        EXPECT_TRUE(out.is_null());
        EXPECT_NE(result.error.find("parse error at " + c.place), std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find("the member " + c.member + " is repeated"), std::string::npos)
            << result.error;
    }
    // The same name in two objects is no repeat.
    engine::Json out;
    EXPECT_TRUE(
        engine::ParseJsonText(R"([{"a":1},{"a":2,"b":{"a":3}}])", out, RepeatedMembers::Refused));
}

} // namespace
