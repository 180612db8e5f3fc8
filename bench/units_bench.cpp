#include "UnitFight.h"
#include "combat/health/Health.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/templates/UnitTemplates.h"
#include "combat/units/BattleUnitBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/nav/NavMeshSource.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// n battle units, melee and ranged alternately, half on each side, facing each other
// across 12 m of a flat 60 x 60 mesh; immortal so the fight never thins out. A few
// seconds run first, so the timed frames have searches, chases, strikes and shots going.
void BuildFight(int n) {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(std::string(QEL_BENCH_FIXTURES) + "/combat");
    engine::Random::InitState(3);
    qel::CombatTemplates::Register();
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->setPosition({0, -0.1f, 0});
    floor->AddComponent<engine::NavMeshSource>()->SetBox(engine::Vector3(0), {60, 0.2f, 60});
    qel::bench::PlaceUnitFight(
        n,
        [](int i) {
            qel::UnitBuild b;
            b.templateId = "bench-unit";
            b.ranged = i % 4 >= 2;
            b.entityId = b.ranged ? 9403 : 9401;
            b.searchRadius = 10;
            return b;
        },
        {});
    engine::Engine::RunSeconds(3);
}

void BM_UnitsFightFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BuildFight(n);
    for (auto _ : state) engine::Engine::Frame();
    // Seconds of a whole frame per unit.
    state.counters["per_unit"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Engine::ResetAll();
    engine::Resources::ResetRoot();
}
// The fight changes as it goes: a fixed frame count times the same stretch every run.
BENCHMARK(BM_UnitsFightFrame)->Arg(10)->Arg(100)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
