#pragma once
// The analytics of location-content downloads (bundle loads). Each Track* call builds an
// AssetBundleAnalyticsData record and hands it to the registered analytics reporter's
// LevelBundleLoad* event of the same name.
//
// - connectionType is GetConnectionType(), availableRam the SDK's free memory, fileSize the
//   download size in whole megabytes (ConvertBytesToMegabytes, truncated); both are clamped to
//   the int range of the record.
// - Started stores the real time since start-up in loadAssetBundleTime and reports loadTime 0;
//   completed and failed report the real time since then, rounded down to whole seconds, so a
//   completion 2.9 s after the start reports 2. Only a failure carries errorReason.
//
// With no reporter registered the records are built and dropped (AnalyticsController::Find logs
// that once). Main thread only.

#include "game/foundation/remote/AssetBundleAnalyticsData.h"

#include <cstdint>
#include <string>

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
};
