// The slingshot's cost per drag update (two a moving frame) and of the map mark's search.
#include "battle/hud/HUDComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/scenes/SlingshotSceneBuilder.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators pair malloc and free themselves; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Counts every allocation of the process, so a benchmark can report what its loop allocates.
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using engine::Vector2;
using engine::Vector3;

struct AimingScene {
    qel::SlingshotDrag* drag = nullptr;
    qel::SlingshotDragCalculator* calculator = nullptr;
    engine::Camera* camera = nullptr;
    qel::InGamePersonage* personage = nullptr;

    AimingScene() {
        engine::Engine::ResetAll();
        engine::Screen::SetSize(540, 960);
        auto* cam = engine::GameObject::Create("BattleCamera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 12, -10});
        cam->transform()->LookAt({0, 0, 6});
        camera = cam->AddComponent<engine::Camera>();
        // The HUD the drag view asks for its range switch, as in a battle.
        engine::GameObject::Create("HUD")->AddComponent<qel::HUDComponent>();
        auto* controller = qel::SlingshotSceneBuilder::Build({2, {0, 0, 14}});
        controller->Init();
        personage = engine::GameObject::Create("Personage")->AddComponent<qel::InGamePersonage>();
        drag = controller->Drag();
        calculator = engine::Find::ObjectOfType<qel::SlingshotDragCalculator>();
        drag->Init(personage);
        drag->StartDrag({270, 365});
    }
    ~AimingScene() { engine::Engine::ResetAll(); }
    Vector2 Screen(float pull) const {
        auto s = camera->WorldToScreenPoint(drag->StartMousePos() + Vector3(0, 0, -pull));
        return {s.x, s.y};
    }
};

// Every update reaches the visuals: the pull keeps changing, so no sample is dropped.
void BM_SlingshotUpdateDrag(benchmark::State& state) {
    AimingScene scene;
    const Vector2 a = scene.Screen(2.6f), b = scene.Screen(3.0f);
    for (int i = 0; i < 20; ++i) scene.drag->UpdateDrag(i % 2 ? a : b);
    const long before = g_allocations.load();
    long updates = 0;
    for (auto _ : state) {
        const Vector2 p = updates++ % 2 ? a : b;
        engine::Input::SetMousePosition(p);
        scene.drag->UpdateDrag(p);
        benchmark::DoNotOptimize(scene.drag->CurrDistance());
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(updates ? updates : 1);
}
BENCHMARK(BM_SlingshotUpdateDrag);

void BM_SlingshotFindBestVelocity(benchmark::State& state) {
    AimingScene scene;
    const Vector3 from(0, 0, -9), target(1.5f, 0, 9);
    const long before = g_allocations.load();
    long calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.calculator->FindBestVelocity(from, target));
        ++calls;
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(calls ? calls : 1);
}
BENCHMARK(BM_SlingshotFindBestVelocity);

}  // namespace
