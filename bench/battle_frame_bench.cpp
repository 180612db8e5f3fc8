// One rendered frame of a battle under Mesa's software GL, for the trend: both trenches, six
// personages with their bars, the slingshot's aiming visuals and the HUD.
#include "BenchDataDir.h"
#include "app/start/GameStart.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/turns/TurnManager.h"
#include "combat/templates/CombatTemplates.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UiPointer.h"
#include "engine/render/SceneDraw.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool FramesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine::Engine::Frame();
    }
    return done();
}

// Headless up to the player's first aim on level 7 ("VokLevel2", three a side, the AI on
// team 1), so the set-up draws nothing.
bool ReachThePlayersAim(const qel::bench::BenchDataDir& dir) {
    engine::Engine::ResetAll();
    engine::Log::SetEnabled(false);
    engine::Storage::SetDataDir(dir.path());
    engine::Screen::SetSize(kWidth, kHeight);
    engine::Random::InitState(5);
    qel::LevelsManager::setCurrentLevel(7);
    qel::CombatTemplates::Register();
    qel::GameStartOptions options;
    options.withFpsTest = false;
    qel::StartGame(options);
    if (!FramesUntil([] { return qel::WorldManager::IsInitialization(); }, 2000)) return false;
    if (auto* flow = engine::Find::ObjectOfType<qel::InGameManager>()) flow->useTestConfig = true;
    qel::GameManager::OnTap();
    return FramesUntil(
        [] {
            auto* turns = qel::InGameManager::TurnManager();
            auto* actor = turns ? turns->CurrPlayer() : nullptr;
            auto* sling = qel::InGameManager::SlingshotController();
            return actor && actor->TeamId == 0 && sling && sling->IsActive();
        },
        60 * 120);
}

// A press in the middle band, pulled towards the bottom of the screen and held there.
void HoldAPull() {
    const engine::Vector2 from(0.5f * kWidth, 0.38f * kHeight);
    engine::Input::SetMousePosition(from);
    engine::Input::PressMouseButton(0);
    engine::platform::UiPointerDown(engine::platform::kMousePointer, from);
    engine::Engine::Frame();
    for (int i = 1; i <= 12; ++i) {
        const engine::Vector2 at = from - engine::Vector2(0, 14.0f * static_cast<float>(i));
        engine::Input::SetMousePosition(at);
        engine::platform::UiPointerMove(engine::platform::kMousePointer, at);
        engine::Engine::Frame();
    }
}

// For the trend only, as a ratio to BM_RenderedFrameUnderMesa.
void BM_RenderedBattleFrameUnderMesa(benchmark::State& state) {
    qel::bench::BenchDataDir dir;
    if (!engine::Platform::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    if (!ReachThePlayersAim(dir)) {
        state.SkipWithError("the player's aim never came");
        return;
    }
    if (!engine::Platform::Open(kWidth, kHeight, "qel_bench", false)) {
        state.SkipWithError("no display");
        return;
    }
    HoldAPull();
    for (auto _ : state) engine::Engine::Frame();
    // What the frame held: the pull still aiming, and the scene's draw list.
    auto* drag = engine::Find::ObjectOfType<qel::SlingshotDrag>();
    state.counters["aiming"] = drag && drag->IsDragging() ? 1 : 0;
    if (auto* camera = engine::Camera::main()) {
        const auto frame = engine::render::BuildSceneDrawList(*camera, kWidth, kHeight);
        state.counters["meshes"] = static_cast<double>(frame.meshes.size());
        state.counters["sprites"] = static_cast<double>(frame.sprites.size());
        state.counters["labels"] = static_cast<double>(frame.labels.size());
    }
    engine::Platform::Close();
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_RenderedBattleFrameUnderMesa)->Unit(benchmark::kMillisecond);

}  // namespace
