#include "core/pool/PrefabsManager.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::string kBenchPooled = "9003000000001";

void RegisterBenchTemplate() {
    engine::Templates::Register(kBenchPooled, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("BenchPooled", parent);
        auto* p = go->AddComponent<qel::PrefabComponent>();
        p->UniqueId = kBenchPooled;
        p->CanPool = true;
        return go;
    });
}

// One round: spawn n instances of a poolable template, then release them all. After the
// first round every spawn is a reuse from the pool.
void BM_SpawnAndReleasePooled(benchmark::State& state) {
    engine::Engine::ResetAll();
    RegisterBenchTemplate();
    const int n = static_cast<int>(state.range(0));
    const qel::PrefabRef prefab(kBenchPooled);
    std::vector<qel::PrefabComponent*> live;
    live.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) live.push_back(qel::PrefabsManager::Instantiate(prefab, nullptr, false));
        for (auto* p : live) qel::PrefabsManager::Destroy(p, 0, true);
        live.clear();
        engine::Engine::Frame();
    }
    state.SetItemsProcessed(state.iterations() * n);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_SpawnAndReleasePooled)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
