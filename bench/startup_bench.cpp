// Start-up to the first level scene loaded, headless on the virtual clock.
#include "app/start/GameStart.h"
#include "engine/Storage.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Each pass starts from an empty data directory, prepared with the timer paused, so no pass can
// reuse what an earlier one saved.
void RunStartup(benchmark::State& state, bool withFpsTest) {
    // The process id keeps benchmark processes running side by side out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("qel-bench-startup-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::ResetAll();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Storage::SetDataDir(dir);
        state.ResumeTiming();

        qel::GameStartOptions options;
        options.withFpsTest = withFpsTest;
        qel::StartGame(options);
        int frames = 0;
        // A second loaded scene ends the measurement. The frame limit stops the loop if that scene
        // never arrives.
        while (engine::SceneManager::sceneCount() < 2 && frames < 100000) {
            engine::Engine::Frame();
            ++frames;
        }
        // Overwritten on each pass, so the report shows the last pass's count.
        state.counters["frames"] = frames;
    }
    engine::Engine::ResetAll();
    std::filesystem::remove_all(dir);
}

void BM_StartupToFirstLevel(benchmark::State& state) { RunStartup(state, true); }
void BM_StartupToFirstLevelNoFpsTest(benchmark::State& state) { RunStartup(state, false); }

}  // namespace

BENCHMARK(BM_StartupToFirstLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstLevelNoFpsTest)->Unit(benchmark::kMillisecond);
