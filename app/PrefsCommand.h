#pragma once
// `drifters prefs`: reads and edits the preference store in a data folder from the command line,
// for people checking what the game saved and for scripts setting values up before a run.

#include <filesystem>
#include <iosfwd>

namespace drifters {

// `get` of a key that is not in the store.
constexpr int ExitMissingKey = 1;

// argv[0] is "prefs"; the rest: [--data DIR] list | get KEY | set KEY VALUE [--type
// string|int|float] | delete KEY | clear. The store is opened in --data (default `defaultData`);
// every command that writes flushes before returning. Returns ExitOk, ExitMissingKey, or
// ExitUsage after one line on `errors` (a refused command line, or a store that cannot be opened
// or saved). Engine log warnings and errors (a store set aside as unreadable) go to `errors`.
int RunPrefsCommand(int argc, const char* const* argv, const std::filesystem::path& defaultData,
                    std::ostream& out, std::ostream& errors);

} // namespace drifters
