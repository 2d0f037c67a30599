#pragma once
// Our own view of the SDK stand-in's advertisements, for tests: every availability question and
// every show, in order. What each placement does is set with sdk::Configure (SdkSettings::ads).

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

const std::vector<AdCall>& AdCalls();
void ClearAdCalls();

} // namespace sdk
