/*
 * Times a spell cast from the start call to the damage, as a whole volley and as one frame with
 * shots in the air. Build resets the engine and lays out pairs of caster and target, StartAll
 * starts one cast per pair, and Drain steps frames until the volley has settled. Drain knows a hit
 * only by lost health, so both benchmarks refill the targets before each volley. The world and the
 * resource root are global, so both benchmarks reset them at the end.
 */
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/projectiles/Projectile.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/targets/SpellTarget.h"
#include "combat/templates/CombatTemplates.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMarksmanShot = 3003;  // homing, speed 30, 35 physical damage, on "SkillCast"
constexpr const char* kProjectile = "9200000000001";
// Every pair shares these two ids, so an entity id does not tell one duel's units from another's.
constexpr int kFixtureAlly = 9001, kFixtureEnemy = 9002;

// Plain pointers into objects made through the engine. Nothing here frees them, and they must not
// be used after the engine is reset.
struct Duel {
    qel::SpellCaster* caster = nullptr;
    qel::Health* source = nullptr;
    qel::Health* target = nullptr;
    qel::UnitCollider* targetCollider = nullptr;
};

// Components are added inside the build scope, while position and side are set after it has
// closed. Only a caster gets the model child with the animator and its event handler, plus the
// holder and caster components on the root. A target has just what it needs to be hit.
qel::Health* MakeUnit(int entity, qel::HealthType side, engine::Vector3 at, bool caster) {
    engine::GameObject* go;
    qel::Health* health;
    {
        engine::BuildScope scope;
        go = engine::GameObject::Create("Unit");
        go->AddComponent<qel::IDComponent>()->ID = entity;
        go->AddComponent<qel::Characteristics>();
        health = go->AddComponent<qel::Health>();
        auto* hitbox = engine::GameObject::Create("Hitbox", go->transform());
        auto* receiver = hitbox->AddComponent<qel::EffectReceiver>();
        // Build reads this collider back through the health's effect receiver to aim the cast, so
        // it must be set here.
        receiver->collider = hitbox->AddComponent<engine::SphereCollider>();
        if (caster) {
            auto* model = engine::GameObject::Create("Model", go->transform());
            model->AddComponent<qel::AnimationEventsHandler>();
            model->AddComponent<engine::Animator>()->setRuntimeAnimatorController(
                engine::AnimationLibrary::Controller("Personage"));
            go->AddComponent<qel::AnimatorHolder>();
            go->AddComponent<qel::SpellCaster>();
        }
    }
    go->transform()->setPosition(at);
    health->SetHealthType(side);
    return health;
}

// n casters in a row, each 10 units from its own target.
std::vector<Duel> Build(int n) {
    // Comes first, because the calls below set up global state that a later reset could drop.
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(std::string(QEL_BENCH_FIXTURES) + "/combat");
    // A fixed seed gives each Build the same random sequence, which keeps runs comparable.
    engine::Random::InitState(7);
    qel::CombatTemplates::Register();
    engine::Templates::Register(kProjectile, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Projectile", parent);
        auto* prefab = go->AddComponent<qel::PrefabComponent>();
        prefab->UniqueId = kProjectile;
        prefab->CanPool = true;
        go->AddComponent<qel::Projectile>();
        return go;
    });
    std::vector<Duel> duels;
    for (int i = 0; i < n; ++i) {
        Duel d;
        // Pairs stand 3 units apart along x and face each other along z: for i = 2 the caster is
        // at (6, 0, 0) and its target at (6, 0, 10).
        const float x = static_cast<float>(i) * 3;
        d.source = MakeUnit(kFixtureAlly, qel::HealthType::Ally, {x, 0, 0}, true);
        d.caster = d.source->gameObject()->GetComponent<qel::SpellCaster>();
        d.target = MakeUnit(kFixtureEnemy, qel::HealthType::Enemy, {x, 0, 10}, false);
        d.targetCollider = d.target->EffectReceiver()->collider.get();
        duels.push_back(d);
    }
    // One sync after all units are placed, instead of one per unit.
    engine::Physics::SyncTransforms();
    return duels;
}

// Each cast gets its own source data and shared target. BM_CastPipeline counts the cost of making
// them, while the in-flight benchmark calls this with the timer paused.
void StartAll(std::vector<Duel>& duels) {
    for (auto& d : duels) {
        qel::SourceData source("bench", d.source, false, 0);
        d.caster->StartCastSpellWithAnimation(kMarksmanShot, source,
                                              std::make_shared<qel::SpellTarget>(qel::TargetPair{d.targetCollider, d.target}),
                                              true, true, false);
    }
}

// Runs frames until every target was hit and every cast ended; answers the frames.
int Drain(std::vector<Duel>& duels) {
    int frames = 0;
    // Gives up at 600 frames even if something is still pending. The count goes up before the
    // condition is tested, so a volley that settles in its first frame returns 1.
    for (bool pending = true; pending && frames < 600; ++frames) {
        engine::Engine::RunFrames(1);
        pending = false;
        for (auto& d : duels)
            if (d.target->CurrentHealth() == d.target->MaxHealth() || d.caster->CurrentSpellCast()) pending = true;
    }
    return frames;
}

// CPU per cast, from the start call to the damage (the caster's course included).
void BM_CastPipeline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto duels = Build(n);
    int frames = 0, volleys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without the refill, targets hurt by the previous volley would already count as hit, and
        // Drain would wait only for the casts to end.
        for (auto& d : duels) d.target->RestoreHealth();
        state.ResumeTiming();
        StartAll(duels);
        frames += Drain(duels);
        ++volleys;
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["frames"] = volleys ? static_cast<double>(frames) / volleys : 0;
    // Rate plus invert turns the cast count into seconds per cast: 1000 casts in 2 s of measured
    // time give 0.002.
    state.counters["per_cast"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::ResetAll();
    engine::Resources::ResetRoot();
}
BENCHMARK(BM_CastPipeline)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame while n shots are in the air (after the hit, before the damage).
void BM_FrameWithCastsInFlight(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto duels = Build(n);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& d : duels) d.target->RestoreHealth();
        StartAll(duels);
        // Until the first shot leaves: the wait, then half the skill clip.
        while (engine::Find::ObjectsOfType<qel::Projectile>().empty()) engine::Engine::RunFrames(1);
        state.ResumeTiming();
        // The only frame that is timed. The volley's start, its wind-up and its landing all run
        // with the timer paused.
        engine::Engine::RunFrames(1);
        state.PauseTiming();
        Drain(duels);  // lets the rest land and the casts end
        // The next iteration begins by pausing, so the timer has to be running again here.
        state.ResumeTiming();
    }
    engine::Engine::ResetAll();
    engine::Resources::ResetRoot();
}
BENCHMARK(BM_FrameWithCastsInFlight)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
