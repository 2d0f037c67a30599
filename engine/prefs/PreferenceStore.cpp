#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFile.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

namespace engine {

using prefs_detail::ErrnoText;
using prefs_detail::FileExists;
using prefs_detail::InspectFile;
using prefs_detail::SetAside;
using prefs_detail::SqliteConnection;
using prefs_detail::SqliteFailure;
using prefs_detail::Statement;

namespace {

PreferenceStore* currentStore = nullptr;
PreferenceStore::FlushListener flushListener;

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

// A stored text as a log line shows it: on one line (tabs, line ends, backslashes and other
// control bytes as escapes) and at most 80 bytes of it.
std::string Shown(std::string_view text) {
    constexpr std::size_t Most = 80;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < Most; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > Most) {
        out += fmt::format("... ({} bytes)", text.size());
    }
    return out;
}

std::string_view KindName(int kind) {
    switch (kind) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a BLOB";
    default:
        return "NULL";
    }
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
    prefs_detail::MakeDataFolder(dataFolder);
    const std::filesystem::path file = dataFolder / FileName;
    // What a refused opening of a new store must not leave behind: the empty store and the -wal
    // and -shm files SQLite made beside it (a full disk would otherwise keep a file that looks
    // like a saved game of nothing).
    const prefs_detail::FileCheck::State before = InspectFile(file).state;
    const bool newStore = before == prefs_detail::FileCheck::State::Missing ||
                          before == prefs_detail::FileCheck::State::Empty;
    const std::array<std::string, 3> made = {file.string(), file.string() + "-wal",
                                             file.string() + "-shm"};
    std::array<bool, 3> existed{};
    for (std::size_t i = 0; i < made.size(); ++i) {
        existed[i] = FileExists(made[i]);
    }
    try {
        std::string problem;
        if (auto store = TryOpen(file, false, problem)) {
            return store;
        }
        // Only here is the file known not to be a store of ours: nothing else is ever set aside.
        if (FileExists(file)) {
            std::filesystem::path aside = SetAside(file);
            Log::Warning("preference store {} {}; set aside as {}, starting with empty preferences",
                         file.string(), problem, aside.string());
        }
        if (auto store = TryOpen(file, false, problem)) {
            return store;
        }
        throw PreferenceError(
            fmt::format("cannot make the preference store {}: {}", file.string(), problem));
    } catch (const PreferenceError&) {
        if (newStore) {
            for (std::size_t i = 0; i < made.size(); ++i) {
                if (!existed[i]) {
                    ::unlink(made[i].c_str());
                }
            }
        }
        throw;
    }
}

std::unique_ptr<PreferenceStore>
PreferenceStore::OpenReadOnly(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    std::string problem;
    if (auto store = TryOpen(file, true, problem)) {
        return store;
    }
    throw PreferenceError(
        fmt::format("preference store {} {}; it is left as it is", file.string(), problem),
        PreferenceError::Reason::NotAStore);
}

