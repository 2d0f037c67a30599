// Parsing one wide object of outside text: the time per member must not grow with the number of
// members, so members per second stay about flat from 3,125 to 200,000 (within what the caches
// take away as the document outgrows them). The baseline in the same run is nlohmann's own parse
// into the same ordered document, which finds each new member by walking the object's members:
// it loses a factor of 4 per step and fits N^2 (200,000 members would take minutes, so it stops
// at 65,536).

#include "engine/serial/JsonText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string WideObject(std::size_t members) {
    std::string text = "{";
    for (std::size_t i = 0; i < members; ++i) {
        text += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void BM_ParseWideObject(benchmark::State& state) {
    const auto members = static_cast<std::size_t>(state.range(0));
    const std::string text = WideObject(members);
    for (auto _ : state) {
        engine::Json document;
        benchmark::DoNotOptimize(engine::ParseJsonText(text, document).ok);
        benchmark::DoNotOptimize(document.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideObject)
    ->RangeMultiplier(4)
    ->Range(3125, 200000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_ParseWideObjectByOrderedLookup(benchmark::State& state) {
    const auto members = static_cast<std::size_t>(state.range(0));
    const std::string text = WideObject(members);
    for (auto _ : state) {
        engine::Json document = engine::Json::parse(text);
        benchmark::DoNotOptimize(document.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideObjectByOrderedLookup)
    ->RangeMultiplier(4)
    ->Range(3125, 65536)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
