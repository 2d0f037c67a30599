// Field lists on their own: what a visitor sees, in which order, for plain, derived, empty,
// private and very wide lists.

#include "engine/serial/Fields.h"
#include "engine/serial/Json.h"

#include "tests/engine/serial/Fixtures.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace fixtures {

// The list order differs from the member order: the list decides.
struct Ordering {
    int second = 0;
    int first = 0;
};
RECORD_FIELDS(Ordering, first, second);

struct BaseStats {
    int level = 1;
    std::string title;
};
RECORD_FIELDS(BaseStats, level, title);

struct HeroStats : BaseStats {
    int strength = 0;
    float speed = 0.0f;
};
// Base fields come before a record's own, so HeroStats yields level, title, strength, speed.
RECORD_FIELDS_DERIVED(HeroStats, BaseStats, strength, speed);

struct Champion : HeroStats {
    int crowns = 0;
};
// Names only the direct base. level and title arrive through the list of HeroStats, which in turn
// pulls in that of BaseStats.
RECORD_FIELDS_DERIVED(Champion, HeroStats, crowns);

// Derived with nothing of its own to add.
struct Renamed : BaseStats {};
RECORD_FIELDS_DERIVED(Renamed, BaseStats);

// Derived without a list: must not pass for a record with only its base's fields.
struct Unlisted : BaseStats {
    int lost = 0;
};

// An empty list is not the same as no list: HasFields holds for Marker, and it is written as "{}".
struct Marker {};
RECORD_NO_FIELDS(Marker);

class Secret {
public:
    // Has to be spelled out, because the two-argument constructor suppresses the implicit default
    // one and the read-back test needs a blank Secret to read into.
    Secret() = default;
    Secret(int secretCode, std::string secretHint)
        : code(secretCode), hint(std::move(secretHint)) {}
    int Code() const { return code; }
    const std::string& Hint() const { return hint; }

private:
    // Opens the private members to the list declared after the class; without it, code and hint
    // could not be named from outside.
    FIELDS_FRIEND(Secret);
    int code = 0;
    std::string hint;
};
RECORD_FIELDS(Secret, code, hint);

// The names are zero-padded to two digits so that the round-trip test can rebuild each one from
// its index, 7 giving "f07".
struct Wide {
    int f00 = 0, f01 = 0, f02 = 0, f03 = 0, f04 = 0, f05 = 0, f06 = 0, f07 = 0;
    int f08 = 0, f09 = 0, f10 = 0, f11 = 0, f12 = 0, f13 = 0, f14 = 0, f15 = 0;
    int f16 = 0, f17 = 0, f18 = 0, f19 = 0, f20 = 0, f21 = 0, f22 = 0, f23 = 0;
    int f24 = 0, f25 = 0, f26 = 0, f27 = 0, f28 = 0, f29 = 0, f30 = 0, f31 = 0;
    int f32 = 0, f33 = 0, f34 = 0, f35 = 0, f36 = 0, f37 = 0, f38 = 0, f39 = 0;
    int f40 = 0, f41 = 0, f42 = 0, f43 = 0, f44 = 0, f45 = 0, f46 = 0, f47 = 0;
    int f48 = 0, f49 = 0, f50 = 0, f51 = 0, f52 = 0, f53 = 0, f54 = 0, f55 = 0;
    int f56 = 0, f57 = 0, f58 = 0, f59 = 0, f60 = 0, f61 = 0, f62 = 0, f63 = 0;
};
RECORD_FIELDS(Wide, f00, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15,
              f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32,
              f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49,
              f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63);

} // namespace fixtures

namespace {

using namespace fixtures;

static_assert(engine::HasFields<Item>);
// A const record must still count as one, since writing takes const instances.
static_assert(engine::HasFields<const Item>);
static_assert(engine::HasFields<Marker>);
static_assert(engine::HasFields<Secret>);
static_assert(engine::HasFields<Renamed>);
// Unlisted converts implicitly to BaseStats, so a plain overload lookup could find the base's
// list. Accepting that would leave lost out of the JSON without any error.
static_assert(!engine::HasFields<Unlisted>);
static_assert(!engine::HasFields<int>);
static_assert(!engine::HasFields<std::string>);
// A vector of records is a list value, not a record itself.
static_assert(!engine::HasFields<std::vector<Item>>);

// Collects the names a list visits, and whether the fields came in const.
struct NameCollector {
    std::vector<std::string> names;
    // Runs parallel to names: entry i tells whether field names[i] was const.
    std::vector<bool> constFields;

    // F is deduced from the field itself, so a field of a const record gives F = const int and
    // is_const_v sees it. With a const F& parameter the const would be stripped from F and the
    // answer would be false for both kinds of record.
    template <class F>
    void operator()(const char* name, F&) {
        names.emplace_back(name);
        constFields.push_back(std::is_const_v<F>);
    }
};

template <class T>
std::vector<std::string> VisitedNames(T& record) {
    NameCollector collector;
    // The collector is read after the call, so this relies on VisitFields working on this very
    // object and not on a copy.
    VisitFields(collector, record);
    return collector.names;
}

// Gives every int field a distinct value, so swapped or dropped fields show.
struct IntNumberer {
    // Starting at 100 keeps the assigned values away from the default 0; the n-th int field,
    // counted from zero, gets 100 + n.
    int next = 100;

