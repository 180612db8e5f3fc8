/*
 * Times the target search of a trigger holder over a fixed field, and works out how much of it is
 * not the physics overlap query. BuildField places the units, the walls and the holder, whose two
 * layer masks tell units from walls. The benchmark first averages the bare overlap query on its
 * own clock, then times the full search and reports the difference per candidate. The field is
 * built once and shared by all passes.
 */
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/units/MeleUnit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kCandidates = 200;

// 200 units in a disc of radius 9 around the holder, half of them fighting, with mixed
// health, and four walls around the middle for the line-of-sight rays.
qel::TriggerHolder* BuildField() {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    // A local generator with a fixed seed, so the units stand in the same places on every run.
    engine::SeededRandom random(11);
    for (int i = 0; i < kCandidates; ++i) {
        engine::GameObject* go;
        qel::Characteristics* stats;
        {
            engine::BuildScope scope;
            go = engine::GameObject::Create("Unit");
            stats = go->AddComponent<qel::Characteristics>();
            go->AddComponent<qel::Health>();
            auto* receiver = go->AddComponent<qel::EffectReceiver>();
            receiver->collider = go->AddComponent<engine::SphereCollider>();
            go->AddComponent<qel::MeleUnit>();
        }
        qel::CharacteristicBoostValue hp;
        hp.CharacteristicID = 1;
        hp.Value = 100;
        stats->AddBoost("Bench", std::vector{hp}, true);
        auto* health = go->GetComponent<qel::Health>();
        // The order matters: a restore after the damage below would wipe out the mixed health.
        health->RestoreHealth();
        // Damage cycles from 0 to 89: unit 95 loses 5, and units 0, 90 and 180 lose nothing.
        health->ChangeHealth(-static_cast<float>(i % 90), nullptr, qel::DamageType::None, false);
        if (i % 2 == 0) go->GetComponent<qel::BattleUnitBase>()->SetState(qel::BattleUnitState::Battle);
        const float angle = static_cast<float>(random.NextDouble()) * 6.2831853f;
        // Distance is drawn evenly along the radius, so units are denser near the middle. A draw
        // of 0.5 gives 1.5 + 3.75 = 5.25.
        const float distance = 1.5f + static_cast<float>(random.NextDouble()) * 7.5f;
        go->transform()->setPosition({std::cos(angle) * distance, 0, std::sin(angle) * distance});
    }
    for (int w = 0; w < 4; ++w) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->setLayer(engine::LayerMask::Wall);
        const float a = static_cast<float>(w) * 1.5707963f;
        // One wall per quarter turn, so w = 1 lands at (0, 1, 1.2). With a half width of 0.25 the
        // outer face is at 1.45, just inside the nearest possible unit at 1.5.
        wall->transform()->setPosition({std::cos(a) * 1.2f, 1, std::sin(a) * 1.2f});
        wall->AddComponent<engine::BoxCollider>()->setSize({0.5f, 2, 0.5f});
    }
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<qel::TriggerHolder>();
    // Masks hold one bit per layer, hence the shift of the layer number.
    holder->LayerMask = 1 << engine::LayerMask::Default;
    holder->WallsLayerMask = 1 << engine::LayerMask::Wall;
    engine::Physics::SyncTransforms();
    return holder;
}

// The whole search with every order and the wall rays; `beyond_overlap_per_candidate` takes
// off the overlap query itself (timed alone first) and divides by the candidates.
void BM_TargetSearchAllOrdersAndWalls(benchmark::State& state) {
    auto* holder = BuildField();
    const auto origin = holder->transform()->position();
    constexpr int kOverlapRuns = 2000;
    const auto start = std::chrono::steady_clock::now();
    // Uses the same radius of 10 as the search below, so that subtracting it takes off a matching
    // query.
    for (int i = 0; i < kOverlapRuns; ++i)
        benchmark::DoNotOptimize(engine::Physics::OverlapSphere(origin, 10, holder->LayerMask,
                                                                engine::QueryTriggerInteraction::Collide));
    const double overlap = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kOverlapRuns;
    std::size_t found = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto list = holder->GetTriggersHealths(true, 10, qel::TriggerZoneType::Circle, {0, 0, 0}, 0, nullptr, true,
                                               true, true, 0);
        found = list.size();
        benchmark::DoNotOptimize(list);
    }
    // Measured by hand because the difference needs the search time as a number inside this
    // function.
    const double search = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count() /
                          static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found);
    state.counters["overlap_us"] = overlap * 1e6;
    // Divides by all 200 candidates, not by the number found. A search of 60 us with an overlap of
    // 10 us gives 50 us / 200 = 250 ns.
    state.counters["beyond_overlap_per_candidate_ns"] = (search - overlap) / kCandidates * 1e9;
}
BENCHMARK(BM_TargetSearchAllOrdersAndWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
