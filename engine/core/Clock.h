#pragma once
// The game clock. The engine advances it once per frame with the frame time chosen by the runner
// or the test; nothing here reads the wall clock.
//
// Scaled time follows the time scale (0 pauses it); unscaled and real time do not. Real time since
// start-up is the sum of every frame time given to the engine (the runner's real-time mode feeds it
// wall-clock frame times, tests feed chosen ones). Frame deltas are single precision because game
// rules compute with them in single precision; accumulated times are double to avoid drift.

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float FixedStep = 0.02f;

    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    double RealTimeSinceStartup() const { return realTime; }
    // Scaled time of the current physics step (advances by FixedStep per step).
    double PhysicsTime() const { return physicsTime; }
    float FixedDeltaTime() const { return FixedStep; }
    float TimeScale() const { return timeScale; }
    // Negative scales are clamped to 0.
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    std::int64_t FrameCount() const { return frameCount; }
    bool InPhysicsStep() const { return inPhysicsStep; }

    // Engine only: starts a frame of `frameSeconds` real seconds.
    void BeginFrame(double frameSeconds);
    // Engine only: number of fixed steps this frame owes (at most MaxStepsPerFrame).
    int TakePhysicsSteps();
    void SetInPhysicsStep(bool value) { inPhysicsStep = value; }

    // A very long frame (a stall, a breakpoint) would otherwise owe hundreds of physics steps; the
    // surplus is dropped instead, as a game programmer expects after a hitch.
    static constexpr int MaxStepsPerFrame = 16;

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    double physicsTime = 0.0;
    double physicsAccumulator = 0.0;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

inline void Clock::BeginFrame(double frameSeconds) {
    if (frameSeconds < 0.0) {
        frameSeconds = 0.0;
    }
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(frameSeconds);
    deltaTime = static_cast<float>(frameSeconds * timeScale);
    unscaledTime += frameSeconds;
    realTime += frameSeconds;
    time += frameSeconds * timeScale;
    physicsAccumulator += frameSeconds * timeScale;
}

inline int Clock::TakePhysicsSteps() {
    // Small tolerance so that 0.02 s frames give exactly one step each despite rounding.
    constexpr double epsilon = 1e-9;
    int steps = 0;
    while (physicsAccumulator + epsilon >= FixedStep) {
        physicsAccumulator -= FixedStep;
        ++steps;
        if (steps == MaxStepsPerFrame) {
            physicsAccumulator = 0.0;
            break;
        }
    }
    if (physicsAccumulator < 0.0) {
        physicsAccumulator = 0.0;
    }
    return steps;
}

} // namespace engine
