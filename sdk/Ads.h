#pragma once
// Our own view of the SDK stand-in's advertisements, for tests: every availability question and
// every show, in order. What each placement does is set with sdk::Configure (SdkSettings::ads).
//
// The record keeps at most MaxKeptAdCalls calls, the newest: once it is full, each new call drops
// the oldest, so a long run does not grow without bound.

#include <cstddef>
#include <string>
#include <vector>

namespace sdk {

struct AdCall {
    // The SDK's operation: "isInterstitialAvailable", "showInterstitial", "isRewardedAvailable"
    // or "showRewarded".
    std::string operation;
    std::string place;
    // As passed; 0 for the rewarded operations, which take none.
    int cooldown = 0;
    // The answer (availability), whether an interstitial was shown, or the rewarded verdict
    // handed to the closing step.
    bool result = false;

    bool operator==(const AdCall&) const = default;
};

inline constexpr std::size_t MaxKeptAdCalls = 1000;

// The calls kept, oldest first.
const std::vector<AdCall>& AdCalls();
void ClearAdCalls();

} // namespace sdk
