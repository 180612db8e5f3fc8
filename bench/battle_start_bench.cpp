// A battle's start on the largest level scene, and the trench graph's path query there.
#include "BenchDataDir.h"
#include "app/start/Subsystems.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/templates/BattleTemplates.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/templates/CombatTemplates.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kLargest = "VokLevel3";

// A fresh game with the data loaded and the largest scene built, its battle not started.
void LoadLargestScene(const qel::bench::BenchDataDir& dir) {
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dir.path());
    qel::EntitiesDataManager::Initialization();
    engine::SceneManager::LoadSceneAsync(kLargest);
    engine::Engine::Frame();
    engine::Engine::Frame();
}

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    qel::RegisterSubsystemRecords();
    qel::CombatTemplates::Register();
    qel::BattleTemplates::Register();
    qel::BattleLevelScenes::Register();
}

// From the tap to the first camera move: the navigation mesh, both trench graphs, six
// personages made from their templates and placed.
void BM_BattleStartLargestScene(benchmark::State& state) {
    qel::bench::BenchDataDir dir;
    RegisterOnce();
    for (auto _ : state) {
        state.PauseTiming();
        LoadLargestScene(dir);
        state.ResumeTiming();
        qel::InGameManager::Initialization();
        state.PauseTiming();
        state.counters["personages"] =
            static_cast<double>(qel::InGamePersonagesManager::GetPersonages(-1).value_or(std::vector<qel::InGamePersonage*>{}).size());
        state.counters["polygons"] = static_cast<double>(engine::NavMesh::PolygonCount());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleStartLargestScene)->Unit(benchmark::kMillisecond);

// One capped path along the largest scene's trench, end to end on a budget of three steps,
// with the steps it costs.
void BM_TrenchPathQueryLargestScene(benchmark::State& state) {
    qel::bench::BenchDataDir dir;
    RegisterOnce();
    LoadLargestScene(dir);
    qel::InGameManager::Initialization();
    auto* trench = qel::InGameManager::TrenchManager()->GetTeamTrench(0);
    auto* graph = trench->TrenchNavigation();
    const auto points = trench->GetPoints();
    for (auto _ : state) {
        auto path = graph->ShortestPathCapped(points.front(), points.back(), 3);
        benchmark::DoNotOptimize(path);
        benchmark::DoNotOptimize(graph->StepsBetween(points.front(), path.empty() ? points.front() : path.back(), 256));
    }
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_TrenchPathQueryLargestScene)->Unit(benchmark::kMicrosecond);

}  // namespace
