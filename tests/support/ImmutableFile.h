#pragma once
// A file's immutable attribute (chattr +i) while the object lives: nobody, root included, may
// open the file for writing, rename it or remove it. For tests of a store that cannot be written
// in a folder that can: root passes every permission check, so a mode of 0444 stops nothing
// there. `set` is false where the attribute cannot be set (no right to it, or a file system
// without it): the test should then be skipped, not passed. Header-only.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

class ImmutableFile {
public:
    explicit ImmutableFile(const std::filesystem::path& file_) : file(file_) { set = Change(true); }
    ~ImmutableFile() {
        if (set) {
            Change(false);
        }
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool set = false;

private:
    bool Change(bool on) const {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::filesystem::path file;
};

} // namespace test_support
