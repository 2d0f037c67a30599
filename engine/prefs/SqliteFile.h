#pragma once
// The SQLite side of the preference store: a thin owner of one connection and its statements
// (every failure throws SqliteFailure carrying SQLite's own message), and the checks and renames
// made on the store's file before SQLite touches it. Private to engine/prefs: this is the one
// header that includes sqlite3.h.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::prefs_detail {

class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(const std::string& message, int code_)
        : std::runtime_error(message), code(code_) {}
    // Another connection holds a lock: the file is fine, only busy.
    bool Busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

    int code; // SQLite's result code, extended
};

// A prepared statement. Text is bound without copying: what is bound must outlive the next
// Step or Reset.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    // True while a row is available; false once the statement is done.
    bool Step();
    // Ready to bind and step again.
    void Reset();

    int ColumnKind(int index) const; // SQLITE_TEXT, SQLITE_INTEGER, ...
    std::int64_t ColumnInt(int index) const;
    // The bytes as stored, NULs included.
    std::string ColumnText(int index) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
};

class SqliteConnection {
public:
    // Opens `file` read-write, creating it when missing. Waits up to `busyMilliseconds` for a
    // lock another connection holds before a statement fails with "database is locked".
    SqliteConnection(const std::filesystem::path& file, int busyMilliseconds);
    void SetBusyTimeout(int busyMilliseconds) { sqlite3_busy_timeout(db, busyMilliseconds); }
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that return nothing the caller needs.
    void Execute(const char* sql);
    // The first column of the first row as an integer (for PRAGMA and count queries).
    std::int64_t QueryInt(const char* sql);
    Statement Prepare(std::string_view sql) { return Statement(db, sql); }
    // Ends an open transaction without saving it; never throws (used on failure paths).
    void RollbackQuietly() noexcept;

private:
    sqlite3* db = nullptr;
};

// True when anything (a file, a folder, a dangling link) is at `file`.
bool FileExists(const std::filesystem::path& file);

// Why `file` is not worth handing to SQLite at all, or "" when it may be an SQLite file. Hazard:
// SQLite deletes a -wal file beside the database when its connection closes, even when the
// database itself turned out unreadable, so a foreign file is refused before it is opened.
std::string ForeignFileProblem(const std::filesystem::path& file);

// Renames `file` to the first free <file>.broken-N and returns that name, with its journal files
// beside it: a stale -wal left next to a fresh database would be replayed into it. Throws
// PreferenceError when a rename fails.
std::filesystem::path SetAside(const std::filesystem::path& file);

} // namespace engine::prefs_detail
