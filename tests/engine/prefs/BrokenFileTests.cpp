// Files that are not a store: each is reported once, set aside with its bytes untouched, and the
// game goes on with a fresh store. A store with some unreadable rows is kept: those rows are
// skipped and left in the file as they are, every other row is read.

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace prefs_tests {
namespace {

// SQLite column types are affinities, not strict checks, so this table also accepts a BLOB value
// or a text type. The unreadable-row cases depend on that.
const std::string OurTable = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, "
                             "type INTEGER NOT NULL, value TEXT NOT NULL);";

std::string OurHeader(int version = PreferenceStore::SchemaVersion) {
    return fmt::format("PRAGMA application_id={}; PRAGMA user_version={};",
                       PreferenceStore::FileApplicationId, version);
}

// The seed is fixed, so equal counts give equal bytes. Tests call this again to get the expected
// content instead of keeping a copy.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

struct BrokenCase {
    std::string name;
    std::function<void(const std::filesystem::path& file)> make;
    std::string reason; // in the log line
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// The store folder, file helpers and log come from PrefsTest; WithParamInterface adds only the
// parameter, without a second test base class.
class PrefsBrokenFileTest : public PrefsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PrefsBrokenFileTest, IsSetAsideOnceAndAFreshStoreStarts) {
    const BrokenCase& c = GetParam();
    c.make(StoreFile());
    // Read before the store opens, because opening moves the file away and puts a new one under
    // the same name.
    const std::string original = ReadBytes(StoreFile());
    const std::filesystem::path aside = StoreFile().string() + ".broken-1";

    auto store = Open();

    // Asserted, since front() on an empty list would be undefined.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    const std::string line = log.Messages(engine::LogLevel::Warning).front();
    EXPECT_NE(line.find(StoreFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    ASSERT_TRUE(std::filesystem::exists(aside));
    // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not kilobytes of
    // binary data.
    EXPECT_TRUE(ReadBytes(aside) == original) << "the set-aside file was changed";

    EXPECT_TRUE(store->List().empty());
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    // Closed before reopening, so the value read next must come from the file.
    store.reset();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
    // Still one warning: the second open finds a valid store and has nothing to report.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// The last argument turns case names into test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBrokenFileTest,
    ::testing::Values(
        BrokenCase{"RandomBytes", [](const auto& file) { WriteBytes(file, RandomBytes(8192)); },
                   "is not an SQLite file"},
        BrokenCase{"SomeoneElsesDatabase",
                   [](const auto& file) {
                       // A valid SQLite database that lacks our application id. Being readable is
                       // not enough for the store to take it over.
                       RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                    "INSERT INTO scores VALUES ('ada', 3);");
                   },
                   "is not a preference store"},
        BrokenCase{"OurLayoutUnderAnotherId",
                   [](const auto& file) { RunSql(file, "PRAGMA application_id=1234;" + OurTable); },
                   "application id 1234"},
        BrokenCase{"OurIdWithAnotherTable",
                   [](const auto& file) {
                       // Id, version and table name all match, but the type and value columns are
                       // missing, so the layout itself has to be checked.
                       RunSql(file, OurHeader() + "CREATE TABLE entries (key TEXT);");
                   },
                   "unknown table layout"},
        BrokenCase{"OurIdWithoutTheTable",
                   [](const auto& file) { RunSql(file, OurHeader() + "CREATE TABLE other (x);"); },
                   "unknown table layout"},
        BrokenCase{"ALaterLayoutVersion",
                   [](const auto& file) { RunSql(file, OurHeader(2) + OurTable); },
                   "unknown table layout (version 2)"},
        BrokenCase{"TruncatedToItsHeader",
                   [](const auto& file) {
                       // A complete store with a row is written first, then cut, so the remaining
                       // bytes are a genuine header.
                       RunSql(file, OurHeader() + OurTable +
                                        "INSERT INTO entries VALUES ('lives', 1, '3');");
                       std::string bytes = ReadBytes(file);
                       // The SQLite header is the first 100 bytes. It still identifies the file,
                       // but the rest of the first page, with the table definitions, is gone.
                       WriteBytes(file, bytes.substr(0, 100));
                   },
                   "cannot be read as SQLite"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(PrefsTest, EachBrokenFileGetsTheNextFreeNameAndItsLogGoesWithIt) {
    const std::filesystem::path file = StoreFile();
    // Takes the first name, so the file set aside below must move on to .broken-2 and leave this
    // one as it is.
    WriteBytes(file.string() + ".broken-1", "an earlier one");
    WriteBytes(file, RandomBytes(4096));
    // A log left beside an unreadable file must not be replayed into the fresh store.
    WriteBytes(file.string() + "-wal", RandomBytes(5000));

    auto store = Open();

    EXPECT_EQ(ReadBytes(file.string() + ".broken-1"), "an earlier one");
    EXPECT_EQ(ReadBytes(file.string() + ".broken-2"), RandomBytes(4096));
    // The log takes the new name plus -wal, the name SQLite looks for, so the set-aside file and
    // its log remain a pair.
    EXPECT_EQ(ReadBytes(file.string() + ".broken-2-wal"), RandomBytes(5000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string() + ".broken-2"));
    store->SetString("after", "ok");
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetString("after"), "ok");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(PrefsTest, AFolderInPlaceOfTheFileIsSetAside) {
    std::filesystem::create_directories(StoreFile());
    // A file within the folder shows that the folder is moved with its contents, not emptied or
    // replaced.
    folder.Write(std::string(PreferenceStore::FileName) + "/inside.txt", "kept");

    auto store = Open();

    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is a folder"));
    EXPECT_EQ(ReadBytes(StoreFile().string() + ".broken-1/inside.txt"), "kept");
    // Opening alone already creates the new file, before any value is set or flushed.
    EXPECT_TRUE(std::filesystem::is_regular_file(StoreFile()));
    EXPECT_TRUE(store->Flush());
}

// An empty file holds nothing to keep: it is what a crash can leave while the file is first made,
// so it becomes the store in place without a report.
TEST_F(PrefsTest, AnEmptyFileBecomesAFreshStoreInPlace) {
    WriteBytes(StoreFile(), "");

    auto store = Open();
    store->SetInt("lives", 3);
    ASSERT_TRUE(store->Flush());
    store.reset();

    EXPECT_EQ(Open()->GetInt("lives"), 3);
    // No entry at any level, not just no warning.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".broken-1"));
}

TEST_F(PrefsTest, OpeningThrowsNamingThePathWhenNoStoreCanBeMade) {
    // A data folder below a plain file cannot be made, whoever runs the test (root included).
    WriteBytes(folder.Path() / "plain", "not a folder");
    const std::filesystem::path data = folder.Path() / "plain" / "data";

    try {
        // Called in a try block because the message is checked too: it must name the path. An
        // exception of another type is not caught here and fails the test.
        PreferenceStore::Open(data);
        FAIL() << "opened a store in " << data;
    } catch (const engine::PreferenceError& e) {
        EXPECT_NE(std::string(e.what()).find(data.string()), std::string::npos) << e.what();
    }
}

// A store of ours whose rows are the readable "lives" = 3 and "name" = "ada" plus `bad`.
void MakeStoreWithRow(const std::filesystem::path& file, const std::string& bad) {
    // The text of `bad` goes straight after VALUES, so it may hold several tuples separated by
    // commas. In the type column 0 marks a string and 1 an int.
    RunSql(file, OurHeader() + OurTable +
                     "INSERT INTO entries VALUES ('lives', 1, '3');"
                     "INSERT INTO entries VALUES ('name', 0, 'ada');"
                     "INSERT INTO entries VALUES " +
                     bad + ";");
}

// The key is given apart from the row because the two can differ in form: the BLOB key X'6b6579'
// is reported as the text key.
struct RowCase {
    std::string name;
    std::string row;     // the VALUES tuple of the unreadable row
    std::string key;     // as the store reports it
    std::string problem; // in the log line
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsUnreadableRowTest : public PrefsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PrefsUnreadableRowTest, IsSkippedAndKeptInTheFileWhileEveryOtherRowIsRead) {
    const RowCase& c = GetParam();
    MakeStoreWithRow(StoreFile(), c.row);
    // The raw rows are taken before the store opens the file, as the reference for what must still
    // be there afterwards.
    const std::vector<std::string> rows = RawRows(StoreFile());
    ASSERT_EQ(rows.size(), 3u);

    {
        // The store lives only in this block, so it is closed before the file is read raw and
        // opened again below.
        auto store = Open();

        EXPECT_EQ(store->GetInt("lives"), 3);
        EXPECT_EQ(store->GetString("name"), "ada");
        // The row exists in the file, but to callers the key is absent, as if it had never been
        // set.
        EXPECT_FALSE(store->HasKey(c.key));
        EXPECT_EQ(store->List().size(), 2u);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        const std::string line = log.Messages(engine::LogLevel::Warning).front();
        EXPECT_NE(line.find(StoreFile().string()), std::string::npos) << line;
        EXPECT_NE(line.find("unreadable entry '" + c.key + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_EQ(log.Entries().size(), 1u);
        ASSERT_EQ(store->Unreadable().size(), 1u);
        EXPECT_EQ(store->Unreadable().front().key, c.key);
        EXPECT_NE(store->Unreadable().front().problem.find(c.problem), std::string::npos)
            << store->Unreadable().front().problem;

        // Other writes go on around the row.
        store->SetInt("lives", 4);
        ASSERT_TRUE(store->Flush());
    }
    // One bad row does not make the file broken, so it must stay in place.
    EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".broken-1"));
    std::vector<std::string> after = RawRows(StoreFile());
    for (const std::string& row : rows) {
        // rfind with position 0 tests for a prefix. The lives row is left out because it was
        // rewritten from 3 to 4; the others, the unreadable one included, must match exactly.
        if (row.rfind("'lives'", 0) != 0) {
            EXPECT_NE(std::find(after.begin(), after.end(), row), after.end())
                << row << " is no longer in the file";
        }
    }
    EXPECT_EQ(Open()->GetInt("lives"), 4);
}

// The value 9999999999 is all digits but exceeds 2147483647, the top of a 32-bit int. X'3132'
// holds the bytes of the text 12, yet is refused for being a BLOB.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrefsUnreadableRowTest,
    ::testing::Values(
        RowCase{"AnIntThatIsNotANumber", "('volume', 1, 'loud')", "volume", "'loud' is not an int"},
        RowCase{"AnIntOutOfRange", "('big', 1, '9999999999')", "big", "not an int"},
        RowCase{"AFloatThatIsNotANumber", "('ratio', 2, 'half')", "ratio", "'half' is not a float"},
        RowCase{"AnUnknownType", "('mystery', 9, 'x')", "mystery", "unknown type 9"},
        RowCase{"ATypeThatIsText", "('odd', 'string', 'x')", "odd", "its type is not a number"},
        RowCase{"ABlobString", "('title', 0, X'414243')", "title", "BLOB"},
        RowCase{"ABlobInt", "('count', 1, X'3132')", "count", "BLOB"},
        RowCase{"ABlobKey", "(X'6b6579', 0, 'v')", "key", "its key is a BLOB"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(PrefsTest, AnUnreadableRowIsLoggedOnceAtEachOpenUntilAWriteReplacesIt) {
    MakeStoreWithRow(StoreFile(), "('volume', 1, 'loud')");
    Open().reset();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    {
        auto store = Open(); // still there, so reported again
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
        // The write takes the key over at once: the entry leaves the unreadable list before the
        // flush, and the flush then replaces the row in the file.
        store->SetInt("volume", 5);
        EXPECT_TRUE(store->Unreadable().empty());
        ASSERT_TRUE(store->Flush());
    }

    auto store = Open();
    EXPECT_EQ(store->GetInt("volume"), 5);
    EXPECT_TRUE(store->Unreadable().empty());
    // The count stays at the two earlier opens, as the replaced row now reads normally.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(PrefsTest, DeleteKeyRemovesAnUnreadableRowAndDeleteAllEveryOne) {
    // Adds three unreadable rows at once: a bad int, a BLOB value and a BLOB key.
    MakeStoreWithRow(StoreFile(), "('volume', 1, 'loud'), ('title', 0, X'41'), (X'6b', 0, 'v')");
    {
        auto store = Open();
        ASSERT_EQ(store->Unreadable().size(), 3u);
        store->DeleteKey("volume");
        // Deleting an unreadable key is queued like any other change and reaches the file with the
        // flush.
        EXPECT_EQ(store->PendingCount(), 1u);
        ASSERT_TRUE(store->Flush());
    }
    // Only the volume row is gone. The two readable rows and the two other unreadable ones are
    // unchanged.
    EXPECT_EQ(RawRows(StoreFile()),
              (std::vector<std::string>{"'lives'|1|'3'", "'name'|0|'ada'", "'title'|0|X'41'",
                                        "X'6B'|0|'v'"})); // SQLite orders text before BLOBs
    {
        auto store = Open();
        EXPECT_EQ(store->Unreadable().size(), 2u);
        store->DeleteAll();
        EXPECT_TRUE(store->Unreadable().empty());
        ASSERT_TRUE(store->Flush());
    }
    // Checked in the raw file, because an unreadable row left behind would not show up in the
    // store's own list of entries.
    EXPECT_TRUE(RawRows(StoreFile()).empty());
}

} // namespace
} // namespace prefs_tests
