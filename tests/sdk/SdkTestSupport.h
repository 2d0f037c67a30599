#pragma once
// Shared fixture for the SDK stand-in tests: a running engine whose clock the test steps, a log
// capture, and the SDK's process-wide state reset before and after each case; and the checks of
// settings-file errors.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk_tests {

class SdkTest : public ::testing::Test {
protected:
    SdkTest() { sdk::Reset(); }
    ~SdkTest() override { sdk::Reset(); }

    // Configures only the ready delay, everything else at its default.
    static void UseDelay(std::optional<double> seconds) {
        sdk::SdkSettings settings;
        settings.initDelaySeconds = seconds;
        sdk::Configure(settings);
    }
    static void StartWithKey(std::string key) { ZellKit::Start(ZellKitConfig{std::move(key)}); }

    engine::Engine engine;
    engine::LogCapture log;
};

// The what() of the runtime_error `action` throws; fails the test when it throws none.
template <class F>
std::string ErrorOf(F&& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no std::runtime_error was thrown";
    return {};
}

// A settings-file error: one line, starting with the file's name, mentioning each text.
inline void ExpectOneLineNaming(const std::string& error, const std::filesystem::path& file,
                                const std::vector<std::string>& mentions) {
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    for (const std::string& text : mentions) {
        EXPECT_NE(error.find(text), std::string::npos) << "'" << text << "' not in: " << error;
    }
}

// A key that passes validation.
inline const std::string GoodKey = "qmwneby";

} // namespace sdk_tests
