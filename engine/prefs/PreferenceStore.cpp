#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFile.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <system_error>
#include <utility>

namespace engine {

using prefs_detail::FileExists;
using prefs_detail::ForeignFileProblem;
using prefs_detail::SetAside;
using prefs_detail::SqliteConnection;
using prefs_detail::SqliteFailure;
using prefs_detail::Statement;

namespace {

PreferenceStore* currentStore = nullptr;

// Flushes run on the main thread: waiting longer for a lock held by another process (the prefs
// command) would stall frames, and a failed flush keeps its writes for the next one anyway.
constexpr int FlushBusyMilliseconds = 250;
// Opening waits longer: a store that is only busy must never be mistaken for a broken one.
constexpr int OpenBusyMilliseconds = 3000;

// The stored type numbers; they are part of the file format, so never renumber them.
constexpr std::int64_t StoredString = 0;
constexpr std::int64_t StoredInt = 1;
constexpr std::int64_t StoredFloat = 2;

constexpr const char* CreateTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value TEXT NOT NULL)";

struct Column {
    std::string_view name;
    std::string_view type;
    std::int64_t notNull;
    std::int64_t primaryKey;
};
constexpr std::array<Column, 3> ExpectedColumns = {{
    {"key", "TEXT", 1, 1},
    {"type", "INTEGER", 1, 0},
    {"value", "TEXT", 1, 0},
}};

std::int64_t StoredType(PreferenceStore::ValueType type) {
    switch (type) {
    case PreferenceStore::ValueType::String:
        return StoredString;
    case PreferenceStore::ValueType::Int:
        return StoredInt;
    case PreferenceStore::ValueType::Float:
        return StoredFloat;
    }
    return StoredString;
}

// The whole text must be the number: "12abc", " 12" and "+12" are refused.
template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool TableLayoutMatches(SqliteConnection& connection) {
    Statement info = connection.Prepare("PRAGMA table_info(entries)");
    std::size_t index = 0;
    while (info.Step()) {
        if (index == ExpectedColumns.size()) {
            return false;
        }
        const Column& expected = ExpectedColumns[index++];
        if (info.ColumnText(1) != expected.name || info.ColumnText(2) != expected.type ||
            info.ColumnInt(3) != expected.notNull || info.ColumnInt(5) != expected.primaryKey) {
            return false;
        }
    }
    return index == ExpectedColumns.size();
}

// A database SQLite can read but that has never been given an id or a table: a new or empty
// file, or one whose first transaction never committed.
bool IsBlank(SqliteConnection& connection) {
    return connection.QueryInt("PRAGMA application_id") == 0 &&
           connection.QueryInt("PRAGMA user_version") == 0 &&
           connection.QueryInt("SELECT count(*) FROM sqlite_schema") == 0;
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& dataFolder) {
    std::error_code made;
    std::filesystem::create_directories(dataFolder, made);
    if (made) {
        throw PreferenceError(fmt::format("cannot make the preferences folder {}: {}",
                                          dataFolder.string(), made.message()));
    }
    const std::filesystem::path file = dataFolder / FileName;
    std::string problem;
    if (FileExists(file)) {
        if (auto store = TryOpen(file, problem)) {
            return store;
        }
        std::filesystem::path aside = SetAside(file);
        Log::Error("preference store {} {}; set aside as {}, starting with empty preferences",
                   file.string(), problem, aside.string());
    }
    if (auto store = TryOpen(file, problem)) {
        return store;
    }
    throw PreferenceError(
        fmt::format("cannot make the preference store {}: {}", file.string(), problem));
}

std::unique_ptr<PreferenceStore> PreferenceStore::TryOpen(const std::filesystem::path& file,
                                                          std::string& problem) {
    if (FileExists(file)) {
        problem = ForeignFileProblem(file);
        if (!problem.empty()) {
            return nullptr;
        }
    }
    try {
        auto connection = std::make_unique<SqliteConnection>(file, OpenBusyMilliseconds);
        // Nothing may be written before the file is known to be ours: switching the journal
        // mode of someone else's database would change their file.
        if (IsBlank(*connection)) {
            connection->Execute("PRAGMA journal_mode=WAL");
            connection->Execute("BEGIN IMMEDIATE");
            // Checked again under the write lock: another process may have made it meanwhile.
            if (IsBlank(*connection)) {
                connection->Execute(
                    fmt::format("PRAGMA application_id={}", FileApplicationId).c_str());
                connection->Execute(fmt::format("PRAGMA user_version={}", SchemaVersion).c_str());
                connection->Execute(CreateTable);
            }
            connection->Execute("COMMIT");
        }
        std::int64_t id = connection->QueryInt("PRAGMA application_id");
        if (id != FileApplicationId) {
            problem = fmt::format("is not a preference store (SQLite application id {})", id);
            return nullptr;
        }
        std::int64_t version = connection->QueryInt("PRAGMA user_version");
        if (version != SchemaVersion || !TableLayoutMatches(*connection)) {
            problem = fmt::format("has an unknown table layout (version {})", version);
            return nullptr;
        }
        std::optional<Table> values = LoadEntries(*connection, problem);
        if (!values) {
            return nullptr;
        }
        // Only now is the file known to be ours throughout. WAL: a commit appends checksummed
        // frames, so a torn write at a crash is ignored at the next open. FULL: every commit is
        // synced before Flush returns, so a successful flush survives power loss too.
        connection->Execute("PRAGMA journal_mode=WAL");
        connection->Execute("PRAGMA synchronous=FULL");
        connection->SetBusyTimeout(FlushBusyMilliseconds);
        return std::unique_ptr<PreferenceStore>(
            new PreferenceStore(file, std::move(connection), std::move(*values)));
    } catch (const SqliteFailure& e) {
        if (e.Busy()) {
            throw PreferenceError(fmt::format(
                "preference store {} is locked by another program: {}", file.string(), e.what()));
        }
        problem = fmt::format("cannot be read as SQLite: {}", e.what());
        return nullptr;
    }
}

std::optional<PreferenceStore::Table>
PreferenceStore::LoadEntries(prefs_detail::SqliteConnection& connection, std::string& problem) {
    Table values;
    Statement rows = connection.Prepare("SELECT key, type, value FROM entries");
    while (rows.Step()) {
        std::string key = rows.ColumnText(0);
        Value value;
        value.text = rows.ColumnText(2);
        std::int64_t type = rows.ColumnInt(1);
        bool readable = rows.ColumnKind(0) == SQLITE_TEXT && rows.ColumnKind(1) == SQLITE_INTEGER &&
                        rows.ColumnKind(2) == SQLITE_TEXT;
        if (type == StoredString) {
            value.type = ValueType::String;
        } else if (type == StoredInt) {
            value.type = ValueType::Int;
            readable = readable && ParseWhole(value.text, value.intValue);
        } else if (type == StoredFloat) {
            value.type = ValueType::Float;
            readable = readable && ParseWhole(value.text, value.floatValue);
        } else {
            readable = false;
        }
        if (!readable) {
            problem = fmt::format("has an unreadable entry '{}'", key);
            return std::nullopt;
        }
        values.emplace(std::move(key), std::move(value));
    }
    return values;
}

PreferenceStore::PreferenceStore(std::filesystem::path path_,
                                 std::unique_ptr<SqliteConnection> connection_, Table values_)
    : path(std::move(path_)), connection(std::move(connection_)), values(std::move(values_)) {}

PreferenceStore::~PreferenceStore() {
    if (currentStore == this) {
        currentStore = nullptr;
    }
    Flush();
}

void PreferenceStore::Set(std::string_view key, Value value) {
    pending.insert_or_assign(std::string(key), value);
    values.insert_or_assign(std::string(key), std::move(value));
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, Value{ValueType::String, std::move(value), 0, 0.0f});
}

