// The SDK stand-in's state and its start-up, device and remote-settings calls. One process-wide
// state, reset by sdk::Reset; everything runs on the main thread. Ads and analytics have their
// own files.

#include "sdk/ZellKit.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkState.h"
#include "sdk/ZellKitGameConfig.h"

#include <cstddef>
#include <string_view>

namespace sdk::detail {

SdkState& State() {
    static SdkState state;
    return state;
}

// No engine, no clock: time stands still at 0 rather than throwing from inside an SDK call.
double RealTimeNow() {
    return engine::Engine::IsRunning() ? engine::Engine::Get().GetClock().RealTimeSinceStartup()
                                       : 0.0;
}

} // namespace sdk::detail

namespace {

using sdk::detail::RealTimeNow;
using sdk::detail::SdkState;
using sdk::detail::State;

constexpr std::size_t AppKeyLength = 7;
// Real time may come out a hair short of a delay after many summed frame times (0.1 s frames
// add up to 0.49999... s); the same tolerance as the physics step accumulator.
constexpr double TimeTolerance = 1e-9;

bool IsWellFormedAppKey(std::string_view key) {
    if (key.size() != AppKeyLength) {
        return false;
    }
    for (char c : key) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// The first character (when it is printable ASCII) and one '*' per further byte. A malformed key
// is masked the same way: it may be a real key pasted with a stray character.
std::string MaskAppKey(std::string_view key) {
    if (key.empty()) {
        return "(empty)";
    }
    std::string masked(key.size(), '*');
    const char first = key.front();
    if (first > ' ' && first < 0x7f) {
        masked.front() = first;
    }
    return masked;
}

} // namespace

void ZellKit::Start(const ZellKitConfig& config) {
    SdkState& state = State();
    if (state.started) {
        engine::Log::Warning("ZellKit: Start called again; the SDK is already started");
        return;
    }
    const std::string masked = MaskAppKey(config.appKey);
    if (config.appKey.empty()) {
        engine::Log::Error("ZellKit: the app key is empty; the SDK starts but reports nothing");
    } else if (!IsWellFormedAppKey(config.appKey)) {
        engine::Log::Error("ZellKit: the app key {} is malformed (expected {} lowercase letters, "
                           "got {} characters); the SDK starts but reports nothing",
                           masked, AppKeyLength, config.appKey.size());
    }
    state.started = true;
    state.startRealTime = RealTimeNow();
    engine::Log::Info("ZellKit: started with app key {}", masked);
}

bool ZellKit::isStarted() {
    return State().started;
}

bool ZellKit::isInitialized() {
    const SdkState& state = State();
    if (!state.started) {
        return false;
    }
    const std::optional<double>& delay = state.settings.initDelaySeconds;
    if (!delay.has_value() || *delay == 0.0) {
        return true;
    }
    if (*delay < 0.0 || !engine::Engine::IsRunning()) {
        return false;
    }
    return RealTimeNow() - state.startRealTime + TimeTolerance >= *delay;
}

void ZellKit::showBanner() {
    SdkState& state = State();
    if (!state.started) {
        engine::Log::Warning("ZellKit: showBanner before Start is ignored");
        return;
    }
    state.bannerShown = true;
}

void ZellKit::hideBanner() {
    State().bannerShown = false;
}

bool ZellKit::isBannerShown() {
    return State().bannerShown;
}

ZellKitLanguage ZellKit::currentLanguage() {
    const SdkState& state = State();
    return state.languageOverride.value_or(state.settings.language);
}

long long ZellKit::freeMemory() {
    return State().settings.freeMemory;
}

ZellKitNetwork ZellKit::networkReachability() {
    return State().settings.network;
}

long long ZellKit::serverTimestamp() {
    return State().settings.serverTimestamp;
}

ZellKitGameConfig& ZellKit::gameConfig() {
    SdkState& state = State();
    if (state.settings.remoteSettings.has_value()) {
        return *state.settings.remoteSettings;
    }
    // A new empty record each time: what a caller wrote into the last one is not kept.
    state.emptyConfig = ZellKitGameConfig{};
    return state.emptyConfig;
}

namespace sdk {

void Configure(const SdkSettings& settings) {
    State().settings = settings;
}

void Reset() {
    State() = SdkState{};
}

} // namespace sdk
