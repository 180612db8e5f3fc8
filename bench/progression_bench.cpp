// A unique bot name, as the opponent search asks for one (no seed, any style, numbers
// allowed), with 10 and with 10,000 names already handed out this run. The run's names are
// rebuilt every batch, so the count stays near the argument while the timing runs.
// BM_GenerateOneAttempt is one draw of a name without the uniqueness check: the cost of
// each attempt GenerateUnique makes while the names it draws are taken.
#include "engine/World.h"
#include "progression/BotNicknameGenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBatch = 100;

void HandOut(int count) {
    engine::Engine::ResetAll();
    for (int i = 0; i < count; ++i) qel::BotNicknameGenerator::GenerateUnique();
}

void BM_GenerateUnique(benchmark::State& state) {
    const int handedOut = static_cast<int>(state.range(0));
    int inBatch = kBatch;
    for (auto _ : state) {
        if (inBatch == kBatch) {
            state.PauseTiming();
            HandOut(handedOut);
            inBatch = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(qel::BotNicknameGenerator::GenerateUnique(std::nullopt, qel::BotNameStyle::Random, true, 500));
        ++inBatch;
    }
    engine::Engine::ResetAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateUnique)->Arg(10)->Arg(10000)->Iterations(20000);

void BM_GenerateOneAttempt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qel::BotNicknameGenerator::Generate());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateOneAttempt);

}  // namespace
