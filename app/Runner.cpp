// The drifters runner: the checks before a run, the header, the frame loop over the content's build
// scene 0, and the end of the run.

#include "app/Runner.h"
#include "app/RunReport.h"
#include "engine/audio/AudioLog.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContent.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTypes.h"
#include "engine/serial/TextFile.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/startup/RegisterGame.h"
#include "sdk/Analytics.h"
#include "sdk/SdkSettings.h"
#include "sdk/Texts.h"
#include "sdk/ZellKit.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace drifters {

void RegisterAllTypes() {
    RegisterDemoTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    RegisterGameTypes();
}

std::optional<std::int64_t> FramesOf(const RunOptions& options, std::string& problem) {
    const double fps = options.fps;
    if (!std::isfinite(fps) || fps <= 0.0) {
        problem = fmt::format("--fps {} is not a frame rate; give a finite number above 0", fps);
        return std::nullopt;
    }
    // The clock hands frame times to the game in single precision.
    const float frameSeconds = static_cast<float>(1.0 / fps);
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0.0f) {
        problem = fmt::format("--fps {} is out of range: a frame of {:g} s is beyond what the "
                              "game clock holds",
                              fps, 1.0 / fps);
        return std::nullopt;
    }
    if (options.frames) {
        if (*options.frames <= 0) {
            problem = fmt::format("--frames {} steps no frame; give at least 1", *options.frames);
            return std::nullopt;
        }
        return options.frames;
    }
    const double seconds = options.seconds.value_or(DefaultSeconds);
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        problem = fmt::format("--seconds {} is not a length of time; give a finite number above 0",
                              seconds);
        return std::nullopt;
    }
    const double frames = std::round(seconds * fps);
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (!(frames < 9223372036854775808.0)) {
        problem =
            fmt::format("--seconds {} at {} fps is more frames than a run can count", seconds, fps);
        return std::nullopt;
    }
    if (frames < 1.0) {
        problem = fmt::format("--seconds {} at {} fps is 0 frames; a run needs at least one frame "
                              "({:.4g} s at that rate)",
                              seconds, fps, 1.0 / fps);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(frames);
}

namespace {

int Refuse(std::ostream& errors, const std::string& problem) {
    errors << "drifters: " << problem << RunHelpHint << "\n";
    return ExitUsage;
}

// Checked before anything else is touched, so that a mistyped path makes no data folder.
std::string ContentFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        return fmt::format("content folder {} does not exist", folder.string());
    }
    if (!std::filesystem::is_directory(status)) {
        return fmt::format("content folder {} is not a folder", folder.string());
    }
    return {};
}

// The report is written at the end; a folder that is not there would lose the whole run's report.
// The parsed script, or the problem (the file cannot be read, or its step and member at fault).
std::optional<engine::InputScript> ReadInputScript(const std::filesystem::path& file,
                                                   std::string& problem) {
    engine::TextFileResult read = engine::ReadTextFile(file, engine::MaxInputFileBytes);
    if (!read) {
        problem = fmt::format("the input script {} {}", file.string(), read.problem);
        return std::nullopt;
    }
    try {
        return engine::InputScript::Parse(read.text);
    } catch (const engine::InputScriptError& e) {
        problem = fmt::format("input script {}: {}", file.string(), e.what());
        return std::nullopt;
    }
}

std::string ReportPathProblem(const std::filesystem::path& report) {
    if (report.empty()) {
        return {};
    }
    std::error_code error;
    if (std::filesystem::is_directory(report, error)) {
        return fmt::format("the report file {} is a folder", report.string());
    }
    const std::filesystem::path parent =
        report.has_parent_path() ? report.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(parent, error)) {
        return fmt::format("the report file {} cannot be written: its folder {} does not exist",
                           report.string(), parent.string());
    }
    return {};
}

// Tells this run's analytics lines from the earlier runs' in the same file: the start in UTC, the
// process and a count of runs in it (tests run many in one process).
std::string MakeRunId() {
    static int runsInProcess = 0;
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return fmt::format("{}-{}-{}", stamp, static_cast<long>(getpid()), ++runsInProcess);
}

std::string HeaderLine(const RunOptions& options, std::int64_t frames, std::size_t savedKeys) {
    const std::string save = savedKeys > 0
                                 ? fmt::format("continues the saved game ({} keys)", savedKeys)
                                 : std::string("fresh start (no saved game)");
    return fmt::format("drifters run: content {}, data {}, {}, seed {}, {} fps, {} frame{} "
                       "({:.2f} s of game time)",
                       options.content.string(), options.data.string(), save, options.seed,
                       options.fps, frames, frames == 1 ? "" : "s",
                       static_cast<double>(frames) / options.fps);
}

