// Reading the SDK stand-in's settings files. The state they configure lives in ZellKit.cpp.

#include "sdk/SdkSettings.h"

#include "sdk/JsonFile.h"

#include <fmt/format.h>

#include <limits>

namespace sdk {

namespace {

using detail::DescribeKind;
using detail::ThrowFileError;
using nlohmann::json;

constexpr const char* SettingsWhat = "SDK settings file";
constexpr const char* AppWhat = "app settings file";

[[noreturn]] void ThrowWrongType(const std::filesystem::path& file, const char* member,
                                 const char* expected, const json& found) {
    ThrowFileError(file, fmt::format("member \"{}\" must be {}, found {}", member, expected,
                                     DescribeKind(found)));
}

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
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            ThrowFileError(file, "member \"serverTimestamp\" is out of range");
        }
        return static_cast<long long>(unsignedValue);
    }
    if (!value.is_number_integer()) {
        ThrowWrongType(file, "serverTimestamp", "an integer (Unix seconds)", value);
    }
    return value.get<long long>();
}

} // namespace

SdkSettings ReadSdkSettings(const std::filesystem::path& file) {
    json root = detail::ReadJsonObjectFile(file, SettingsWhat);
    SdkSettings settings;
    if (auto it = root.find("initDelaySeconds"); it != root.end()) {
        if (!it->is_number()) {
            ThrowWrongType(file, "initDelaySeconds", "a number", *it);
        }
        settings.initDelaySeconds = it->get<double>();
    }
    if (auto it = root.find("network"); it != root.end()) {
        settings.network = ReadNetwork(file, *it);
    }
    if (auto it = root.find("serverTimestamp"); it != root.end()) {
        settings.serverTimestamp = ReadTimestamp(file, *it);
    }
    return settings;
}

std::string ReadAppKey(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "settings" / "app.json";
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
