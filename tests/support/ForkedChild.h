#pragma once
// Runs a piece of a test in a forked child under a budget of work, for tests of work that must
// finish (a wide text parsed in linear time): work that takes far longer than it should is
// killed when the budget runs out and reported as not finished, instead of holding up the whole
// suite. The budget is the child's CPU time (RLIMIT_CPU), so a busy machine does not eat into it,
// and it is generous (many times what the work takes in the sanitizer build): it tells "finishes"
// from "takes minutes or forever", it is no timer. A child that waits without working is killed
// by a wall-clock backstop (BackstopSeconds). Also for tests that must change what only a child
// may (its mounts, its file size limit). Header-only.
//
// The child runs no gtest assertions: `body` returns the child's exit status and writes what the
// parent should see (keep it short) to the stream it is given. The child ends with _exit.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace test_support {

struct ForkedResult {
    bool started = false;  // false: no child could be made
    bool finished = false; // false: killed when the budget ran out (or died of a signal)
    int code = -1;
    std::string text;
};

// Wall-clock seconds after which a child is killed whatever its CPU time: for `cpuSeconds` of
// work on a machine loaded many times over.
inline double BackstopSeconds(double cpuSeconds) {
    return cpuSeconds * 10.0 + 60.0;
}

// Limits the calling process (a child) to `cpuSeconds` of CPU time: past it the kernel ends it
// with SIGXCPU.
inline void LimitCpu(double cpuSeconds) {
    rlimit limit{};
    limit.rlim_cur = static_cast<rlim_t>(cpuSeconds + 0.5);
    limit.rlim_max = limit.rlim_cur + 1;
    setrlimit(RLIMIT_CPU, &limit);
}

inline ForkedResult RunForked(const std::function<int(std::ostream& out)>& body,
                              double cpuSeconds) {
    ForkedResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return result;
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return result;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        LimitCpu(cpuSeconds);
        int code = 1;
        std::ostringstream out;
        try {
            code = body(out);
        } catch (const std::exception& e) {
            out << "exception: " << e.what();
            code = 99;
        } catch (...) {
            code = 99;
        }
        const std::string text = out.str();
        std::size_t written = 0;
        while (written < text.size()) {
            ssize_t n = write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<std::size_t>(n);
        }
        close(pipeEnds[1]);
        _exit(code);
    }
    result.started = true;
    close(pipeEnds[1]);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(BackstopSeconds(cpuSeconds));
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            result.finished = WIFEXITED(status);
            result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
                result.text = "(killed: its budget of " + std::to_string(cpuSeconds) +
                              " s of CPU time ran out) ";
            }
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.text = "(killed: still running after " +
                          std::to_string(BackstopSeconds(cpuSeconds)) + " s) ";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    return result;
}

} // namespace test_support
