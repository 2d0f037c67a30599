// What survives: a crash between flushes keeps exactly what was flushed, a torn write of the last
// transaction leaves a store that opens with the one before, and a failed flush keeps its writes
// pending until a later flush makes them durable; the flush listener hears every commit.

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace prefs_tests {
namespace {

std::filesystem::path WalFile(const std::filesystem::path& store) {
    return store.string() + "-wal";
}

enum class Death { Exit, Kill };

class PrefsCrashTest : public PrefsTest, public ::testing::WithParamInterface<Death> {};

TEST_P(PrefsCrashTest, KeepsWhatWasFlushedAndNothingElse) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No gtest in here: the child reports through its exit status only, and dies without
        // running the store's destructor, as a crashed or killed game would.
        try {
            auto store = Open();
            store->SetString("flushed", "A");
            store->SetInt("count", 1);
            if (!store->Flush()) {
                _exit(3);
            }
            store->SetString("unflushed", "B");
            store->SetInt("count", 2);
            store->DeleteKey("flushed");
            if (GetParam() == Death::Kill) {
                raise(SIGKILL);
            }
            _exit(0);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam() == Death::Kill) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The flushed transaction sits in the write-ahead log only: the reopen below must recover it.
    ASSERT_TRUE(std::filesystem::exists(WalFile(StoreFile())));

    auto reopened = Open();

    EXPECT_EQ(reopened->GetString("flushed"), "A");
    EXPECT_EQ(reopened->GetInt("count"), 1);
    EXPECT_FALSE(reopened->HasKey("unflushed"));
    EXPECT_EQ(reopened->List().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Deaths, PrefsCrashTest, ::testing::Values(Death::Exit, Death::Kill),
                         [](const ::testing::TestParamInfo<Death>& info) {
                             return info.param == Death::Kill ? "Killed" : "ExitedWithoutClosing";
                         });

// How the log of the last transaction is damaged: the files are copied while the store is open
// (what a crash leaves on disk), then the log's tail is cut or overwritten.
struct TornCase {
    std::string name;
    // The log length to keep, given its length before and after the last transaction.
    std::function<std::uintmax_t(std::uintmax_t before, std::uintmax_t after)> keep;
    bool scribbleOverTail = false;
    bool lastTransactionSurvives = false;
};

void PrintTo(const TornCase& c, std::ostream* out) {
    *out << c.name;
}

class PrefsTornWriteTest : public PrefsTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(PrefsTornWriteTest, OpensWithTheLastWholeTransaction) {
    const TornCase& c = GetParam();
    auto store = Open();
    store->SetString("first", "kept");
    ASSERT_TRUE(store->Flush());
    const std::uintmax_t before = std::filesystem::file_size(WalFile(StoreFile()));
    // Big enough to span several pages, so the transaction is several log frames.
    store->SetString("second", std::string(20000, 'x'));
    store->SetString("third", std::string(20000, 'y'));
    ASSERT_TRUE(store->Flush());
    const std::uintmax_t after = std::filesystem::file_size(WalFile(StoreFile()));
    ASSERT_GT(after, before + 3 * 4096);

    const std::filesystem::path crashed = folder.Path() / "crashed";
    std::filesystem::create_directories(crashed);
    const std::filesystem::path copy = crashed / PreferenceStore::FileName;
    std::filesystem::copy_file(StoreFile(), copy);
    std::filesystem::copy_file(WalFile(StoreFile()), WalFile(copy));
    std::filesystem::resize_file(WalFile(copy), c.keep(before, after));
    if (c.scribbleOverTail) {
        std::string wal = ReadBytes(WalFile(copy));
        wal.replace(wal.size() - 100, 100, std::string(100, '\x5a'));
        WriteBytes(WalFile(copy), wal);
    }

    auto reopened = PreferenceStore::Open(crashed);

    EXPECT_EQ(reopened->GetString("first"), "kept");
    // All or nothing: never one of the two keys written together.
    EXPECT_EQ(reopened->HasKey("second"), c.lastTransactionSurvives);
    EXPECT_EQ(reopened->HasKey("third"), c.lastTransactionSurvives);
    if (c.lastTransactionSurvives) {
        EXPECT_EQ(reopened->GetString("third"), std::string(20000, 'y'));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, PrefsTornWriteTest,
    ::testing::Values(
        TornCase{"Whole", [](auto, auto after) { return after; }, false, true},
        TornCase{"NoneOfIt", [](auto before, auto) { return before; }, false, false},
        TornCase{"InsideTheFirstFrame", [](auto before, auto) { return before + 100; }, false,
                 false},
        TornCase{"InsideALaterFrame", [](auto before, auto) { return before + 2 * 4096 + 500; },
                 false, false},
        TornCase{"LastByteMissing", [](auto, auto after) { return after - 1; }, false, false},
        TornCase{"TailScribbled", [](auto, auto after) { return after; }, true, false}),
    [](const ::testing::TestParamInfo<TornCase>& info) { return info.param.name; });

TEST_F(PrefsTest, FailedFlushLogsOncePerStreakAndKeepsWritesForTheNextFlush) {
    auto store = Open();
    store->SetString("doomed", "x");
    ASSERT_TRUE(store->Flush());
    store->SetInt("score", 5);
    store->DeleteKey("doomed");
    {
        WriteLock other(StoreFile());
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->PendingCount(), 2u);
        // Nothing of the failed flushes reached the file.
        auto reader = Open();
        EXPECT_TRUE(reader->HasKey("doomed"));
        EXPECT_FALSE(reader->HasKey("score"));
    }
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, StoreFile().string()));
    // Reads kept seeing the unsaved writes.
    EXPECT_EQ(store->GetInt("score"), 5);

    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    {
        auto reader = Open();
        EXPECT_EQ(reader->GetInt("score"), 5);
        EXPECT_FALSE(reader->HasKey("doomed"));
    }

    // A new streak after a success is reported again.
    store->SetInt("score", 6);
    {
        WriteLock other(StoreFile());
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(PrefsTest, AStoreLockedByAnotherWriterStillOpensAndIsNeverSetAside) {
    {
        auto store = Open();
        store->SetInt("lives", 3);
    }
    WriteLock other(StoreFile());

    auto reopened = Open();

    EXPECT_EQ(reopened->GetInt("lives"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".broken-1"));
}

TEST_F(PrefsTest, FlushCountCountsEveryCallAndPendingCountTheUnsavedKeys) {
    auto store = Open();
    EXPECT_EQ(store->FlushCount(), 0);
    EXPECT_TRUE(store->Flush()); // nothing pending still counts
    EXPECT_EQ(store->FlushCount(), 1);

    store->SetInt("a", 1);
    store->SetInt("a", 2); // the same key once
    store->SetString("b", "x");
    EXPECT_EQ(store->PendingCount(), 2u);
    store->DeleteAll();
    store->SetInt("c", 3);
    EXPECT_EQ(store->PendingCount(), 2u); // the clear and c
    {
        WriteLock other(StoreFile());
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(store->FlushCount(), 2);
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->FlushCount(), 3);
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(PrefsTest, TheFlushListenerHearsEveryCommitWithTheDiskAlreadyHoldingIt) {
    auto store = Open();
    std::vector<int> seen; // what a second, read-only connection finds at each call
    engine::PreferenceStore::SetFlushListener([&](const engine::PreferenceStore& flushed) {
        EXPECT_EQ(&flushed, store.get());
        seen.push_back(engine::PreferenceStore::OpenReadOnly(folder.Path())->GetInt("score", -1));
    });
    store->SetInt("score", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->Flush()); // nothing pending: nothing committed, nothing heard
    store->SetInt("score", 2);
    {
        WriteLock other(StoreFile());
        EXPECT_FALSE(store->Flush()); // failed: not heard
    }
    EXPECT_TRUE(store->Flush());
    engine::PreferenceStore::SetFlushListener({});
    store->SetInt("score", 3);
    EXPECT_TRUE(store->Flush()); // no listener any more
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(PrefsTest, ClosingTheStoreFlushesWhatIsPending) {
    {
        auto store = Open();
        store->SetString("unsaved", "until close");
        store->SetFloat("ratio", 0.25f);
        EXPECT_EQ(store->FlushCount(), 0);
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("unsaved"), "until close");
    EXPECT_EQ(reopened->GetFloat("ratio"), 0.25f);
}

} // namespace
} // namespace prefs_tests
