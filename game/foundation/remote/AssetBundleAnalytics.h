#pragma once
// The analytics of location-content downloads (bundle loads). Each Track* call builds an
// AssetBundleAnalyticsData record and hands it to the analytics reporter's LevelBundleLoad*
// event of the same name.
//
// - connectionType is GetConnectionType(), availableRam the SDK's free memory, fileSize the
//   download size in whole megabytes (ConvertBytesToMegabytes, truncated).
// - Started stores the real time since start-up in loadAssetBundleTime and reports loadTime 0;
//   completed and failed report the real time since then, rounded down to whole seconds, so a
//   completion 2.9 s after the start reports 2. Only a failure carries errorReason.
//
// The reporter (AnalyticsController) lives in game/shop_ads, which builds on the foundation, so
// the foundation reaches it through BundleLoadReporter: AssetBundleAnalyticsReporter.h connects
// the registered AnalyticsController (UseAnalyticsControllerForBundleLoads), tests connect their
// own. With no reporter connected the records are built and dropped. Main thread only.

#include "game/foundation/remote/AssetBundleAnalyticsData.h"

#include <cstdint>
#include <functional>
#include <string>

// The three reports of the analytics reporter that bundle loads use.
struct BundleLoadReporter {
    std::function<void(const AssetBundleAnalyticsData&)> started;
    std::function<void(const AssetBundleAnalyticsData&)> completed;
    std::function<void(const AssetBundleAnalyticsData&)> failed;
};

class AssetBundleAnalytics {
public:
    // The real time since start-up, in seconds, at which the last bundle load started.
    static inline float loadAssetBundleTime = 0.0f;

    static void TrackLevelBundleLoadStarted(const std::string& bundleName,
                                            const std::string& bundleHash,
                                            std::uint64_t fileSizeInBytes,
                                            const std::string& source);
    static void TrackLevelBundleLoadCompleted(const std::string& bundleName,
                                              const std::string& bundleHash,
                                              std::uint64_t fileSizeInBytes,
                                              const std::string& source);
    static void TrackLevelBundleLoadFailed(const std::string& bundleName,
                                           const std::string& bundleHash,
                                           std::uint64_t fileSizeInBytes, const std::string& source,
                                           const std::string& errorReason);

    // The network reachability as text: "off", "mobile" or "wifi".
    static std::string GetConnectionType();

    static void SetReporter(BundleLoadReporter reporter);
    static const BundleLoadReporter& Reporter();
};
