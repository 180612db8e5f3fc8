#include "engine/Routine.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

namespace {

// Reading the world position of a node 8 levels deep, 1,000 times a frame, while its root
// moves once a frame (so every frame starts with a stale chain).
void BM_WorldPositionDepth8(benchmark::State& state) {
    engine::Engine::ResetAll();
    engine::Transform* root = engine::GameObject::Create("root")->transform();
    engine::Transform* t = root;
    for (int i = 0; i < 8; ++i) {
        t = engine::GameObject::Create("node", t)->transform();
        t->setLocalPosition({1, 0, 0});
        t->setLocalEulerAngles({0, 10, 0});
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        root->setLocalPosition({x, 0, 0});
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(t->position());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_WorldPositionDepth8);

struct Host : engine::Component {};

engine::Routine WaitLong() { co_await engine::WaitForSeconds(1e9); }

// Deactivating and reactivating a pooled object (a small tree hosting one routine) while
// other objects run `n` routines of their own.
void BM_DeactivatePooledWithUnrelatedRoutines(benchmark::State& state) {
    engine::Engine::ResetAll();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* host = engine::GameObject::Create("busy")->AddComponent<Host>();
        host->StartCoroutine(WaitLong());
    }
    auto* pooled = engine::GameObject::Create("pooled");
    for (int i = 0; i < 4; ++i) engine::GameObject::Create("part", pooled->transform())->AddComponent<Host>();
    auto* own = pooled->AddComponent<Host>();
    int k = 0;
    for (auto _ : state) {
        own->StartCoroutine(WaitLong());
        pooled->SetActive(false);
        pooled->SetActive(true);
        if (++k % 1024 == 0) {  // lets the frame drop the stopped routines, untimed
            state.PauseTiming();
            engine::Engine::Frame();
            state.ResumeTiming();
        }
    }
    engine::Engine::ResetAll();
}
BENCHMARK(BM_DeactivatePooledWithUnrelatedRoutines)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
