// BM_GetLevelConfig: one battle set-up at level 30 for a squad of three, with 0, 100 and
// 1,000 items in the store (on the shipped data); the goal is under 1 ms at 1,000 items and
// no more than about 12x from 100 to 1,000.
//
// A unique bot name, as the opponent search asks for one (no seed, any style, numbers
// allowed), with 10 and with 10,000 names already handed out this run. The run's names are
// rebuilt every batch, so the count stays near the argument while the timing runs.
// BM_GenerateOneAttempt is one draw of a name without the uniqueness check: the cost of
// each attempt GenerateUnique makes while the names it draws are taken.
#include "core/data/EntitiesDataManager.h"
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "inventory/InventoryManager.h"
#include "progression/BotNicknameGenerator.h"
#include "progression/setup/LevelConfigGenerator.h"

#include "bench/BenchDataDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

using qel::bench::BenchDataDir;

void BM_GetLevelConfig(benchmark::State& state) {
    BenchDataDir dir;
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dir.path());
    qel::SaveLoadDataManager::Save("UnitUpgradeSave",
                                   R"({"UnitsLevel":[{"Key":168,"Value":30},{"Key":173,"Value":28},{"Key":176,"Value":25}]})");
    qel::SaveLoadDataManager::Save("SquadSave", R"({"PersonageIds":[168,173,176]})");
    qel::LevelsManager::setCurrentLevel(30);
    qel::InventoryManager::Initialization();
    std::vector<int> armour;
    const auto equipment = qel::EntitiesDataManager::GetEntitiesByType(qel::EntityType::Equipment).value();
    for (const auto& e : equipment)
        if (qel::EntitiesDataManager::GetComponent<qel::EquipmentTypeComponent>(e).Type != qel::EquipmentType::Weapon)
            armour.push_back(e->Id);
    const int items = static_cast<int>(state.range(0));
    for (int i = 0; i < items; ++i) qel::InventoryManager::Add(armour[static_cast<std::size_t>(i) % armour.size()], i % 9);
    for (auto _ : state) benchmark::DoNotOptimize(qel::LevelConfigGenerator::GetLevelConfig(-1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetLevelConfig)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
