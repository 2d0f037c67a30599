/*
 * Turns a command line into one of five commands and runs it against the preference store. Parsing
 * and the checks of set come first, so a refused command line reaches neither the folder lock nor
 * the store. After that, list and get go through ReadStore and return, while set, delete and clear
 * take the lock, open the store for writing, change it and flush it. Messages go to the error
 * stream and results to the output stream, so a script can read the two apart.
 */
#include "app/PrefsCommand.h"

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace drifters {

namespace {

using engine::PreferenceStore;

// One key per line whatever a value holds: the characters that would split or blur a line are
// written as escapes, and the backslash too so that an escape cannot be mistaken for the text.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte leaves UTF-8 text intact, since no byte of a multi-byte character equals
    // one of these ASCII characters. A key of a, tab, b prints as a\tb; one that already holds a
    // backslash before the t prints as a\\tb.
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view TypeName(PreferenceStore::ValueType type) {
    switch (type) {
    case PreferenceStore::ValueType::String:
        return "string";
    case PreferenceStore::ValueType::Int:
        return "int";
    case PreferenceStore::ValueType::Float:
        return "float";
    }
    // Reached for a value that no case names. Without a default label the compiler can warn about
    // an enumerator left out above.
    return "?";
}

// Keeps malformed text apart from a proper number that does not fit, so that set can word the two
// refusals differently.
enum class NumberError { None, NotANumber, OutOfRange };

// The whole text must be the number: "12abc", " 12" and "+12" are refused.
template <class Number>
NumberError ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop position is tested first because from_chars also runs to the end of a number that
    // is too large: 99999999999 as an int is OutOfRange, but 99999999999x stops before the x and
    // is NotANumber. Empty text stops at its end too and is caught by its invalid_argument error.
    // After 12abc, value already holds 12, so use it only when the result is None.
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return NumberError::NotANumber;
    }
    return error == std::errc::result_out_of_range ? NumberError::OutOfRange : NumberError::None;
}

// Works on its own copy of the message, so the newlines can be overwritten in place, and returns
// ExitUsage so that a caller can print and leave in one return statement.
int Refuse(std::ostream& errors, std::string message) {
    // CLI11 messages can span lines; the promise is one line per refusal.
    for (char& c : message) {
        if (c == '\n') {
            c = ' ';
        }
    }
    errors << "drifters prefs: " << message << " (see drifters prefs --help)\n";
    return ExitUsage;
}

// Routes the engine log's warnings and errors to `errors` while the command runs.
class LogToStream {
public:
    // The sink holds a reference to the stream, so the stream must outlive this object.
    explicit LogToStream(std::ostream& errors)
        : sink(engine::Log::AddSink([&errors](const engine::LogEntry& entry) {
              if (entry.level >= engine::LogLevel::Warning) {
                  errors << fmt::format("[{}] {}\n", engine::Log::LevelName(entry.level),
                                        entry.message);
              }
          })) {}
    ~LogToStream() { engine::Log::RemoveSink(sink); }
    // A copy would hold the same sink number and remove that sink a second time.
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    int sink;
};

