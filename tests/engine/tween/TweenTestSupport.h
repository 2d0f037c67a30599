#pragma once
// Shared fixture for the tween tests: an engine stepped at chosen frame times, and a float that
// counts how often a tween writes it.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

// A value a tween writes through a getter and a setter.
struct Probe {
    float value = 0.0f;
    int writes = 0;

    std::function<float()> Getter() {
        return [this] {
            return value;
        };
    }
    std::function<void(const float&)> Setter() {
        return [this](const float& v) {
            value = v;
            ++writes;
        };
    }
};

class TweenFixture : public ::testing::Test {
protected:
    void Frames(int count, double seconds) { engine.StepFrames(count, seconds); }
    Tween Linear(Probe& probe, float end, float duration) {
        return Tweens::Value<float>(probe.Getter(), probe.Setter(), end, duration)
            .SetEase(Ease::Linear);
    }

    Engine engine{7};
    std::vector<std::string> journal;
};

} // namespace engine::testing
