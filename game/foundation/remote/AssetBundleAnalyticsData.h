#pragma once
// The record of one location-content download that the download code fills and hands to the
// analytics reporter's bundle-load events. Fields in this order.

#include "engine/serial/Fields.h"

#include <string>

struct AssetBundleAnalyticsData {
    std::string bundleName;
    std::string bundleHash;
    // "off", "mobile" or "wifi".
    std::string connectionType;
    // The publisher SDK's free-memory figure, in its own units.
    int availableRam = 0;
    // Whole megabytes.
    int fileSize = 0;
    std::string source;
    // Whole seconds since the download started; 0 for the start event.
    int loadTime = 0;
    // Failures only.
    std::string errorReason;
};
RECORD_FIELDS(AssetBundleAnalyticsData, bundleName, bundleHash, connectionType, availableRam,
              fileSize, source, loadTime, errorReason);
