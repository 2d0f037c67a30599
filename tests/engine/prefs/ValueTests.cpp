// Values through the store: every type across a reopen, missing keys and keys of another type,
// deleting, listing and the current store.

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace prefs_tests {
namespace {

using ValueType = PreferenceStore::ValueType;

// One key with the value stored under it. The key varies as well as the value, because quotes, a
// newline or no characters at all in a key must come back as faithfully as they do in a value.
struct StringCase {
    std::string key;
    std::string value;
};

// The table is built on the first call and shared afterwards, so the writing loop and the reading
// loop walk the same cases. Keys must stay distinct: the test compares the number of listed
// entries with the number of cases, and two cases with one key would leave one entry fewer.
const std::vector<StringCase>& StringCases() {
    static const std::vector<StringCase> cases = {
        {"empty", ""},
        {"plain", "Drifter"},
        {"quotes", "it's \"quoted\"'); DROP TABLE entries; --"},
        {"lines", "first\nsecond\r\n\ttabbed"},
        {"utf8", "caf\xc3\xa9 \xe2\x9b\xb5 \xf0\x9f\x8c\x8a"},
        {"looks like a number", "0012.50"},
        {"megabyte", std::string(1 << 20, 'm') + "end"},
        {"key with 'quote' and\nnewline", "value"},
        {"", "the empty key"},
    };
    return cases;
}

TEST_F(PrefsTest, StringsRoundTripAcrossReopen) {
    {
        // This block ends the first store's life before the second one opens, so what is read
        // below has come through the file and not from the first store's memory.
        auto store = Open();
        for (const StringCase& c : StringCases()) {
            store->SetString(c.key, c.value);
        }
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    for (const StringCase& c : StringCases()) {
        EXPECT_TRUE(reopened->HasKey(c.key)) << c.key;
        EXPECT_EQ(reopened->GetString(c.key), c.value) << c.key;
    }
    // The exact count shows that no case was merged with another or dropped. The entry with the
    // empty key counts like the others.
    EXPECT_EQ(reopened->List().size(), StringCases().size());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PrefsTest, IntsRoundTripAcrossReopen) {
    // Both ends of the int range are here, and 0, which is also what a missing key reads as when
    // no fallback is given.
    const std::vector<int> values = {0, 1, -1, 42, INT_MAX, INT_MIN};
    {
        auto store = Open();
        for (std::size_t i = 0; i < values.size(); ++i) {
            store->SetInt("int" + std::to_string(i), values[i]);
        }
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string key = "int" + std::to_string(i);
        // The fallback 12345 is not among the values, so a lost key cannot pass, not even for the
        // stored 0.
        EXPECT_EQ(reopened->GetInt(key, 12345), values[i]) << key;
        EXPECT_EQ(reopened->Lookup(key)->text, std::to_string(values[i])) << key;
    }
}

struct FloatCase {
    float value;
    std::string text;
};

TEST_F(PrefsTest, FloatsRoundTripBitForBitWithShortestText) {
    // Each text is the shortest one that reads back as the same float: a third needs eight digits,
    // 0.33333334, while the smallest denormal needs only one, 1e-45. Negative zero keeps its sign
    // in the text.
    const std::vector<FloatCase> cases = {
        {0.8f, "0.8"},
        {1.0f / 3.0f, "0.33333334"},
        {-0.0f, "-0"},
        {1e-7f, "1e-07"},
        {123456.79f, "123456.79"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    {
        auto store = Open();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            store->SetFloat("float" + std::to_string(i), cases[i].value);
        }
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string key = "float" + std::to_string(i);
        float read = reopened->GetFloat(key, 99.0f);
        // The bits are compared because == would accept 0.0f for -0.0f and so miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(cases[i].value))
            << key << " read back as " << read;
        EXPECT_EQ(reopened->Lookup(key)->text, cases[i].text) << key;
    }
}

TEST_F(PrefsTest, NotANumberRoundTrips) {
    // The temporary store is destroyed at the end of this statement and Flush is never called, so
    // the test also depends on a store writing its pending values as it goes away.
    Open()->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    auto reopened = Open();
    // NaN is unequal even to itself, hence isnan. The fallback 1.0f is a number, so a missing key
    // would fail here.
    EXPECT_TRUE(std::isnan(reopened->GetFloat("nan", 1.0f)));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PrefsTest, MissingKeysReadAsEmptyOrTheFallback) {
    auto store = Open();
    // The store holds one real key, so the near misses further down, which differ from it by a
    // capital letter or a trailing space, have something to be confused with.
    store->SetString("present", "yes");

    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_FALSE(store->Lookup("absent").has_value());
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", -7), -7);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    // Keys are compared whole and exactly.
    EXPECT_FALSE(store->HasKey("Present"));
    EXPECT_FALSE(store->HasKey("present "));
}

TEST_F(PrefsTest, ReadsOfAnotherTypeGiveTheFallback) {
    auto store = Open();
    store->SetString("text", "12");
    store->SetInt("count", 12);
    store->SetFloat("ratio", 12.0f);

    // The text "12" is not parsed into a number, and below neither 12 nor 12.0f is converted to
    // the other numeric type. The fallback -1 differs from the stored values, so a conversion
    // would show.
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("count"), "");
    EXPECT_EQ(store->GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("ratio"), "");
    EXPECT_EQ(store->GetInt("ratio", -1), -1);
    // Present whatever the type.
    EXPECT_TRUE(store->HasKey("text") && store->HasKey("count") && store->HasKey("ratio"));
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValueAcrossReopen) {
    {
        auto store = Open();
        store->SetInt("volume", 7);
        // This flush puts the int into the file first, so the string has to replace a value
        // already on disk, not just one still pending in memory. The string itself is written when
        // the store is destroyed.
        ASSERT_TRUE(store->Flush());
        store->SetString("volume", "loud");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("volume"), "loud");
    // The old 7 must not live on beside the string as a second entry under the same key.
    EXPECT_EQ(reopened->GetInt("volume", -1), -1);
    EXPECT_EQ(reopened->Lookup("volume")->type, ValueType::String);
}

TEST_F(PrefsTest, ListIsSortedByKeyWithTypesAndText) {
    auto store = Open();
    store->SetFloat("b", 0.5f);
    store->SetString("c", "three");
    store->SetInt("a", -3);
    store->SetInt("B", 1); // byte order: upper case first

    std::vector<PreferenceStore::Entry> entries = store->List();

    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> lines;
    for (const auto& entry : entries) {
        // The type is printed as its number, so the expected lines also fix the enum's values:
        // String is 0, Int is 1 and Float is 2.
        lines.push_back(entry.key + "=" + std::to_string(static_cast<int>(entry.type)) + ":" +
                        entry.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"B=1:1", "a=1:-3", "b=2:0.5", "c=0:three"}));
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterFlushAndReopen) {
    {
        auto store = Open();
        store->SetString("gone", "x");
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("gone");
        store->DeleteKey("never there"); // nothing to write
        EXPECT_FALSE(store->HasKey("gone"));
        // The flush above left nothing pending, so the count of 1 is the deletion of "gone" alone.
        // Deleting a key that does not exist adds no work.
        EXPECT_EQ(store->PendingCount(), 1u);
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_EQ(reopened->GetInt("kept"), 1);
}

TEST_F(PrefsTest, DeleteAllRemovesWhatWasFlushedButKeepsLaterWrites) {
    {
        auto store = Open();
        store->SetString("old1", "x");
        store->SetInt("old2", 2);
        ASSERT_TRUE(store->Flush());
        // This value is still pending when DeleteAll runs. It has to be dropped with the flushed
        // ones, or the next flush would bring it back.
        store->SetString("unflushed", "y");
        store->DeleteAll();
        EXPECT_TRUE(store->List().empty());
        store->SetInt("after", 3);
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    ASSERT_EQ(reopened->List().size(), 1u);
    EXPECT_EQ(reopened->GetInt("after"), 3);
}

// What a run wrote is told from what it only read or found: keys that were already in the file
// are not written by opening it, and a write counts even when the key is deleted afterwards.
TEST_F(PrefsTest, WrittenKeysAreTheKeysSetSinceOpeningOnly) {
    {
        auto store = Open();
        store->SetInt("earlier", 1);
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_TRUE(store->WrittenKeys().empty());
    EXPECT_EQ(store->GetInt("earlier"), 1);
    store->SetString("name", "x");
    store->SetFloat("volume", 0.5f);
    store->SetInt("count", 1);
    // Setting a key twice lists it once.
    store->SetInt("count", 2);
    store->DeleteKey("volume");
    // "earlier" was only read and deleted in this run, never set, so it stays out of the list,
    // while "volume" was set before its deletion and stays in.
    store->DeleteKey("earlier");
    ASSERT_TRUE(store->Flush());
    // The list is read after the flush, which must not empty it. The expected keys are in sorted
    // order, not in the order they were set.
    EXPECT_EQ(std::vector<std::string>(store->WrittenKeys().begin(), store->WrittenKeys().end()),
              (std::vector<std::string>{"count", "name", "volume"}));
}

TEST_F(PrefsTest, CurrentIsWhatWasSetAndNeverADestroyedStore) {
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
    auto store = Open();
    PreferenceStore::SetCurrent(store.get());
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    // Destroying the current store has to clear the pointer, otherwise Current would return a
    // dangling address.
    store.reset();
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

} // namespace
} // namespace prefs_tests
