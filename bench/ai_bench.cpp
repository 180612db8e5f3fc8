// A whole headless battle with the AI on both teams, from its start to its finish.
#include "app/Autoplay.h"
#include "app/start/GameStart.h"
#include "combat/templates/CombatTemplates.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/FramePhases.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// args: level, seed. Counters: game seconds played per wall second, and the mean and worst
// cost of one frame's logic and physics (the frame up to its render phase).
void BM_AutoplayBattle(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto seed = static_cast<std::uint32_t>(state.range(1));
    // The process id gives each running copy its own folder, so two runs side by side cannot
    // delete each other's data.
    const auto dir = std::filesystem::temp_directory_path() / ("qel-ai-bench-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0, worst = 0, logic = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::ResetAll();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Storage::SetDataDir(dir);
        engine::Log::SetEnabled(false);
        // The one seed argument drives the random numbers, the generated ids and, further down,
        // the autoplay, so a run can be repeated with the same choices.
        engine::Random::InitState(seed);
        engine::Guid::SeedGenerator(seed);
        qel::LevelsManager::setCurrentLevel(level);
        qel::CombatTemplates::Register();
        qel::GameStartOptions options;
        options.withFpsTest = false;
        qel::StartGame(options);
        while (!qel::WorldManager::IsInitialization() && engine::Time::unscaledTime() < 10) engine::Engine::Frame();
        qel::app::Autoplay play(level, seed);
        Clock::time_point frameStart, renderStart;
        // INT_MIN is the lowest order value, meant to put this stamp ahead of the render phase's
        // other work. The stamp is taken inside Engine::Frame, between the two ends of the frame.
        engine::FramePhases::Register(engine::FramePhase::Render, INT_MIN, [&] { renderStart = Clock::now(); });
        state.ResumeTiming();

        const auto start = Clock::now();
        // The limit of 3600 engine seconds ends a battle that never finishes; the check after the
        // loop then reports it as an error.
        while (!play.Finished() && engine::Time::unscaledTime() < 3600) {
            play.Step();
            frameStart = Clock::now();
            engine::Engine::Frame();
            // Frames before the battle has started stay out of the mean and the worst frame, but
            // their time still counts in wall.
            if (!play.Started()) continue;
            const double cost = std::chrono::duration<double>(renderStart - frameStart).count();
            logic += cost;
            worst = std::max(worst, cost);
            ++frames;
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += play.SimulatedSeconds();
        if (!play.Finished()) state.SkipWithError("the battle did not end");
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    // Seconds become milliseconds here: 0.9 s of logic over 600 frames gives 1.5. With no counted
    // frame the result is 0 instead of a division by zero.
    state.counters["mean_frame_ms"] = frames ? 1000 * logic / static_cast<double>(frames) : 0;
    state.counters["worst_frame_ms"] = 1000 * worst;
    state.counters["game_s"] = simulated / static_cast<double>(state.iterations());
    engine::Engine::ResetAll();
    std::filesystem::remove_all(dir);
}
// One iteration is one whole battle, so the count is fixed rather than left to the library to
// raise.
BENCHMARK(BM_AutoplayBattle)->Args({1, 1})->Args({7, 2})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
