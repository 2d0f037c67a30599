// Pre-filling the object pool: the cost per instance must not grow with the number of records
// the pool already holds, so items per second stay about flat from 256 to 16,384 instances
// (a pre-fill that recounts the records per instance loses a factor of 4 per step and fits N^2).

#include "BenchSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PoolPrefill(benchmark::State& state) {
    bench::ReleaseUpdateWorld();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine(1);
            engine::SceneObject& prefab = engine.GetWorld().CreateDetached("Puff", nullptr);
            engine::ObjectPool& pool = engine::ObjectPool::Shared();
            state.ResumeTiming();
            pool.Prefill(prefab, count);
            benchmark::DoNotOptimize(pool.FreeCount(prefab));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PoolPrefill)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
