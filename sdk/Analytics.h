#pragma once
// Our own view of the SDK stand-in's analytics. Every ZellKit::track* call is kept in memory, in
// order, and appended to <data folder>/analytics.jsonl as one JSON object per line:
//
//     {"time":12.5,"operation":"trackEvent","parameters":["level_up",3,"a","b"],"run":"r1"}
//
// `time` is the engine clock's real time since start-up (0 with no engine), written in its
// shortest form; `parameters` lists the call's parameters in order: texts as strings, integers
// as numbers, SourceType as its number and the custom-data map as an object (keys in order).
// `run` is the run id set with SetRunId, absent while none is set: the file is appended to by
// every run on the data folder, and it is what tells one run's lines from the next one's.
// Text that is not UTF-8 is written with replacement characters rather than refused.
//
// A record is in the file whole or not at all: each is one write at the end of the file, a write
// that stops short (a full disk) is cut back off, and the first write to a folder cuts off a torn
// line an earlier process left at the end (logged). The file is never written through a link
// planted at its name, nor when it is not a regular file (logged as a failed write).
//
// Memory keeps at most MaxKeptAnalyticsCalls calls, the newest: once it is full, each new call
// drops the oldest, so a long run does not grow without bound. The file keeps every call.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk {

struct AnalyticsCall {
    double time = 0.0;
    std::string operation;
    std::string parameters; // the JSON array text, exactly as written to the file
    std::string run;        // the run id when the call was made; empty: none was set

    bool operator==(const AnalyticsCall&) const = default;
};

inline constexpr std::size_t MaxKeptAnalyticsCalls = 1000;

// The calls kept in memory, oldest first.
const std::vector<AnalyticsCall>& AnalyticsCalls();
void ClearAnalytics();

// The folder that receives analytics.jsonl (appended to, never truncated); an empty path: memory
// only. The folder is not created. A failure to write is logged once per folder set and never
// throws; the calls are still kept in memory.
void SetDataFolder(const std::filesystem::path& folder);
std::filesystem::path AnalyticsFile(); // empty when no folder is set

// The id written with every later call (Reset clears it); an empty id: none.
void SetRunId(std::string id);
const std::string& RunId();

// The file's line for a call, without the line break.
std::string AnalyticsLine(const AnalyticsCall& call);

} // namespace sdk
