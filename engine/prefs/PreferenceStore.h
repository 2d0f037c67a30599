#pragma once
// The preference store: small typed values (strings, 32-bit integers, floats) under string keys,
// kept in one SQLite file in the data folder. Reads come from memory; writes change memory at once
// and become durable only at Flush (or when the store closes), all of them in one transaction, so
// a crash between flushes loses the unflushed writes and nothing else.
//
// Main thread only. Game code reaches the store through Current(); the runner owns it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace prefs_detail {
class SqliteConnection;
} // namespace prefs_detail

// Thrown by PreferenceStore::Open when not even a fresh store can be made; names the path.
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

    // Opens or creates <dataFolder>/preferences.sqlite3, making the folder. A file that cannot be
    // opened or is not ours is reported once in the engine log with its path, renamed aside as
    // preferences.sqlite3.broken-N (never deleted) and replaced by a fresh store. An empty file
    // (what a crash while the file was first made can leave) holds nothing and is made into a
    // fresh store in place. Throws PreferenceError when no store can be made.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dataFolder);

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
    // Keys changed or deleted since the last successful flush, plus one for a pending DeleteAll.
    std::size_t PendingCount() const;
    // Every key, sorted by key (byte order).
    std::vector<Entry> List() const;
    const std::filesystem::path& Path() const { return path; }

    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

private:
    struct Value {
        ValueType type = ValueType::String;
        std::string text;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    using Table = std::map<std::string, Value, std::less<>>;

    PreferenceStore(std::filesystem::path path,
                    std::unique_ptr<prefs_detail::SqliteConnection> connection, Table values);
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    // Opens `file` (creating it when missing) and loads it; null with `problem` set when the
    // file cannot be opened or is not a store of ours.
    // Throws PreferenceError when the file is only locked by another program (never set aside).
    static std::unique_ptr<PreferenceStore> TryOpen(const std::filesystem::path& file,
                                                    std::string& problem);
    // Every row, or nullopt with `problem` set when one cannot be read as its type.
    static std::optional<Table> LoadEntries(prefs_detail::SqliteConnection& connection,
                                            std::string& problem);

    std::filesystem::path path;
    std::unique_ptr<prefs_detail::SqliteConnection> connection;
    Table values;
    // Key -> the value to write, or nullopt to delete it. Written after the pending clear.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool clearPending = false;
    bool failing = false; // inside a streak of failed flushes (already logged)
    int flushCount = 0;
};

} // namespace engine
