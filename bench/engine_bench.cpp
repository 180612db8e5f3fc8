/*
 * Measures what one engine frame costs while many objects are alive: components that update,
 * coroutines deep in a wait, and delayed calls not yet due. Each benchmark resets the engine,
 * creates n of its kind, times bare frames and reports n items per frame, so the rate reads per
 * object. The closing reset keeps those objects out of the next benchmark's frames.
 */
#include "core/delay/DelayCallManager.h"
#include "engine/Routine.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Engine::ResetAll();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    // This frame is untimed, so first-frame work on the new components stays out of the result.
    engine::Engine::Frame();
    for (auto _ : state) engine::Engine::Frame();
    state.SetItemsProcessed(state.iterations() * n);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

struct Host : engine::Component {};

// A wait of 1e9 seconds is over 31 years, so no routine finishes during the run and n stays
// constant.
engine::Routine WaitLong() { co_await engine::WaitForSeconds(1e9); }

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Engine::ResetAll();
    const int n = static_cast<int>(state.range(0));
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < n; ++i) host->StartCoroutine(WaitLong());
    for (auto _ : state) engine::Engine::Frame();
    state.SetItemsProcessed(state.iterations() * n);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000);

}  // namespace

namespace {

void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
    engine::Engine::ResetAll();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) qel::DelayCallManager::DelayCall([] {}, 1e9f);
    for (auto _ : state) engine::Engine::Frame();
    state.SetItemsProcessed(state.iterations() * n);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_FrameWithPendingDelayedCalls)->Arg(10000);

}  // namespace
