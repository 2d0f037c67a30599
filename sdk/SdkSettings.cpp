// Reading the SDK stand-in's settings files. The state they configure lives in ZellKit.cpp.

#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"
#include "engine/serial/Json.h"
#include "sdk/JsonFile.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace sdk {

namespace {

using detail::DescribeKind;
using detail::ThrowFileError;
using json = engine::Json;

// Turns three JSON settings files into typed values: a whole-run setup, a game-settings record and
// an app key. Each reader gets a parsed root object from detail::ReadJsonObjectFile and passes
// members to small helpers, which check the JSON kind before converting and throw through
// ThrowFileError on the first problem. LoadRemoteSettings is the exception: it catches what its
// helpers throw and logs it instead. Nothing here touches the shared SDK state; results are
// returned, and a run setup takes effect only once it is handed to Configure.
constexpr const char* SettingsWhat = "SDK settings file";
constexpr const char* AppWhat = "app settings file";
constexpr const char* RemoteWhat = "remote settings file";

// Reports the kind of the value found, not its content, so ReadAppKey can use it without putting
// the key into an error text. Being [[noreturn]], it lets callers convert the value straight after
// the check.
[[noreturn]] void ThrowWrongType(const std::filesystem::path& file, const char* member,
                                 const char* expected, const json& found) {
    ThrowFileError(file, fmt::format("member \"{}\" must be {}, found {}", member, expected,
                                     DescribeKind(found)));
}

// The match is exact, so "Local" or an empty string is refused like any other unknown word. Unlike
// a wrong type, a wrong word is quoted in the error.
ZellKitNetwork ReadNetwork(const std::filesystem::path& file, const json& value) {
    if (!value.is_string()) {
        ThrowWrongType(file, "network", "a string", value);
    }
    const std::string& word = value.get_ref<const std::string&>();
    if (word == "none") {
        return ZellKitNetwork::None;
    }
    if (word == "mobile") {
        return ZellKitNetwork::Mobile;
    }
    if (word == "local") {
        return ZellKitNetwork::Local;
    }
    ThrowFileError(file, fmt::format("member \"network\" is \"{}\"; expected \"none\", \"mobile\" "
                                     "or \"local\"",
                                     word));
}

long long ReadTimestamp(const std::filesystem::path& file, const json& value) {
    // A float is refused rather than truncated: Unix seconds are whole, and 1.7e9 written as a
    // float usually means a unit mistake (milliseconds divided somewhere).
    if (value.is_number_unsigned()) {
        // Whole numbers that are not negative, such as 1767225600, are taken here. The range check
        // has to come before the cast: 9223372036854775808 is one above the long long maximum and
        // would otherwise turn into a negative time.
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            ThrowFileError(file, "member \"serverTimestamp\" is out of range");
        }
        return static_cast<long long>(unsignedValue);
    }
    if (!value.is_number_integer()) {
        ThrowWrongType(file, "serverTimestamp", "an integer (Unix seconds)", value);
    }
    // Only negative whole numbers get this far, and they fit as they are; they stand for times
    // before 1970.
    return value.get<long long>();
}

// Separate from ThrowWrongType because the error names three levels, as in
// "ads"."<placement>"."rewarded". Only true and false pass; 1 or "true" is refused.
bool ReadOutcomeFlag(const std::filesystem::path& file, const std::string& place,
                     const char* member, const json& value) {
    if (!value.is_boolean()) {
        ThrowFileError(file, fmt::format("member \"ads\".\"{}\".\"{}\" must be a boolean, found {}",
                                         place, member, DescribeKind(value)));
    }
    return value.get<bool>();
}

// Builds the map locally, so one bad placement throws and no partial map reaches the settings.
// Placement names are not checked against any list, so a misspelt one is accepted as a further
// entry.
std::map<std::string, AdOutcome> ReadAds(const std::filesystem::path& file, const json& value) {
    if (!value.is_object()) {
        ThrowWrongType(file, "ads", "an object of placements", value);
    }
    std::map<std::string, AdOutcome> ads;
    for (const auto& [place, entry] : value.items()) {
        if (!entry.is_object()) {
            ThrowFileError(file, fmt::format("member \"ads\".\"{}\" must be an object, found {}",
                                             place, DescribeKind(entry)));
        }
        // Starts with both flags true, and the loop overwrites only what the entry gives.
        // {"rewarded": false} therefore means an ad that is available but does not pay, and {}
        // behaves like a placement that is not listed.
        AdOutcome outcome;
        for (const auto& [member, flag] : entry.items()) {
            if (member == "available") {
                outcome.available = ReadOutcomeFlag(file, place, "available", flag);
            } else if (member == "rewarded") {
                outcome.rewarded = ReadOutcomeFlag(file, place, "rewarded", flag);
            } else {
                ThrowFileError(file, fmt::format("member \"ads\".\"{}\" has an unknown member "
                                                 "\"{}\"; expected \"available\" or \"rewarded\"",
                                                 place, member));
            }
        }
        ads[place] = outcome;
    }
    return ads;
}

