#pragma once
// Our own control surface for the SDK stand-in: what it reports, read from the runner's --sdk file
// or set by tests, and the reading of the app key from the content's settings file.

#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sdk {

// What the ads of one placement do. An interstitial only uses `available`; a rewarded ad pays
// (its closing step gets true) when it is both available and rewarded.
struct AdOutcome {
    bool available = true;
    bool rewarded = true;
};

// What the content server does with downloads of remote content. The SDK does not download; the
// runner hands this to the remote-content settings, so that one --sdk file sets up a whole run.
struct ContentServerOutcome {
    // The server cannot be reached: every download fails with the unreachable-host text.
    bool unreachable = false;
    // When not empty, every download fails with this web-request error text.
    std::string failWith;
    // Bytes a download reads per frame (at least 1); absent: the remote content's default.
    std::optional<std::uint64_t> bytesPerFrame;
};

struct SdkSettings {
    // Real seconds from Start until isInitialized; absent: at once; negative: never.
    std::optional<double> initDelaySeconds;
    ZellKitNetwork network = ZellKitNetwork::Local;
    // 2026-01-01 00:00:00 UTC: a fixed time so that runs and tests do not depend on the date.
    long long serverTimestamp = 1767225600;
    ZellKitLanguage language = ZellKitLanguage::English;
    long long freeMemory = 1024;
    // Per placement text. A placement not listed has an ad available that pays.
    std::map<std::string, AdOutcome> ads;
    // The game-settings record; absent: ZellKit::gameConfig() hands out a new empty record.
    std::optional<ZellKitGameConfig> remoteSettings;
    ContentServerOutcome contentServer;
};

// Reads the runner's --sdk file, a JSON object whose members are all optional:
//   {
//     "initDelaySeconds": 0.5,
//     "network": "none" | "mobile" | "local",
//     "serverTimestamp": 1767225600,
//     "ads": { "<placement>": { "available": true, "rewarded": false }, ... },
//     "remoteSettings": { "IsMapEnabled": 1, "InterPopupData": "{...}", ... },
//     "contentServer": { "unreachable": true, "failWith": "...", "bytesPerFrame": 4096 }
//   }
// A top-level member it does not know is refused, naming it, so that a misspelt one is caught;
// everything the file does not set keeps the SdkSettings default. An ad outcome's two members are
// optional (true when absent) but no others are allowed, for the same reason; so are the three of
// "contentServer" (a bytesPerFrame below 1 is refused). "remoteSettings" is
// read by the record's field list: missing fields are empty or 0, unknown ones are ignored. A
// missing or unreadable file, text that is not JSON, a top level that is not an object, an unknown
// top-level member, a member of the wrong type, an unknown network word or an unknown ad outcome
// member throws std::runtime_error whose what() is one line: "<file>: <problem>".
SdkSettings ReadSdkSettings(const std::filesystem::path& file);

// The game-settings record from <contentFolder>/settings/remote.json, an object of the record's
// fields (read like "remoteSettings" above). Never throws: a missing file gives an empty record
// and one warning line; a file that is not JSON, not an object or has a field of the wrong type
// gives an empty record and one error line naming the file. Meant for the runner, which is to
// hold the result in SdkSettings::remoteSettings unless its --sdk file set that member (not wired
// in yet).
ZellKitGameConfig LoadRemoteSettings(const std::filesystem::path& contentFolder);

// Applies the outcomes the stand-in reports from now on, also to an SDK already started (a new
// delay counts from the original Start).
void Configure(const SdkSettings& settings);
// Back to the default settings (no ad outcomes, no game-settings record), not started, banner
// hidden, not premium, no ad or analytics calls recorded, no data folder, no text tables and no
// language override. Tests call it between cases, since the SDK's state is process-wide. Closing
// steps already waiting for their frame still run.
void Reset();

// The app key from <contentFolder>/settings/app.json, { "appKey": "..." }. Throws
// std::runtime_error with one line naming the file when it is missing, not JSON, not an object,
// or has no string appKey. The key's format is not checked here: ZellKit::Start reports a bad key
// (and starts anyway). Error texts never contain the key.
std::string ReadAppKey(const std::filesystem::path& contentFolder);

} // namespace sdk
