/*
 * Passes each log entry to a list of callbacks, synchronously, before Write returns. The stderr
 * printer and LogCapture are both ordinary sinks added through AddSink. A capture registers itself
 * when constructed, stores copies of the entries it receives, answers its queries by scanning
 * them, and unregisters by id when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkSlot {
    int id = 0;
    Log::Sink sink;
};

std::vector<SinkSlot>& Sinks() {
    static std::vector<SinkSlot> sinks;
    return sinks;
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer sink.
int nextSinkId = 1;

} // namespace

void Log::Write(LogLevel level, std::string message) {
    LogEntry entry{level, std::move(message)};
    // A sink may add or remove sinks (a capture ending inside a handler); iterate over a copy.
    auto sinks = Sinks();
    // A sink added during this loop is first called by the next Write. An exception from a sink
    // leaves Write, and the sinks after it miss the entry.
    for (auto& slot : sinks) {
        slot.sink(entry);
    }
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    // Keeps the order of the remaining sinks; an unknown id removes nothing.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [id](const SinkSlot& slot) { return slot.id == id; }),
                sinks.end());
}

int Log::AddStderrSink(LogLevel minimum) {
    return AddSink([minimum](const LogEntry& entry) {
        // Relies on the enum values rising with severity: with minimum Warning (1), Info (0) is
        // dropped and Error (2) is printed.
        if (entry.level < minimum) {
            return;
        }
        std::string line = fmt::format("[{}] {}\n", LevelName(entry.level), entry.message);
        std::fputs(line.c_str(), stderr);
    });
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so a capture must not be copied or moved while
    // registered.
    sinkId = Log::AddSink([this](const LogEntry& entry) { entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& entry : entries) {
        if (entry.level == level) {
            out.push_back(entry.message);
        }
    }
    return out;
}

// Matches the exact level, not that level and above. The search is case-sensitive, and an empty
// text matches every message of the level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [&](const LogEntry& entry) { return entry.level == level; }));
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& entry) {
            return entry.level == level && entry.message.find(text) != std::string::npos;
        }));
}

} // namespace engine
