#pragma once
// One run of the demo from a shipped input script (or none), sampling the hero every frame and
// keeping the info lines, for the scenario tests; and reading a stored record afterwards.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app_tests {

struct Sample {
    double time;
    glm::vec3 position;
};

// One run of the demo with a script, sampling the hero every frame; `eachFrame`, when given, runs
// after every frame too, to look at the world while it runs; `sdk`, when given, names the SDK
// stand-in's file beside the script in content/input.
struct ScriptRun {
    ScriptRun(const std::filesystem::path& data, const std::string& script, double seconds,
              std::function<void()> eachFrame = {}, const std::string& sdk = {}) {
        drifters::RunOptions options;
        options.content = DemoContent();
        options.data = data;
        options.seconds = seconds;
        if (!script.empty()) {
            options.input = std::filesystem::path(DemoContent()) / "input" / script;
        }
        if (!sdk.empty()) {
            options.sdkSettings = std::filesystem::path(DemoContent()) / "input" / sdk;
        }
        options.afterFrame = [&](std::int64_t) {
            if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
                samples.push_back({engine::Engine::Get().GetClock().Time(), hero->GetPosition()});
            }
            if (eachFrame) {
                eachFrame();
            }
        };
        std::ostringstream errors;
        code = drifters::Run(options, summary, errors);
        problems = errors.str();
        lines = log.Messages(engine::LogLevel::Info);
    }
    // The hero's position at the first sample at or after `time`.
    glm::vec3 At(double time) const {
        for (const Sample& s : samples) {
            if (s.time >= time - 1e-9) {
                return s.position;
            }
        }
        return samples.empty() ? glm::vec3(0.0f) : samples.back().position;
    }
    // The info lines that contain the text, in order.
    std::vector<std::string> Containing(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    engine::LogCapture log;
    drifters::RunSummary summary;
    int code = -1;
    std::string problems;
    std::vector<std::string> lines;
    std::vector<Sample> samples;
};

inline std::optional<nlohmann::json> StoredRecord(const std::filesystem::path& data,
                                                  const std::string& key) {
    auto store = engine::PreferenceStore::Open(data);
    if (!store->HasKey(key)) {
        return std::nullopt;
    }
    return nlohmann::json::parse(store->GetString(key));
}

inline glm::vec3 Vec(const nlohmann::json& v) {
    return {v.at("x").get<float>(), v.at("y").get<float>(), v.at("z").get<float>()};
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance,
                       const std::string& what) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The report's world object of that name (the first), or null.
inline const drifters::WorldObjectReport* WorldObject(const drifters::RunSummary& summary,
                                                      const std::string& name) {
    for (const drifters::WorldObjectReport& entry : summary.world) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The index of the run's first log line holding the text, or the line count when none does.
inline std::size_t FirstLine(const ScriptRun& run, const std::string& text) {
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return run.lines.size();
}

} // namespace app_tests
