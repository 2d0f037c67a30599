// The drifters command line: the two commands, their help, the checks of every value before a run,
// the log as the runner prints it, and the summary.

#include "app/PrefsCommand.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

namespace drifters {

// Builds one log line without its line break. While the engine runs, the line opens with the
// clock's frame number and its time to three decimals, so frame 12 at 0.2 s opens with "[f 12 t
// 0.200]". Outside a run the clock is not read at all, and dashes hold the two places so the line
// keeps its shape.
std::string FormatLogLine(const engine::LogEntry& entry) {
    const std::string_view level = engine::Log::LevelName(entry.level);
    if (!engine::Engine::IsRunning()) {
        return fmt::format("[f - t -] [{}] {}", level, entry.message);
    }
    const engine::Clock& clock = engine::GameClock();
    return fmt::format("[f {} t {:.3f}] [{}] {}", clock.FrameCount(), clock.Time(), level,
                       entry.message);
}

namespace {

// The values of `run` as typed; each is checked here so that a refusal says what was wrong with
// the text itself (CLI11's own checks print their whole numeric range or accept "inf").
struct RunTexts {
    // Each text stays empty when its option is absent, but emptiness is not the test for that:
    // CheckRunValues asks CLI11 how often the option was given, so an explicit empty value is
    // still checked and refused.
    std::string frames;
    std::string seconds;
    std::string fps;
    std::string seed;
    // The default has to be a key of LogLevels, because Main looks the text up whether or not the
    // option was given.
    std::string logLevel = "info";
};

// Reads the whole text as one integer. std::from_chars skips no blanks, takes no plus sign and
// stops at the first character that does not fit: "12abc" leaves 12 in `value` with `stop` on the
// 'a', which is turned into invalid_argument here. Empty text is invalid_argument too, and a
// number too large for the type comes back as result_out_of_range. `value` therefore counts only
// when the returned error is the empty one.
template <class Number>
std::errc ParseWhole(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && stop != end) {
        return std::errc::invalid_argument;
    }
    return error;
}

// Parses into a local first, so `options.frames` changes only when the text is accepted. Range is
// asked about before form, since a number that is too large deserves a message with the limit and
// not the claim that it is no whole number.
std::string CheckFrames(const std::string& text, RunOptions& options) {
    std::int64_t value = 0;
    const std::errc error = ParseWhole(text, value);
    if (error == std::errc::result_out_of_range) {
        return fmt::format("--frames {} is out of range; at most {}", text,
                           std::numeric_limits<std::int64_t>::max());
    }
    if (error != std::errc()) {
        return fmt::format("--frames must be a whole number of frames, not '{}'", text);
    }
    options.frames = value;
    return {};
}

// A finite number above 0, written out in full ("12abc", "inf" and "nan" are refused).
std::string CheckPositive(const char* name, const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "1e999" is a well-formed number that a double cannot hold, so it is called out of range.
    // "1e999x" has the same error code but stops before the end, and so falls through to the next
    // check as not a number.
    if (error == std::errc::result_out_of_range && stop == end) {
        return fmt::format("{} {} is out of range", name, text);
    }
    if (error != std::errc() || stop != end || text.empty()) {
        return fmt::format("{} must be a number, not '{}'", name, text);
    }
    // std::from_chars reads "inf" and "nan" as valid numbers, so they get this far. The test must
    // come before the comparison with 0, because nan <= 0.0 is false and a nan would pass it.
    if (!std::isfinite(value)) {
        return fmt::format("{} {} is not a finite number", name, text);
    }
    if (value <= 0.0) {
        return fmt::format("{} {} is not above 0", name, text);
    }
    return {};
}

// Empty text and a leading '-' are caught before parsing so that each gets a message of its own.
// The sign test looks at the first character alone, so "-3" and "-abc" are both called negative.
// The stated limit is the largest 64-bit value, 2 to the power 64 minus 1.
std::string CheckSeed(const std::string& text, RunOptions& options) {
    if (text.empty()) {
        return "--seed is empty; give a whole number from 0 to 18446744073709551615";
    }
    if (text.front() == '-') {
        return fmt::format("--seed {} is negative; give a whole number from 0 to "
                           "18446744073709551615",
                           text);
    }
    const std::errc error = ParseWhole(text, options.seed);
    if (error == std::errc::result_out_of_range) {
        return fmt::format("--seed {} is beyond 64 bits; at most 18446744073709551615", text);
    }
    if (error != std::errc()) {
        return fmt::format("--seed must be a whole number, not '{}'", text);
    }
    return {};
}

// The values CLI11 took as text, checked and stored in `options`; the first problem, or "".
std::string CheckRunValues(const RunTexts& texts, const CLI::App& run, RunOptions& options) {
    std::string problem;
    // The checks run in a fixed order, frames, seconds, fps and seed, whatever the order on the
    // command line, and the first problem ends them. An option that was not given is skipped, so
    // its default in `options` stays. The assignment inside the condition keeps the message for
    // the return.
    if (run.count("--frames") > 0 && !(problem = CheckFrames(texts.frames, options)).empty()) {
        return problem;
    }
    if (run.count("--seconds") > 0) {
        // Held in a local until the check has passed, so `options.seconds` is touched only by an
        // accepted value. For --fps the check writes straight into `options`, which is harmless
        // because a refusal ends Main before Run is called.
        double seconds = 0.0;
        if (!(problem = CheckPositive("--seconds", texts.seconds, seconds)).empty()) {
            return problem;
        }
        options.seconds = seconds;
    }
    if (run.count("--fps") > 0 &&
        !(problem = CheckPositive("--fps", texts.fps, options.fps)).empty()) {
        return problem;
    }
    if (run.count("--seed") > 0 && !(problem = CheckSeed(texts.seed, options)).empty()) {
        return problem;
    }
    return {};
}

// The keys must match the list that --log-level accepts in Main: a name accepted there but absent
// here would make the lookup with at() throw.
const std::map<std::string, engine::LogLevel> LogLevels = {
    {"error", engine::LogLevel::Error},
    {"warning", engine::LogLevel::Warning},
    {"info", engine::LogLevel::Info},
    {"debug", engine::LogLevel::Debug},
};

// Keeps a refusal on one line of the error stream even when CLI11's message spans several. It
// works on its own copy, and each line break becomes one space.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// CLI11 names a subcommand alone in its usage line; a person types the program's name first.
std::string RunHelp(CLI::App& run) {
    std::string help = run.help();
    const std::string bare = "Usage: run ";
    // If the usage text is not found in this form, the help is returned as CLI11 wrote it.
    if (std::size_t at = help.find(bare); at != std::string::npos) {
        help.replace(at, bare.size(), "Usage: drifters run ");
    }
    return help;
}

// The top help is put together by hand from the help of both commands. The prefs command is
// unknown to the CLI11 app, so CLI11's own top-level help could not list it.
std::string TopHelp(CLI::App& run) {
    return "drifters: the game on a headless engine, stepped from the command line\n\n"
           "Usage: drifters run [OPTIONS]                 play the content and print a summary\n"
           "       drifters prefs [--data DIR] COMMAND    read and edit the saved game's store\n"
           "       drifters --help | --version\n\n"
           "drifters run: " +
           RunHelp(run) + "\n" + PrefsHelp(DefaultDataFolder());
}

} // namespace

