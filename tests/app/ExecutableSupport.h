#pragma once
// Runs the real drifters executable (the one CMake built beside these tests) in a child process
// with its stdout and stderr captured apart, for tests of what a person sees in a terminal:
// only the process's own streams show whether anything else was printed before a refusal.

#include "tests/support/ForkedChild.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace app_tests {

struct ProcessResult {
    // The exit status; -1 when the child did not exit normally (a signal), -2 when it could not
    // be started, -3 when it could not drop root privileges, -4 when it was killed because it
    // outlived its budget.
    int code = -1;
    std::string out;
    std::string errors;
};

namespace detail {

inline std::string ReadAndRemove(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    return text;
}

inline std::string MakeCaptureFile() {
    char name[] = "/tmp/drifters-exe-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) {
        return {};
    }
    close(fd);
    return name;
}

} // namespace detail

// Runs DRIFTERS_EXECUTABLE with `arguments`. With `unprivileged`, a child of root first drops to
// the user "nobody" (65534), so that file permissions hold it back as they hold back a player.
// With `oneStream`, stderr goes where stdout goes (`out`), in the order a terminal shows them.
// With a `budgetSeconds` above 0, the run may use that much CPU time (RLIMIT_CPU, so a busy
// machine does not eat into it) and a child past it, or still running after the wall-clock
// backstop (test_support::BackstopSeconds, for one that waits without working), is killed (code
// -4): a generous bound that tells a run that finishes from one that hangs or takes minutes.
inline ProcessResult RunExecutable(const std::vector<std::string>& arguments,
                                   bool unprivileged = false, bool oneStream = false,
                                   double budgetSeconds = 0.0) {
    constexpr int CannotStart = 126;
    constexpr int CannotDrop = 125;
    ProcessResult result;
    const std::string outFile = detail::MakeCaptureFile();
    const std::string errorFile = detail::MakeCaptureFile();
    std::vector<std::string> all{DRIFTERS_EXECUTABLE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_TRUNC);
        int errors = oneStream ? out : open(errorFile.c_str(), O_WRONLY | O_TRUNC);
        if (out < 0 || errors < 0 || dup2(out, 1) < 0 || dup2(errors, 2) < 0) {
            _exit(CannotStart);
        }
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(CannotDrop);
        }
        if (budgetSeconds > 0.0) {
            test_support::LimitCpu(budgetSeconds);
        }
        execv(argv[0], argv.data());
        _exit(CannotStart);
    }
    int status = 0;
    bool killed = false;
    if (child > 0 && budgetSeconds > 0.0) {
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration<double>(test_support::BackstopSeconds(budgetSeconds));
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!killed && WIFEXITED(status)) {
            result.code = WEXITSTATUS(status);
        }
        killed = killed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU);
    } else if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.code = WEXITSTATUS(status);
    }
    if (killed) {
        result.code = -4;
    } else if (child < 0 || result.code == CannotStart) {
        result.code = -2;
    } else if (result.code == CannotDrop) {
        result.code = -3;
    }
    result.out = detail::ReadAndRemove(outFile);
    result.errors = detail::ReadAndRemove(errorFile);
    return result;
}

} // namespace app_tests
