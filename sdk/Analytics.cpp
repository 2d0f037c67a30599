// The SDK stand-in's analytics: every track call becomes one record in memory and one line of
// the data folder's analytics.jsonl. Nothing leaves the process.

#include "sdk/Analytics.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonCore.h"
#include "sdk/SdkState.h"
#include "sdk/ZellKit.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <string>
#include <string_view>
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

void WriteLine(const std::string& line) {
    sdk::detail::SdkState& state = State();
    if (state.dataFolder.empty()) {
        return;
    }
    const std::filesystem::path file = state.dataFolder / FileName;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    if (!out && !state.analyticsWriteFailed) {
        state.analyticsWriteFailed = true;
        engine::Log::Error("ZellKit: cannot write the analytics file {}; analytics stay in memory",
                           file.string());
    }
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
