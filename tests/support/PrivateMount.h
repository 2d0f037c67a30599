#pragma once
// A small file system of the test's own, for faults a test cannot cause honestly otherwise: a
// full disk (a tmpfs of a few pages, filled) and a read-only mount. Only inside a child
// (test_support::RunForked): the child moves into a mount namespace of its own, so nothing it
// mounts is seen by the parent or outlives it. Needs root or unprivileged user namespaces; where
// neither is there, MountTmpfs says why and the test should be skipped. Header-only.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

namespace mount_detail {

inline bool WriteProc(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

} // namespace mount_detail

// Exit status of a child that could not mount: the parent skips the test.
constexpr int CannotMount = 77;

// In a child: a tmpfs of `sizeBytes` mounted on `folder` (made when missing). "" when mounted,
// else why not.
inline std::string MountTmpfs(const std::filesystem::path& folder, std::size_t sizeBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (unshare(CLONE_NEWNS) != 0) {
        // Without root: a user namespace of our own, mapping our ids onto its root.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return std::string("cannot make a mount namespace: ") + std::strerror(errno);
        }
        mount_detail::WriteProc("/proc/self/setgroups", "deny");
        if (!mount_detail::WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !mount_detail::WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return "cannot map the user into its namespace";
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    }
    const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    return "";
}

// In a child, after MountTmpfs: the mount made read-only. "" when done, else why not.
inline std::string RemountReadOnly(const std::filesystem::path& folder) {
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return std::string("cannot remount read-only: ") + std::strerror(errno);
    }
    return "";
}

// Fills the file system that holds `folder` with one file, until a write fails for want of
// space. True when it is full.
inline bool FillUp(const std::filesystem::path& folder) {
    const std::string file = (folder / "filler").string();
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    char block[4096];
    std::memset(block, 'x', sizeof block);
    bool full = false;
    for (int i = 0; i < 1 << 20; ++i) {
        const ssize_t n = write(fd, block, sizeof block);
        if (n < static_cast<ssize_t>(sizeof block)) {
            // The last bytes: fill what is left of the last page too.
            for (ssize_t one = 1; one > 0;) {
                one = write(fd, block, 1);
            }
            full = errno == ENOSPC;
            break;
        }
    }
    close(fd);
    return full;
}

} // namespace test_support
