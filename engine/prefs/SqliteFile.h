#pragma once
// The SQLite side of the preference store: a thin owner of one connection and its statements
// (every failure throws SqliteFailure carrying SQLite's own message), and the checks and renames
// made on the store's file before SQLite touches it. Private to engine/prefs (and its tests, for
// the fault seam below): this is the one header that includes sqlite3.h.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::prefs_detail {

class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(const std::string& message, int code_, int systemErrno_ = 0)
        : std::runtime_error(message), code(code_), systemErrno(systemErrno_) {}
    int Primary() const { return code & 0xff; }
    // Another connection holds a lock: the file is fine, only busy.
    bool Busy() const { return Primary() == SQLITE_BUSY || Primary() == SQLITE_LOCKED; }
    // SQLite read the file and found it is not a database, or a damaged one. Every other failure
    // (a full disk, a read-only folder, an I/O error, a lock, no memory) says nothing about the
    // file's contents.
    bool NotADatabase() const { return Primary() == SQLITE_NOTADB || Primary() == SQLITE_CORRUPT; }

    int code;        // SQLite's result code, extended
    int systemErrno; // the errno behind it (sqlite3_system_errno), 0 when none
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

    // SQLITE_TEXT, SQLITE_INTEGER, SQLITE_BLOB, ... as stored. Ask before reading the column:
    // reading it as text or as an integer may convert it, and the kind is undefined after that.
    int ColumnKind(int index) const;
    std::int64_t ColumnInt(int index) const;
    // The bytes as stored, NULs included.
    std::string ColumnText(int index) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
};

enum class OpenMode {
    ReadWrite, // creating the file when missing
    ReadOnly,  // never writes the database; SQLite may still make its -wal and -shm files
    // Read-only without locks and without making any file: for a WAL database with no -wal file
    // beside it, whose main file then holds everything committed (SQLite's immutable=1).
    Immutable,
};

class SqliteConnection {
public:
    // Opens `file` in `mode`. Waits up to `busyMilliseconds` for a lock another connection holds
    // before a statement fails with "database is locked".
    SqliteConnection(const std::filesystem::path& file, int busyMilliseconds,
                     OpenMode mode = OpenMode::ReadWrite);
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
    // True when SQLite could open the file for reading only: asked for read-write, it falls back
    // to read-only without a word when the file refuses writes (its mode, an immutable
    // attribute, a read-only mount), and every later write fails.
    bool FileIsReadOnly() const { return sqlite3_db_readonly(db, "main") == 1; }

private:
    sqlite3* db = nullptr;
};

// Test seam (fault injection), for failures a test cannot cause honestly (a full disk, an I/O
// error). While a hook is set, every SQLite call made through this file asks it first, with the
// SQL about to run (a statement's text for Execute and each Step) or "open" for opening a
// connection; a result other than SQLITE_OK fails that call with that code, as if SQLite had
// returned it. Nothing but tests sets it; an empty hook (the default) turns it off.
using FaultHook = std::function<int(std::string_view operation)>;
void SetFaultHook(FaultHook hook);

// True when anything (a file, a folder, a dangling link) is at `file`.
bool FileExists(const std::filesystem::path& file);

// What is at the store's path, looked at before SQLite touches it. Hazard: SQLite deletes a -wal
// file beside the database when its connection closes, even when the database itself turned out
// unreadable, so a foreign file is refused before it is opened.
struct FileCheck {
    enum class State {
        Missing,
        Empty,       // an empty file is an empty SQLite database
        MaybeSqlite, // starts with SQLite's header
        Foreign,     // positively not an SQLite file (`problem` says why)
        Unreachable, // cannot be looked at (`problem` is the system's reason, e.g. no permission)
    };
    State state = State::Missing;
    std::string problem;
};
FileCheck InspectFile(const std::filesystem::path& file);

// The system's reason for an errno value, in lower case ("permission denied").
std::string ErrnoText(int error);

// Makes the data folder and the folders on the way when missing. Throws PreferenceError ("cannot
// make the data folder X: reason") when it cannot.
void MakeDataFolder(const std::filesystem::path& folder);

// Renames `file` to the first free <file>.broken-N and returns that name, with its journal files
// beside it: a stale -wal left next to a fresh database would be replayed into it. Throws
// PreferenceError when a rename fails.
std::filesystem::path SetAside(const std::filesystem::path& file);

} // namespace engine::prefs_detail