namespace {

bool Writable(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

// What a failure of SQLite around a file that may well be a good store means, in one line.
PreferenceError OpenFailure(const SqliteFailure& e, const std::filesystem::path& file,
                            bool existed) {
    using Reason = PreferenceError::Reason;
    const std::filesystem::path folder = file.parent_path();
    const int primary = e.Primary();
    const int error = e.systemErrno;
    auto failure = [&](Reason reason, std::string_view what) {
        return PreferenceError(fmt::format("cannot open the preference store {}: {}; {}",
                                           file.string(), what, e.what()),
                               reason);
    };
    if (e.Busy()) {
        return PreferenceError(fmt::format("preference store {} is locked by another program: {}",
                                           file.string(), e.what()),
                               Reason::Locked);
    }
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) {
        return failure(Reason::DiskFull, "the disk is full");
    }
    const bool cannotOpen =
        primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH;
    // SQLite cannot make the file (it was not there) or the -wal and -shm files beside it (its
    // READONLY_DIRECTORY), or the folder refuses writes: the folder is what is read-only.
    if (e.code == SQLITE_READONLY_DIRECTORY || error == EROFS ||
        ((primary == SQLITE_READONLY || (cannotOpen && !existed)) && !Writable(folder))) {
        return failure(Reason::ReadOnly,
                       fmt::format("the data folder {} is read-only", folder.string()));
    }
    if (primary == SQLITE_READONLY) {
        return failure(Reason::ReadOnly, "the file is read-only");
    }
    if (cannotOpen) {
        if (error != 0) {
            return failure(Reason::NoAccess,
                           fmt::format("it cannot be opened: {}", ErrnoText(error)));
        }
        return failure(Reason::NoAccess, "it cannot be opened");
    }
    if (primary == SQLITE_IOERR) {
        return failure(Reason::Io,
                       error != 0
                           ? fmt::format("a read or write of the disk failed: {}", ErrnoText(error))
                           : "a read or write of the disk failed");
    }
    if (primary == SQLITE_NOMEM) {
        return failure(Reason::Other, "out of memory");
    }
    return failure(Reason::Other, "SQLite failed");
}

// One real write, synced, before the game starts: a store that cannot take one (a full disk, a
// failing device) is refused now rather than found out at the first save. Writing the layout
// version it already holds changes nothing in it. A store only busy (another program holds its
// write lock for now) says nothing about the disk: it opens as before, unprobed.
void ProbeWrite(SqliteConnection& connection) {
    try {
        connection.Execute("BEGIN IMMEDIATE");
        connection.Execute(
            fmt::format("PRAGMA user_version={}", PreferenceStore::SchemaVersion).c_str());
        connection.Execute("COMMIT");
    } catch (const SqliteFailure& e) {
        connection.RollbackQuietly();
        if (!e.Busy()) {
            throw;
        }
    }
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::TryOpen(const std::filesystem::path& file,
                                                          bool readOnly, std::string& problem) {
    using State = prefs_detail::FileCheck::State;
    const prefs_detail::FileCheck check = InspectFile(file);
    switch (check.state) {
    case State::Foreign:
        problem = check.problem;
        return nullptr;
    case State::Unreachable:
        throw PreferenceError(
            fmt::format("cannot open the preference store {}: {}", file.string(), check.problem),
            PreferenceError::Reason::NoAccess);
    case State::Missing:
    case State::Empty:
        if (readOnly) {
            return std::unique_ptr<PreferenceStore>(new PreferenceStore(file, nullptr, {}, true));
        }
        break;
    case State::MaybeSqlite:
        break;
    }
    try {
        prefs_detail::OpenMode mode = prefs_detail::OpenMode::ReadWrite;
        if (readOnly) {
            // Without a -wal file the main file holds every commit, and a read-only connection
            // would still make a -wal and a -shm file (or fail in a read-only folder).
            mode = FileExists(file.string() + "-wal") ? prefs_detail::OpenMode::ReadOnly
                                                      : prefs_detail::OpenMode::Immutable;
        }
        auto connection = std::make_unique<SqliteConnection>(file, OpenBusyMilliseconds, mode);
        // Asked for read-write, SQLite opens a file that refuses writes read-only without a word;
        // the game would then play a whole session whose every save fails. On a read-only mount
        // the first read would fail too, for a -shm file that cannot be made, as "no such file".
        if (!readOnly && connection->FileIsReadOnly()) {
            throw PreferenceError(
                fmt::format("cannot open the preference store {}: {}", file.string(),
                            Writable(file.parent_path())
                                ? std::string("the file is read-only (it cannot be written)")
                                : fmt::format("the data folder {} is read-only",
                                              file.parent_path().string())),
                PreferenceError::Reason::ReadOnly);
        }
        // Nothing may be written before the file is known to be ours: switching the journal
        // mode of someone else's database would change their file.
        if (IsBlank(*connection)) {
            if (readOnly) {
                return std::unique_ptr<PreferenceStore>(
                    new PreferenceStore(file, nullptr, {}, true));
            }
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
        Contents contents = LoadEntries(*connection);
        if (!readOnly) {
            // Only now is the file known to be ours throughout. WAL: a commit appends
            // checksummed frames, so a torn write at a crash is ignored at the next open. FULL:
            // every commit is synced before Flush returns, so a successful flush survives power
            // loss too.
            connection->Execute("PRAGMA journal_mode=WAL");
            connection->Execute("PRAGMA synchronous=FULL");
            connection->SetBusyTimeout(FlushBusyMilliseconds);
            ProbeWrite(*connection);
            for (const SkippedRow& row : contents.skipped) {
                Log::Warning("preference store {} has an unreadable entry '{}' ({}); it is "
                             "skipped and left in the file as it is",
                             file.string(), Shown(row.entry.key), row.entry.problem);
            }
        }
        return std::unique_ptr<PreferenceStore>(
            new PreferenceStore(file, std::move(connection), std::move(contents), readOnly));
    } catch (const SqliteFailure& e) {
        if (e.NotADatabase()) {
            problem = fmt::format("cannot be read as SQLite: {}", e.what());
            return nullptr;
        }
        throw OpenFailure(e, file, check.state != State::Missing);
    }
}

PreferenceStore::Contents PreferenceStore::LoadEntries(prefs_detail::SqliteConnection& connection) {
    Contents contents;
    Statement rows = connection.Prepare("SELECT key, type, value FROM entries ORDER BY key");
    while (rows.Step()) {
        // The kinds first: reading a column converts it, and a BLOB would then pass as text.
        const int keyKind = rows.ColumnKind(0);
        const int typeKind = rows.ColumnKind(1);
        const int valueKind = rows.ColumnKind(2);
        std::string key = rows.ColumnText(0);
        Value value;
        value.text = rows.ColumnText(2);
        std::string problem;
        if (keyKind != SQLITE_TEXT) {
            problem = fmt::format("its key is {}, not text", KindName(keyKind));
        } else if (typeKind != SQLITE_INTEGER) {
            problem = fmt::format("its type is not a number but {}", KindName(typeKind));
        } else if (valueKind != SQLITE_TEXT) {
            problem = fmt::format("its value is {}, not text", KindName(valueKind));
        } else {
            std::int64_t type = rows.ColumnInt(1);
            if (type == StoredString) {
                value.type = ValueType::String;
            } else if (type == StoredInt) {
                value.type = ValueType::Int;
                if (!ParseWhole(value.text, value.intValue)) {
                    problem = fmt::format("'{}' is not an int", Shown(value.text));
                }
            } else if (type == StoredFloat) {
                value.type = ValueType::Float;
                if (!ParseWhole(value.text, value.floatValue)) {
                    problem = fmt::format("'{}' is not a float", Shown(value.text));
                }
            } else {
                problem = fmt::format("unknown type {}", type);
            }
        }
        if (!problem.empty()) {
            contents.skipped.push_back(
                {{std::move(key), std::move(problem)}, keyKind == SQLITE_TEXT});
            continue;
        }
        contents.values.emplace(std::move(key), std::move(value));
    }
    return contents;
}

PreferenceStore::PreferenceStore(std::filesystem::path path_,
                                 std::unique_ptr<SqliteConnection> connection_, Contents contents,
                                 bool readOnly_)
    : path(std::move(path_)), connection(std::move(connection_)),
      values(std::move(contents.values)), skipped(std::move(contents.skipped)),
      readOnly(readOnly_) {}

PreferenceStore::~PreferenceStore() {
    if (currentStore == this) {
        currentStore = nullptr;
    }
    Flush();
}

void PreferenceStore::Set(std::string_view key, Value value) {
    RefuseWrite();
    ForgetSkipped(key); // the write replaces the unreadable row
    // Looked up before inserting: a key written every frame costs no allocation here.
    if (writtenKeys.find(key) == writtenKeys.end()) {
        writtenKeys.emplace(key);
    }
    pending.insert_or_assign(std::string(key), value);
    values.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::RefuseWrite() const {
    if (readOnly) {
        throw std::logic_error("preference store " + path.string() + " was opened read-only");
    }
}

bool PreferenceStore::ForgetSkipped(std::string_view key) {
    auto found = std::find_if(skipped.begin(), skipped.end(), [key](const SkippedRow& row) {
        return row.textKey && row.entry.key == key;
    });
    if (found == skipped.end()) {
        return false;
    }
    skipped.erase(found);
    return true;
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
    RefuseWrite();
    auto found = values.find(key);
    if (found == values.end()) {
        // Memory mirrors the file plus what is pending, the skipped rows apart: unless the key is
        // one of those, the file lacks it too.
        if (ForgetSkipped(key)) {
            pending.insert_or_assign(std::string(key), std::nullopt);
        }
        return;
    }
    values.erase(found);
    pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
    RefuseWrite();
    values.clear();
    skipped.clear();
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
        ++failedFlushCount;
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
    if (flushListener) {
        flushListener(*this);
    }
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

std::vector<PreferenceStore::UnreadableEntry> PreferenceStore::Unreadable() const {
    std::vector<UnreadableEntry> entries;
    entries.reserve(skipped.size());
    for (const SkippedRow& row : skipped) {
        entries.push_back(row.entry);
    }
    return entries;
}

PreferenceStore* PreferenceStore::Current() {
    return currentStore;
}

void PreferenceStore::SetFlushListener(FlushListener listener) {
    flushListener = std::move(listener);
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    currentStore = store;
}

} // namespace engine
