/*
 * Times physics steps, ray and sphere queries, line-of-sight checks, explosions and trigger
 * delivery. Most cases start from BuildLevel, which resets the engine, lays out the trench and
 * lets its props settle, so the loop meets bodies at rest and not a falling pile. The trigger case
 * builds its own crowd, since it needs overlaps and not props. All set-up stands before the state
 * loop and stays out of the timing. Each case ends with ResetAll because the world is global and
 * would carry over into the next one.
 */
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/los/RayCaster.h"
#include "battle/scenes/LevelGeometry.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::LayerMask;
using engine::Vector3;

// A trench level: ground, two trench walls, a barricade, three personage rigs, and `n`
// props dropped over the middle, left to fall and settle for three seconds.
void BuildLevel(int n) {
    engine::Engine::ResetAll();
    qel::LevelGeometry::Ground({0, 0, 0}, 60, 40);
    qel::LevelGeometry::Wall("wall0", {0, 0, -6}, {30, 1.2f, 0.5f});
    qel::LevelGeometry::Wall("wall1", {0, 0, 6}, {30, 1.2f, 0.5f});
    qel::LevelGeometry::Wall("barricade", {3, 0, 2.5f}, {2.4f, 2.5f, 0.5f});
    // The rigs stand at x = -2, 0 and 2, and all share the name "p", which BM_IsClear3Dots uses to
    // look one up.
    for (int k = 0; k < 3; ++k)
        qel::LevelGeometry::Personage("p", {static_cast<float>(k) * 2 - 2, 0, 1.5f}, engine::Color::White());
    for (int i = 0; i < n; ++i) {
        // Twenty props to a row, ten rows to a layer, layers 1.2 apart. Prop 245 gets x = 5 - 9.5
        // = -4.5, z = 2 - 4.5 = -2.5 and, as 245 / 200 = 1, y = 1.7. The integer divisions must
        // happen before the casts, or the rows would slant.
        Vector3 at(static_cast<float>(i % 20) - 9.5f, 0.5f + static_cast<float>(i / 200) * 1.2f,
                   static_cast<float>((i / 20) % 10) - 4.5f);
        // Even props are boxes and odd ones capsules, so the shapes alternate along each row and
        // mixed contacts occur as well as like ones.
        auto* rb = i % 2 == 0 ? qel::LevelGeometry::DynamicBox("prop", at, {0.7f, 0.7f, 0.7f}, 1, LayerMask::ExplosionInteraction,
                                                              engine::Color::White())
                              : qel::LevelGeometry::DynamicCapsule("prop", at, 0.3f, 0.9f, 1, LayerMask::ExplosionInteraction,
                                                                   engine::Color::White());
        rb->gameObject()->AddComponent<qel::MayExplode>()->rb = rb;
    }
    for (int s = 0; s < 150; ++s) engine::Physics::Simulate(0.02f);
}

// One fixed step against the 20 ms budget: the "ratio" counter is step time / 0.02 s.
void BM_PhysicsFixedStep(benchmark::State& state) {
    BuildLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Physics::Simulate(0.02f);
    // kIsRate divides the simulated seconds by the elapsed time, and kInvert turns that over. With
    // 100 steps in 0.5 s, the simulated time is 2 s and the counter shows 0.25, a quarter of the
    // budget. The 0.02 must match the step passed to Simulate.
    state.counters["ratio"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.02,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::ResetAll();
}
// 100 props fill half a layer, 300 one and a half, 500 two and a half, so the larger runs also
// measure stacking.
BENCHMARK(BM_PhysicsFixedStep)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_RaycastClosest(benchmark::State& state) {
    BuildLevel(300);
    engine::RaycastHit hit;
    // The ray starts left of the first prop column at x = -9.5 and drifts from z = -1.75 there to
    // 0.15 at x = 9.5, so it runs through the middle of the pile.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast({-12, 0.4f, -2}, {1, 0, 0.1f}, hit, 40));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_RaycastClosest)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
    BuildLevel(300);
    // The same ray as in BM_RaycastClosest, so the two timings can be compared; change both
    // together.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::RaycastAll({-12, 0.4f, -2}, {1, 0, 0.1f}, 40));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    BuildLevel(300);
    // One buffer of 32 slots serves every iteration, which keeps its set-up out of the timing.
    std::array<engine::Collider*, 32> buffer{};
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 3, buffer));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

void BM_IsClear3Dots(benchmark::State& state) {
    BuildLevel(300);
    // The result is dereferenced in the loop, so the name must stay the one BuildLevel gives its
    // rigs.
    auto* target = engine::Find::ObjectByName("p")->GetComponent<engine::Collider>();
    for (auto _ : state) benchmark::DoNotOptimize(qel::RayCaster::IsClear3Dots({0.5f, 0.3f, -3}, *target, -1));
    engine::Engine::ResetAll();
}
BENCHMARK(BM_IsClear3Dots)->Unit(benchmark::kMicrosecond);

