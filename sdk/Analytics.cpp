// The SDK stand-in's analytics: every track call becomes one record in memory and one line of
// the data folder's analytics.jsonl. Nothing leaves the process.

#include "sdk/Analytics.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonCore.h"
#include "sdk/SdkState.h"
#include "sdk/ZellKit.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using engine::Json;
using sdk::detail::State;

constexpr const char* FileName = "analytics.jsonl";

// Compact, and never throwing on text that is not UTF-8: an analytics call must not fail.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Append(Json& parameters, const std::string& text) {
    parameters.push_back(text);
}
void Append(Json& parameters, int value) {
    parameters.push_back(value);
}
void Append(Json& parameters, SourceType source) {
    parameters.push_back(static_cast<int>(source));
}
void Append(Json& parameters, const std::map<std::string, std::string>& customData) {
    Json object = Json::object();
    for (const auto& [key, value] : customData) {
        object[key] = value;
    }
    parameters.push_back(std::move(object));
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

void LogWriteFailure(const std::filesystem::path& file, const std::string& why) {
    sdk::detail::SdkState& state = State();
    if (!state.analyticsWriteFailed) {
        state.analyticsWriteFailed = true;
        engine::Log::Error("ZellKit: cannot write the analytics file {} ({}); analytics stay in "
                           "memory",
                           file.string(), why);
    }
}

// Bytes after the last line end are a line some earlier process never finished (a power cut):
// they are cut off, so the next record starts a line of its own and the file holds whole records
// only.
void CutTornTail(int fd, const std::filesystem::path& file, off_t size) {
    char last = '\n';
    if (size == 0 || ::pread(fd, &last, 1, size - 1) != 1 || last == '\n') {
        return;
    }
    off_t keep = size - 1;
    char buffer[4096];
    while (keep > 0) {
        const off_t from =
            keep > static_cast<off_t>(sizeof buffer) ? keep - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t got = ::pread(fd, buffer, static_cast<std::size_t>(keep - from), from);
        if (got != keep - from) {
            return; // cannot read it back: leave the file as it is
        }
        const char* first = buffer;
        const auto found = std::find(std::make_reverse_iterator(first + got),
                                     std::make_reverse_iterator(first), '\n');
        if (found != std::make_reverse_iterator(first)) {
            keep = from + (found.base() - first);
            break;
        }
        keep = from;
    }
    if (::ftruncate(fd, keep) == 0) {
        engine::Log::Warning("ZellKit: the analytics file {} ended in a torn line ({} bytes); it "
                             "is cut off",
                             file.string(), size - keep);
    }
}

// One record, whole or not at all: a single write at the end of the file, and a write that
// stopped short (a full disk) is cut back off. The file is never written through a link.
void WriteLine(const std::string& line) {
    sdk::detail::SdkState& state = State();
    if (state.dataFolder.empty()) {
        return;
    }
    const std::filesystem::path file = state.dataFolder / FileName;
    // O_NOFOLLOW: a link planted at the name is refused, not written through. O_NONBLOCK: a FIFO
    // is refused by its kind rather than waited on. Read too: the torn-line check reads the end.
    const int fd = ::open(file.c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogWriteFailure(file, errno == ELOOP ? std::string("it is a link") : ErrnoText(errno));
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        LogWriteFailure(file, "it is not a regular file");
        return;
    }
    if (!state.analyticsTailChecked) {
        state.analyticsTailChecked = true;
        CutTornTail(fd, file, status.st_size);
        ::fstat(fd, &status);
    }
    const std::string record = line + '\n';
    ssize_t written = -1;
    do {
        written = ::write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(record.size())) {
        const int error = written < 0 ? errno : ENOSPC;
        if (written > 0) {
            // Only this process appends (the data folder is locked), so the file's end before
            // the write is where the torn record began.
            ::ftruncate(fd, status.st_size);
        }
        LogWriteFailure(file, ErrnoText(error));
    }
    ::close(fd);
}

template <class... Parameters>
void Track(std::string_view operation, const Parameters&... parameters) {
    Json array = Json::array();
    (Append(array, parameters), ...);
    sdk::AnalyticsCall call{sdk::detail::RealTimeNow(), std::string(operation), Dump(array),
                            State().runId};
    WriteLine(sdk::AnalyticsLine(call));
    std::vector<sdk::AnalyticsCall>& kept = State().analyticsCalls;
    if (kept.size() >= sdk::MaxKeptAnalyticsCalls) {
        kept.erase(kept.begin()); // the file has it; memory keeps the newest
    }
    kept.push_back(std::move(call));
}

} // namespace