// `list` and `get`: the store opened read-only, so nothing is created, renamed or written.
int ReadStore(const std::filesystem::path& data, bool listing, const std::string& key,
              std::ostream& out, std::ostream& errors) {
    std::unique_ptr<PreferenceStore> store;
    try {
        // Opening is the step guarded here; a store that cannot be opened ends both commands with
        // one line and ExitUsage.
        store = PreferenceStore::OpenReadOnly(data);
    } catch (const engine::PreferenceError& e) {
        errors << "drifters prefs: " << e.what() << "\n";
        return ExitUsage;
    }
    const std::vector<PreferenceStore::UnreadableEntry> unreadable = store->Unreadable();
    if (listing) {
        for (const PreferenceStore::Entry& entry : store->List()) {
            out << Escaped(entry.key) << '\t' << TypeName(entry.type) << '\t' << Escaped(entry.text)
                << '\n';
        }
        // These go to the error stream, so the rows on the output stay purely key, type and value.
        for (const PreferenceStore::UnreadableEntry& entry : unreadable) {
            errors << "drifters prefs: unreadable entry '" << Escaped(entry.key) << "' in "
                   << store->Path().string() << " (" << entry.problem << "); not listed\n";
        }
        return unreadable.empty() ? ExitOk : ExitUnreadable;
    }
    if (auto entry = store->Lookup(key)) {
        // Not escaped, unlike in the listing: a value with a newline in it spans two lines here.
        out << entry->text << '\n';
        return ExitOk;
    }
    // The lookup found nothing, but the key may belong to a row that could not be read. That has
    // to be ruled out before the key is called missing, because the two cases have different exit
    // codes.
    for (const PreferenceStore::UnreadableEntry& entry : unreadable) {
        if (entry.key == key) {
            errors << "drifters prefs: the entry '" << Escaped(key) << "' in "
                   << store->Path().string() << " cannot be read (" << entry.problem << ")\n";
            return ExitUnreadable;
        }
    }
    errors << "drifters prefs: no key '" << key << "' in " << store->Path().string() << "\n";
    return ExitMissingKey;
}

// The command line of `drifters prefs`, with the places its values go.
struct PrefsCommandLine {
    CLI::App app{"drifters prefs: read and edit the preference store the game saves",
                 "drifters prefs"};
    // The options below write into these members by reference, so this object must stay in place
    // while parsing runs.
    std::filesystem::path data;
    std::string key;
    std::string value;
    std::string type = "string";
    // The app owns the subcommands; these pointers serve to ask afterwards which one was parsed.
    CLI::App* list = nullptr;
    CLI::App* get = nullptr;
    CLI::App* set = nullptr;
    CLI::App* remove = nullptr;
    CLI::App* clear = nullptr;

    explicit PrefsCommandLine(const std::filesystem::path& defaultData) : data(defaultData) {
        // Exactly one command per run, which is what lets get, set and delete share the key
        // member.
        app.require_subcommand(1);
        app.fallthrough(); // --data may also come after the command
        app.add_option("--data", data,
                       "data folder holding " + std::string(PreferenceStore::FileName) +
                           " (default: " + defaultData.string() + ")")
            ->type_name("DIR");
        list = app.add_subcommand(
            "list", "print every key, one per line: key TAB type TAB value; a tab, newline, "
                    "carriage return or backslash inside a key or value prints as \\t, \\n, "
                    "\\r or \\\\; exit 3 when rows cannot be read (the others are listed)");
        get = app.add_subcommand("get", "print the value of KEY as it is; exit 1 when it is "
                                        "missing, 3 when its row cannot be read");
        get->add_option("KEY", key, "key to read")->required();
        set = app.add_subcommand("set", "store VALUE under KEY");
        set->add_option("KEY", key, "key to write")->required();
        set->add_option(
               "VALUE", value,
               "value to store; one that starts with -- goes after a --, with --type before it")
            ->required();
        set->add_option("--type", type, "type of the value: string (default), int or float")
            ->check(CLI::IsMember({"string", "int", "float"}));
        remove = app.add_subcommand("delete", "remove KEY (nothing happens when missing)");
        remove->add_option("KEY", key, "key to remove")->required();
        clear = app.add_subcommand("clear", "remove every key");
    }
};

} // namespace

// Parses nothing: it builds the same command line as RunPrefsCommand and prints its help, so an
// option added there shows up here too.
std::string PrefsHelp(const std::filesystem::path& defaultData) {
    PrefsCommandLine line(defaultData);
    return line.app.help("", CLI::AppFormatMode::All);
}

