#pragma once
// The SDK stand-in's one process-wide state, shared by its source files (start-up, ads,
// analytics, remote settings). Internal to sdk/. Main thread only.

#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "sdk/SdkSettings.h"
#include "sdk/Texts.h"
#include "sdk/ZellKitGameConfig.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace sdk::detail {

struct SdkState {
    SdkSettings settings;
    bool started = false;
    double startRealTime = 0.0;
    bool bannerShown = false;
    bool premium = false;
    std::vector<AdCall> adCalls;
    std::vector<AnalyticsCall> analyticsCalls;
    std::filesystem::path dataFolder;  // empty: analytics stay in memory
    bool analyticsWriteFailed = false; // the failure was logged for this folder
    bool analyticsTailChecked = false; // the file's end was checked for a torn line
    std::string runId;                 // empty: lines carry no run member
    // What gameConfig() hands out when no record is held, emptied on every call.
    ZellKitGameConfig emptyConfig;
    TextTables texts;
    std::optional<ZellKitLanguage> languageOverride;
};

SdkState& State();

// The engine clock's real time since start-up; 0 with no engine running.
double RealTimeNow();

} // namespace sdk::detail
