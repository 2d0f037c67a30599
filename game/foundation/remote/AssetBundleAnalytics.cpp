// AssetBundleAnalytics and AssetBundleUtils.

#include "game/foundation/remote/AssetBundleAnalytics.h"

#include "engine/content/RemoteContentDownload.h"
#include "engine/core/Engine.h"
#include "game/foundation/remote/AssetBundleUtils.h"
#include "game/shop_ads/AnalyticsController.h"
#include "sdk/ZellKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Narrowed to float to match loadAssetBundleTime, so that both ends of the subtraction in
// SecondsSinceStart have the same precision.
float RealTimeSinceStartup() {
    return static_cast<float>(engine::GameClock().RealTimeSinceStartup());
}

// The record's counts are ints; the SDK's free memory is 64-bit and a file size in megabytes
// may pass the int range too: both stop at the limit rather than wrap.
int ClampToInt(long long value) {
    // The clamp runs in the 64-bit type, before the cast; narrowing first would already have lost
    // the high bits and left nothing to clamp.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Converting a double outside the int range to int is undefined behaviour, so the limits are
// applied while the value is still a double. Both int limits are exact as doubles.
int ClampToInt(double value) {
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Shared by all three Track methods. Connection type and free memory are sampled at the moment of
// the call, so the start and the end of one download may report different values. errorReason
// stays empty here.
AssetBundleAnalyticsData MakeRecord(const std::string& bundleName, const std::string& bundleHash,
                                    std::uint64_t fileSizeInBytes, const std::string& source,
                                    int loadTime) {
    AssetBundleAnalyticsData data;
    data.bundleName = bundleName;
    data.bundleHash = bundleHash;
    data.connectionType = AssetBundleAnalytics::GetConnectionType();
    data.availableRam = ClampToInt(ZellKit::freeMemory());
    // The cast drops the fraction: 7,864,320 bytes are 7.5 megabytes and are recorded as 7, and
    // anything below one megabyte as 0.
    data.fileSize = ClampToInt(AssetBundleUtils::ConvertBytesToMegabytes(fileSizeInBytes));
    data.source = source;
    data.loadTime = loadTime;
    return data;
}

int SecondsSinceStart() {
    return static_cast<int>(
        std::floor(RealTimeSinceStartup() - AssetBundleAnalytics::loadAssetBundleTime));
}

using ReportMethod = void (AnalyticsController::*)(const AssetBundleAnalyticsData&);

// Taking the event as a member pointer keeps the check for a missing reporter in one place for all
// three events.
void Report(ReportMethod report, const AssetBundleAnalyticsData& data) {
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        (analytics->*report)(data);
    }
}

} // namespace

void AssetBundleAnalytics::TrackLevelBundleLoadStarted(const std::string& bundleName,
                                                       const std::string& bundleHash,
                                                       std::uint64_t fileSizeInBytes,
                                                       const std::string& source) {
    // Completed and failed events both subtract this one shared value, so each start replaces the
    // time of the one before. Until a first start it is 0, and load times then count from
    // application start-up.
    loadAssetBundleTime = RealTimeSinceStartup();
    Report(&AnalyticsController::LevelBundleLoadStarted,
           MakeRecord(bundleName, bundleHash, fileSizeInBytes, source, 0));
}

void AssetBundleAnalytics::TrackLevelBundleLoadCompleted(const std::string& bundleName,
                                                         const std::string& bundleHash,
                                                         std::uint64_t fileSizeInBytes,
                                                         const std::string& source) {
    Report(&AnalyticsController::LevelBundleLoadCompleted,
           MakeRecord(bundleName, bundleHash, fileSizeInBytes, source, SecondsSinceStart()));
}

void AssetBundleAnalytics::TrackLevelBundleLoadFailed(const std::string& bundleName,
                                                      const std::string& bundleHash,
                                                      std::uint64_t fileSizeInBytes,
                                                      const std::string& source,
                                                      const std::string& errorReason) {
    // Not const, unlike a plain hand-over, because the reason is added before the record is
    // reported.
    AssetBundleAnalyticsData data =
        MakeRecord(bundleName, bundleHash, fileSizeInBytes, source, SecondsSinceStart());
    data.errorReason = errorReason;
    Report(&AnalyticsController::LevelBundleLoadFailed, data);
}

std::string AssetBundleAnalytics::GetConnectionType() {
    switch (ZellKit::networkReachability()) {
    case ZellKitNetwork::None:
        return "off";
    case ZellKitNetwork::Mobile:
        return "mobile";
    case ZellKitNetwork::Local:
        return "wifi";
    }
    // Reached only by a value outside the three named cases, which counts as no connection.
    return "off";
}

// --- AssetBundleUtils ---

double AssetBundleUtils::ConvertBytesToMegabytes(std::uint64_t bytes) {
    // A float holds 24 significant bits, so larger byte counts are rounded here: 1,073,741,823
    // becomes 1,073,741,824 and gives 1024.0, not a value just below it. The divisions are by
    // powers of two and add no further error.
    const float megabytes = static_cast<float>(bytes) / 1024.0f / 1024.0f;
    return static_cast<double>(megabytes);
}

std::optional<std::string>
AssetBundleUtils::GetDownloadError(const engine::RemoteContentDownload& operation) {
    // A failure without an exception leaves no chain to search, so it ends here as well.
    if (!operation.Failed() || !operation.Exception()) {
        return std::nullopt;
    }
    return engine::FindWebRequestError(operation.Exception());
}
