// The drifters runner: the command line and the frame loop over the content's build scene 0.

#include "app/Runner.h"
#include "app/PrefsCommand.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContent.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "sdk/Analytics.h"
#include "sdk/SdkSettings.h"
#include "sdk/Texts.h"
#include "sdk/ZellKit.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <ostream>
#include <string_view>

namespace drifters {

void RegisterAllTypes() {
    RegisterDemoTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    RegisterGameTypes();
}

namespace {

// The real start-up path: the run-on-load hooks, then build scene 0 (the loading scene), then
// frames until the asked-for count.
int StartAndStep(engine::Engine& game, const RunOptions& options, RunSummary& summary,
                 std::ostream& errors) {
    std::shared_ptr<engine::ContentFolder> content;
    try {
        content = std::make_shared<engine::ContentFolder>(options.content);
        engine::ContentFolder::SetCurrent(content.get());
        game.Scenes().SetSource(content);
        if (game.Scenes().BuildScenes().empty()) {
            throw engine::ContentError("build.json: the build scene list is empty");
        }
        engine::AppInfo::RunLoadHooks();
        game.Scenes().Load(game.Scenes().BuildScenes().front().index);
    } catch (const engine::SceneLoadError& e) {
        errors << "drifters: broken content in " << options.content.string() << ": " << e.what()
               << "\n";
        return ExitUsage;
    }
    const double frameSeconds = 1.0 / options.fps;
    std::int64_t frames = options.frames.value_or(static_cast<std::int64_t>(
        std::llround(options.seconds.value_or(DefaultSeconds) * options.fps)));
    // The game needs every content file it asks for: the first one refused ends the run (the
    // game itself only logs it and stays where it is, the loading scene or a failed load).
    auto refused = [&]() {
        if (content->Refusals().empty()) {
            return false;
        }
        errors << "drifters: broken content in " << options.content.string() << ": "
               << content->Refusals().front() << "\n";
        return true;
    };
    if (refused()) {
        return ExitUsage;
    }
    for (std::int64_t i = 0; i < frames; ++i) {
        game.Step(frameSeconds);
        if (options.afterFrame) {
            options.afterFrame(i + 1);
        }
        if (refused()) {
            return ExitUsage;
        }
    }
    summary.frames = game.GetClock().FrameCount();
    summary.gameSeconds = game.GetClock().Time();
    for (engine::Scene* scene : game.Scenes().LoadedScenes()) {
        summary.loadedScenes.push_back(scene->Name());
    }
    summary.objects = game.GetWorld().ObjectCount();
    return ExitOk;
}

} // namespace

int Run(const RunOptions& options, RunSummary& summary, std::ostream& errors) {
    sdk::SdkSettings sdkSettings;
    if (!options.sdkSettings.empty()) {
        try {
            sdkSettings = sdk::ReadSdkSettings(options.sdkSettings);
        } catch (const std::exception& e) {
            errors << "drifters: " << e.what() << "\n";
            return ExitUsage;
        }
    }
    // Counted from the start: a store set aside (and every other recovery) is a warning of
    // this run.
    engine::LogCapture counts;
    std::unique_ptr<engine::PreferenceStore> store;
    try {
        store = engine::PreferenceStore::Open(options.data);
    } catch (const engine::PreferenceError& e) {
        // One line naming the store and what is wrong (a full disk, a read-only data folder, a
        // lock); every file is as it was, so the next run reads the same store.
        errors << "drifters: " << e.what() << "\n";
        return ExitUsage;
    }
    RegisterAllTypes();
    ResetGameRunState();
    engine::AppInfo::SetVersion(options.appVersion.empty() ? DRIFTERS_VERSION : options.appVersion);
    sdk::Reset();
    // The remote texts come from the content's settings unless the --sdk file brings its own.
    if (!sdkSettings.remoteSettings) {
        sdkSettings.remoteSettings = sdk::LoadRemoteSettings(options.content);
    }
    sdk::Configure(sdkSettings);
    sdk::SetDataFolder(options.data);
    sdk::LoadTexts(options.content);
    engine::RemoteContent::Reset();
    engine::RemoteContentSettings remote;
    remote.cacheFolder = options.data / "content-cache";
    engine::RemoteContent::Configure(remote);
    engine::PreferenceStore::SetCurrent(store.get());
    int code = ExitOk;
    {
        // The store outlives the engine: components may still save while the scenes go down.
        engine::Engine game(options.seed);
        code = StartAndStep(game, options, summary, errors);
    }
    summary.warnings = counts.Count(engine::LogLevel::Warning);
    summary.errors = counts.Count(engine::LogLevel::Error);
    engine::ContentFolder::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    return code;
}

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "drifters";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "drifters";
    }
    return std::filesystem::path(".local") / "share" / "drifters";
}

