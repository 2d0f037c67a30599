#pragma once
// DataFolderLock: one game per data folder. Whoever writes a data folder (a run for its whole
// life, the prefs command's set, delete and clear) holds this exclusive lock on the folder while
// it does; a second writer is refused at once with one line naming the folder, instead of both
// playing and the last to save silently winning over the other's progress. Readers (prefs list
// and get) never take it and are never held back by it.
//
// The lock is the kernel's advisory lock (flock) on the folder itself, so it makes no file, and
// it goes away with the process that held it, a crash or SIGKILL included: a stale lock never
// blocks the next run. A folder on a file system without such locks is refused too (its reason
// said): one game per folder could not be promised there.

#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    // Makes the folder when missing (as PreferenceStore::Open would) and takes the lock. Throws
    // PreferenceError: Reason::Locked ("the data folder X is in use by another drifters process
    // (a run or prefs set, delete or clear); ...") when another holder has it, the reasons of
    // PreferenceStore::Open when the folder cannot be made or opened.
    static DataFolderLock Take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock.
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd_) : fd(fd_) {}

    int fd = -1;
};

} // namespace engine
