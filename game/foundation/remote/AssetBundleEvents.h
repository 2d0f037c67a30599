#pragma once
// The static hub through which location-content downloads report to the download screens, and
// the status records its events carry. The scene controller raises the single-location events,
// the settings screen the download-all ones; the screens subscribe while they are enabled.
// Raising an event nobody listens to does nothing. Main thread only.

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

// How far a download has come.
class DownloadingDataStatus {
public:
    // Downloaded share, 0 to 1.
    float progress = 0.0f;
    // Bytes downloaded so far.
    std::uint64_t bytes = 0;
    // Bytes to download in all.
    std::uint64_t totalBytes = 0;
};

// What is downloaded.
class DownloadingInfoStatus {
public:
    // The location's scene name.
    std::string assetBundleFullPath;
    // Its download size.
    std::uint64_t fileSizeInBytes = 0;
    // Always "network".
    std::string source;
};

// A download that failed with a network error text.
class DownloadingErrorStatus : public DownloadingInfoStatus {
public:
    std::string message;
};

using DownloadingDataEventHandler = std::function<void(DownloadingDataStatus dataStatus)>;
using DownloadingErrorEventHandler = std::function<void(DownloadingErrorStatus errorStatus)>;

class AssetBundleEvents {
public:
    // One location (the scene controller).
    static inline engine::Event<> OnLocationDownloadStarted;
    static inline engine::Event<DownloadingDataStatus> OnLocatioDownloadProgressChanged;
    static inline engine::Event<> OnLocationDownloadEnded;
    static inline engine::Event<> OnHideDownloadLocationUI;
    static inline engine::Event<DownloadingErrorStatus> OnLocaltionDownloadFailed;
    // All content (the settings screen).
    static inline engine::Event<> OnLocationDownloadAllStarted;
    static inline engine::Event<DownloadingDataStatus> OnLocatioDownloadAllProgressChanged;
    static inline engine::Event<> OnLocationDownloadAllEnded;

    static void LocationDownloadStarted() { OnLocationDownloadStarted.Raise(); }
    static void LocatioDownloadProgressChanged(const DownloadingDataStatus& status) {
        OnLocatioDownloadProgressChanged.Raise(status);
    }
    static void LocationDownloadEnded() { OnLocationDownloadEnded.Raise(); }
    static void HideDownloadLocationUI() { OnHideDownloadLocationUI.Raise(); }
    static void LocaltionLoadFailed(const DownloadingErrorStatus& status) {
        OnLocaltionDownloadFailed.Raise(status);
    }
    static void LocationDownloadAllStarted() { OnLocationDownloadAllStarted.Raise(); }
    static void LocatioDownloadAllProgressChanged(const DownloadingDataStatus& status) {
        OnLocatioDownloadAllProgressChanged.Raise(status);
    }
    static void LocationDownloadAllEnded() { OnLocationDownloadAllEnded.Raise(); }
};
