// Routine resumption against plain callbacks.
//
// Pairs:
//   BM_RoutineResume vs BM_RoutineBaseline: a frame of 10,000 routines that each wait one frame
//   in a loop, through the whole engine frame (no component updates, so the routine frame phase
//   is what the step spends its time on), against 10,000 std::function calls doing the same work.
//   BM_RoutineSchedulerOnly vs BM_RoutineBaseline: the scheduler's frame phase alone, without the
//   fixed cost of the rest of Engine::Step.

#include "bench/BenchSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Every routine body and every callback bumps its own slot in one contiguous array, so the
// three benchmarks do the same work on the same kind of memory and differ only in how the body
// is reached.
engine::Routine TickLoop(std::uint64_t& ticks) {
    while (true) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

// Hosts routines only: it overrides no per-frame callback, so the update pass stays empty.
class Ticker : public engine::Component {
public:
    engine::Routine Loop(std::uint64_t& ticks) { return TickLoop(ticks); }
};

// The sum escapes after the timed loop, so no body can be dropped.
void Consume(const std::vector<std::uint64_t>& ticks) {
    std::uint64_t sum = 0;
    for (std::uint64_t t : ticks) {
        sum += t;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_RoutineResume(benchmark::State& state) {
    bench::ReleaseUpdateWorld();
    engine::Engine engine(1);
    std::vector<std::uint64_t> ticks(bench::kWorkers, 0);
    for (std::uint64_t& t : ticks) {
        Ticker& ticker = engine::SceneObject::Create("ticker").Add<Ticker>();
        if (ticker.StartRoutine(ticker.Loop(t)).IsNull()) {
            state.SkipWithError("routine refused");
            return;
        }
    }
    engine.Step(bench::kFrame);
    engine.Step(bench::kFrame);
    for (auto _ : state) {
        engine.Step(bench::kFrame);
        benchmark::ClobberMemory();
    }
    Consume(ticks);
    state.SetItemsProcessed(state.iterations() * bench::kWorkers);
}
BENCHMARK(BM_RoutineResume);

void BM_RoutineSchedulerOnly(benchmark::State& state) {
    bench::ReleaseUpdateWorld();
    engine::RoutineScheduler scheduler;
    std::vector<std::uint64_t> ticks(bench::kWorkers, 0);
    std::int64_t frame = 1;
    double time = 0.0;
    scheduler.SetClock(frame, time, time);
    for (std::uint64_t& t : ticks) {
        // The owner only groups routines for StopAll; one per routine, as with components.
        scheduler.Start(TickLoop(t), &t);
    }
    for (auto _ : state) {
        // The frame must grow every pass, or NextFrame waits would never be over.
        ++frame;
        time += bench::kFrame;
        scheduler.SetClock(frame, time, time);
        scheduler.RunFramePhase();
        benchmark::ClobberMemory();
    }
    Consume(ticks);
    state.SetItemsProcessed(state.iterations() * bench::kWorkers);
}
BENCHMARK(BM_RoutineSchedulerOnly);

void BM_RoutineBaseline(benchmark::State& state) {
    std::vector<std::uint64_t> ticks(bench::kWorkers, 0);
    std::vector<std::function<void()>> callbacks;
    callbacks.reserve(bench::kWorkers);
    for (std::uint64_t& t : ticks) {
        callbacks.emplace_back([&t] { ++t; });
    }
    for (auto _ : state) {
        for (const std::function<void()>& callback : callbacks) {
            callback();
        }
        benchmark::ClobberMemory();
    }
    Consume(ticks);
    state.SetItemsProcessed(state.iterations() * bench::kWorkers);
}
BENCHMARK(BM_RoutineBaseline);

} // namespace
