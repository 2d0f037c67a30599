// PreferenceStore::OpenReadOnly, for tools that only look: it makes, renames and writes no file,
// reads what the game flushed even while the game has the store open or after it crashed, and
// throws for a file it cannot read instead of setting it aside.

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace prefs_tests {
namespace {

using engine::PreferenceError;
using Reason = engine::PreferenceError::Reason;

// The fixture's Open() is the read-write way in. This one takes the folder as an argument, so a
// test can also point it at a path that does not exist.
std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& folder) {
    return PreferenceStore::OpenReadOnly(folder);
}

TEST_F(PrefsTest, ReadOnlyOfAMissingFolderIsAnEmptyStoreAndMakesNothing) {
    const std::filesystem::path missing = folder.Path() / "not" / "there";

    auto store = OpenReadOnly(missing);

    EXPECT_TRUE(store->List().empty());
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_TRUE(store->Flush()); // nothing to write
    // Closed before the check, so a folder made by the destructor would be caught as well as one
    // made by opening or flushing.
    store.reset();
    // Looks at the upper of the two missing levels: making "there" would need "not" first, so this
    // one check covers both.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "not"));
}

TEST_F(PrefsTest, ReadOnlyOfAnEmptyFileIsAnEmptyStoreAndLeavesTheFile) {
    WriteBytes(StoreFile(), "");

    EXPECT_TRUE(OpenReadOnly(folder.Path())->List().empty());

    // The whole folder is compared, so a log or shared-memory file left beside the empty one would
    // fail this too. The temporary store above is already destroyed here.
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()),
              (std::map<std::string, std::string>{{std::string(PreferenceStore::FileName), ""}}));
}

TEST_F(PrefsTest, ReadOnlyReadsAClosedStoreAndMakesOrChangesNoFile) {
    {
        auto store = Open();
        store->SetInt("lives", 3);
        store->SetString("name", "ada");
    }
    // Taken after the block above has ended: the store is never flushed by hand, so its destructor
    // is what puts both values on disk and closes the file.
    const auto before = test_support::FolderSnapshot(folder.Path());

    {
        auto store = OpenReadOnly(folder.Path());
        EXPECT_EQ(store->GetInt("lives"), 3);
        EXPECT_EQ(store->GetString("name"), "ada");
        // No -wal or -shm file appears, not even while it is open.
        EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    }
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(PrefsTest, ReadOnlySeesWhatAnOpenStoreFlushedAndNothingElse) {
    auto game = Open();
    game->SetInt("lives", 3);
    ASSERT_TRUE(game->Flush());
    game->SetInt("lives", 4); // not flushed

    // The pending 4 lives only in the game's store, so a second connection must still find 3.
    EXPECT_EQ(OpenReadOnly(folder.Path())->GetInt("lives"), 3);

    // And it leaves the game's store working.
    ASSERT_TRUE(game->Flush());
    EXPECT_EQ(OpenReadOnly(folder.Path())->GetInt("lives"), 4);
}

TEST_F(PrefsTest, ReadOnlyReadsWhatACrashLeftInTheLog) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            auto store = Open();
            store->SetInt("lives", 3);
            // _exit skips the store's destructor, so nothing closes the database and the log stays
            // behind. The status tells the parent what happened: 0 flushed, 3 the flush failed, 4
            // something threw.
            _exit(store->Flush() ? 0 : 3);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::filesystem::path wal = StoreFile().string() + "-wal";
    // Guards the premise: without a log left over, the read below would prove nothing about
    // recovery.
    ASSERT_TRUE(std::filesystem::exists(wal));
    const std::string mainBytes = ReadBytes(StoreFile());
    const std::string walBytes = ReadBytes(wal);

    EXPECT_EQ(OpenReadOnly(folder.Path())->GetInt("lives"), 3);

    // Both files are compared because a checkpoint would copy the log's pages into the main file;
    // reading 3 must not depend on that.
    EXPECT_EQ(ReadBytes(StoreFile()), mainBytes);
    EXPECT_EQ(ReadBytes(wal), walBytes);
    EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".broken-1"));
}