int RunPrefsCommand(int argc, const char* const* argv, const std::filesystem::path& defaultData,
                    std::ostream& out, std::ostream& errors) {
    PrefsCommandLine line(defaultData);
    CLI::App& app = line.app;
    std::filesystem::path& data = line.data;
    std::string& key = line.key;
    std::string& value = line.value;
    std::string& type = line.type;
    CLI::App* list = line.list;
    CLI::App* get = line.get;
    CLI::App* set = line.set;
    CLI::App* remove = line.remove;
    CLI::App* clear = line.clear;

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request as an exception as well, with the success code. The search
        // below starts from the whole app and narrows to the command that was parsed, so "set
        // --help" shows the help of set.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            CLI::App* shown = &app;
            for (CLI::App* command : {list, get, set, remove, clear}) {
                if (command->parsed()) {
                    shown = command;
                }
            }
            out << shown->help();
            return ExitOk;
        }
        // CLI11 reports a mistyped command as a missing one; name what was typed instead.
        if (app.get_subcommands().empty() && !app.remaining().empty()) {
            return Refuse(errors, fmt::format("unknown command '{}'", app.remaining().front()));
        }
        return Refuse(errors, e.what());
    }

    // Filled before the store is opened, so a bad number is refused with nothing locked or
    // changed.
    int intValue = 0;
    float floatValue = 0.0f;
    if (set->parsed()) {
        if (key.empty()) {
            return Refuse(errors, "the key is empty; a key needs at least one character");
        }
        if (type == "int") {
            NumberError error = ParseNumber(value, intValue);
            if (error == NumberError::OutOfRange) {
                return Refuse(errors, fmt::format("'{}' is out of range for a 32-bit integer "
                                                  "(--type int)",
                                                  value));
            }
            if (error == NumberError::NotANumber) {
                return Refuse(errors,
                              fmt::format("'{}' is not a 32-bit integer (--type int)", value));
            }
        }
        if (type == "float") {
            NumberError error = ParseNumber(value, floatValue);
            if (error == NumberError::OutOfRange) {
                return Refuse(
                    errors, fmt::format("'{}' is out of range for a float (--type float)", value));
            }
            if (error == NumberError::NotANumber) {
                return Refuse(errors, fmt::format("'{}' is not a float (--type float)", value));
            }
            // from_chars accepts the texts inf and nan as floats, so they pass ParseNumber and
            // have to be caught here.
            if (!std::isfinite(floatValue)) {
                return Refuse(errors, fmt::format("'{}' is not a finite float (--type float): NaN "
                                                  "and infinities are refused",
                                                  value));
            }
        }
    }

    // Must come before the store is opened and stay until the return, because opening and flushing
    // can both log. Being declared before the store, it also outlives it.
    LogToStream logLines(errors);
    if (list->parsed() || get->parsed()) {
        return ReadStore(data, list->parsed(), key, out, errors);
    }

    // A write waits for no one: while a run (or another write) holds the folder, it is refused.
    std::optional<engine::DataFolderLock> folderLock;
    // Declared after the lock, so it is destroyed first, while the folder is still held.
    std::unique_ptr<PreferenceStore> store;
    try {
        // The lock comes before Open, since Open may already set a file aside. It lives in an
        // optional because it is taken inside the try block but has to last until after the flush.
        folderLock.emplace(engine::DataFolderLock::Take(data));
        store = PreferenceStore::Open(data);
    } catch (const engine::PreferenceError& e) {
        errors << "drifters prefs: " << e.what() << "\n";
        return ExitUsage;
    }
    if (set->parsed()) {
        if (type == "int") {
            store->SetInt(key, intValue);
        } else if (type == "float") {
            store->SetFloat(key, floatValue);
        } else {
            // The check on --type admits three names, so what is left here is string.
            store->SetString(key, value);
        }
    } else if (remove->parsed()) {
        store->DeleteKey(key);
    } else if (clear->parsed()) {
        store->DeleteAll();
    }
    // The store logged why (through logLines, to `errors`); that is the one line.
    return store->Flush() ? ExitOk : ExitUsage;
}

} // namespace drifters
