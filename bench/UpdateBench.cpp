// Per-frame update dispatch against a hand-written loop of virtual calls.
//
// Pairs:
//   BM_UpdateDispatch vs BM_UpdateBaseline: what a frame's OnUpdate pass costs on top of the bare
//   virtual calls it makes. Both call the very same 10,000 components (see UpdateWorld), so the
//   memory traffic is identical and only the loop differs.
//   BM_UpdateDispatchWithIdle vs BM_UpdateDispatch: components whose type has no OnUpdate, and
//   disabled ones, must cost nothing per frame. Same updaters again, plus 90,000 idle components
//   and 10,000 disabled updaters; its time should match BM_UpdateDispatch.
//
// Hazard: with 10,000 objects the cost per call is dominated by where the heap happened to put
// the components (cache and TLB misses on the vtable load). Two benchmarks that each build their
// own objects differ by up to 2x with identical code, so every benchmark here shares one
// population and the ratios compare loops, not heap layouts. The routine benchmarks release it;
// with --benchmark_enable_random_interleaving, filter to one group at a time (Update, Routine),
// or the pair may be measured on two different layouts.

#include "bench/BenchSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

class Counter : public engine::Component {
public:
    void OnUpdate() override { ++count; }

    std::uint64_t count = 0;
};

// Overrides no per-frame callback, so the engine never has a reason to visit it.
class Idle : public engine::Component {
public:
    std::uint64_t payload[4] = {};
};

struct UpdateWorld {
    engine::Engine engine{1};
    std::vector<Counter*> counters;
};

// Deliberately never freed: destroying an engine during static teardown could reach statics of
// the engine that are already gone. Benchmarks that need an engine of their own release it first
// (one engine at a time).
UpdateWorld* sharedWorld = nullptr;

UpdateWorld& SharedUpdateWorld() {
    if (sharedWorld == nullptr) {
        sharedWorld = new UpdateWorld();
        sharedWorld->counters.reserve(bench::kWorkers);
        for (int i = 0; i < bench::kWorkers; ++i) {
            sharedWorld->counters.push_back(&engine::SceneObject::Create("counter").Add<Counter>());
        }
        // The first step runs the starts; the second settles the dispatch list.
        sharedWorld->engine.Step(bench::kFrame);
        sharedWorld->engine.Step(bench::kFrame);
    }
    return *sharedWorld;
}

// Read the counters after the timed loop: the sum escapes, so no update can be dropped.
void Consume(const std::vector<Counter*>& counters) {
    std::uint64_t sum = 0;
    for (const Counter* c : counters) {
        sum += c->count;
    }
    benchmark::DoNotOptimize(sum);
}

void StepFrames(benchmark::State& state, UpdateWorld& world) {
    for (auto _ : state) {
        world.engine.Step(bench::kFrame);
        benchmark::ClobberMemory();
    }
    Consume(world.counters);
    state.SetItemsProcessed(state.iterations() * bench::kWorkers);
}

void BM_UpdateDispatch(benchmark::State& state) {
    StepFrames(state, SharedUpdateWorld());
}
BENCHMARK(BM_UpdateDispatch);

void BM_UpdateBaseline(benchmark::State& state) {
    UpdateWorld& world = SharedUpdateWorld();
    // Called through the base class, as the engine does: one virtual call per element. Hiding
    // the array from the optimiser keeps it from proving the dynamic type and inlining the body.
    std::vector<engine::Component*> calls(world.counters.begin(), world.counters.end());
    benchmark::DoNotOptimize(calls.data());
    for (auto _ : state) {
        for (engine::Component* c : calls) {
            c->OnUpdate();
        }
        benchmark::ClobberMemory();
    }
    Consume(world.counters);
    state.SetItemsProcessed(state.iterations() * bench::kWorkers);
}
BENCHMARK(BM_UpdateBaseline);

void BM_UpdateDispatchWithIdle(benchmark::State& state) {
    UpdateWorld& world = SharedUpdateWorld();
    // Added after the updaters, so these do not move them; removed again at the end, so the
    // other benchmarks see the same world whatever order they run in.
    std::vector<engine::SceneObject*> extra;
    std::vector<Counter*> disabled;
    for (int i = 0; i < bench::kWorkers; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("idle");
        for (int k = 0; k < 9; ++k) {
            o.Add<Idle>();
        }
        engine::SceneObject& off = engine::SceneObject::Create("disabled");
        Counter& c = off.Add<Counter>();
        c.SetEnabled(false);
        disabled.push_back(&c);
        extra.push_back(&o);
        extra.push_back(&off);
    }
    world.engine.Step(bench::kFrame);
    world.engine.Step(bench::kFrame);

    StepFrames(state, world);

    for (const Counter* c : disabled) {
        if (c->count != 0) {
            state.SkipWithError("a disabled component was updated");
            break;
        }
    }
    for (engine::SceneObject* o : extra) {
        engine::Destroy(*o);
    }
    world.engine.Step(bench::kFrame);
}
BENCHMARK(BM_UpdateDispatchWithIdle);

} // namespace

namespace bench {

void ReleaseUpdateWorld() {
    delete sharedWorld;
    sharedWorld = nullptr;
}

} // namespace bench
