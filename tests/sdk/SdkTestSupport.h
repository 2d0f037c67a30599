#pragma once
// Shared fixture for the SDK stand-in tests: a running engine whose clock the test steps, a log
// capture, and the SDK's process-wide state reset before and after each case.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// A key that passes validation.
inline const std::string GoodKey = "qmwneby";

} // namespace sdk_tests