    template <class F>
    void operator()(const char*, F& field) {
        // The constexpr branch lets the visitor compile for string or const fields too: there the
        // assignment is discarded and no number is used up.
        if constexpr (std::is_same_v<F, int>) {
            field = next++;
        }
    }
};

TEST(SerialFields, ListOrderDecidesVisitAndJsonOrder) {
    Ordering ordering;
    EXPECT_EQ(VisitedNames(ordering), (std::vector<std::string>{"first", "second"}));
    ordering.first = 1;
    ordering.second = 2;
    EXPECT_EQ(engine::WriteRecord(ordering), R"({"first":1,"second":2})");
}

TEST(SerialFields, VisitorReachesTheRecordsOwnFields) {
    Ordering ordering;
    IntNumberer numberer;
    // The numbers must land in the record itself; with copies both fields would stay 0. first gets
    // 100 although it is declared second, because the list names it first.
    VisitFields(numberer, ordering);
    EXPECT_EQ(ordering.first, 100);
    EXPECT_EQ(ordering.second, 101);
}

TEST(SerialFields, ConstRecordVisitsConstFields) {
    const Item item{"rope", 2};
    NameCollector collector;
    VisitFields(collector, item);
    EXPECT_EQ(collector.constFields, (std::vector<bool>{true, true}));

    Item mutableItem;
    NameCollector mutableCollector;
    VisitFields(mutableCollector, mutableItem);
    EXPECT_EQ(mutableCollector.constFields, (std::vector<bool>{false, false}));
}

TEST(SerialFields, DerivedListsVisitBaseFieldsFirst) {
    Champion champion;
    EXPECT_EQ(VisitedNames(champion),
              (std::vector<std::string>{"level", "title", "strength", "speed", "crowns"}));
    Renamed renamed;
    EXPECT_EQ(VisitedNames(renamed), (std::vector<std::string>{"level", "title"}));

    champion.level = 7;
    champion.title = "Sir";
    champion.strength = 3;
    champion.speed = 2.5f;
    champion.crowns = 1;
    const std::string text = engine::WriteRecord(champion);
    EXPECT_EQ(text, R"({"level":7,"title":"Sir","strength":3,"speed":2.5,"crowns":1})");

    Champion readBack;
    // Champion has no operator==, so the copies are compared as text. The values set above all
    // differ from the defaults, which makes a field lost on reading visible.
    ASSERT_TRUE(engine::ReadRecord(text, readBack));
    EXPECT_EQ(engine::WriteRecord(readBack), text);
}

TEST(SerialFields, EmptyListIsAnEmptyObject) {
    Marker marker;
    EXPECT_EQ(engine::WriteRecord(marker), "{}");
    // With no fields, any member is an unknown one and is ignored. The outer value must still be
    // an object, so "[]" is refused.
    EXPECT_TRUE(engine::ReadRecord(R"({"anything":[1,2]})", marker));
    EXPECT_FALSE(engine::ReadRecord("[]", marker));
}

TEST(SerialFields, PrivateFieldsListedThroughFriend) {
    const Secret secret(42, "under the mat");
    const std::string text = engine::WriteRecord(secret);
    EXPECT_EQ(text, R"({"code":42,"hint":"under the mat"})");

    Secret readBack;
    ASSERT_TRUE(engine::ReadRecord(text, readBack));
    EXPECT_EQ(readBack.Code(), 42);
    EXPECT_EQ(readBack.Hint(), "under the mat");
}

TEST(SerialFields, SixtyFourFieldsRoundTrip) {
    Wide wide;
    IntNumberer numberer;
    VisitFields(numberer, wide);
    const std::string text = engine::WriteRecord(wide);

    const engine::Json json = engine::Json::parse(text);
    ASSERT_EQ(json.size(), 64u);
    int index = 0;
    for (const auto& [key, value] : json.items()) {
        // Key and value both follow from the index: at index 31 the key must be "f31" and the
        // value 131.
        EXPECT_EQ(key, fmt::format("f{:02}", index));
        EXPECT_EQ(value.get<int>(), 100 + index);
        ++index;
    }

    Wide readBack;
    ASSERT_TRUE(engine::ReadRecord(text, readBack));
    // Spot checks at both ends and in the middle tie names to members; the text comparison after
    // them covers the rest.
    EXPECT_EQ(readBack.f00, 100);
    EXPECT_EQ(readBack.f31, 131);
    EXPECT_EQ(readBack.f63, 163);
    EXPECT_EQ(engine::WriteRecord(readBack), text);
}

} // namespace