void ZellKit::trackEvent(const std::string& name) {
    Track("trackEvent", name);
}

void ZellKit::trackEvent(const std::string& name, int value) {
    Track("trackEvent", name, value);
}

void ZellKit::trackEvent(const std::string& name, const std::string& text) {
    Track("trackEvent", name, text);
}

void ZellKit::trackEvent(const std::string& name, const std::string& text1,
                         const std::string& text2) {
    Track("trackEvent", name, text1, text2);
}

void ZellKit::trackEvent(const std::string& name, int value, const std::string& text1,
                         const std::string& text2) {
    Track("trackEvent", name, value, text1, text2);
}

void ZellKit::trackEvent(const std::string& name, int value1, int value2, const std::string& text1,
                         const std::string& text2) {
    Track("trackEvent", name, value1, value2, text1, text2);
}

void ZellKit::trackTagEvent(const std::string& name, const std::string& tag, int value1, int value2,
                            const std::string& text1, const std::string& text2) {
    Track("trackTagEvent", name, tag, value1, value2, text1, text2);
}

void ZellKit::trackTagEvent(const std::string& name, const std::string& tag, int value1, int value2,
                            int value3, const std::string& text1, const std::string& text2) {
    Track("trackTagEvent", name, tag, value1, value2, value3, text1, text2);
}

void ZellKit::trackLevelStarted(const std::string& tag, int level, int score,
                                const std::string& extra, int number, const std::string& extra2) {
    Track("trackLevelStarted", tag, level, score, extra, number, extra2);
}

void ZellKit::trackLevelCompleted(const std::string& tag, int level, int score,
                                  const std::string& extra, int number, const std::string& extra2) {
    Track("trackLevelCompleted", tag, level, score, extra, number, extra2);
}

void ZellKit::trackApplicationLoaded() {
    Track("trackApplicationLoaded");
}

void ZellKit::trackItem(const std::string& item, int owned, SourceType source,
                        const std::map<std::string, std::string>& customData) {
    Track("trackItem", item, owned, source, customData);
}

void ZellKit::trackItemLoss(const std::string& item, int owned, SourceType source,
                            const std::map<std::string, std::string>& customData) {
    Track("trackItemLoss", item, owned, source, customData);
}

void ZellKit::trackSoftIncome(int amount, int total, const std::string& place,
                              const std::string& extra) {
    Track("trackSoftIncome", amount, total, place, extra);
}

void ZellKit::trackSoftOutcome(int amount, int total, const std::string& place,
                               const std::string& extra) {
    Track("trackSoftOutcome", amount, total, place, extra);
}

void ZellKit::trackRewardedOffer(const std::string& place, const std::string& extra) {
    Track("trackRewardedOffer", place, extra);
}

namespace sdk {

const std::vector<AnalyticsCall>& AnalyticsCalls() {
    return detail::State().analyticsCalls;
}

void ClearAnalytics() {
    detail::State().analyticsCalls.clear();
}

void SetDataFolder(const std::filesystem::path& folder) {
    detail::SdkState& state = detail::State();
    state.dataFolder = folder;
    state.analyticsWriteFailed = false;
    state.analyticsTailChecked = false;
}

std::filesystem::path AnalyticsFile() {
    const std::filesystem::path& folder = detail::State().dataFolder;
    return folder.empty() ? std::filesystem::path{} : folder / FileName;
}

void SetRunId(std::string id) {
    detail::State().runId = std::move(id);
}

const std::string& RunId() {
    return detail::State().runId;
}

std::string AnalyticsLine(const AnalyticsCall& call) {
    // The members are written by hand so that their order is fixed and the time keeps its
    // shortest form (0, 2.5) rather than the JSON library's (0.0).
    std::string line = fmt::format(R"({{"time":{},"operation":{},"parameters":{})", call.time,
                                   Dump(Json(call.operation)), call.parameters);
    if (!call.run.empty()) {
        line += R"(,"run":)" + Dump(Json(call.run));
    }
    line += '}';
    return line;
}

} // namespace sdk
