// Loading the shipped data set, as the first lookup at start-up does.
#include <benchmark/benchmark.h>

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/StaticIds.h"
#include "engine/Statics.h"

namespace {

// The reset runs with the clock stopped before each load, so a pass doesn't find the data of the
// one before it, and only the load and the first query are timed.
void BM_LoadDataSet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::ResetStatics();
        state.ResumeTiming();
        qel::EntitiesDataManager::Initialization();
        benchmark::DoNotOptimize(qel::EntitiesDataManager::GetEntitiesByTypeIds(qel::EntityType::Resource));
    }
    engine::ResetStatics();
}
BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond);

// The data is loaded once before the loop, so the time is that of repeated lookups of a single id.
void BM_ComponentLookup(benchmark::State& state) {
    engine::ResetStatics();
    qel::EntitiesDataManager::Initialization();
    for (auto _ : state) {
        auto info = qel::EntitiesDataManager::GetComponent<qel::CharacteristicInfo>(50);
        benchmark::DoNotOptimize(info);
    }
    engine::ResetStatics();
}
BENCHMARK(BM_ComponentLookup);

}  // namespace
