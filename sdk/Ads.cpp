// The SDK stand-in's advertisements. Nothing is shown: each placement's outcome comes from
// SdkSettings::ads, premium turns every ad off, and the closing steps run at the next frame as the
// SDK's own callbacks would, on the main thread.

#include "sdk/Ads.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Task.h"
#include "sdk/SdkState.h"
#include "sdk/ZellKit.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using sdk::detail::State;

sdk::AdOutcome OutcomeOf(const std::string& place) {
    const auto& ads = State().settings.ads;
    auto it = ads.find(place);
    return it != ads.end() ? it->second : sdk::AdOutcome{};
}

bool IsAvailable(const std::string& place) {
    return !State().premium && OutcomeOf(place).available;
}

void Record(std::string_view operation, const std::string& place, int cooldown, bool result) {
    std::vector<sdk::AdCall>& kept = State().adCalls;
    if (kept.size() >= sdk::MaxKeptAdCalls) {
        kept.erase(kept.begin());
    }
    kept.push_back(sdk::AdCall{std::string(operation), place, cooldown, result});
}

// A task of its own rather than a routine of the caller: the step runs even when the object that
// asked for the ad is gone. The task's frame owns the step; when the engine (and with it the
// scheduler) goes first, the frame is destroyed with the step unrun.
engine::Task RunAtNextFrame(std::function<void()> step) {
    co_await engine::NextFrame{};
    step();
}

void ScheduleClosingStep(std::string_view operation, const std::string& place,
                         std::function<void()> step) {
    if (!engine::Engine::IsRunning()) {
        // Without an engine there is no next frame for it to run in.
        engine::Log::Warning("ZellKit: {} for \"{}\" with no engine running; its closing step "
                             "never runs",
                             operation, place);
        return;
    }
    RunAtNextFrame(std::move(step));
}

} // namespace

bool ZellKit::isInterstitialAvailable(const std::string& place, int cooldown) {
    const bool available = IsAvailable(place);
    Record("isInterstitialAvailable", place, cooldown, available);
    return available;
}

bool ZellKit::showInterstitial(const std::string& place, std::function<void()> closingStep,
                               int cooldown) {
    const bool shown = IsAvailable(place);
    Record("showInterstitial", place, cooldown, shown);
    if (closingStep) {
        ScheduleClosingStep("showInterstitial", place, std::move(closingStep));
    }
    return shown;
}

bool ZellKit::isRewardedAvailable(const std::string& place) {
    const bool available = IsAvailable(place);
    Record("isRewardedAvailable", place, 0, available);
    return available;
}

void ZellKit::showRewarded(const std::string& place, std::function<void(bool)> closingStep) {
    // The verdict is fixed now, from the outcomes configured when the ad was asked for.
    const bool watched = IsAvailable(place) && OutcomeOf(place).rewarded;
    Record("showRewarded", place, 0, watched);
    if (closingStep) {
        ScheduleClosingStep("showRewarded", place,
                            [step = std::move(closingStep), watched] { step(watched); });
    }
}

void ZellKit::enablePremium() {
    State().premium = true;
}

bool ZellKit::isPremium() {
    return State().premium;
}

namespace sdk {

const std::vector<AdCall>& AdCalls() {
    return detail::State().adCalls;
}

void ClearAdCalls() {
    detail::State().adCalls.clear();
}

} // namespace sdk
