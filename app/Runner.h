#pragma once
// The runner behind `drifters run`: loads build scene 0 of a content folder and steps the engine at
// a fixed frame rate of game time, as fast as the machine allows. Tests drive it through this API.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace drifters {

struct RunOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double fps = 60.0;
    std::uint64_t seed = 1;
    std::string appVersion;            // empty: the build's version
    std::filesystem::path sdkSettings; // empty: the stand-in's defaults
    // Called after each frame with the number of frames stepped so far; scenarios act through it.
    std::function<void(std::int64_t frame)> afterFrame;
};

struct RunSummary {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::vector<std::string> loadedScenes;
    std::size_t objects = 0;
    std::size_t warnings = 0;
    std::size_t errors = 0;
};

// Exit codes of the executable.
constexpr int ExitOk = 0;
constexpr int ExitUsage = 2;

// The default frame count when neither frames nor seconds is given: ten seconds of game time.
constexpr double DefaultSeconds = 10.0;

// The data folder when none is given: $XDG_DATA_HOME/drifters, else ~/.local/share/drifters.
std::filesystem::path DefaultDataFolder();
// The bundled content folder: next to the executable's source tree, or ./content.
std::filesystem::path DefaultContentFolder();

// Runs the game. Returns ExitOk, or ExitUsage after writing one line to `errors` when the content
// is broken or the data folder cannot be made.
int Run(const RunOptions& options, RunSummary& summary, std::ostream& errors);

// Parses the command line and runs; the whole of main(). Help goes to `out`.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

void RegisterDemoTypes();
// Every content type of the engine, the game and the demo (idempotent).
void RegisterAllTypes();

} // namespace drifters
