#pragma once
// The preference store: small typed values (strings, 32-bit integers, floats) under string keys,
// kept in one SQLite file in the data folder. Reads come from memory; writes change memory at once
// and become durable only at Flush (or when the store closes), all of them in one transaction, so
// a crash between flushes loses the unflushed writes and nothing else.
//
// What is never lost to a fault: only a file that is positively not a store of ours (not SQLite,
// another program's database, another table layout, a damaged database) is ever set aside, and
// then renamed, never deleted. A failure around a good file (a full disk, a read-only folder or
// file, an I/O error, a lock) stops the opening with a PreferenceError and leaves every file as
// it was; a refused opening of a new store leaves none of the files it made (the store, its -wal
// and -shm). A store is only opened once it has taken one real write (a probe that changes
// nothing), so a store that cannot be saved is refused at the start, not found out at the first
// save. A row that does not read as its type is skipped and left in the file as it is.
//
// One writer per data folder: the store does not lock the folder itself (tests open several
// stores in one process); the runner and the prefs command hold a DataFolderLock around it.
//
// Main thread only. Game code reaches the store through Current(); the runner owns it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace prefs_detail {
class SqliteConnection;
} // namespace prefs_detail

// Thrown when a store cannot be opened (or not even a fresh one made); one line naming the path
// and saying what is wrong.
class PreferenceError : public std::runtime_error {
public:
    enum class Reason {
        NotAStore, // the file is not a readable preference store (only a read-only open throws it)
        DiskFull,
        ReadOnly, // the data folder or the file cannot be written
        NoAccess, // the file or folder cannot be opened (no permission, not found)
        Io,       // a read or write of the disk failed
        Locked,   // another program holds the store's lock
        Other,
    };
    explicit PreferenceError(const std::string& message, Reason reason_ = Reason::Other)
        : std::runtime_error(message), reason(reason_) {}

    Reason reason;
};

class PreferenceStore {
public:
    enum class ValueType { String, Int, Float };

    struct Entry {
        std::string key;
        ValueType type = ValueType::String;
        // The value as text: ints in decimal, floats as the shortest text that reads back to the
        // same float ("0.8", "-0", "inf", "nan"), strings as they are.
        std::string text;
    };

    // The file's name inside the data folder.
    static constexpr std::string_view FileName = "preferences.sqlite3";
    // Written in the SQLite header (PRAGMA application_id) so a file of ours can be told from
    // any other SQLite file; a file with another id is never read as preferences.
    static constexpr std::int32_t FileApplicationId = 0x44524650; // "DRFP"
    // The table layout version (PRAGMA user_version).
    static constexpr int SchemaVersion = 1;

    // A row of the file that does not read as its type: a value that is not its type's text
    // ("loud" in an int row), a BLOB where text belongs, an unknown type number. It is skipped
    // (no Get sees it) and left in the file untouched, so nothing of it is lost, until a write to
    // the same key replaces it, DeleteKey removes it or DeleteAll clears the file.
    struct UnreadableEntry {
        std::string key;     // as stored (a key that is not text: its bytes)
        std::string problem; // why, e.g. "'loud' is not an int"
    };

