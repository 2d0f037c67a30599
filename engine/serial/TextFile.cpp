/*
 * Turns a path into either the file's bytes or a phrase saying why it was refused. The file is
 * opened first, the checks then run against the open descriptor, and a loop reads to the end.
 * Refusals return early, and the descriptor's destructor closes the file on each of those paths.
 */
#include "engine/serial/TextFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

// The result reads on after "cannot be read: ", hence the lower-case first letter. The cast
// matters because tolower is undefined for a negative char.
std::string Reason(int error) {
    if (error == EACCES || error == EPERM) {
        return "permission denied";
    }
    std::string text = std::generic_category().message(error);
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a plain file";
}

// Whole multiples of 1 MiB are shortened: 16777216 gives "16 MiB", 1000 gives "1000 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) {
        return fmt::format("{} MiB", bytes >> 20);
    }
    return fmt::format("{} bytes", bytes);
}

TextFileResult Refused(std::string problem) {
    TextFileResult result;
    result.problem = std::move(problem);
    return result;
}

// Sole owner of a descriptor. A copy would close the same number twice, and the second close could
// hit a file opened since.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd_) : fd(fd_) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

} // namespace

TextFileResult ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            return Refused("cannot be read: it does not exist");
        }
        return Refused("cannot be read: " + Reason(errno));
    }
    struct stat status {};
    // Asking the descriptor, not the path, means the file checked is the one read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd.Get(), &status) != 0) {
        return Refused("cannot be read: " + Reason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return Refused("is a folder, not a file");
    }
    if (!S_ISREG(status.st_mode)) {
        return Refused(fmt::format("is not a regular file ({})", KindOf(status.st_mode)));
    }
    const auto declared = static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0);
    if (declared > maxBytes) {
        return Refused(fmt::format("is larger than {} ({} bytes)", SizeText(maxBytes), declared));
    }
    // A regular file never blocks; the flag only mattered for the open.
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    TextFileResult result;
    // Only a size hint, already bounded by maxBytes; the loop decides the real length.
    result.text.reserve(declared);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before any byte arrived, so try again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Refused("cannot be read: " + Reason(errno));
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so the text never passes maxBytes; exactly maxBytes is
        // accepted.
        if (result.text.size() + static_cast<std::size_t>(got) > maxBytes) {
            return Refused(
                fmt::format("is larger than {} (it grew while it was read)", SizeText(maxBytes)));
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    result.ok = true;
    return result;
}

} // namespace engine