std::filesystem::path DefaultContentFolder() {
#ifdef DRIFTERS_CONTENT_DIR
    std::filesystem::path bundled = DRIFTERS_CONTENT_DIR;
    if (std::filesystem::exists(bundled / "build.json")) {
        return bundled;
    }
#endif
    return "content";
}

namespace {
// CLI11's own positive check prints its whole numeric range; say it plainly instead.
const CLI::Validator Positive(
    [](std::string& input) -> std::string {
        try {
            std::size_t used = 0;
            double value = std::stod(input, &used);
            if (used == input.size() && value > 0.0) {
                return "";
            }
        } catch (const std::exception&) {
        }
        return "must be a positive number, not " + input;
    },
    "POSITIVE");
} // namespace

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    CLI::App app{"drifters: the game on a headless engine, stepped from the command line"};
    app.require_subcommand(1);
    app.footer("drifters prefs --help: read and edit the saved preference store");
    RunOptions options;
    options.content = DefaultContentFolder();
    options.data = DefaultDataFolder();
    std::int64_t frames = 0;
    double seconds = 0.0;

    CLI::App* run = app.add_subcommand("run", "load build scene 0 of the content and step frames");
    run->add_option("--content", options.content, "content folder (default: the bundled content)");
    run->add_option("--data", options.data,
                    "data folder for saved state (default: $XDG_DATA_HOME/drifters or "
                    "~/.local/share/drifters)");
    auto* framesOption =
        run->add_option("--frames", frames, "number of frames to step")->check(Positive);
    auto* secondsOption =
        run->add_option("--seconds", seconds, "seconds of game time to step (default: 10)")
            ->check(Positive);
    framesOption->excludes(secondsOption);
    run->add_option("--fps", options.fps, "frames per second of game time (default: 60)")
        ->check(Positive);
    run->add_option("--seed", options.seed, "seed of the random source (default: 1)");
    run->add_option("--app-version", options.appVersion,
                    "application version text (default: the build's, " DRIFTERS_VERSION ")");
    run->add_option("--sdk", options.sdkSettings,
                    "SDK stand-in settings: a JSON object with initDelaySeconds (absent: ready at "
                    "once, negative: never), network (none, mobile or local) and serverTimestamp "
                    "(Unix seconds)");

    if (argc > 1 && std::string_view(argv[1]) == "prefs") {
        return RunPrefsCommand(argc - 1, argv + 1, DefaultDataFolder(), out, errors);
    }
    if (argc > 1 && argv[1][0] != '-' && std::string_view(argv[1]) != "run") {
        errors << "drifters: unknown command '" << argv[1] << "' (see drifters --help)\n";
        return ExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return ExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return ExitOk;
    } catch (const CLI::ParseError& e) {
        // A subcommand's --help arrives as CallForHelp from the subcommand itself.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            out << (run->parsed() ? run->help() : app.help());
            return ExitOk;
        }
        errors << "drifters: " << e.what() << " (see drifters --help)\n";
        return ExitUsage;
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (secondsOption->count() > 0) {
        options.seconds = seconds;
    }

    int sink = engine::Log::AddStderrSink();
    RunSummary summary;
    int code = Run(options, summary, errors);
    engine::Log::RemoveSink(sink);
    if (code == ExitOk) {
        out << fmt::format("frames: {}\ngame time: {:.2f} s\nloaded scenes: {}\nobjects: {}\n"
                           "warnings: {}\nerrors: {}\n",
                           summary.frames, summary.gameSeconds,
                           fmt::join(summary.loadedScenes, ", "), summary.objects, summary.warnings,
                           summary.errors);
    }
    return code;
}

} // namespace drifters
