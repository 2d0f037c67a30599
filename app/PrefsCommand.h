#pragma once
// `drifters prefs`: reads and edits the preference store in a data folder from the command line,
// for people checking what the game saved and for scripts setting values up before a run.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace drifters {

// `get` of a key that is not in the store.
constexpr int ExitMissingKey = 1;
// `list` of a store with rows that cannot be read (the others are listed), `get` of such a row.
constexpr int ExitUnreadable = 3;

// argv[0] is "prefs"; the rest: [--data DIR] list | get KEY | set KEY VALUE [--type
// string|int|float] | delete KEY | clear. The store is opened in --data (default `defaultData`).
// `list` and `get` open it read-only: they create, rename and write nothing (a missing store is
// an empty one) and report what they cannot read. The writing commands open it as the game does
// (a file that is not a store is set aside) and flush before returning; `set` refuses an empty
// key, NaN and infinite floats and numbers out of their type's range. Returns ExitOk,
// ExitMissingKey, ExitUnreadable after one line on `errors` per unreadable row, or ExitUsage after
// one line on `errors` (a refused command line, or a store that cannot be opened, read or saved).
// Engine log warnings and errors (a store set aside as unreadable) go to `errors`.
int RunPrefsCommand(int argc, const char* const* argv, const std::filesystem::path& defaultData,
                    std::ostream& out, std::ostream& errors);

// The help of every prefs command with its options, for `drifters --help`.
std::string PrefsHelp(const std::filesystem::path& defaultData);

} // namespace drifters
