#pragma once
// Runs a piece of a test in a forked child that file permissions hold back, for tests of
// read-only folders: root passes every permission check (chmod stops nothing), so when the tests
// run as root the child first drops to the unprivileged user "nobody" (65534). Header-only.
//
// The child runs no gtest assertions: `body` returns the child's exit status and writes what the
// parent should see to the stream it is given. The child ends with _exit, so nothing of the
// parent's (its temporary folder, its open stores) is cleaned up twice.

#include "tests/support/ForkedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

namespace test_support {

struct ChildResult {
    // False when no unprivileged child could be made (then `text` says why and the test should
    // be skipped, not passed).
    bool ran = false;
    int code = -1;
    std::string text;
};

// The user id the child runs as when the tests run as root.
constexpr uid_t UnprivilegedUser = 65534;

inline ChildResult RunUnprivileged(const std::function<int(std::ostream& out)>& body) {
    constexpr int CannotDrop = 97;
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        result.text = "pipe failed";
        return result;
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        result.text = "fork failed";
        return result;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser) != 0 ||
                               setuid(UnprivilegedUser) != 0 || geteuid() == 0)) {
            _exit(CannotDrop);
        }
        RunBodyAndExit(body, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        result.text += " (the child did not exit normally)";
        return result;
    }
    result.code = WEXITSTATUS(status);
    if (result.code == CannotDrop) {
        result.text = "cannot drop root privileges to user 65534";
        return result;
    }
    result.ran = true;
    return result;
}

} // namespace test_support