// A save that did not reach the disk ends the run: playing on would only pile up progress that
// the next run never sees. The store has logged why; this is the runner's one line.
bool SaveFailed(const engine::PreferenceStore& store, std::ostream& errors) {
    if (store.FailedFlushCount() == 0) {
        return false;
    }
    errors << "drifters: a save to the preference store " << store.Path().string()
           << " failed; the run stops with exit 1\n";
    return true;
}

// A script longer than the run would otherwise end without a word about the steps it never
// reached: a scenario that no longer fits its run time must be told.
void ReportUnplayedSteps(const engine::InputScriptPlayer& input, double endedAt) {
    const std::vector<engine::InputStep>& steps = input.Script().Steps();
    const std::size_t played = input.AppliedCount();
    if (played >= steps.size()) {
        return;
    }
    const std::size_t left = steps.size() - played;
    engine::Log::Warning("input script: {} step{} not played: the run ended at {:.3f} s, before "
                         "step {} (at {:g} s)",
                         left, left == 1 ? "" : "s", endedAt, played, steps[played].at);
}

// The real start-up path: the run-on-load hooks, then build scene 0 (the loading scene), then
// frames until the asked-for count. The end state goes into `summary` before the engine goes.
int StartAndStep(engine::Engine& game, const std::shared_ptr<engine::ContentFolder>& content,
                 const RunOptions& options, std::int64_t frames, RunSummary& summary,
                 std::ostream& errors, engine::InputScriptPlayer& input,
                 const engine::PreferenceStore& store) {
    // The game needs every content file it asks for: the first one refused ends the run (the
    // game itself only logs it and stays where it is, the loading scene or a failed load).
    auto refused = [&]() {
        if (content->Refusals().empty()) {
            return false;
        }
        errors << "drifters: broken content in " << options.content.string() << ": "
               << content->Refusals().front() << RunHelpHint << "\n";
        return true;
    };
    const double frameSeconds = 1.0 / options.fps;
    int code = ExitOk;
    try {
        StartGame(game, content);
        if (refused()) {
            code = ExitUsage;
        }
        for (std::int64_t i = 0; i < frames && code == ExitOk; ++i) {
            input.Apply(game.GetClock().Time());
            game.Step(frameSeconds);
            if (options.afterFrame) {
                options.afterFrame(i + 1);
            }
            if (refused()) {
                code = ExitUsage;
            } else if (SaveFailed(store, errors)) {
                code = ExitLoggedError;
            }
        }
    } catch (const engine::SceneLoadError& e) {
        errors << "drifters: broken content in " << options.content.string() << ": " << e.what()
               << RunHelpHint << "\n";
        code = ExitUsage;
    }
    summary.frames = game.GetClock().FrameCount();
    summary.gameSeconds = game.GetClock().Time();
    ReportUnplayedSteps(input, summary.gameSeconds);
    for (engine::Scene* scene : game.Scenes().LoadedScenes()) {
        summary.loadedScenes.push_back(scene->Name());
    }
    summary.objects = game.GetWorld().ObjectCount();
    CollectGameState(summary);
    // What the scenes log while they go down is teardown, not play.
    engine::Log::Info("end of run: {} frames, {:.3f} s of game time; shutting down", summary.frames,
                      summary.gameSeconds);
    return code;
}

} // namespace

void PrepareGame(const RunOptions& options, sdk::SdkSettings sdkSettings, const std::string& runId,
                 engine::PreferenceStore& store) {
    RegisterAllTypes();
    ResetGameRunState();
    // The play log is the run's own: a second run in one process starts with an empty one.
    engine::AudioLog::Clear();
    engine::AppInfo::SetVersion(options.appVersion.empty() ? DRIFTERS_VERSION : options.appVersion);
    sdk::Reset();
    // The remote texts come from the content's settings unless the --sdk file brings its own.
    if (!sdkSettings.remoteSettings) {
        sdkSettings.remoteSettings = sdk::LoadRemoteSettings(options.content);
    }
    sdk::Configure(sdkSettings);
    sdk::SetDataFolder(options.data);
    sdk::SetRunId(runId);
    sdk::LoadTexts(options.content);
    engine::RemoteContent::Reset();
    engine::RemoteContentSettings remote;
    remote.cacheFolder = options.data / "content-cache";
    // The --sdk file stands in for the content server too: it may cut it off or make it fail.
    remote.unreachable = sdkSettings.contentServer.unreachable;
    remote.failWith = sdkSettings.contentServer.failWith;
    if (sdkSettings.contentServer.bytesPerFrame) {
        remote.bytesPerFrame = *sdkSettings.contentServer.bytesPerFrame;
    }
    engine::RemoteContent::Configure(remote);
    engine::PreferenceStore::SetCurrent(&store);
}

