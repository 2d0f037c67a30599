// Failures of the disk or the folder around a healthy store: opening stops with one error that
// says what is wrong, and every file stays as it was, so the next start after the cause is gone
// reads the same store. Only a file that is not a store is ever set aside (BrokenFileTests.cpp).

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace prefs_tests {
namespace {

using engine::PreferenceError;
using Reason = engine::PreferenceError::Reason;

class PrefsStartupTest : public PrefsTest {
protected:
    // A store of ours with a few values, flushed and closed.
    void MakeHealthyStore() const {
        auto store = Open();
        store->SetInt("lives", 3);
        store->SetString("name", "ada");
        store->SetFloat("volume", 0.5f);
        ASSERT_TRUE(store->Flush());
    }
    void ExpectTheHealthyStore() const {
        auto store = Open();
        EXPECT_EQ(store->GetInt("lives"), 3);
        EXPECT_EQ(store->GetString("name"), "ada");
        EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->List().size(), 3u);
    }
    // Opens and expects a PreferenceError; returns its message ("" after a failed expectation).
    std::string OpenFails(Reason reason) const {
        try {
            auto store = Open();
            ADD_FAILURE() << "the store opened";
        } catch (const PreferenceError& e) {
            EXPECT_EQ(e.reason, reason) << e.what();
            return e.what();
        }
        return "";
    }
    // Opens in a child without root's rights (file modes do not bind root): exit 0 when the store
    // opened, 2 when it failed for the expected reason, 3 for any other; the text is what it said.
    test_support::ChildResult OpenUnprivileged(Reason expected) const {
        return test_support::RunUnprivileged([this, expected](std::ostream& out) {
            try {
                auto store = Open();
                out << "opened";
                return 0;
            } catch (const PreferenceError& e) {
                out << e.what();
                return e.reason == expected ? 2 : 3;
            }
        });
    }
};

struct FaultCase {
    std::string name;
    int code;          // what SQLite reports
    std::string match; // on which calls ("" every one)
    Reason reason;
    std::string wording; // in the error
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsFaultAtStartTest : public PrefsStartupTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PrefsFaultAtStartTest, StopsWithTheReasonAndLeavesEveryFileAsItWas) {
    const FaultCase& c = GetParam();
    MakeHealthyStore();
    const auto before = test_support::FolderSnapshot(folder.Path());

    {
        InjectedFault fault(c.code, c.match);
        // A retry fails the same way; neither attempt sets anything aside.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string message = OpenFails(c.reason);
            EXPECT_NE(message.find(c.wording), std::string::npos) << message;
            EXPECT_NE(message.find(StoreFile().string()), std::string::npos) << message;
            EXPECT_EQ(message.find("unreadable"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }

    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ExpectTheHealthyStore();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrefsFaultAtStartTest,
    ::testing::Values(FaultCase{"DiskFull", SQLITE_FULL, "", Reason::DiskFull, "the disk is full"},
                      FaultCase{"DiskFullWhileCheckingTheLayout", SQLITE_FULL, "user_version",
                                Reason::DiskFull, "the disk is full"},
                      FaultCase{"ReadError", SQLITE_IOERR_READ, "", Reason::Io, "I/O error"},
                      FaultCase{"ReadOnlyFolder", SQLITE_READONLY_DIRECTORY, "", Reason::ReadOnly,
                                "is read-only"},
                      FaultCase{"CannotOpen", SQLITE_CANTOPEN, "open", Reason::NoAccess,
                                "cannot be opened"},
                      FaultCase{"OutOfMemory", SQLITE_NOMEM, "", Reason::Other, "out of memory"},
                      FaultCase{"LockedWhileReadingRows", SQLITE_BUSY, "FROM entries",
                                Reason::Locked, "locked by another program"},
                      // The write probe at the end of the opening: a store that opens must be
                      // able to take a write.
                      FaultCase{"DiskFullAtTheWriteProbe", SQLITE_FULL, "BEGIN IMMEDIATE",
                                Reason::DiskFull, "the disk is full"},
                      FaultCase{"WriteErrorAtTheWriteProbe", SQLITE_IOERR_WRITE, "COMMIT",
                                Reason::Io, "a read or write of the disk failed"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// No store yet and the disk fills while the first one is made: nothing is set aside, no file of
// the store it began is left (an empty store would look like a saved game of nothing), and the
// next start makes it once there is room.
TEST_F(PrefsStartupTest, ADiskFullWhileMakingTheFirstStoreStopsAndTheNextStartMakesIt) {
    for (const char* step : {"CREATE TABLE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(step);
        InjectedFault fault(SQLITE_FULL, step);
        std::string message = OpenFails(Reason::DiskFull);
        EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
        EXPECT_TRUE(test_support::FolderSnapshot(folder.Path()).empty());
    }

    auto store = Open();
    store->SetInt("lives", 2);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetInt("lives"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Honest: a real read-only folder, with the store file itself still writable. Root ignores
// permissions, so under root the opening runs in a child that has dropped them.
TEST_F(PrefsStartupTest, AReadOnlyDataFolderStopsWithThatReasonAndSetsNothingAside) {
    MakeHealthyStore();
    ASSERT_EQ(chmod(StoreFile().c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    const auto before = test_support::FolderSnapshot(folder.Path());

    test_support::ChildResult child = OpenUnprivileged(Reason::ReadOnly);
    chmod(folder.Path().c_str(), 0755);
    if (!child.ran) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, 2) << child.text;
    EXPECT_NE(child.text.find("the data folder " + folder.Path().string() + " is read-only"),
              std::string::npos)
        << child.text;
    EXPECT_EQ(child.text.find("unreadable"), std::string::npos) << child.text;
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    ExpectTheHealthyStore();
}

TEST_F(PrefsStartupTest, AFileThatCannotBeReadIsNotMistakenForAForeignOne) {
    MakeHealthyStore();
    const auto before = test_support::FolderSnapshot(folder.Path());
    ASSERT_EQ(chmod(StoreFile().c_str(), 0), 0);

    test_support::ChildResult child = OpenUnprivileged(Reason::NoAccess);
    chmod(StoreFile().c_str(), 0644);
    if (!child.ran) {
        GTEST_SKIP() << child.text;
    }

    EXPECT_EQ(child.code, 2) << child.text;
    EXPECT_NE(child.text.find("permission denied"), std::string::npos) << child.text;
    EXPECT_EQ(test_support::FolderSnapshot(folder.Path()), before);
    ExpectTheHealthyStore();
}

} // namespace
} // namespace prefs_tests