TEST_F(PrefsTest, ReadOnlyRefusesWrites) {
    // The temporary store dies at the end of this statement, which flushes the value and leaves no
    // writer open.
    Open()->SetInt("lives", 3);
    auto store = OpenReadOnly(folder.Path());

    EXPECT_THROW(store->SetInt("lives", 4), std::logic_error);
    EXPECT_THROW(store->SetString("name", "x"), std::logic_error);
    EXPECT_THROW(store->DeleteKey("lives"), std::logic_error);
    EXPECT_THROW(store->DeleteAll(), std::logic_error);
    // The refused calls must not have touched the values in memory either: neither the 4 nor the
    // deletions show.
    EXPECT_EQ(store->GetInt("lives"), 3);
}

TEST_F(PrefsTest, ReadOnlyListsUnreadableRowsWithoutLoggingThem) {
    RunSql(StoreFile(),
           fmt::format("PRAGMA application_id={}; PRAGMA user_version={};",
                       PreferenceStore::FileApplicationId, PreferenceStore::SchemaVersion) +
               "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER "
               "NOT NULL, value TEXT NOT NULL);"
               "INSERT INTO entries VALUES ('lives', 1, '3'), ('volume', 1, 'loud');");

    auto store = OpenReadOnly(folder.Path());

    EXPECT_EQ(store->GetInt("lives"), 3);
    // An ASSERT, since front() on an empty list below would be undefined behaviour.
    ASSERT_EQ(store->Unreadable().size(), 1u);
    EXPECT_EQ(store->Unreadable().front().key, "volume");
    EXPECT_EQ(store->Unreadable().front().problem, "'loud' is not an int");
    EXPECT_EQ(log.Entries().size(), 0u);
}

// One kind of file that is not a store: `make` puts it at the store's path, and `mention` is a
// piece of text the error must contain.
struct ForeignCase {
    std::string name;
    std::function<void(const std::filesystem::path& file)> make;
    std::string mention;
};

void PrintTo(const ForeignCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsReadOnlyForeignTest : public PrefsTest,
                                 public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PrefsReadOnlyForeignTest, ThrowsNotAStoreAndLeavesTheFileWhereItIs) {
    const ForeignCase& c = GetParam();
    c.make(StoreFile());
    // Taken after `make`, so the foreign file itself is part of what must stay unchanged.
    const auto before = test_support::FolderSnapshot(folder.Path());

    try {
        OpenReadOnly(folder.Path());
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test through gtest.
        FAIL() << "opened";
    } catch (const PreferenceError& e) {
        EXPECT_EQ(e.reason, Reason::NotAStore) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(StoreFile().string()), std::string::npos);
    }

    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    EXPECT_EQ(log.Entries().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsReadOnlyForeignTest,
    ::testing::Values(
        ForeignCase{"RandomBytes",
                    [](const auto& file) { WriteBytes(file, std::string(5000, '\x33')); },
                    "is not an SQLite file"},
        ForeignCase{"SomeoneElsesDatabase",
                    [](const auto& file) { RunSql(file, "CREATE TABLE scores (name TEXT);"); },
                    "is not a preference store"},
        ForeignCase{"SomeoneElsesWalDatabase",
                    [](const auto& file) {
                        // WAL mode is recorded in the database file and outlasts the connection,
                        // so opening this one normally would create side files; the snapshot
                        // comparison shows that the refusal leaves none.
                        RunSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT);");
                    },
                    "is not a preference store"},
        ForeignCase{"AFolder", [](const auto& file) { std::filesystem::create_directories(file); },
                    "is a folder"}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

TEST_F(PrefsTest, ReadOnlyThrowsTheReasonOfADiskFailureAndChangesNothing) {
    Open()->SetInt("lives", 3);
    const auto before = test_support::FolderSnapshot(folder.Path());

    {
        // With no match text every SQLite call of the store fails. The block ends the fault before
        // the last open, which must succeed.
        InjectedFault fault(SQLITE_IOERR_READ);
        try {
            OpenReadOnly(folder.Path());
            FAIL() << "opened";
        } catch (const PreferenceError& e) {
            EXPECT_EQ(e.reason, Reason::Io) << e.what();
        }
    }

    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    EXPECT_EQ(OpenReadOnly(folder.Path())->GetInt("lives"), 3);
}

} // namespace
} // namespace prefs_tests
