// Battle units fighting on the ground of the largest level scene.
#include "BenchDataDir.h"
#include "UnitFight.h"
#include "app/start/Subsystems.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/templates/BattleTemplates.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/templates/UnitTemplates.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kLargestScene = "VokLevel3";

// The scene stands (its mesh built, no battle started), and n units of the shipped kinds,
// melee and ranged alternately, face each other across the field between the trenches,
// immortal so the fight never thins out; a few seconds run first, so the timed frames have
// searches, chases, strikes and shots going.
void BuildFightInLargestScene(const qel::bench::BenchDataDir& dir, int n) {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    engine::Storage::SetDataDir(dir.path());
    static bool registered = false;
    if (!registered) {
        registered = true;
        qel::RegisterSubsystemRecords();
        qel::CombatTemplates::Register();
        qel::BattleTemplates::Register();
        qel::BattleLevelScenes::Register();
    }
    qel::EntitiesDataManager::Initialization();
    engine::Random::InitState(3);
    engine::SceneManager::LoadSceneAsync(kLargestScene);
    engine::Engine::Frame();
    engine::Engine::Frame();
    engine::NavMesh::Build(engine::SceneManager::GetSceneByName(kLargestScene));
    // The field between the banks runs from z = -10 to 10.
    qel::bench::PlaceUnitFight(
        n,
        [](int i) {
            qel::UnitBuild b = qel::UnitTemplates::SummonBuilds()[static_cast<std::size_t>(i / 2 % 2)];
            b.summoned = false;  // no master: they fight for their side alone
            return b;
        },
        {-11, 2.4f, 4, 1});
    engine::Engine::RunSeconds(3);
}

// Arg 0 is the scene's own frame, which the others include. The fight changes as it goes,
// so every run times the same frames: the same stretch of the same fight.
void BM_UnitsFightFrameLargestScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    qel::bench::BenchDataDir dir;
    BuildFightInLargestScene(dir, n);
    state.counters["polygons"] = static_cast<double>(engine::NavMesh::PolygonCount());
    for (auto _ : state) engine::Engine::Frame();
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_UnitsFightFrameLargestScene)->Arg(0)->Arg(10)->Arg(100)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
