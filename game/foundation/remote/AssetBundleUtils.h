#pragma once
// Helpers of the location-content downloads.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class RemoteContentDownload;
}

class AssetBundleUtils {
public:
    // The byte count as a single-precision float, divided by 1024 and again by 1024 in single
    // precision, returned as a double: 524,288,000 gives 500.0, 1,048,575 gives 0.99999905.
    static double ConvertBytesToMegabytes(std::uint64_t bytes);

    // The network error text of a failed download, or nothing: nothing when it did not fail or
    // carries no exception, or when no exception of its chain (the failure, then its nested
    // ones in turn) is a remote-provider failure; else that failure's web-request error text.
    static std::optional<std::string>
    GetDownloadError(const engine::RemoteContentDownload& operation);
};
