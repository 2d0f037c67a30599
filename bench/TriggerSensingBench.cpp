// Trigger sensing of the physics world against an all-pairs pass over the same colliders.
//
// Pairs (read as ratios within one run; see TriggerScene.h for the scene):
//   BM_TriggerSensing vs BM_TriggerAllPairs: 1,000 characters with four sphere trigger areas on a
//   kinematic body walk among 2,000 static trigger props; one physics step per iteration against
//   one pass that tests every pair with the same narrow phase and produces the same enter and
//   exit events. Goal: sensing at most a tenth of the pass.
//   BM_TriggerSensingStill vs BM_TriggerSensing: the same world with nothing moving must cost
//   next to nothing (goal: at most a twentieth).
//
// The scene is built once and shared, so every benchmark sees the same heap layout. Before the
// first measurement both ways run a few frames from the fresh scene and must report identical
// events; otherwise every benchmark here is skipped with an error.

#include "bench/TriggerScene.h"

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

struct SharedScene {
    engine::Engine engine{1};
    bench::TriggerScene scene;
    std::int64_t frame = 0;
    bool agrees = false;
    std::int64_t lastEvents = 0;

    SharedScene() { agrees = bench::SensingMatchesAllPairs(scene, 5, frame); }
};

// Never freed: destroying an engine during static teardown could reach statics already gone.
SharedScene& Shared() {
    static SharedScene* shared = new SharedScene();
    return *shared;
}

bool Ready(benchmark::State& state, SharedScene& shared) {
    if (!shared.agrees) {
        state.SkipWithError("sensing and the all-pairs pass report different events");
        return false;
    }
    return true;
}

void BM_TriggerSensing(benchmark::State& state) {
    SharedScene& shared = Shared();
    if (!Ready(state, shared)) {
        return;
    }
    std::int64_t events = 0;
    for (auto _ : state) {
        shared.scene.Place(++shared.frame);
        events += static_cast<std::int64_t>(shared.scene.SenseStep().size());
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerSensing)->Unit(benchmark::kMicrosecond);

void BM_TriggerAllPairs(benchmark::State& state) {
    SharedScene& shared = Shared();
    if (!Ready(state, shared)) {
        return;
    }
    // Start from where the physics world is, so the pass diffs one frame of motion.
    shared.scene.Place(shared.frame);
    shared.scene.AllPairsPass();
    std::int64_t events = 0;
    for (auto _ : state) {
        shared.scene.Place(++shared.frame);
        events += static_cast<std::int64_t>(shared.scene.AllPairsPass().size());
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    // The physics world missed these frames: let it catch up untimed.
    shared.scene.SenseStep();
}
BENCHMARK(BM_TriggerAllPairs)->Unit(benchmark::kMicrosecond);

void BM_TriggerSensingStill(benchmark::State& state) {
    SharedScene& shared = Shared();
    if (!Ready(state, shared)) {
        return;
    }
    shared.scene.Place(shared.frame);
    shared.scene.SenseStep(); // settle: from here on nothing moves
    std::int64_t events = 0;
    for (auto _ : state) {
        events += static_cast<std::int64_t>(shared.scene.SenseStep().size());
    }
    if (events != 0) {
        state.SkipWithError("a still world reported trigger events");
    }
}
BENCHMARK(BM_TriggerSensingStill)->Unit(benchmark::kMicrosecond);

} // namespace
