/*
 * Turns a folder into an exclusive lock by opening it and calling flock on the descriptor, which
 * the returned object then owns. A failure at any step throws, so an existing lock object came
 * from a successful flock, and fd is -1 only after its descriptor was moved away.
 */
#include "engine/prefs/DataFolderLock.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    prefs_detail::MakeDataFolder(folder);
    // O_CLOEXEC keeps the descriptor out of programs this process executes; an inherited copy
    // would hold the lock after this one closes.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw PreferenceError(fmt::format("cannot open the data folder {}: {}", folder.string(),
                                          prefs_detail::ErrnoText(errno)),
                              PreferenceError::Reason::NoAccess);
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        // flock belongs to the open description, so a second Take within this same process lands
        // here too.
        if (error == EWOULDBLOCK) {
            throw PreferenceError(
                fmt::format("the data folder {} is in use by another drifters process (a run, or "
                            "prefs set, delete or clear); one game per data folder",
                            folder.string()),
                PreferenceError::Reason::Locked);
        }
        throw PreferenceError(fmt::format("cannot lock the data folder {}: {}", folder.string(),
                                          prefs_detail::ErrnoText(error)),
                              PreferenceError::Reason::Other);
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this check, a self-move would close the held descriptor and lose the lock.
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    // Closing the last descriptor of the open folder releases the flock.
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace engine
