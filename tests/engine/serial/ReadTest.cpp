// Reading over an existing instance: what is kept, what is replaced, the accepted forms of
// vectors and numbers, and what a read context sees along the way.

#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct Pose {
    glm::vec2 flat = glm::vec2(0.0f);
    glm::vec3 position = glm::vec3(0.0f);
    glm::vec4 color = glm::vec4(0.0f);
    // glm's constructor takes w first, so this default is the identity rotation.
    glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Exact float comparison works here because a decimal such as 0.1 reads back as the same float
    // that the literal 0.1f gives.
    bool operator==(const Pose&) const = default;
};
RECORD_FIELDS(Pose, flat, position, color, rotation);

struct Extras {
    std::optional<int> bonus;
    std::optional<Item> gift;
    std::array<int, 3> slots{};
    // vector<bool> packs its elements and hands out proxies, not bool references, so it cannot be
    // filled through a reference like other lists.
    std::vector<bool> flags;
};
RECORD_FIELDS(Extras, bonus, gift, slots, flags);

struct Counters {
    // No accepted row expects -1, so an untouched count is told apart from one that was read as 0.
    int count = -1;
    std::uint64_t total = 0;
};
RECORD_FIELDS(Counters, count, total);

} // namespace fixtures

namespace {

using namespace fixtures;

TEST(SerialRead, MissingMembersKeepUnknownOnesAreIgnored) {
    Inventory inventory = FilledInventory();
    const engine::ReadResult result = engine::ReadRecord(
        R"({"owner":"Bea","unknown":{"deep":[1,2]},"featured":{"count":9},"position":{"y":7}})",
        inventory);
    ASSERT_TRUE(result) << result.error;

    // Changes only what the text names, so the comparison also catches a reset of members it
    // leaves out, such as items or mood.
    Inventory expected = FilledInventory();
    expected.owner = "Bea";
    expected.featured.count = 9; // the nested record keeps its name
    expected.position.y = 7.0f;  // and the vector its other components
    EXPECT_EQ(inventory, expected);
}

TEST(SerialRead, EmptyOrWhitespaceTextChangesNothing) {
    for (const char* text : {"", " ", "\n\t \r\n"}) {
        // Prints the blanks as escapes, which lets a failure show which of the texts it was.
        SCOPED_TRACE(testing::PrintToString(text));
        Inventory inventory = FilledInventory();
        const engine::ReadResult result = engine::ReadRecord(text, inventory);
        // Blank text means there is nothing to change and counts as success, with no error text.
        EXPECT_TRUE(result) << result.error;
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(inventory, FilledInventory());
    }
}

TEST(SerialRead, ListsAreReplacedWhole) {
    // The filled inventory holds two items, and the texts bring one, none and three, so the list
    // shrinks, empties and grows. In the first row, merging by position would have given {"rope",
    // 5}.
    const struct {
        const char* text;
        std::vector<Item> expected;
    } cases[] = {
        // Fresh elements: the old first element's name does not leak into the new one.
        {R"({"items":[{"count":5}]})", {{"", 5}}},
        {R"({"items":[]})", {}},
        {R"({"items":[{"name":"a"},{"name":"b"},{"name":"c"}]})", {{"a", 0}, {"b", 0}, {"c", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Inventory inventory = FilledInventory();
        ASSERT_TRUE(engine::ReadRecord(c.text, inventory));
        EXPECT_EQ(inventory.items, c.expected);
        // featured is an Item too, but outside the list, and must stay as it was.
        EXPECT_EQ(inventory.featured, FilledInventory().featured);
    }
}

TEST(SerialRead, VectorsAndQuaternionsReadFromObjectsOrArrays) {
    Pose written;
    written.flat = glm::vec2(1.0f, 2.0f);
    written.position = glm::vec3(3.0f, 4.0f, 5.0f);
    written.color = glm::vec4(0.25f, 0.5f, 0.75f, 1.0f);
    written.rotation = glm::quat(0.5f, 0.1f, 0.2f, 0.3f); // w first in glm's constructor
    // Vectors are written as objects even though arrays are read as well. The quaternion's w comes
    // last here, so the constructor's leading 0.5 ends up at the end.
    EXPECT_EQ(engine::WriteRecord(written),
              R"({"flat":{"x":1.0,"y":2.0},"position":{"x":3.0,"y":4.0,"z":5.0},)"
              R"("color":{"x":0.25,"y":0.5,"z":0.75,"w":1.0},)"
              R"("rotation":{"x":0.1,"y":0.2,"z":0.3,"w":0.5}})");

    // The object form goes by name, so z may come before x and w before the rest. The array form
    // goes by position in the order x, y, z, w, which puts the quaternion's 0.5 last.
    const char* forms[] = {
        R"({"flat":{"x":1,"y":2},"position":{"z":5,"x":3,"y":4},)"
        R"("color":{"x":0.25,"y":0.5,"z":0.75,"w":1},"rotation":{"w":0.5,"x":0.1,"y":0.2,"z":0.3}})",
        R"({"flat":[1,2],"position":[3,4,5],"color":[0.25,0.5,0.75,1],)"
        R"("rotation":[0.1,0.2,0.3,0.5]})",
    };
    for (const char* text : forms) {
        SCOPED_TRACE(text);
        Pose read;
        const engine::ReadResult result = engine::ReadRecord(text, read);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(read, written);
    }
}

TEST(SerialRead, VectorArraysMustHaveTheirLength) {
    // An array must give all the components, because a short one could not say which are missing.
    // The object form may leave some out, and those keep their values.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"position":[1,2]})", "position: expected an array of 3, found 2 elements"},
        {R"({"rotation":[0,0,0]})", "rotation: expected an array of 4, found 3 elements"},
        {R"({"flat":"1,2"})", "flat: expected an object or an array, found a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Pose pose;
        const engine::ReadResult result = engine::ReadRecord(c.text, pose);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(SerialRead, OptionalsFixedArraysAndFlagLists) {
    Extras extras;
    extras.gift = Item{"ribbon", 1};
    extras.slots = {1, 2, 3};
    extras.flags = {true, false};
    // An unset optional is written as null and not left out, so reading the text back also empties
    // an optional that was set.
    EXPECT_EQ(engine::WriteRecord(extras),
              R"({"bonus":null,"gift":{"name":"ribbon","count":1},"slots":[1,2,3],)"
              R"("flags":[true,false]})");

    // A present optional record is overwritten in place; null empties it.
    ASSERT_TRUE(engine::ReadRecord(R"({"bonus":4,"gift":{"count":2},"flags":[false]})", extras));
    EXPECT_EQ(extras.bonus, 4);
    // Only count was in the text; the name survives because the record already held is read over,
    // not replaced by a fresh one.
    EXPECT_EQ(extras.gift, (Item{"ribbon", 2}));
    // Flags follow the rule for lists: the two old entries are gone, not overwritten one by one.
    EXPECT_EQ(extras.flags, std::vector<bool>{false});
    ASSERT_TRUE(engine::ReadRecord(R"({"gift":null,"slots":[7,8,9]})", extras));
    EXPECT_FALSE(extras.gift.has_value());
    EXPECT_EQ(extras.slots, (std::array<int, 3>{7, 8, 9}));

    // The length is part of the array's type, so two values for three slots are refused and not
    // padded.
    const engine::ReadResult shortSlots = engine::ReadRecord(R"({"slots":[1,2]})", extras);
    EXPECT_FALSE(shortSlots);
    EXPECT_EQ(shortSlots.error, "slots: expected an array of 3, found 2 elements");
}

TEST(SerialRead, IntegerFieldsTakeWholeFloatsOnly) {
    // 1e10 is whole but too large for an int. 1.8446744073709552e19 is exactly 2^64 as a double,
    // one more than the largest uint64_t. Negative zero is accepted and becomes plain 0.
    const struct {
        const char* text;
        int count;         // expected when ok
        const char* error; // expected when not
    } cases[] = {
        {R"({"count":3.0})", 3, nullptr},
        {R"({"count":1e2})", 100, nullptr},
        {R"({"count":-0.0})", 0, nullptr},
        {R"({"count":-2147483648.0})", -2147483648, nullptr},
        {R"({"count":2.5})", 0, "count: expected an integer, found 2.5"},
        {R"({"count":1e10})", 0,
         "count: expected an integer from -2147483648 to 2147483647, found 10000000000.0"},
        {R"({"total":1.8446744073709552e19})", 0,
         "total: expected an integer from 0 to 18446744073709551615, found 1.8446744073709552e+19"},
        {R"({"total":-1.0})", 0,
         "total: expected an integer from 0 to 18446744073709551615, found -1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Counters counters;
        const engine::ReadResult result = engine::ReadRecord(c.text, counters);
        // A null error marks a row that must be accepted; count is not looked at in the other
        // rows.
        if (c.error == nullptr) {
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(counters.count, c.count);
        } else {
            EXPECT_FALSE(result);
            EXPECT_EQ(result.error, c.error);
            // Holds for the total rows as well, since their texts do not mention count.
            EXPECT_EQ(counters.count, -1);
        }
    }

    // Just below 2^64 as a double is still a whole number in range.
    Counters counters;
    ASSERT_TRUE(engine::ReadRecord(R"({"total":1.8446744073709550e19})", counters));
    // Doubles just below 2^64 are 2048 apart, so the text is rounded to 2^64 - 2048, which is this
    // number.
    EXPECT_EQ(counters.total, 18446744073709549568u);
}

} // namespace