void StartGame(engine::Engine& game, const std::shared_ptr<engine::ContentFolder>& content) {
    engine::ContentFolder::SetCurrent(content.get());
    game.Scenes().SetSource(content);
    engine::AppInfo::RunLoadHooks();
    game.Scenes().Load(game.Scenes().BuildScenes().front().index);
}

int Run(const RunOptions& options, RunSummary& summary, std::ostream& errors) {
    std::string problem;
    const std::optional<std::int64_t> frames = FramesOf(options, problem);
    if (!frames) {
        return Refuse(errors, problem);
    }
    if (problem = ContentFolderProblem(options.content); !problem.empty()) {
        return Refuse(errors, problem);
    }
    if (problem = ReportPathProblem(options.report); !problem.empty()) {
        return Refuse(errors, problem);
    }
    engine::InputScript script;
    if (!options.input.empty()) {
        std::optional<engine::InputScript> read = ReadInputScript(options.input, problem);
        if (!read) {
            return Refuse(errors, problem);
        }
        script = std::move(*read);
    }
    std::shared_ptr<engine::ContentFolder> content;
    try {
        content = std::make_shared<engine::ContentFolder>(options.content);
        if (content->BuildScenes().empty()) {
            throw engine::ContentError("build.json: the build scene list is empty");
        }
    } catch (const engine::SceneLoadError& e) {
        return Refuse(errors,
                      fmt::format("broken content in {}: {}", options.content.string(), e.what()));
    }
    sdk::SdkSettings sdkSettings;
    if (!options.sdkSettings.empty()) {
        try {
            sdkSettings = sdk::ReadSdkSettings(options.sdkSettings);
        } catch (const std::exception& e) {
            return Refuse(errors, e.what());
        }
    }
    // Counted from the start: a store set aside (and every other recovery) is a warning of
    // this run.
    engine::LogCapture counts;
    // Held until the run has returned, the report included; made before the store, so it goes
    // after it.
    std::optional<engine::DataFolderLock> folderLock;
    std::unique_ptr<engine::PreferenceStore> store;
    try {
        folderLock.emplace(engine::DataFolderLock::Take(options.data));
        store = engine::PreferenceStore::Open(options.data);
    } catch (const engine::PreferenceError& e) {
        // One line naming the store or folder and what is wrong (another run on the folder, a
        // full disk, a read-only data folder or store file); every file is as it was, so the
        // next run reads the same store.
        return Refuse(errors, e.what());
    }
    if (options.header) {
        options.header(HeaderLine(options, *frames, store->List().size()));
    }
    summary.runId = MakeRunId();
    engine::Log::Debug("store {} opened with {} keys, {} unreadable rows", store->Path().string(),
                       store->List().size(), store->Unreadable().size());
    engine::Log::Debug("content {}: {} build scenes; SDK settings: {}", options.content.string(),
                       content->BuildScenes().size(),
                       options.sdkSettings.empty() ? std::string("the defaults")
                                                   : options.sdkSettings.string());
    engine::Log::Debug("analytics go to {} as run {}", (options.data / "analytics.jsonl").string(),
                       summary.runId);
    PrepareGame(options, std::move(sdkSettings), summary.runId, *store);
    int code = ExitOk;
    {
        // The store outlives the engine: components may still save while the scenes go down.
        engine::Engine game(options.seed);
        engine::InputScriptPlayer input(std::move(script));
        code = StartAndStep(game, content, options, *frames, summary, errors, input, *store);
    }
    engine::ContentFolder::SetCurrent(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
    // Teardown saves count: they are in the store when the next run starts. A failed flush logs
    // an error, which the counts below include, and ends the run with exit 1.
    const bool saveFailedBefore = store->FailedFlushCount() > 0;
    store->Flush();
    if (code == ExitOk && !saveFailedBefore && SaveFailed(*store, errors)) {
        code = ExitLoggedError;
    }
    summary.storeKeysWritten.assign(store->WrittenKeys().begin(), store->WrittenKeys().end());
    summary.warnings = counts.Count(engine::LogLevel::Warning);
    summary.errors = counts.Count(engine::LogLevel::Error);
    if (code == ExitOk && options.strict && summary.errors > 0) {
        code = ExitLoggedError;
    }
    summary.exitCode = code;
    if (!options.report.empty() && !WriteReport(options.report, ReportJson(summary), problem)) {
        errors << "drifters: " << problem << "\n";
        return ExitUsage;
    }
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

} // namespace drifters