// One explosion reaching six bodies, in the 300-prop level (far from the props).
void BM_ExplodeSixBodies(benchmark::State& state) {
    BuildLevel(300);
    for (int k = 0; k < 6; ++k) {
        auto* go = engine::GameObject::Create("target");
        // Three columns and two rows, 1.5 apart: target 4 lands at x = 31.5, z = 16.5.
        go->transform()->setPosition({30.0f + static_cast<float>(k % 3) * 1.5f, 0, 15.0f + static_cast<float>(k / 3) * 1.5f});
        go->setLayer(LayerMask::ExplosionInteraction);
        go->AddComponent<engine::BoxCollider>()->setCenter({0, 0.5f, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Kinematic bodies are not pushed by forces, so repeated blasts meet the targets in the
        // same places.
        rb->setIsKinematic(true);
        go->AddComponent<qel::MayExplode>()->rb = rb;
    }
    auto* charge = engine::GameObject::Create("charge");
    // The farthest box centre is about 2.9 away, inside the radius of 5, while the props were
    // dropped no further out than x = 9.5.
    charge->transform()->setPosition({31.5f, 0.3f, 14});
    auto* e = charge->AddComponent<qel::Explosion>();
    e->radius = 5;
    e->force = 100;
    e->layerMask = LayerMask::GetMask({"ExplosionInteraction"});
    e->raycastLayerMask = LayerMask::GetMask({"Wall", "ExplosionInteraction"});
    std::size_t reached = 0;
    // The same component explodes in every iteration, and only the last call's count is kept. A
    // "bodies" value other than 6 means the timing covers a different load.
    for (auto _ : state) reached = e->Explode().size();
    state.counters["bodies"] = static_cast<double>(reached);
    engine::Engine::ResetAll();
}
BENCHMARK(BM_ExplodeSixBodies)->Unit(benchmark::kMicrosecond);

// Counts what its object's trigger reports.
class TriggerCount : public engine::Component, public engine::ITriggerReceiver {
public:
    std::int64_t events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    // Stay counts too, so a pair that remains in touch keeps adding events and not just one on
    // entry.
    void OnTriggerStay(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

// n kinematic capsules, each carrying a search sphere of 8 m on a child, packed so nearly
// every sphere overlaps every other unit and sphere, as a battle's units are: one fixed step
// with its trigger delivery while they all shuffle a little. "pairs" counts the touching pairs.
void BM_TriggerPairs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine::ResetAll();
    // Both lists only borrow pointers into the world, so they must not be used after the final
    // ResetAll.
    std::vector<engine::Transform*> units;
    std::vector<TriggerCount*> counts;
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("unit");
        // Ten units to a row, 1.2 apart. With 100 units the far corners are about 15.3 apart, less
        // than two radii of 8, so even their spheres overlap.
        go->transform()->setPosition({static_cast<float>(i % 10) * 1.2f, 0, static_cast<float>(i / 10) * 1.2f});
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->setCenter({0, 0.8f, 0});
        go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        counts.push_back(go->AddComponent<TriggerCount>());
        auto* search = engine::GameObject::Create("search", go->transform());
        search->setLayer(LayerMask::IgnoreRaycast);
        auto* sphere = search->AddComponent<engine::SphereCollider>();
        sphere->setIsTrigger(true);
        sphere->setRadius(8);
        units.push_back(go->transform());
    }
    int step = 0;
    auto shuffle = [&] {
        ++step;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Each move is 0.01 long, and its direction turns 0.05 rad a step. A unit thus circles
            // with a radius of about 0.2, back near its start after some 126 steps, and the crowd
            // never drifts apart. Adding i gives neighbours different directions.
            const float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i);
            Vector3 p = units[i]->position();
            units[i]->setPosition({p.x + 0.01f * std::sin(phase), 0, p.z + 0.01f * std::cos(phase)});
        }
        engine::Physics::Simulate(0.02f);
    };
    // These untimed steps take in the first wave of enter events; the total read after them is
    // subtracted later.
    for (int s = 0; s < 10; ++s) shuffle();
    std::int64_t before = 0;
    for (auto* c : counts) before += c->events;
    for (auto _ : state) shuffle();
    std::int64_t after = 0;
    for (auto* c : counts) after += c->events;
    // A sphere also reports to its unit's object, so every touching pair counts twice there.
    state.counters["pairs"] = static_cast<double>(after - before) / 2 / static_cast<double>(state.iterations());
    engine::Engine::ResetAll();
}
// The fixed iteration count makes every run follow the same 210 steps, so "pairs" can be compared
// between runs.
BENCHMARK(BM_TriggerPairs)->Arg(10)->Arg(100)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
