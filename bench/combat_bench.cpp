#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/views/DamageView.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

qel::CharacteristicBoostValue Boost(int id, float value) {
    qel::CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    return b;
}

struct Battlefield {
    std::vector<std::shared_ptr<qel::Effect>> effects;
};

// n receivers with three ticking effects each (until removed), on units that never die;
// withEffects false builds the same units bare, the frame's baseline.
Battlefield Build(int n, bool withEffects = true) {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    qel::CombatTemplates::Register();
    Battlefield field;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go;
        qel::Characteristics* stats;
        qel::EffectReceiver* receiver;
        {
            engine::BuildScope scope;
            go = engine::GameObject::Create("Unit");
            stats = go->AddComponent<qel::Characteristics>();
            go->AddComponent<qel::Health>();
            receiver = go->AddComponent<qel::EffectReceiver>();
        }
        stats->AddBoost("Bench", std::vector{Boost(1, 1e6f)}, true);
        go->GetComponent<qel::Health>()->RestoreHealth();
        qel::SourceData source("Spell_" + std::to_string(i % 7));
        std::vector<qel::EffectData> list(3);
        for (auto& e : list) {
            e.Type = qel::EffectType::Damage;
            e.Value = 1;
            e.IgnorePower = true;
            e.Duration = -1;
            e.SkipTickOnAply = true;
        }
        if (withEffects) receiver->AddEffects(list, source, false);
        for (auto& e : receiver->GetAllEffects()) field.effects.push_back(e);
    }
    return field;
}

void ReleaseNumbers() {
    for (auto* v : engine::Find::ObjectsOfType<qel::DamageView>()) qel::PrefabsManager::Destroy(v->gameObject(), 0);
}

// A frame in which no tick is due: every live effect only counts down.
void BM_EffectFrameWithoutTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto field = Build(n);
    engine::Time::SetFrameDuration(1e-6);  // ticks never come due within the run
    for (auto _ : state) engine::Engine::Frame();
    // Seconds per live effect.
    state.counters["per_effect"] =
        benchmark::Counter(3.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    field.effects.clear();
    engine::Engine::ResetAll();
}
BENCHMARK(BM_EffectFrameWithoutTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same units without effects: what the frame costs them anyway.
void BM_EffectFrameBaseline(benchmark::State& state) {
    auto field = Build(static_cast<int>(state.range(0)), false);
    engine::Time::SetFrameDuration(1e-6);
    for (auto _ : state) engine::Engine::Frame();
    engine::Engine::ResetAll();
}
BENCHMARK(BM_EffectFrameBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame in which every effect ticks: damage, the health change and a damage number from a
// warm pool for each.
void BM_EffectFrameWithTick(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto field = Build(n);
    engine::Time::SetFrameDuration(1e-6);
    // Warm the pool: one tick frame's numbers spawned and parked.
    for (auto& e : field.effects) e->StartTick(0);
    engine::Engine::Frame();
    ReleaseNumbers();
    for (auto _ : state) {
        state.PauseTiming();
        ReleaseNumbers();
        for (auto& e : field.effects) e->StartTick(0);
        state.ResumeTiming();
        engine::Engine::Frame();
    }
    state.counters["numbers"] = static_cast<double>(engine::Find::ObjectsOfType<qel::DamageView>().size());
    state.counters["per_tick"] =
        benchmark::Counter(3.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    field.effects.clear();
    engine::Engine::ResetAll();
}
BENCHMARK(BM_EffectFrameWithTick)->Arg(1000)->Unit(benchmark::kMillisecond);

qel::Characteristics* BareStats() {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    return engine::GameObject::Create("Stats")->AddComponent<qel::Characteristics>();
}

// One stat with 200 sources: one more added and taken back.
void BM_StatWith200Sources(benchmark::State& state) {
    auto* stats = BareStats();
    for (int i = 0; i < 200; ++i) stats->AddBoost("Source_" + std::to_string(i), std::vector{Boost(1, 1)}, false);
    const std::vector<qel::CharacteristicBoostValue> one{Boost(1, 5)};
    for (auto _ : state) {
        stats->AddBoost("Extra", one, true);
        stats->RemoveBoost("Extra", true);
    }
    benchmark::DoNotOptimize(stats->GetCharacteristic(1));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_StatWith200Sources);

// UpdateBoost of a two-stat source; others:50 adds 50 sources over 16 stats first.
void BM_UpdateBoostTwoStats(benchmark::State& state) {
    auto* stats = BareStats();
    const int ids[16] = {1, 3, 4, 5, 8, 10, 11, 15, 16, 50, 51, 73, 85, 167, 169, 2002};
    const int others = static_cast<int>(state.range(0));
    for (int s = 0; s < others; ++s) {
        std::vector<qel::CharacteristicBoostValue> list;
        for (int k = 0; k < 4; ++k) list.push_back(Boost(ids[(s + k * 5) % 16], 1));
        stats->AddBoost("Other_" + std::to_string(s), list, false);
    }
    stats->AddBoost("Item", std::vector{Boost(1, 10), Boost(3, 10)}, false);
    const std::vector<qel::CharacteristicBoostValue> a{Boost(1, 20), Boost(3, 5)};
    const std::vector<qel::CharacteristicBoostValue> b{Boost(1, 10), Boost(3, 10)};
    bool flip = false;
    for (auto _ : state) {
        stats->UpdateBoost("Item", flip ? a : b);
        flip = !flip;
    }
    benchmark::DoNotOptimize(stats->GetCharacteristic(1));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_UpdateBoostTwoStats)->ArgName("others")->Arg(0)->Arg(50);

}  // namespace
