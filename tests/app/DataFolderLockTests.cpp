// One game per data folder, with real processes: while one drifters run plays on a folder, a
// second run and the prefs command's writes are refused with one line naming the folder and
// change nothing, reads go on; a run killed with SIGKILL leaves no lock behind.

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"

#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/FolderSnapshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace app_tests {
namespace {

// A drifters run in the background that plays far longer than the test, until Kill.
class BackgroundRun {
public:
    explicit BackgroundRun(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{DRIFTERS_EXECUTABLE};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        child = fork();
        if (child == 0) {
            dup2(ends[1], 1);
            close(ends[0]);
            close(ends[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            execv(argv[0], argv.data());
            _exit(126);
        }
        close(ends[1]);
        out = ends[0];
    }
    ~BackgroundRun() { Kill(); }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    // The first line of its stdout (the header, printed once the run holds the folder), or ""
    // when it ended without one.
    std::string FirstLine() const {
        std::string line;
        char c = 0;
        while (read(out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    // True when it is still running.
    bool Running() const { return child > 0 && waitpid(child, nullptr, WNOHANG) == 0; }
    // SIGKILL: no teardown, no close of the store, as a crash or a killed app.
    void Kill() {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            child = -1;
        }
        if (out >= 0) {
            close(out);
            out = -1;
        }
    }

private:
    pid_t child = -1;
    int out = -1;
};

TEST(DataFolderLock, WhileARunPlaysASecondRunAndPrefsWritesAreRefusedAndReadsGoOn) {
    TempFolder temp;
    const std::string data = temp.Sub("data");
    {
        auto store = engine::PreferenceStore::Open(data);
        store->SetInt("lives", 3);
        ASSERT_TRUE(store->Flush());
    }
    BackgroundRun first({"run", "--content", DemoContent(), "--data", data, "--seconds", "1e6"});
    const std::string header = first.FirstLine();
    ASSERT_EQ(header.rfind("drifters run: ", 0), 0u) << header;
    ASSERT_TRUE(first.Running());

    const ProcessResult second =
        RunExecutable({"run", "--content", DemoContent(), "--data", data, "--frames", "5",
                       "--report", temp.Sub("second.json")});
    const ProcessResult set = RunExecutable({"prefs", "--data", data, "set", "lives", "9"});
    const ProcessResult clear = RunExecutable({"prefs", "--data", data, "clear"});
    const ProcessResult list = RunExecutable({"prefs", "--data", data, "list"});
    const ProcessResult get = RunExecutable({"prefs", "--data", data, "get", "lives"});
    EXPECT_TRUE(first.Running()) << "the first run plays on";

    EXPECT_EQ(second.code, drifters::ExitUsage);
    EXPECT_EQ(second.out, "") << "no header: the second run never started";
    ASSERT_EQ(Lines(second.errors).size(), 1u) << second.errors;
    EXPECT_NE(second.errors.find("the data folder " + data + " is in use by another drifters"),
              std::string::npos)
        << second.errors;
    EXPECT_TRUE(second.errors.ends_with("(see drifters run --help)\n")) << second.errors;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "second.json"));
    for (const ProcessResult* write : {&set, &clear}) {
        EXPECT_EQ(write->code, drifters::ExitUsage);
        ASSERT_EQ(Lines(write->errors).size(), 1u) << write->errors;
        EXPECT_NE(write->errors.find("the data folder " + data + " is in use"), std::string::npos)
            << write->errors;
    }
    EXPECT_EQ(list.code, drifters::ExitOk) << list.errors;
    EXPECT_NE(list.out.find("lives\tint\t3\n"), std::string::npos) << list.out;
    EXPECT_EQ(get.code, drifters::ExitOk) << get.errors;
    EXPECT_EQ(get.out, "3\n");

    // Killed, it holds nothing: the next writer goes ahead.
    first.Kill();
    const ProcessResult after = RunExecutable({"prefs", "--data", data, "set", "lives", "9"});
    EXPECT_EQ(after.code, drifters::ExitOk) << after.errors;
    EXPECT_EQ(RunExecutable({"prefs", "--data", data, "get", "lives"}).out, "9\n");
}

// Another process holding the folder (this test, through the lock itself) refuses a run and
// changes nothing in the folder; once it lets go, the run plays.
TEST(DataFolderLock, AHeldFolderRefusesARunWithoutTouchingItsFilesUntilItIsLetGo) {
    TempFolder temp;
    const std::string data = temp.Sub("data");
    {
        auto store = engine::PreferenceStore::Open(data);
        store->SetInt("lives", 3);
        ASSERT_TRUE(store->Flush());
    }
    const auto before = test_support::FolderSnapshot(data);
    {
        engine::DataFolderLock held = engine::DataFolderLock::Take(data);
        EXPECT_THROW(engine::DataFolderLock::Take(data), engine::PreferenceError)
            << "a second holder in the same process is refused too";
        const ProcessResult refused =
            RunExecutable({"run", "--content", DemoContent(), "--data", data, "--frames", "5"});
        EXPECT_EQ(refused.code, drifters::ExitUsage);
        EXPECT_EQ(Lines(refused.errors).size(), 1u) << refused.errors;
        EXPECT_EQ(test_support::FolderSnapshot(data), before);
    }
    const ProcessResult played =
        RunExecutable({"run", "--content", DemoContent(), "--data", data, "--frames", "5"});
    EXPECT_EQ(played.code, drifters::ExitOk) << played.errors;
}

} // namespace
} // namespace app_tests
