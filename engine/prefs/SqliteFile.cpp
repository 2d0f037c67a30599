/*
 * Wraps SQLite connections and prepared statements, and does the file-system work around a store's
 * file. A failure to open, prepare, bind, step or execute is thrown as SqliteFailure; a folder
 * that cannot be made or a file that cannot be renamed is thrown as PreferenceError. Opening,
 * Execute and Step first ask one process-wide fault hook, so a test can make them fail before
 * SQLite is called. InspectFile judges a path by its type and first bytes, without SQLite.
 */
#include "engine/prefs/SqliteFile.h"

#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine::prefs_detail {

namespace {

// A null db takes the text from the code alone, as injected faults need, since the connection
// itself has recorded no error: code 13 gives "database or disk is full (SQLite code 13)".
std::string Describe(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(message) + " (SQLite code " + std::to_string(code) + ")";
}

FaultHook faultHook;

// SQLITE_OK, or the failure the test seam asks for.
int InjectedFault(std::string_view operation) {
    return faultHook ? faultHook(operation) : SQLITE_OK;
}

// A file: URI for `file` with `query`, every byte but the plainest percent-encoded so that a '?',
// '#' or '%' in a folder name stays part of the path.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(file, failed);
    std::string uri = "file://";
    for (unsigned char c : (failed ? file : absolute).string()) {
        if (std::isalnum(c) != 0 || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::string Suffixed(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

} // namespace

// The length is passed, so sql need not end in NUL. If this throws, the destructor does not run,
// but nothing leaks: SQLite leaves the statement null when preparing fails.
Statement::Statement(sqlite3* db_, std::string_view sql) : db(db_) {
    int code =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement);
}

void Statement::BindText(int index, std::string_view text) {
    // The length is given, so quotes, newlines and even NUL bytes are stored as they are.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw SqliteFailure("a text of " + std::to_string(text.size()) + " bytes is too long",
                            SQLITE_TOOBIG);
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must stay
    // alive and unchanged until the statement has been stepped and then Reset, rebound or
    // destroyed.
    int code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

void Statement::BindInt(int index, std::int64_t value) {
    int code = sqlite3_bind_int64(statement, index, value);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

bool Statement::Step() {
    // The hook is given the statement's SQL, so it can pick out one statement; a fault is thrown
    // before the step, so the statement has not run.
    if (int fault = InjectedFault(sqlite3_sql(statement)); fault != SQLITE_OK) {
        throw SqliteFailure(Describe(nullptr, fault), fault);
    }
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    Fail(code);
}

// Resetting alone keeps the old bindings; clearing them also drops pointers to text the caller may
// since have freed. The result of sqlite3_reset only repeats a failure that Step has already
// thrown.
void Statement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Ask for the kind before ColumnInt or ColumnText: those may convert the value, after which SQLite
// leaves the reported type undefined.
int Statement::ColumnKind(int index) const {
    return sqlite3_column_type(statement, index);
}

std::int64_t Statement::ColumnInt(int index) const {
    return sqlite3_column_int64(statement, index);
}

std::string Statement::ColumnText(int index) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    // The size must be asked for after the text, since fetching the text may convert the value and
    // change its byte count. Using it keeps embedded NULs.
    int size = sqlite3_column_bytes(statement, index);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

// Reads the error state held by the connection, so it must run before another SQLite call on the
// same handle replaces it.
void Statement::Fail(int code) const {
    throw SqliteFailure(Describe(db, code), sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, int busyMilliseconds,
                                   OpenMode mode) {
    if (int fault = InjectedFault("open"); fault != SQLITE_OK) {
        throw SqliteFailure(Describe(nullptr, fault), fault);
    }
    // NOMUTEX: one connection per store, used from the main thread only.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    switch (mode) {
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case OpenMode::Immutable:
        // Without SQLITE_OPEN_URI the name would be taken as a plain file name. An immutable open
        // takes no locks and ignores a -wal file, so it suits only a file that nobody changes
        // meanwhile.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = FileUri(file, "immutable=1");
        break;
    }
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // The message and codes are copied out before the close, which frees the handle they come
        // from.
        std::string message = Describe(db, code);
        int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
        int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
        sqlite3_close_v2(db); // a handle is returned even when opening fails
        throw SqliteFailure(message, extended, systemErrno);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMilliseconds);
}

SqliteConnection::~SqliteConnection() {
    // Rolled back first because close_v2 puts off the real close while statements are alive, which
    // would leave an open transaction holding its lock.
    RollbackQuietly();
    // close_v2 waits for statements still alive instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

void SqliteConnection::Execute(const char* sql) {
    if (int fault = InjectedFault(sql); fault != SQLITE_OK) {
        throw SqliteFailure(Describe(nullptr, fault), fault);
    }
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string text = message != nullptr ? std::string(message) + " (SQLite code " +
                                                    std::to_string(code) + ")"
                                              : Describe(db, code);
        sqlite3_free(message);
        throw SqliteFailure(text, sqlite3_extended_errcode(db), sqlite3_system_errno(db));
    }
}

// Gives the first column of the first row, and 0 when there is no row, so the caller cannot tell
// the two apart.
std::int64_t SqliteConnection::QueryInt(const char* sql) {
    Statement query(db, sql);
    return query.Step() ? query.ColumnInt(0) : 0;
}

void SqliteConnection::RollbackQuietly() noexcept {
    // Autocommit is off only inside a transaction. SQLite may already have rolled back by itself
    // after an error such as a full disk, and a second ROLLBACK would fail.
    if (db != nullptr && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SetFaultHook(FaultHook hook) {
    faultHook = std::move(hook);
}

// Looks at the link itself, so a dangling link counts as existing, and so does a path whose status
// cannot be read.
bool FileExists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::symlink_status(file, ignored).type() !=
           std::filesystem::file_type::not_found;
}

FileCheck InspectFile(const std::filesystem::path& file) {
    using State = FileCheck::State;
    std::error_code failed;
    auto link = std::filesystem::symlink_status(file, failed);
    if (link.type() == std::filesystem::file_type::not_found) {
        return {State::Missing, ""};
    }
    if (link.type() == std::filesystem::file_type::none) {
        return {State::Unreachable, ErrnoText(failed.value())}; // e.g. a folder on the way is shut
    }
    auto status = std::filesystem::status(file, failed);
    if (std::filesystem::is_directory(status)) {
        return {State::Foreign, "is a folder, not a file"};
    }
    if (status.type() == std::filesystem::file_type::none) {
        return {State::Unreachable, ErrnoText(failed.value())};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {State::Foreign, "is not a regular file"}; // a dangling link included
    }
    // Opened only once known to be a regular file: opening a named pipe for reading would wait for
    // a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {State::Unreachable, ErrnoText(errno)};
    }
    // The explicit 16 takes in the NUL that ends SQLite's header string; built from the literal
    // alone, the view would stop at 15 bytes.
    constexpr std::string_view Magic("SQLite format 3\0", 16);
    char header[Magic.size()];
    std::size_t got = 0;
    int readError = 0;
    // A read may return fewer bytes than asked for or be interrupted by a signal, so it goes on
    // until 16 bytes, end of file or an error. The errno is saved before close can change it.
    while (got < sizeof header) {
        ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            readError = errno;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (readError != 0) {
        return {State::Unreachable, ErrnoText(readError)};
    }
    if (got == 0) {
        return {State::Empty, ""};
    }
    // A file of 1 to 15 bytes is foreign, while 0 bytes was reported as Empty above. A matching
    // header proves no more than MaybeSqlite, as nothing after it is read.
    if (got < sizeof header || std::string_view(header, sizeof header) != Magic) {
        return {State::Foreign, "is not an SQLite file"};
    }
    return {State::MaybeSqlite, ""};
}

std::string ErrnoText(int error) {
    if (error == EACCES || error == EPERM) {
        return "permission denied";
    }
    std::string text = std::generic_category().message(error);
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

void MakeDataFolder(const std::filesystem::path& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    if (!made) {
        return;
    }
    PreferenceError::Reason reason = PreferenceError::Reason::NoAccess;
    if (made == std::errc::no_space_on_device) {
        reason = PreferenceError::Reason::DiskFull;
    } else if (made == std::errc::read_only_file_system) {
        reason = PreferenceError::Reason::ReadOnly;
    }
    throw PreferenceError(
        fmt::format("cannot make the data folder {}: {}", folder.string(), ErrnoText(made.value())),
        reason);
}

// Takes the first free number: if .broken-1 exists, preferences.sqlite3 becomes
// preferences.sqlite3.broken-2 and its -wal becomes preferences.sqlite3.broken-2-wal.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = Suffixed(file, ".broken-" + std::to_string(n));
        if (!FileExists(aside)) {
            break;
        }
    }
    // The companion files move too, since SQLite could apply a leftover -wal or -journal to a new
    // file of the same name.
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path from = Suffixed(file, suffix);
        if (!FileExists(from)) {
            continue;
        }
        std::error_code failed;
        std::filesystem::rename(from, Suffixed(aside, suffix), failed);
        if (failed) {
            using Reason = PreferenceError::Reason;
            Reason reason = Reason::Other;
            if (failed == std::errc::permission_denied ||
                failed == std::errc::operation_not_permitted ||
                failed == std::errc::read_only_file_system) {
                reason = Reason::ReadOnly;
            } else if (failed == std::errc::no_space_on_device) {
                reason = Reason::DiskFull;
            }
            throw PreferenceError(
                fmt::format("cannot set aside the unreadable preference store {}: {}",
                            from.string(), ErrnoText(failed.value())),
                reason);
        }
    }
    return aside;
}

} // namespace engine::prefs_detail