// Decides the command, fills RunOptions, runs and prints the summary. The prefs command and
// --version are answered before any CLI11 object exists. For a run the order is parse, check the
// values, add the log sink, call Run, remove the sink, print the summary. A refused command line
// returns ExitUsage before the sink is added.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    if (argc > 1 && std::string_view(argv[1]) == "prefs") {
        // Shifting by one makes "prefs" the first argument of the called command, in the place
        // where a program's name stands.
        return RunPrefsCommand(argc - 1, argv + 1, DefaultDataFolder(), out, errors);
    }
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        out << "drifters " << DRIFTERS_VERSION << "\n";
        return ExitOk;
    }
    CLI::App app{"drifters: the game on a headless engine, stepped from the command line"};
    // With no subcommand at all, parsing fails and the catch below answers with a refusal and the
    // top-level hint.
    app.require_subcommand(1);
    RunOptions options;
    // The defaults go in before parsing, because CLI11 writes to a bound variable only when its
    // option is given.
    options.content = DefaultContentFolder();
    options.data = DefaultDataFolder();
    RunTexts texts;
    bool quiet = false;

    CLI::App* run = app.add_subcommand(
        "run", "load build scene 0 of the content, step frames and print a summary");
    run->add_option("--content", options.content, "content folder (default: the bundled content)")
        ->type_name("DIR");
    run->add_option("--data", options.data,
                    "data folder of the saved game, kept between runs (default: "
                    "$XDG_DATA_HOME/drifters or ~/.local/share/drifters); an empty or new folder "
                    "starts a fresh game; one run at a time per folder")
        ->type_name("DIR");
    auto* framesOption =
        run->add_option("--frames", texts.frames, "number of frames to step (at least 1)")
            ->type_name("N");
    auto* secondsOption = run->add_option("--seconds", texts.seconds,
                                          "seconds of game time to step (default: 10), rounded "
                                          "to whole frames")
                              ->type_name("S");
    // Giving both is a parse error, so at most one of the two lengths reaches the options.
    framesOption->excludes(secondsOption);
    run->add_option("--fps", texts.fps, "frames per second of game time (default: 60)")
        ->type_name("F");
    run->add_option("--seed", texts.seed,
                    "seed of the random source, 0 to 18446744073709551615 (default: 1)")
        ->type_name("N");
    run->add_option("--app-version", options.appVersion,
                    "application version text (default: the build's, " DRIFTERS_VERSION ")")
        ->type_name("V");
    run->add_option("--sdk", options.sdkSettings,
                    "SDK stand-in settings: a JSON object with initDelaySeconds (absent: ready at "
                    "once, negative: never), network (none, mobile or local), serverTimestamp "
                    "(Unix seconds), ads and remoteSettings; other members and members given "
                    "twice are refused")
        ->type_name("FILE");
    run->add_option("--input", options.input,
                    "input script: a JSON array of steps by game time, each {at, joystick: [x, y]} "
                    "or {at, tap: BUTTON}; a regular file of at most 16 MiB (see the README)")
        ->type_name("FILE");
    run->add_option("--report", options.report,
                    "write a JSON report of the end state to this file (see the README)")
        ->type_name("FILE");
    run->add_option("--log-level", texts.logLevel,
                    "least level of the log lines on stderr: error, warning, info (default) or "
                    "debug")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    run->add_flag("--quiet", quiet, "print only the summary (no header, no log lines)");
    run->add_flag("--strict", options.strict, "exit 1 when the run logged an error");

    // A first word that is neither an option nor "run" is refused here with a message naming it,
    // before CLI11 sees it. An empty first argument also lands here, since its first character is
    // the terminating null.
    if (argc > 1 && argv[1][0] != '-' && std::string_view(argv[1]) != "run") {
        errors << "drifters: unknown command '" << argv[1] << "' (see drifters --help)\n";
        return ExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A subcommand's --help arrives as a success from the subcommand itself.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            // "drifters run --help" prints the help of run alone, "drifters --help" the help of
            // both commands.
            out << (run->parsed() ? RunHelp(*run) : TopHelp(*run));
            return ExitOk;
        }
        // Either sign is enough to choose the hint for run: CLI11 has marked the subcommand as
        // parsed, or the first word names it.
        const bool inRun = run->parsed() || (argc > 1 && std::string_view(argv[1]) == "run");
        errors << "drifters: " << OneLine(e.what())
               << (inRun ? RunHelpHint : " (see drifters --help)") << "\n";
        return ExitUsage;
    }
    if (std::string problem = CheckRunValues(texts, *run, options); !problem.empty()) {
        errors << "drifters: " << problem << RunHelpHint << "\n";
        return ExitUsage;
    }

    // Lines logged before the header (a store set aside while it opens) are held back and
    // printed after it, so the header comes first; without a header (a refusal) they follow the
    // refusal's line.
    struct HeldLines {
        bool holding = true;
        std::vector<std::string> lines;
        void Release() {
            holding = false;
            for (const std::string& line : lines) {
                std::fputs(line.c_str(), stderr);
            }
            // Emptied so that the second call, at the end of Main, does not print the same lines
            // again.
            lines.clear();
        }
    };
    // The sink and the header callback both refer to this object, so it has to outlive them.
    HeldLines held;
    // Stays 0 under --quiet, which tells the code after the run that there is no sink to remove.
    int sink = 0;
    if (!quiet) {
        const engine::LogLevel minimum = LogLevels.at(texts.logLevel);
        sink = engine::Log::AddSink([minimum, &held](const engine::LogEntry& entry) {
            if (entry.level < minimum) {
                return;
            }
            // Formatted when the entry is logged and not when it is printed, so a held line shows
            // the frame and time of its own moment.
            std::string line = FormatLogLine(entry) + "\n";
            if (held.holding) {
                held.lines.push_back(std::move(line));
            } else {
                std::fputs(line.c_str(), stderr);
            }
        });
        // Flushed at once: stdout and stderr often go to one terminal or file, and the header
        // must come before the first log line there.
        options.header = [&out, &held](const std::string& line) {
            out << line << std::endl;
            held.Release();
        };
    }
    RunSummary summary;
    int code = Run(options, summary, errors);
    // The sink refers to `held` on this stack frame and must be gone before Main returns.
    if (sink != 0) {
        engine::Log::RemoveSink(sink);
    }
    // Prints the held lines of a run that ended without its header. After a header the list is
    // already empty and this does nothing.
    held.Release();
    // A run that ended because of logged errors under --strict still played to its end, so it has
    // a summary. Any other code leaves standard output without one.
    if (code == ExitOk || code == ExitLoggedError) {
        out << fmt::format("frames: {}\ngame time: {:.2f} s\nloaded scenes: {}\nobjects: {}\n"
                           "warnings: {}\nerrors: {}\n",
                           summary.frames, summary.gameSeconds,
                           fmt::join(summary.loadedScenes, ", "), summary.objects, summary.warnings,
                           summary.errors);
    }
    return code;
}

} // namespace drifters
