#pragma once
// Our own control surface for the SDK stand-in: what it reports, read from the runner's --sdk file
// or set by tests, and the reading of the app key from the content's settings file.

#include "sdk/ZellKit.h"

#include <filesystem>
#include <optional>
#include <string>

namespace sdk {

struct SdkSettings {
    // Real seconds from Start until isInitialized; absent: at once; negative: never.
    std::optional<double> initDelaySeconds;
    ZellKitNetwork network = ZellKitNetwork::Local;
    // 2026-01-01 00:00:00 UTC: a fixed time so that runs and tests do not depend on the date.
    long long serverTimestamp = 1767225600;
    ZellKitLanguage language = ZellKitLanguage::English;
    long long freeMemory = 1024;
};

// Reads the runner's --sdk file, a JSON object whose members are all optional:
//   { "initDelaySeconds": 0.5, "network": "none" | "mobile" | "local", "serverTimestamp":
//   1767225600 }
// Members it does not know are ignored (the same file may carry settings for later stand-ins);
// everything it does not set keeps the SdkSettings default. A missing or unreadable file, text
// that is not JSON, a top level that is not an object, a member of the wrong type or an unknown
// network word throws std::runtime_error whose what() is one line: "<file>: <problem>".
SdkSettings ReadSdkSettings(const std::filesystem::path& file);

// Applies the outcomes the stand-in reports from now on, also to an SDK already started (a new
// delay counts from the original Start).
void Configure(const SdkSettings& settings);
// Back to the default settings, not started, banner hidden. Tests call it between cases, since
// the SDK's state is process-wide.
void Reset();

// The app key from <contentFolder>/settings/app.json, { "appKey": "..." }. Throws
// std::runtime_error with one line naming the file when it is missing, not JSON, not an object,
// or has no string appKey. The key's format is not checked here: ZellKit::Start reports a bad key
// (and starts anyway). Error texts never contain the key.
std::string ReadAppKey(const std::filesystem::path& contentFolder);

} // namespace sdk