    // Opens or creates <dataFolder>/preferences.sqlite3, making the folder. A file that is not a
    // store of ours is reported once in the engine log with its path, renamed aside as
    // preferences.sqlite3.broken-N (never deleted) and replaced by a fresh store. An empty file
    // (what a crash while the file was first made can leave) holds nothing and is made into a
    // fresh store in place. Each unreadable row is logged once, as an error naming its key.
    // Throws PreferenceError, changing no file (and removing the files of a new store it began),
    // when the folder or file cannot be opened or written for any other reason (its `reason` and
    // one line saying what is wrong: "the file is read-only", "the data folder X is read-only",
    // "the disk is full"), and when no store can be made.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataFolder);
    // Opens the store in <dataFolder> for reading only, for tools: never creates, renames or
    // writes a file, and logs nothing (the caller reports Unreadable()). A missing folder or file,
    // or an empty one, is an empty store. Throws PreferenceError when the file cannot be read:
    // reason NotAStore for a file Open would set aside (which stays where it is), the others as
    // for Open. The store it returns refuses writes (std::logic_error). Reads without a lock when
    // there is no -wal file beside the store (the main file then holds every flushed write), so
    // it makes no file either.
    static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& dataFolder);

    // Flushes what is pending (a normal quit keeps every write) and closes. A store that is
    // Current() stops being current.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetString(std::string_view key, std::string value);
    // "" when the key is missing or holds another type.
    std::string GetString(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    // `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    // Kept with single precision: GetFloat returns exactly the float that was set.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    bool HasKey(std::string_view key) const;
    // The key's type and text, or nullopt when missing (for tools that print any type).
    std::optional<Entry> Lookup(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes every earlier write durable in one SQLite transaction; true on success. On failure
    // the writes stay pending for the next flush, and one error naming the path is logged for
    // the whole streak of failures (the next failure after a success logs again).
    bool Flush();
    // Flush calls made, failed ones and ones with nothing pending included.
    int FlushCount() const { return flushCount; }
    // Flush calls that failed since the store was opened (the runner ends a run at the first).
    int FailedFlushCount() const { return failedFlushCount; }
    // Keys changed or deleted since the last successful flush, plus one for a pending DeleteAll.
    std::size_t PendingCount() const;
    // Every key, sorted by key (byte order).
    std::vector<Entry> List() const;
    // Every key given to SetString, SetInt or SetFloat since the store was opened, sorted, whether
    // or not the write is flushed yet or the key was deleted later (what a run wrote, for reports).
    const std::set<std::string, std::less<>>& WrittenKeys() const { return writtenKeys; }
    // The rows of the file that were skipped as unreadable (in key order) and are still there.
    std::vector<UnreadableEntry> Unreadable() const;
    bool ReadOnly() const { return readOnly; }
    const std::filesystem::path& Path() const { return path; }

    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

    // Called after every Flush that committed writes to the file (not for one with nothing
    // pending, nor for a failed one), with the store that flushed, before Flush returns. For tests
    // and tools that look at what the disk holds after each commit: the crash harness reads the
    // file there through a second, read-only connection. Process-wide, every store; an empty
    // listener (the default) turns it off. Main thread only, like the store.
    using FlushListener = std::function<void(const PreferenceStore&)>;
    static void SetFlushListener(FlushListener listener);

private:
    struct Value {
        ValueType type = ValueType::String;
        std::string text;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    using Table = std::map<std::string, Value, std::less<>>;
    struct SkippedRow {
        UnreadableEntry entry;
        bool textKey = true; // false: a key no text key can address (only DeleteAll removes it)
    };
    struct Contents {
        Table values;
        std::vector<SkippedRow> skipped;
    };

    PreferenceStore(std::filesystem::path path,
                    std::unique_ptr<prefs_detail::SqliteConnection> connection, Contents contents,
                    bool readOnly);
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    void RefuseWrite() const;
    // True when `key` was a skipped row (it is no longer one: the caller replaces or deletes it).
    bool ForgetSkipped(std::string_view key);
    // Opens `file` (read-write: creating it when missing) and loads it; null with `problem` set
    // when the file is positively not a store of ours. Throws PreferenceError for every other
    // failure (a full disk, a read-only folder, no permission, a lock, an I/O error).
    static std::unique_ptr<PreferenceStore> TryOpen(const std::filesystem::path& file,
                                                    bool readOnly, std::string& problem);
    // Every row; the ones that do not read as their type are skipped and listed.
    static Contents LoadEntries(prefs_detail::SqliteConnection& connection);

    std::filesystem::path path;
    std::unique_ptr<prefs_detail::SqliteConnection> connection; // null: no file (read-only)
    Table values;
    std::vector<SkippedRow> skipped;
    bool readOnly = false;
    // Key -> the value to write, or nullopt to delete it. Written after the pending clear.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearPending = false;
    std::set<std::string, std::less<>> writtenKeys;
    bool failing = false; // inside a streak of failed flushes (already logged)
    int flushCount = 0;
    int failedFlushCount = 0;
};

} // namespace engine
