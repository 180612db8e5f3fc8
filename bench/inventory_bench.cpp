// The item store at scale, on the shipped equipment data. BM_MergeAll merges every triple
// of a store of N items spread over every armour entity, a few of them worn; its time per
// held item should stay flat from 300 to 3,000 items. BM_InventorySort, BM_InventorySave
// and BM_InventoryReload are the display sort, the record's text and its reading back for
// a 3,000-item store, per item.
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"

#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qel::InventoryManager;

using qel::bench::BenchDataDir;

// A fresh game whose store holds `count` items over every non-weapon equipment entity, in
// turn, with the first unit wearing the first few.
void FillStore(const BenchDataDir& dir, int count) {
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dir.path());
    qel::SoundManager::Initialization();
    InventoryManager::Initialization();
    qel::InventoryEquipmentManager::Init();
    std::vector<int> armour;
    const auto equipment = qel::EntitiesDataManager::GetEntitiesByType(qel::EntityType::Equipment).value();
    for (const auto& e : equipment)
        if (qel::EntitiesDataManager::GetComponent<qel::EquipmentTypeComponent>(e).Type != qel::EquipmentType::Weapon)
            armour.push_back(e->Id);
    for (int i = 0; i < count; ++i) InventoryManager::Add(armour[i % armour.size()], i % 4);
    int worn = 0;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) {
        if (worn == 5) break;
        qel::UnitInventoryEquipmentManager::EquipItem(168, uniqueId,
                                                      qel::EntitiesDataManager::GetComponent<qel::EquipmentTypeComponent>(item.Id).Type);
        ++worn;
    }
}

void BM_MergeAll(benchmark::State& state) {
    BenchDataDir dir;
    if (!dir.ok()) {
        state.SkipWithError("no temp folder");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FillStore(dir, count);
        state.ResumeTiming();
        qel::MergeManager::MergeAll();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergeAll)->Arg(300)->Arg(3000)->Iterations(20)->Unit(benchmark::kMillisecond);

constexpr int kStore = 3000;

bool StoreReady(benchmark::State& state, const BenchDataDir& dir) {
    if (!dir.ok()) {
        state.SkipWithError("no temp folder");
        return false;
    }
    FillStore(dir, kStore);
    return true;
}

void BM_InventorySort(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    InventoryManager::Save();
    const std::string added = qel::SaveLoadDataManager::Load(InventoryManager::kSaveKey);
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the order of adding, as a fresh start reads it.
        qel::SaveLoadDataManager::Save(InventoryManager::kSaveKey, added);
        InventoryManager::Initialization();
        state.ResumeTiming();
        InventoryManager::SortedInventoryItems();
    }
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventorySort)->Unit(benchmark::kMicrosecond);

void BM_InventorySave(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    for (auto _ : state) InventoryManager::Save();
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventorySave)->Unit(benchmark::kMicrosecond);

void BM_InventoryReload(benchmark::State& state) {
    BenchDataDir dir;
    if (!StoreReady(state, dir)) return;
    InventoryManager::Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(qel::SaveLoadDataManager::Load<qel::InventorySave>(InventoryManager::kSaveKey));
    state.SetItemsProcessed(state.iterations() * kStore);
}
BENCHMARK(BM_InventoryReload)->Unit(benchmark::kMicrosecond);

}  // namespace