std::string PreferenceStore::GetString(std::string_view key) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == ValueType::String ? value->text : std::string();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, Value{ValueType::Int, std::to_string(value), value, 0.0f});
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == ValueType::Int ? value->intValue : fallback;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // fmt writes a float (not the double it widens to) as its shortest exact text, like
    // FormatFloat in engine/serial; from_chars<float> reads that text back to the same bits.
    Set(key, Value{ValueType::Float, fmt::format("{}", value), 0, value});
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == ValueType::Float ? value->floatValue : fallback;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PreferenceStore::Entry> PreferenceStore::Lookup(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return Entry{std::string(key), value->type, value->text};
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found == values.end()) {
        return; // memory mirrors the file plus what is pending, so the file lacks it too
    }
    values.erase(found);
    pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    values.clear();
    pending.clear();
    clearPending = true;
}

bool PreferenceStore::Flush() {
    ++flushCount;
    if (!clearPending && pending.empty()) {
        return true;
    }
    try {
        connection->Execute("BEGIN IMMEDIATE");
        try {
            if (clearPending) {
                connection->Execute("DELETE FROM entries");
            }
            Statement upsert = connection->Prepare(
                "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)");
            Statement remove = connection->Prepare("DELETE FROM entries WHERE key = ?1");
            for (const auto& [key, value] : pending) {
                Statement& statement = value ? upsert : remove;
                statement.BindText(1, key);
                if (value) {
                    statement.BindInt(2, StoredType(value->type));
                    statement.BindText(3, value->text);
                }
                statement.Step();
                statement.Reset();
            }
            connection->Execute("COMMIT");
        } catch (...) {
            // A failed COMMIT (a lock still held elsewhere) leaves the transaction open.
            connection->RollbackQuietly();
            throw;
        }
    } catch (const SqliteFailure& e) {
        if (!failing) {
            Log::Error("preference store {}: cannot save {} pending change(s), keeping them for "
                       "the next flush: {}",
                       path.string(), PendingCount(), e.what());
            failing = true;
        }
        return false;
    }
    pending.clear();
    clearPending = false;
    failing = false;
    return true;
}

std::size_t PreferenceStore::PendingCount() const {
    return pending.size() + (clearPending ? 1 : 0);
}

std::vector<PreferenceStore::Entry> PreferenceStore::List() const {
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        entries.push_back({key, value.type, value.text});
    }
    return entries;
}

PreferenceStore* PreferenceStore::Current() {
    return currentStore;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    currentStore = store;
}

} // namespace engine
