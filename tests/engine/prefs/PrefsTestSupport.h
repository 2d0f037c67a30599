#pragma once
// Shared by the preference store tests: a fixture with a temporary data folder and a log capture,
// and raw SQLite access for making files the store did not write and for holding its lock.

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteFile.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace prefs_tests {

using engine::PreferenceStore;

class PrefsTest : public ::testing::Test {
protected:
    std::filesystem::path StoreFile() const { return folder.Path() / PreferenceStore::FileName; }
    std::unique_ptr<PreferenceStore> Open() const { return PreferenceStore::Open(folder.Path()); }

    test_support::TempFolder folder;
    engine::LogCapture log;
};

namespace detail {

inline sqlite3* Connect(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    return db;
}

inline void Execute(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

} // namespace detail

// Runs `sql` on `file` through a connection of its own (creating the file when missing).
inline void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = detail::Connect(file);
    try {
        detail::Execute(db, sql);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Holds SQLite's write lock on `file` from another connection while it lives, the way a second
// process writing the same store would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) : db(detail::Connect(file)) {
        try {
            detail::Execute(db, "BEGIN IMMEDIATE");
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
    }
    ~WriteLock() {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* db = nullptr;
};

// While it lives, the store's SQLite calls whose SQL contains `match` ("" matches every call,
// "open" the opening of a connection) fail with `code`, through the seam in SqliteFile.h.
class InjectedFault {
public:
    InjectedFault(int code, std::string match = "") {
        engine::prefs_detail::SetFaultHook(
            [code, match = std::move(match)](std::string_view operation) {
                return operation.find(match) != std::string_view::npos ? code : SQLITE_OK;
            });
    }
    ~InjectedFault() { engine::prefs_detail::SetFaultHook({}); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

// Each row of the entries table as SQL literals ("'key'|1|'text'", a BLOB as X'..'), in key
// order: what a test compares to see that a row was kept exactly as it was.
inline std::vector<std::string> RawRows(const std::filesystem::path& file) {
    sqlite3* db = detail::Connect(file);
    std::vector<std::string> rows;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT quote(key) || '|' || quote(type) || '|' || quote(value) FROM "
                           "entries ORDER BY key",
                           -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

} // namespace prefs_tests
