// Full engine frames of the bundled game in the demo location with a gang of 10, 50 or 100
// members fighting, against the same location without them, reported within one run.
//
// The game starts as a run starts it and steps until the demo location is in place (see
// GangLocation.h). One iteration is one Engine::Step of 1/60 s, the runner's frame: the physics
// steps it owes with trigger sensing, the characters' state evaluation (their 300..599 ms
// re-evaluation task, the area events, the 1.4..1.6 s area rescan, the 0.5 s chase re-path), the
// crowd update, animation and tweens, deaths, ragdolls and respawns. Every size runs in the same
// location with the same hero and services as the empty frame; only the gang differs.
//
// Once a second of game time, untimed, the drops of the dead that have landed are picked up, as
// the hero would collect them: otherwise they pile up and every frame costs more than the last.
//
// BM_GangFrame packs every gang onto the docks, so that its density grows with its size;
// BM_GangFrameSpread places groups of ten on grounds of their own, at the same density from 10
// to 100 (see GangLocation.h): the measure of how the cost per member grows with the number of
// members alone. The packed one also grows with the pairs of members that see each other. The
// spread grounds need the yard and the market open, which makes every frame dearer: the spread
// gangs are compared with BM_EmptyOpenLocationFrame, the same location with all tiles open,
// which runs after the packed benchmarks.
//
// Ratios (within one run):
//   BM_GangFrame/50 vs BM_EmptyLocationFrame: goal at most 4.
//   BM_GangFrameSpread/100 vs BM_GangFrameSpread/10, per member: goal at most 1.25 (reported
//   for BM_GangFrame too).
// Times are this thread's processor time (the library's "CPU" column). Counters of BM_GangFrame:
// "patrolling", "chasing", "attacking" and "dead" count the members in each state after the
// warm-up; "deaths" the deaths during the measured frames; "enemy" is the cost of one member in
// microseconds, (gang frame - empty frame) / members, and "ratio" the gang frame over the empty
// frame, both against the empty frame of the same tiles that ran last in the same run (absent
// when none did); "perEnemyVs10" is "enemy" over the "enemy" of the /10 of the same layout that ran
// before it.

#include "bench/GangLocation.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int PickUpEvery = 60;

// The empty frame's mean of the last BM_EmptyLocationFrame run (tiles 201 and 204 open) and of
// the last BM_EmptyOpenLocationFrame run (all four open), in seconds.
double emptyFrameSeconds[2] = {0.0, 0.0};
// The cost of one member of the last /10 run of each layout, in seconds (0 before one ran).
double smallGangMemberSeconds[2] = {0.0, 0.0};
constexpr int SmallGang = 10;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void EmptyFrame(benchmark::State& state, bool allTiles) {
    bench::GangLocation& location = bench::SharedGangLocation();
    if (!location.Ready()) {
        state.SkipWithError(location.Problem().c_str());
        return;
    }
    if (allTiles) {
        location.OpenAllTiles();
    } else if (location.AllTilesOpen()) {
        state.SkipWithError("the tiles were opened by a benchmark that ran before");
        return;
    }
    location.RemoveGang();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        location.Step();
    }
    emptyFrameSeconds[allTiles ? 1 : 0] =
        (ThreadSeconds() - start) / static_cast<double>(state.iterations());
}

void BM_EmptyLocationFrame(benchmark::State& state) {
    EmptyFrame(state, false);
}
BENCHMARK(BM_EmptyLocationFrame)->Unit(benchmark::kMicrosecond);

void GangFrame(benchmark::State& state, bench::GangLayout layout) {
    bench::GangLocation& location = bench::SharedGangLocation();
    const int members = static_cast<int>(state.range(0));
    location.AddGang(members, layout);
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
    const int kind = layout == bench::GangLayout::Packed ? 0 : 1;
    const double empty = emptyFrameSeconds[kind];
    if (empty > 0.0) {
        const double member = (frame - empty) / members;
        state.counters["enemy"] = member * 1e6;
        state.counters["ratio"] = frame / empty;
        double& small = smallGangMemberSeconds[kind];
        if (members == SmallGang) {
            small = member;
        } else if (small > 0.0) {
            state.counters["perEnemyVs10"] = member / small;
        }
    }
}

void BM_GangFrame(benchmark::State& state) {
    GangFrame(state, bench::GangLayout::Packed);
}
BENCHMARK(BM_GangFrame)->Arg(SmallGang)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Registered after every packed benchmark: the tiles stay open once opened.
void BM_EmptyOpenLocationFrame(benchmark::State& state) {
    EmptyFrame(state, true);
}
BENCHMARK(BM_EmptyOpenLocationFrame)->Unit(benchmark::kMicrosecond);

void BM_GangFrameSpread(benchmark::State& state) {
    GangFrame(state, bench::GangLayout::Spread);
}
BENCHMARK(BM_GangFrameSpread)->Arg(SmallGang)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
