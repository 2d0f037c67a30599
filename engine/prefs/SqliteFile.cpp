#include "engine/prefs/SqliteFile.h"

#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>

#include <climits>
#include <fstream>
#include <system_error>

namespace engine::prefs_detail {

namespace {

std::string Describe(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return std::string(message) + " (SQLite code " + std::to_string(code) + ")";
}

std::string Suffixed(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

} // namespace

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
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    Fail(code);
}

void Statement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

int Statement::ColumnKind(int index) const {
    return sqlite3_column_type(statement, index);
}

std::int64_t Statement::ColumnInt(int index) const {
    return sqlite3_column_int64(statement, index);
}

std::string Statement::ColumnText(int index) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    int size = sqlite3_column_bytes(statement, index);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

void Statement::Fail(int code) const {
    throw SqliteFailure(Describe(db, code), sqlite3_extended_errcode(db));
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, int busyMilliseconds) {
    // NOMUTEX: one connection per store, used from the main thread only.
    int code =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        std::string message = Describe(db, code);
        sqlite3_close_v2(db); // a handle is returned even when opening fails
        throw SqliteFailure(message, code);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMilliseconds);
}

SqliteConnection::~SqliteConnection() {
    RollbackQuietly();
    // close_v2 waits for statements still alive instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(db);
}

void SqliteConnection::Execute(const char* sql) {
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string text = message != nullptr ? std::string(message) + " (SQLite code " +
                                                    std::to_string(code) + ")"
                                              : Describe(db, code);
        sqlite3_free(message);
        throw SqliteFailure(text, code);
    }
}

std::int64_t SqliteConnection::QueryInt(const char* sql) {
    Statement query(db, sql);
    return query.Step() ? query.ColumnInt(0) : 0;
}

void SqliteConnection::RollbackQuietly() noexcept {
    if (db != nullptr && sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool FileExists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::symlink_status(file, ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::string ForeignFileProblem(const std::filesystem::path& file) {
    std::error_code failed;
    auto status = std::filesystem::status(file, failed);
    if (std::filesystem::is_directory(status)) {
        return "is a folder, not a file";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "is not a regular file";
    }
    if (std::filesystem::file_size(file, failed) == 0 && !failed) {
        return ""; // an empty file is an empty SQLite database
    }
    constexpr std::string_view Magic("SQLite format 3\0", 16);
    std::string header(Magic.size(), '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) || header != Magic) {
        return "is not an SQLite file";
    }
    return "";
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = Suffixed(file, ".broken-" + std::to_string(n));
        if (!FileExists(aside)) {
            break;
        }
    }
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path from = Suffixed(file, suffix);
        if (!FileExists(from)) {
            continue;
        }
        std::error_code failed;
        std::filesystem::rename(from, Suffixed(aside, suffix), failed);
        if (failed) {
            throw PreferenceError(
                fmt::format("cannot set aside the unreadable preference store {}: {}",
                            from.string(), failed.message()));
        }
    }
    return aside;
}

} // namespace engine::prefs_detail
