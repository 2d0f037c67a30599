// Full engine frames of the bundled game in the demo location with 50 gang members fighting,
// against the same location without them, reported within one run.
//
// The game starts as a run starts it and steps until the demo location is in place (see
// GangLocation.h). One iteration is one Engine::Step of 1/60 s, the runner's frame: the physics
// steps it owes with trigger sensing, the characters' state evaluation (their 300..599 ms
// re-evaluation task, the area events, the 1.4..1.6 s area rescan, the 0.5 s chase re-path), the
// crowd update, animation and tweens, deaths, ragdolls and respawns.
//
// Once a second of game time, untimed, the drops of the dead that have landed are picked up, as
// the hero would collect them: otherwise they pile up and every frame costs more than the last.
//
// Ratios (within one run):
//   BM_GangFrame vs BM_EmptyLocationFrame: goal at most 4.
// Times are this thread's processor time (the library's "CPU" column). Counters of BM_GangFrame:
// "patrolling", "chasing", "attacking" and "dead" count the members in each state after the
// warm-up; "deaths" the deaths during the measured frames; "enemy" is the cost of one member in
// microseconds, (gang frame - empty frame) / 50, and "ratio" the gang frame over the empty frame,
// both against the BM_EmptyLocationFrame that ran last in the same run (absent when none did).

#include "bench/GangLocation.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int PickUpEvery = 60;

// The empty frame's mean of the last BM_EmptyLocationFrame run, in seconds.
double emptyFrameSeconds = 0.0;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_EmptyLocationFrame(benchmark::State& state) {
    bench::GangLocation& location = bench::SharedGangLocation();
    if (!location.Ready()) {
        state.SkipWithError(location.Problem().c_str());
        return;
    }
    location.RemoveGang();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        location.Step();
    }
    emptyFrameSeconds = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyLocationFrame)->Unit(benchmark::kMicrosecond);

void BM_GangFrame(benchmark::State& state) {
    bench::GangLocation& location = bench::SharedGangLocation();
    location.AddGang();
    if (!location.Ready()) {
        state.SkipWithError(location.Problem().c_str());
        return;
    }
    const bench::GangCensus census = location.Census();
    if (census.chasing + census.attacking == 0) {
        state.SkipWithError("after the warm-up no gang member chases or fights");
        return;
    }
    const int deathsBefore = location.Deaths();
    double measured = 0.0;
    int frames = 0;
    double start = ThreadSeconds();
    for (auto _ : state) {
        location.Step();
        if (++frames % PickUpEvery == 0) {
            measured += ThreadSeconds() - start;
            state.PauseTiming();
            location.PickUpDrops();
            state.ResumeTiming();
            start = ThreadSeconds();
        }
    }
    measured += ThreadSeconds() - start;
    const double frame = measured / static_cast<double>(state.iterations());
    const bench::GangCensus after = location.Census();
    if (after.chasing + after.attacking == 0) {
        state.SkipWithError("the fight ended during the measured frames");
        return;
    }
    state.counters["patrolling"] = census.patrolling;
    state.counters["chasing"] = census.chasing;
    state.counters["attacking"] = census.attacking;
    state.counters["dead"] = census.dead;
    state.counters["deaths"] = location.Deaths() - deathsBefore;
    if (emptyFrameSeconds > 0.0) {
        state.counters["enemy"] = (frame - emptyFrameSeconds) / bench::GangLocation::Members * 1e6;
        state.counters["ratio"] = frame / emptyFrameSeconds;
    }
}
BENCHMARK(BM_GangFrame)->Unit(benchmark::kMicrosecond);

} // namespace
