#pragma once
// The engine's debug log: the only log the game writes to. Every line goes to the installed sinks
// (the runner prints to stderr; tests capture with LogCapture and assert on what was written).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are detail a person asks for (the runner hides them unless told otherwise).
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string message);
    static void Debug(std::string message) { Write(LogLevel::Debug, std::move(message)); }
    static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
    static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

    template <class... A>
    static void Debug(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }

    // Sinks are called in the order they were added. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Writes "[info] ..." lines to stderr; the runner installs it, tests usually do not.
    static int AddStderrSink(LogLevel minimum = LogLevel::Info);

    static std::string_view LevelName(LogLevel level);
};

// Collects every line written while it lives. Captures nest: each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    // True when some line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    // Lines of that level that contain the text.
    std::size_t Count(LogLevel level, std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    int sinkId = 0;
};

} // namespace engine