ContentServerOutcome ReadContentServer(const std::filesystem::path& file, const json& value) {
    if (!value.is_object()) {
        ThrowWrongType(file, "contentServer", "an object", value);
    }
    ContentServerOutcome server;
    for (const auto& [member, entry] : value.items()) {
        if (member == "unreachable") {
            if (!entry.is_boolean()) {
                // The quotes inside the member name close and reopen those ThrowWrongType puts
                // around it, so the message reads "contentServer"."unreachable". The two checks
                // below use the same trick.
                ThrowWrongType(file, "contentServer\".\"unreachable", "a boolean", entry);
            }
            server.unreachable = entry.get<bool>();
        } else if (member == "failWith") {
            if (!entry.is_string()) {
                ThrowWrongType(file, "contentServer\".\"failWith", "a string", entry);
            }
            server.failWith = entry.get<std::string>();
        } else if (member == "bytesPerFrame") {
            // The kind is tested first, so get only runs on a whole number: 4096 passes, while 0,
            // -1 and 4096.0 are refused. Requiring at least 1 means a configured download always
            // moves forward each frame.
            if (!entry.is_number_integer() || entry.get<long long>() < 1) {
                ThrowWrongType(file, "contentServer\".\"bytesPerFrame",
                               "a whole number of at least 1", entry);
            }
            server.bytesPerFrame = entry.get<std::uint64_t>();
        } else {
            ThrowFileError(file, fmt::format("member \"contentServer\" has an unknown member "
                                             "\"{}\"; expected \"unreachable\", \"failWith\" or "
                                             "\"bytesPerFrame\"",
                                             member));
        }
    }
    return server;
}

// The record by its field list, all or nothing. `where` prefixes the problem ("member
// \"remoteSettings\"" or nothing for a file of its own).
ZellKitGameConfig ReadGameConfig(const std::filesystem::path& file, const json& value,
                                 std::string_view where) {
    if (!value.is_object()) {
        ThrowFileError(file,
                       fmt::format("{}must be an object, found {}", where, DescribeKind(value)));
    }
    ZellKitGameConfig config;
    // ReadRecord is given text, so the parsed value is written out again with dump. On failure the
    // throw abandons config, which may be partly filled by then.
    if (engine::ReadResult read = engine::ReadRecord(value.dump(), config); !read) {
        ThrowFileError(file, fmt::format("{}{}", where, read.error));
    }
    return config;
}

} // namespace

SdkSettings ReadSdkSettings(const std::filesystem::path& file) {
    // Written by hand for a run: a member given twice is a mistake, not a choice of the last.
    json root = detail::ReadJsonObjectFile(file, SettingsWhat, engine::RepeatedMembers::Refused);
    // A misspelt member would otherwise leave its setting at the default without a word, and a
    // run that seems to test one outcome tests another.
    for (const auto& [member, value] : root.items()) {
        if (member != "initDelaySeconds" && member != "network" && member != "serverTimestamp" &&
            member != "ads" && member != "remoteSettings" && member != "contentServer") {
            ThrowFileError(file, fmt::format("unknown member \"{}\"; the members are "
                                             "\"initDelaySeconds\", \"network\", "
                                             "\"serverTimestamp\", \"ads\", "
                                             "\"remoteSettings\" and \"contentServer\"",
                                             member));
        }
    }
    // The language and freeMemory fields have no member in the file, so they keep their defaults
    // here, and naming either in the file is refused by the check above.
    SdkSettings settings;
    // A member counts as present even when its value is null, so null is a wrong type here and not
    // a way to ask for the default. The same holds for the members below.
    if (auto it = root.find("initDelaySeconds"); it != root.end()) {
        if (!it->is_number()) {
            ThrowWrongType(file, "initDelaySeconds", "a number", *it);
        }
        // Whole numbers are accepted as well as fractions, and the sign is kept because it has a
        // meaning: 0 is ready at once, 0.5 waits half a second and -1 never becomes ready.
        settings.initDelaySeconds = it->get<double>();
    }
    if (auto it = root.find("network"); it != root.end()) {
        settings.network = ReadNetwork(file, *it);
    }
    if (auto it = root.find("serverTimestamp"); it != root.end()) {
        settings.serverTimestamp = ReadTimestamp(file, *it);
    }
    if (auto it = root.find("ads"); it != root.end()) {
        settings.ads = ReadAds(file, *it);
    }
    if (auto it = root.find("remoteSettings"); it != root.end()) {
        // The trailing space in the prefix matters, since ReadGameConfig joins it directly to the
        // problem text.
        settings.remoteSettings = ReadGameConfig(file, *it, "member \"remoteSettings\" ");
    }
    if (auto it = root.find("contentServer"); it != root.end()) {
        settings.contentServer = ReadContentServer(file, *it);
    }
    return settings;
}

ZellKitGameConfig LoadRemoteSettings(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "settings" / "remote.json";
    std::error_code error;
    // The overload with an error code does not throw for a failed lookup but returns false, so a
    // path that cannot be examined ends in the same warning as a missing file.
    if (!std::filesystem::exists(file, error)) {
        engine::Log::Warning("{}: no remote settings file; the game settings are empty",
                             file.string());
        return {};
    }
    try {
        // Both the parsing and the record reading sit inside the try, so either failure becomes
        // one log line and an empty record. The prefix is empty because the record is the whole
        // file.
        return ReadGameConfig(file, detail::ReadJsonObjectFile(file, RemoteWhat), "");
    } catch (const std::exception& e) {
        engine::Log::Error("{}; the game settings are empty", e.what());
    }
    return {};
}

std::string ReadAppKey(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "settings" / "app.json";
    // Failures are left to the caller, unlike in LoadRemoteSettings. Members other than appKey are
    // ignored, and an empty string is returned as it is, for Start to report.
    json root = detail::ReadJsonObjectFile(file, AppWhat);
    auto it = root.find("appKey");
    if (it == root.end()) {
        ThrowFileError(file, "member \"appKey\" is missing");
    }
    // The value is not quoted in the error: whatever is there may be the key.
    if (!it->is_string()) {
        ThrowWrongType(file, "appKey", "a string", *it);
    }
    return it->get<std::string>();
}

} // namespace sdk
